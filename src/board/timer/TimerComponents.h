#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SkeletonGraphic.h"

#include <string>
#include <vector>

// The level timer, which counts the seconds of active play in every level, and the timed level:
// its mark on the level entity, its HUD clock and its intro popup. The request to start the timer
// is Game::ManagerSystem::StartTimerComponent (the level manager makes it); the input block while
// the intro is up is common::TimerWarningShowingComponent; the continue's bonus request is
// Game::ManagerSystem::AddExtraTimeComponent.
namespace board {

// One entity, made by TimerSystem at the scene's start.
struct TimerComponent {
    float totalSeconds = 0; // seconds of active play in this level
};
// On the timer entity while the timer runs.
struct TimerTickingComponent {};
// Requests, on any entity: pause the timer; stop it and reset it to 0.
struct PauseTimerComponent {};
struct StopTimerComponent {};

struct TimerStartedEvent : Ravi::Ecs::IEvent {};
struct TimerPausedEvent : Ravi::Ecs::IEvent {};
struct TimerStoppedEvent : Ravi::Ecs::IEvent {};
struct ExtraTimeAddedEvent : Ravi::Ecs::IEvent {};

// On the level entity: the level is timed. All 0 when added; the set-up fills duration and
// keepPlayingBonus from the level's record, each continue after a time-out adds the bonus.
struct TimerLevelComponent {
    int duration = 0;         // seconds on the clock
    int keepPlayingBonus = 0; // seconds a continue adds
    int bonusUsedCount = 0;   // continues that added time
    int bonusDuration = 0;    // seconds added so far
};
// On the level entity once the timed level has been set up.
struct TimerLevelInitComponent {};
// Beside common::TimerWarningShowingComponent: the intro popup has been asked for.
struct TimerMenuSpawnedComponent {};
// On the timer entity while the HUD clock is in its warning phase.
struct TimerWarningComponent {};

// The HUD clock, put on by TimerLevelIndicatorProvider. The clock's skins are skeleton assets:
// entry 1 is the ordinary clock, entry 2 the hard level's.
struct TimerLevelIndicatorComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> timeLeftText;
    engine::Handle<engine::SkeletonGraphic> sliderGraph;
    std::string sliderYellowReference; // the slider's animations: its bar over the level's time
    std::string sliderRedReference;
    engine::Handle<engine::SkeletonGraphic> clockGraph;
    std::string clockDefaultReference; // the clock's looping animations
    std::string clockWarningReference;
    std::vector<std::string> clockSkins;
};

// The intro popup, put on by TimerLevelMenuProvider.
struct TimerLevelMenuComponent {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> timerText;
    float time = 0; // seconds since shown
};

// Whether a continue after a time-out would help: only the level's bonus seconds give it more
// time, and a level a remote timer list names may have none.
inline bool TimeOutContinueOffered(ecs::World& world, ecs::Entity level) {
    auto& timed = world.GetPool<TimerLevelComponent>();
    return level && world.IsAlive(level) && timed.Has(level) && timed.Get(level).keepPlayingBonus > 0;
}

// The popup queue's priority of the timed intro: below the hard intro, which goes first.
inline constexpr int kTimerLevelMenuPriority = 0;
// The trigger of the intro's animator that closes it, and how long the close takes.
inline constexpr const char* kTimerLevelMenuCloseTrigger = "Hide";
inline constexpr float kTimerLevelMenuCloseSeconds = 0.65f;

} // namespace board
