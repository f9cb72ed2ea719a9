#pragma once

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

} // namespace Ravi
