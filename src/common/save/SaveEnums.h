#pragma once
#include "common/json/JsonFields.h"

#include <array>
#include <string_view>

namespace Ravi {

// Which kind of level the last level was.
enum class GameModeTypes { Normal = 0, OneShot = 1 };

// The blocker features whose first appearance is announced; the save keeps the last one.
enum class GameFeatureType {
    Tie = 0,
    Rope = 1,
    Shutter = 2,
    Lock = 3,
    Bomb = 4,
    Star = 5,
    Ice = 6,
    TimeOut = 7,
    ColorSwap = 8
};
inline constexpr std::array<std::string_view, 9> kGameFeatureTypeNames{
    "Tie", "Rope", "Shutter", "Lock", "Bomb", "Star", "Ice", "TimeOut", "ColorSwap"};

} // namespace Ravi

template <> inline constexpr int common::kEnumCount<Ravi::GameModeTypes> = 2;
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::GameFeatureType> =
    Ravi::kGameFeatureTypeNames;
