#pragma once
#include "common/events/GameEventType.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"

// Requests and events around one level of the game scene: ending or restarting it, and the
// continue after a fail. LevelEndSystem turns the requests into LevelEndEvent / LevelRestartEvent.
namespace Game::ManagerSystem {

// End the level in this frame.
struct LevelEndInstantComponent {};

// End the level once timer exceeds the delay (customDuration, or Setting.levelEndDelay).
struct LevelEndDelayedComponent {
    float timer = 0;
    bool useCustomDuration = false;
    float customDuration = 0;
};

// Restart the level once timer exceeds the delay (customDuration, or Setting.levelRestartDelay).
struct LevelRestartDelayedComponent {
    float timer = 0;
    bool useCustomDuration = false;
    float customDuration = 0;
};

// Made at scene start: the previous level of that mode was started and not won.
struct LastLevelGiveUpComponent {};
struct LastOneShotLevelGiveUpComponent {};

// The player asks to continue after a fail of that type.
struct KeepPlayingAttendedEvent : Ravi::Ecs::IEvent {
    FailType type = FailType::OutOfSlots;
    bool isFree = false;
};
// A continue was granted.
struct KeepPlayingPurchasedEvent : Ravi::Ecs::IEvent {
    int giveUpTryCount = 0;
    Ravi::GameEventType eventType = Ravi::GameEventType::Empty;
};
// A continue was refused for lack of coins.
struct KeepPlayingCantAffordEvent : Ravi::Ecs::IEvent {};

// What a continue hands to the power-ups and the timed levels: remove every ice block, every
// shutter; add the level's bonus time.
struct StripIceComponent {};
struct StripShutterComponent {};
struct AddExtraTimeComponent {};

} // namespace Game::ManagerSystem
