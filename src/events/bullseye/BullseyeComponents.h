#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "events/framework/ScoreBoardMenu.h"
#include "events/framework/ScoreBoardProviders.h"

#include <string>

// What the Bullseye puts on entities: its event entity's own component, its icon's parts and the
// requests between its systems.
namespace GameEvents::Bullseye {

class Bullseye;

// On the event entity.
struct BullseyeComponent {
    const Bullseye* bullseye = nullptr;
};

// The home-screen icon (BullseyeIconProvider).
struct BullseyeIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::GameObject> rankArea;
    engine::Handle<engine::Text> rankTMP;
    engine::Handle<engine::Transform> particleSpawnPoint;
    engine::Handle<engine::Transform> rankUpdateArrowSpawnPoint;
};

// The multiplier-change effect over the icon (BullseyeMultiplierChangeAnimProvider).
struct BullseyeMultiplierChangeAnimComponent : Ravi::ScoreBoard::MultiplierChangeAnimComponent {};

// One frame: the icon was tapped.
struct BullseyeIconClickEvent : Ravi::Ecs::IEvent {};
// A running rank animation (on a timed lock entity).
struct BullseyeIconRankUpdateAnimationComponent {};

// A request to show the in-level note after delay seconds.
struct SendBullseyeInGameNotificationComponent {
    float delay = 0.5f;
};
// The in-level note (BullseyeInGameNotificationProvider): the points the next first try is worth.
struct BullseyeInGameNotificationComponent {
    engine::Handle<engine::Text> multiplierTMP;
};
struct BullseyeInGameNotificationInitComponent {};

// ---- the menu ----

// The menu popup's root (BullseyeMenuProvider); tagged with InitBullseyeMenuComponent at its start.
struct BullseyeMenuComponent : Ravi::ScoreBoard::MenuComponent {};
struct InitBullseyeMenuComponent {};
// The finished panel (BullseyeFinishedPanelProvider).
struct BullseyeFinishedPanelComponent : Ravi::ScoreBoard::FinishedPanelComponent {};
struct InitBullseyeFinishedPanelComponent {};
// Taps on the finished panel, each on a new entity.
struct BullseyeCollectClickedComponent {};

} // namespace GameEvents::Bullseye
