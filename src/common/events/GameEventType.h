#pragma once
#include "common/json/JsonFields.h"

#include <array>
#include <string_view>

namespace Ravi {

// The kinds of live event and offer.
enum class GameEventType {
    Empty = 0,
    BattlePass = 1,
    WinStreak = 2,
    Spin = 3,
    VideoMeter = 4,
    Bullseye = 5,
    CityOffer = 6,
    CatFest = 7,
    ChoseOneOffer = 8,
    TugOfWar = 9,
    Leagues = 10,
    TreasureClimb = 11,
    BurgerFest = 12,
    DynamicEvent = 13,
    BalloonRace = 14,
};

inline constexpr std::array<std::string_view, 15> kGameEventTypeNames{
    "Empty",    "BattlePass",    "WinStreak",  "Spin",          "VideoMeter",
    "Bullseye", "CityOffer",     "CatFest",    "ChoseOneOffer", "TugOfWar",
    "Leagues",  "TreasureClimb", "BurgerFest", "DynamicEvent",  "BalloonRace"};

} // namespace Ravi

// Designer assets name the event.
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::GameEventType> =
    Ravi::kGameEventTypeNames;
