#pragma once
#include "board/hardlevel/DifficultySetting.h"
#include "board/hardlevel/HardLevelComponents.h"
#include "board/level/LevelComponents.h"
#include "board/level/LevelDatabase.h"
#include "board/pieces/PieceComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

// Hard levels: the difficulty caps decide at the scene's start whether the level is hard; a hard
// level then shows its HUD badge (not on a timed level, whose clock wears the hard skin) and a
// short intro popup that goes by itself.
namespace board {

// The popup queue's priority of the hard intro: above the timed intro, which waits for it.
inline constexpr int kHardLevelMenuPriority = 1;

// Marks the level entity hard when its tier's cap says so for the player's level. Works at the
// awake step only; the game scene's normal mode installs it, so one-shot levels are never hard.
class HardLevelCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<DifficultySetting> difficultySetting{this};
    Ravi::Ecs::Inject<LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    void OnAwake() override;
    void OnUpdate(float) override {}
};

// Announces a hard level once its board has loaded: the badge shows unless the level is timed, and
// the intro popup is asked of the popup queue.
class HardLevelInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<DifficultySetting> difficultySetting{this};
    Ravi::Ecs::Inject<LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, HardLevelComponent> newHardLevels{this};
    Ravi::Ecs::Query<HardLevelIndicatorComponent> indicators{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class HardLevelIndicatorProvider final : public Ravi::Ecs::Provider<HardLevelIndicatorComponent> {
public:
    using Provider::Provider;
};

// Gives its popup's entity the timed removal of kHardLevelMenuSeconds when the popup first shows.
class HardLevelMenuProvider final : public Ravi::Ecs::Provider<HardLevelMenuComponent> {
public:
    using Provider::Provider;
    void OnEnable() override;
};

// Scene-file names of the two providers.
void RegisterHardLevelTypes();

} // namespace board
