#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

// What the Win Streak puts on entities: its event entity's component, its views and the
// requests between its systems.
namespace GameEvents::WinStreak {

class WinStreak;
class WinStreakRewardProvider;
class WinStreakStepProvider;

// On the event entity.
struct WinStreakComponent {
    const WinStreak* winStreak = nullptr;
};

// ---- game scene ----

// The badge on the level success screen (WinStreakSuccessAnimProvider).
struct WinStreakSuccessAnimComponent {
    engine::Handle<engine::Text> levelText;
};
// A badge waits for the success screen's delay.
struct WinStreakSuccessAnimTimerComponent {
    float time = 0;
};
// The warning card of the fail popup (WinStreakFailPopUpProvider).
struct WinStreakFailPopUpComponent {
    engine::Handle<engine::Text> winCountTMP;
};

// One frame: a level was won or lost while the event is started (for analytics).
struct WinStreakSuccessEvent : Ravi::Ecs::IEvent {
    int ladderIndex = 0;
    int ladderFailCount = 0;
    int winStreakCount = 0;
};
struct WinStreakFailEvent : Ravi::Ecs::IEvent {
    int ladderIndex = 0;
    int ladderFailCount = 0;
    int winStreakCount = 0;
};

// ---- home screen ----

// The home icon (WinStreakIconProvider).
struct WinStreakIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::Text> winCountTMP;
    engine::Handle<engine::Transform> particleSpawnPoint;
};

// The ladder menu popup (WinStreakMenuProvider).
struct WinStreakMenuComponent {
    engine::Handle<engine::VerticalLayoutGroup> contentLayoutGroup; // stacks the ladder bottom up
    engine::Handle<engine::RectTransform> scrollView;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> scrollContent;
    engine::Handle<engine::GameObject> parent;
    std::vector<engine::Handle<WinStreakRewardProvider>> rewardProviders;
    std::vector<engine::Handle<WinStreakStepProvider>> stepProviders;
    engine::Handle<engine::CanvasGroup> canvasGroup;
};

// One win step of the ladder (WinStreakStepProvider).
struct WinStreakStepComponent {
    engine::Handle<engine::Text> stepLabel;
    engine::Handle<engine::GameObject> currentLevelMark;
    engine::Handle<engine::Image> levelBackground;
    engine::Handle<engine::Image> leftSide;
    engine::Handle<engine::Image> rightSide;
    std::string greenLevel; // background picture of a reached step
    std::string whiteLevel; // of a step still to reach
    engine::Handle<engine::GameObject> arrowsParent;
    engine::Handle<engine::GameObject> outline;
};

// One reward box beside its step (WinStreakRewardProvider).
struct WinStreakRewardComponent {
    engine::Handle<engine::GameObject> tickParent;
    engine::Handle<engine::Button> rewardButton;
    engine::Handle<engine::Image> rewardIcon;
};

// The bottom piece of the ladder (WinStreakFooterProvider).
struct WinStreakFooterComponent {
    engine::Handle<engine::Image> leftSide;
    engine::Handle<engine::Image> rightSide;
};

// The end chest on the ladder's top piece (WinStreakEndChestProvider).
struct WinStreakEndChestComponent {};

// The menu was made and wants initialising.
struct InitWinStreakMenuComponent {};

// One frame, to the default world.
struct WinStreakIconClickEvent : Ravi::Ecs::IEvent {};
struct WinStreakRewardClickEvent : Ravi::Ecs::IEvent {
    int rewardLevel = 0;
    engine::Vec3 tooltipSpawnPosition{};
};
struct WinStreakEndChestClickedEvent : Ravi::Ecs::IEvent {
    engine::Vec3 chestPos{};
};
// Every initialisation of the menu (analytics).
struct WinStreakOpenedEvent : Ravi::Ecs::IEvent {};
// An opening that unlocks a reward: the unlocked rewardLevel (analytics).
struct WinStreakRewardCollectedEvent : Ravi::Ecs::IEvent {
    int winCount = 0;
};

} // namespace GameEvents::WinStreak
