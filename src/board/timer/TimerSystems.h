#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/hardlevel/HardLevelComponents.h"
#include "board/level/LevelComponents.h"
#include "board/level/LevelDatabase.h"
#include "board/level/LevelFlowComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/data/DataManager.h"
#include "common/input/InputBlockTags.h"
#include "common/input/InputData.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"

#include <array>
#include <string_view>

// The level timer and the timed levels: which level is timed, its set-up with the HUD clock and
// the intro popup, the countdown with its pause, warning and bonus time, and the time-out fail.
namespace board {

// "mm:ss" of whole seconds (below 0 counts as 0; minutes past 99 keep their digits).
std::string_view FormatClock(int seconds, std::array<char, 16>& buffer);

// Whether the level is timed: the timer list of the main sequence or of the loop names its index
// (the 1-based main position; in the loop, (level - LevelCount) mod LoopLevelCount, so the last
// loop level is 0).
bool IsTimedLevel(const LevelDatabase& database, const Game::ManagerSystem::LevelDataComponent& level,
                  int lastPlayedLevelCount);

// Marks the level entity timed at the scene's start; normal mode only, so one-shot levels are never
// timed.
class TimerLevelCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    void OnAwake() override;
    void OnUpdate(float) override {}
};

// The level timer: one timer entity; start, pause and stop requests; ticking while the level is
// under way, no popup exists and some screw is still to be taken.
class TimerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<TimerComponent> timers{this};
    Ravi::Ecs::Query<TimerComponent, TimerTickingComponent> ticking{this};
    Ravi::Ecs::Query<Game::ManagerSystem::StartTimerComponent> startRequests{this};
    Ravi::Ecs::Query<PauseTimerComponent> pauseRequests{this};
    Ravi::Ecs::Query<StopTimerComponent> stopRequests{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelStateComponent> levels{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups{this};
    Ravi::Ecs::Query<ScrewComponent> screwsToTake{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Sets a timed level up once its board has loaded: its limit and bonus from the record, the HUD
// clock in its skin, and the intro (with the input block) to come. A level played in place of a
// refused one is timed only when the level played is.
class TimerLevelInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, TimerLevelComponent> newTimedLevels{this};
    Ravi::Ecs::Query<TimerLevelIndicatorComponent> indicators{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Asks the popup queue for the intro once the hard intro has gone, writes the limit on it and
// lifts the input block once it has been up for the setting's block time.
class TimerLevelMenuDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<HardLevelMenuComponent> hardMenus{this};
    Ravi::Ecs::Query<common::TimerWarningShowingComponent> showing{this};
    Ravi::Ecs::Query<common::TimerWarningShowingComponent> toSpawn{this};
    Ravi::Ecs::Query<TimerLevelMenuComponent> menus{this};
    Ravi::Ecs::Query<TimerLevelComponent> timedLevels{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::array<char, 16> text_{};
};

// Closes the intro at the first press after the input block.
class TimerLevelMenuCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<common::TimerWarningShowingComponent> showing{this};
    Ravi::Ecs::Query<TimerLevelMenuComponent> openMenus{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A continue after a time-out: the level's bonus seconds join its limit.
class TimerBonusTimeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::AddExtraTimeComponent> requests{this};
    Ravi::Ecs::Query<TimerLevelComponent> timedLevels{this};
    void OnUpdate(float deltaTime) override;
};

// Pauses the timer once every box is full or reserved: the win follows.
class TimerPauseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<TimerComponent, TimerTickingComponent> ticking{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> openBoxes{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Fails a set-up timed level with TimeOut once the timer reaches the limit (duration plus bonus
// time).
class TimerFailSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<TimerLevelComponent, Game::ManagerSystem::LevelStateComponent> timedLevels{this};
    Ravi::Ecs::Query<TimerComponent> timers{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The HUD clock: the time left, the bar of the level's own time, the warning phase with its tick,
// hidden at the win.
class TimerUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<TimerLevelIndicatorComponent, ActiveComponent> indicators{this};
    Ravi::Ecs::Query<TimerLevelComponent> timedLevels{this};
    Ravi::Ecs::Query<TimerComponent> timers{this};
    Ravi::Ecs::Query<ScrewComponent> screwsToTake{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::array<char, 16> text_{};
    int lastTick_ = -1; // the whole second last ticked in the warning phase
};

class TimerLevelIndicatorProvider final : public Ravi::Ecs::Provider<TimerLevelIndicatorComponent> {
public:
    using Provider::Provider;
};

class TimerLevelMenuProvider final : public Ravi::Ecs::Provider<TimerLevelMenuComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the two providers.
void RegisterTimerTypes();

} // namespace board
