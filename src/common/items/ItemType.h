#pragma once
#include "common/json/JsonFields.h"

#include <array>
#include <string_view>

namespace Ravi {

// The grantable item kinds; their values index the pending grants of the save.
enum class ItemType {
    BonusSlot = 0,
    Hammer = 1,
    BonusModule = 2,
    InfiniteHealth = 3,
    NoAds = 4,
    Coin = 5,
    Health = 6
};

inline constexpr std::array<std::string_view, 7> kItemTypeNames{
    "BonusSlot", "Hammer", "BonusModule", "InfiniteHealth", "NoAds", "Coin", "Health"};

// The kind's name ("Hammer"); the empty text for a value outside the kinds.
inline std::string_view ItemTypeName(ItemType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kItemTypeNames.size() ? kItemTypeNames[i] : std::string_view();
}

} // namespace Ravi

// Designer assets may name the kind; the save stores its value.
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::ItemType> = Ravi::kItemTypeNames;
