#pragma once
#include "common/items/ItemType.h"
#include "common/save/Data.h"
#include "ecs/ravi/EventHub.h"

#include <string>

// One-frame events the data manager sends when the save changes.
namespace Ravi {

// After every AddItem, with the signed amount it was given.
struct ItemAddedEvent : Ecs::IEvent {
    ItemType type = ItemType::BonusSlot;
    int amount = 0;
};

// After every coin change: the new balance, the change and its source text.
struct MoneyUpdateEvent : Ecs::IEvent {
    int totalMoney = 0;
    int amount = 0;
    std::string source;
};

struct PlayerDataUpdateEvent : Ecs::IEvent {
    PlayerData playerData;
};

struct PlayerAvatarChangeEvent : Ecs::IEvent {
    int avatarID = 0;
};

// A balloon race run was reset.
struct BalloonRaceJoinedEvent : Ecs::IEvent {};
struct BalloonRaceEndedEvent : Ecs::IEvent {
    bool didWin = false;
    int currentWinCount = 0;
    int maxWinCount = 0;
    int playedLevelCount = 0;
};

// A Tug of War battle started (its number in this event) and one was found over.
struct TugOfWarBattleEnteredEvent : Ecs::IEvent {
    int battleCount = 0;
};
struct TugOfWarBattleEndedEvent : Ecs::IEvent {
    int score = 0;
    TugOfWarData::BattleResult battleResult = TugOfWarData::BattleResult::Draw;
};

// Asks the home screen to choose its play buttons again.
struct UpdatePlayButtonEvent : Ecs::IEvent {
    bool balloonRaceFinish = false;
};

struct BullseyeEndedEvent : Ecs::IEvent {
    float hoursLeftWhenJoined = 0;
    int score = 0;
    int rank = 0;
};

struct BullseyeNotJoinedEvent : Ecs::IEvent {};
struct BullseyeJoinedEvent : Ecs::IEvent {};

struct LeaguesJoinedEvent : Ecs::IEvent {};
struct LeaguesEndedEvent : Ecs::IEvent {
    float hoursLeftWhenJoined = 0;
    int score = 0;
    int rank = 0;
    GameEvents::Leagues::LeagueType startLeague = GameEvents::Leagues::LeagueType::Bronze;
    GameEvents::Leagues::LeagueType endLeague = GameEvents::Leagues::LeagueType::Bronze;
};
struct LeaguesNotJoinedEvent : Ecs::IEvent {};

struct CatFestPurchaseIndexIncrementEvent : Ecs::IEvent {
    int purchaseVal = 0;
};

struct BurgerFestPurchaseIndexIncrementEvent : Ecs::IEvent {
    int purchaseVal = 0;
};

namespace GameEvents::DynamicEvent {
struct DynamicEventTimeEndedEvent : Ecs::IEvent {
    int currentStep = 0;
};
struct DynamicEventJoinedEvent : Ecs::IEvent {};
} // namespace GameEvents::DynamicEvent

} // namespace Ravi
