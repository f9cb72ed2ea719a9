#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "events/framework/ScoreBoardMenu.h"
#include "events/framework/ScoreBoardProviders.h"

#include <string>

// What the Leagues put on entities: its event entity's own component, its icon's parts and the
// requests between its systems.
namespace GameEvents::Leagues {

class Leagues;

// On the event entity.
struct LeaguesComponent {
    const Leagues* leagues = nullptr;
};

// The home-screen icon (LeaguesIconProvider).
struct LeaguesIconComponent {
    engine::Handle<engine::GameObject> lockedGraphic; // skeletal graphics, skinned by league
    engine::Handle<engine::GameObject> unlockedGraphic;
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::GameObject> rankArea;
    engine::Handle<engine::Text> rankTMP;
    engine::Handle<engine::Transform> particleSpawnPoint;
    engine::Handle<engine::Transform> rankUpdateArrowSpawnPoint;
};

// The multiplier-change effect over the icon (LeaguesMultiplierChangeAnimProvider).
struct LeaguesMultiplierChangeAnimComponent : Ravi::ScoreBoard::MultiplierChangeAnimComponent {};

// One frame: the icon was tapped.
struct LeaguesIconClickEvent : Ravi::Ecs::IEvent {};
// A running rank animation (on a timed lock entity).
struct LeaguesIconRankUpdateAnimationComponent {};

// A request to show the in-level note after delay seconds.
struct SendLeaguesInGameNotificationComponent {
    float delay = 0.5f;
};
// The in-level note (LeaguesInGameNotificationProvider): the points the next win is worth, with
// the player's league's coat and cup.
struct LeaguesInGameNotificationComponent {
    engine::Handle<engine::Text> multiplierTMP;
    engine::Handle<engine::Image> coat;
    engine::Handle<engine::Image> cup;
};
struct LeaguesInGameNotificationInitComponent {};

// ---- the menu ----

// The menu popup's root (LeaguesMenuProvider); tagged with InitLeaguesMenuComponent at its start.
struct LeaguesMenuComponent : Ravi::ScoreBoard::MenuComponent {};
struct InitLeaguesMenuComponent {};
// The finished panel (LeaguesFinishedPanelProvider).
struct LeaguesFinishedPanelComponent : Ravi::ScoreBoard::FinishedPanelComponent {};
struct InitLeaguesFinishedPanelComponent {};
// Taps on the finished panel, each on a new entity.
struct LeaguesCollectClickedComponent {};
struct LeaguesContinueClickedComponent {};

} // namespace GameEvents::Leagues
