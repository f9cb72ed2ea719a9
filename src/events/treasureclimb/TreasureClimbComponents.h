#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/UiComponents.h"
#include "events/framework/GameEventKit.h"

// What the Treasure Climb puts on entities: its event entity's own component and the requests
// between its systems.
namespace GameEvents::TreasureClimb {

class TreasureClimb;

// On the event entity.
struct TreasureClimbComponent {
    const TreasureClimb* treasureClimb = nullptr;
};

// On the climb menu's entity while it is shown: the climbers hold still behind it.
struct TreasureClimbMenuComponent {};

// ---- joining ----

// The start popup (TreasureClimbStartPopUpProvider, on the popup's root).
struct TreasureClimbStartPopUpComponent {
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> startButton;
    engine::Handle<engine::Button> refillButton;
    engine::Handle<engine::Text> availabilityTMP;
    engine::Handle<engine::Text> searchCountTMP;
    engine::Handle<engine::GameObject> idleParent;
    engine::Handle<engine::GameObject> searchingParent;
};
struct InitTreasureClimbStartPopUpComponent {};
struct TreasureClimbStartClickComponent {};
struct TreasureClimbRefillClickComponent {};
// A running search for the other climbers on the start popup.
struct TreasureClimbOpponentSearchComponent {
    Ravi::GameEventKit::OpponentSearch search;
};
// Show or hide the home icon's progress bar.
struct TreasureClimbSetIconProgressBarVisibilityComponent {
    bool isVisible = false;
};

// ---- in the one-shot level ----

// A countdown to the one-shot level's start banner.
struct SendOneShotLevelInGameNotificationComponent {
    float delay = 0.5f;
};
// Carried by the banner's object (OneShotLevelInGameNotificationProvider).
struct OneShotLevelInGameNotificationComponent {};

// ---- race end ----

enum class TreasureClimbResultType { Success = 0, RankFail = 1, OneShotFail = 2 };

// One frame: the player's race has ended, for the analytics.
struct TreasureClimbRaceEndedEvent : Ravi::Ecs::IEvent {
    int rank = 0;
    int levelIndex = 0;
    TreasureClimbResultType resultType = TreasureClimbResultType::Success;
    float minutesPassedAfterJoin = 0;
};

} // namespace GameEvents::TreasureClimb
