#pragma once
#include "board/level/LevelComponents.h"
#include "board/level/LevelDatabase.h"
#include "board/level/LevelFlowComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/profile/ProfileDatabases.h"
#include "common/templates/PrefabHolder.h"
#include "core/DateTime.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/treasureclimb/TreasureClimb.h"
#include "events/treasureclimb/TreasureClimbComponents.h"
#include "ui/menus/MenuComponents.h"

#include <memory>

// The climb's bookkeeping in the game scenes and the simulated climbers at home: the player's won
// and lost levels, the one-shot level with its banner, and the others climbing on the clock.
namespace GameEvents::TreasureClimb {

// Climber i of the record (not the player) plays every level due at now by its profile, winning
// by the one-shot percentage while it stands on a one-shot step; true when it reached the top.
bool PlayDueClimber(Ravi::DataManager& dataManager, const TreasureClimb& climb, std::size_t i,
                    Ravi::DateTime now);
// Every simulated climber plays what is due; when one reached the top, the winners move to the
// front in finishing order and the player right behind them (saved).
void PlayDueClimbers(Ravi::DataManager& dataManager, const TreasureClimb& climb, Ravi::DateTime now);

// Joining: a try used, the race joined, the player in slot 0 and maxUserCount - 1 climbers with
// distinct names; saved.
void JoinClimb(Ravi::DataManager& dataManager, const TreasureClimb& climb,
               const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars);

// Whether the next game scene still plays a one-shot level: the player is in the race, not
// eliminated and stands on a one-shot step.
bool StaysOnOneShotStep(const Ravi::TreasureClimbData& record, const TreasureClimbSO& climb);

// Game scenes: a won level lifts the player one step (and flies the progress home). The regular
// scene's win never lifts the player off a one-shot step.
class TreasureClimbWinDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    explicit TreasureClimbWinDataUpdaterSystem(bool isOneShot = false) : isOneShot(isOneShot) {}
    bool isOneShot;
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> gameEventHolder{this};
    void OnUpdate(float deltaTime) override;
};

// Every scene, at its start: a one-shot level started and not won eliminates the player.
class TreasureClimbFailDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LastOneShotLevelGiveUpComponent> giveUps{this};
    void OnAwake() override;
    void OnUpdate(float) override {}
};

// Home: the simulated climbers play while the event runs, the player is in the race and the climb
// menu is closed.
class TreasureClimbDummyPlayerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<TreasureClimbComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent> menus{this};
    void OnUpdate(float deltaTime) override;
};

// The one-shot game scene's level manager in place of the regular one: it chooses a one-shot level
// (the cursor moves on whatever happens), and a win does not raise the player's level.
class OneShotLevelSystem final : public Ravi::Ecs::UpdateSystem {
public:
    OneShotLevelSystem();
    ~OneShotLevelSystem() override;

    Ravi::Ecs::Inject<board::LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> gameEventHolder{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, Game::ManagerSystem::LevelStateComponent>
        levels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    void Dispose() override;

private:
    void Leave(bool toHome);
    const TreasureClimb* climb_ = nullptr;
    bool leaving_ = false;
    bool resultTaken_ = false;
    std::shared_ptr<int> loadToken_; // a load ending after the system is gone does nothing
};

// The one-shot scene's start: the level number labels go, and half a second in the banner shows.
class TreasureClimbInGameSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<ui::LevelTextComponent> labels{this};
    Ravi::Ecs::Query<SendOneShotLevelInGameNotificationComponent> sends{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::TreasureClimb
