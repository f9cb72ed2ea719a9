#pragma once
#include "common/events/TreasureClimbResult.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

// What the Treasure Climb puts on entities: its event entity's own component and the requests
// between its systems.
namespace GameEvents::TreasureClimb {

class TreasureClimb;

// On the event entity.
struct TreasureClimbComponent {
    const TreasureClimb* treasureClimb = nullptr;
};

// The climb menu (TreasureClimbMenuProvider, on the popup's root): the platform of eleven steps,
// each with one standing point per slot, the three chests at the top and the buttons. While it is
// shown the simulated climbers hold still.
struct TreasureClimbMenuComponent {
    engine::Handle<engine::GameObject> parent; // the menu's content
    engine::Handle<engine::Transform> platform;
    std::vector<engine::Handle<engine::Transform>> steps; // index = step 0..10; children = slot points
    engine::Handle<engine::Transform> fallPoint;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Transform> closeButtonTooltipSpawnPoint;
    engine::Handle<engine::Button> infoButton;
    std::array<engine::Handle<engine::Button>, 3> chestButtons; // by finishing rank
    std::vector<engine::Handle<engine::GameObject>> avatars;    // index = position in usersData

    // A slot's standing point on a step, in world space; the platform's own when there is none.
    engine::Vec3 GetSlotPosition(int stepIndex, int slotIndex) const;
};
// One climber's face on the platform (TreasureClimbAvatarProvider).
struct TreasureClimbAvatarComponent {
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> outline;
    std::string playerOutline; // picture of the player's frame
};
// The menu's fail popup (TreasureClimbMenuFailPopUpProvider): the fall or the others-won content.
struct TreasureClimbMenuFailPopUpComponent {
    engine::Handle<engine::GameObject> fallFailPopUp;
    engine::Handle<engine::GameObject> othersWinFailPopUp;
    engine::Handle<engine::Image> avatarImage;
    engine::Handle<engine::Button> continueButton;
};
struct TreasureClimbMenuFailPopUpContinueClickedComponent {};

// ---- the menu's replay ----

struct InitTreasureClimbMenuComponent {};
struct TreasureClimbMenuAnimEndedComponent {};
struct StartCloseTooltipControlComponent {
    float elapsed = 0;
};
// The working components below stand on entities of their own; avatar is the climber's position in
// usersData (and in the menu's avatars).

// Climb from startIndex to targetIndex, one step at a time; an eliminated climber falls after.
struct TreasureClimbMovementStarterComponent {
    int startIndex = 0, targetIndex = 0;
    float startDelay = 0;
    int playerId = 0, slotIndex = 0;
    int avatar = 0;
    bool eliminated = false;
};
// One step in progress; chainStarter climbs the remaining steps.
struct TreasureClimbMovementComponent {
    engine::Vec3 startPos, endPos;
    float elapsed = 0, delay = 0, duration = 0;
    bool startedFromOneShot = false;
    std::optional<TreasureClimbMovementStarterComponent> chainStarter;
    int playerId = 0, targetIndex = 0;
    int avatar = 0;
    bool eliminated = false;
};
struct TreasureClimbFallMovementComponent {
    int playerId = 0;
    int avatar = 0;
};
// The fall in progress: a rise, then down to the platform's fall point.
struct TreasureClimbFallTweenComponent {
    engine::Vec3 start, control, end;
    float elapsed = 0, delay = 0.5f, duration = 1;
    int playerId = 0;
    int avatar = 0;
};
struct TreasureClimbChestOpenAnimStarterComponent {
    int playerId = 0;
};
// A chest's opening: a punch of its scale over duration.
struct TreasureClimbChestActiveAnimComponent {
    float time = 0, duration = 0.75f;
    int chest = 0;
};

// ---- home screen ----

// The home-screen icon (TreasureClimbIconProvider): its two looks, the progress bar and where the
// plus-one particle starts.
struct TreasureClimbIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<engine::Image> progressFill;
    engine::Handle<engine::Transform> particleSpawnPoint;

    // The bar's fill, 0 to 1; an icon without a bar ignores it.
    void SetFill(float fillAmount) const {
        if (engine::Image* fill = progressFill.Get()) fill->fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    }
};
// One frame: the icon was tapped.
struct TreasureClimbIconClickEvent : Ravi::Ecs::IEvent {};
// The fill's linear run after the particle arrived.
struct TreasureClimbIconFillTweenComponent {
    float from = 0, to = 0, elapsed = 0, duration = 0.3f;
};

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

// One frame: the player's race has ended, for the analytics.
struct TreasureClimbRaceEndedEvent : Ravi::Ecs::IEvent {
    int rank = 0;
    int levelIndex = 0;
    TreasureClimbResultType resultType = TreasureClimbResultType::Success;
    float minutesPassedAfterJoin = 0;
};

} // namespace GameEvents::TreasureClimb
