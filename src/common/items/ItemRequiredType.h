#pragma once
#include "common/json/JsonFields.h"

#include <array>
#include <string_view>

namespace Ravi {

// The two kinds of on-screen item counter.
enum class ItemRequiredType { Health = 0, Coin = 1 };

inline constexpr std::array<std::string_view, 2> kItemRequiredTypeNames{"Health", "Coin"};

} // namespace Ravi

// Designer assets name the counter.
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::ItemRequiredType> =
    Ravi::kItemRequiredTypeNames;
