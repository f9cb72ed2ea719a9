/*
 * Defines the event types, their statuses and the icon columns, each enum with a table of names
 * indexed by its value. The kEnumNames specialisations at the end give those tables to the JSON
 * code, so names and enumerators must keep the same order, starting at 0 without gaps.
 */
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

// Entry 11 must be the name of TreasureClimb = 11, and so on. With the size written out, a name
// too many fails to compile, but a name too few leaves an empty one at the end.
inline constexpr std::array<std::string_view, 15> kGameEventTypeNames{
    "Empty",    "BattlePass",    "WinStreak",  "Spin",          "VideoMeter",
    "Bullseye", "CityOffer",     "CatFest",    "ChoseOneOffer", "TugOfWar",
    "Leagues",  "TreasureClimb", "BurgerFest", "DynamicEvent",  "BalloonRace"};

// Where an event stands for the player right now; never stored, always computed.
enum class GameEventStatus { Locked = 0, Ready = 1, Started = 2, Finished = 3, Closed = 4 };

inline constexpr std::array<std::string_view, 5> kGameEventStatusNames{"Locked", "Ready", "Started",
                                                                       "Finished", "Closed"};

// The home-screen column of an event's icon.
enum class GameEventIconPosition { Left = 0, Right = 1, Top = 2 };

inline constexpr std::array<std::string_view, 3> kGameEventIconPositionNames{"Left", "Right", "Top"};

// Counts Empty too, so it is one more than the highest event value.
inline constexpr int kGameEventTypeCount = static_cast<int>(kGameEventTypeNames.size());

} // namespace Ravi

// Designer assets name the event.
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::GameEventType> =
    Ravi::kGameEventTypeNames;
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::GameEventStatus> =
    Ravi::kGameEventStatusNames;
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Ravi::GameEventIconPosition> =
    Ravi::kGameEventIconPositionNames;
