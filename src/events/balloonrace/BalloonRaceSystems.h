#pragma once
#include "board/level/LevelFlowComponents.h"
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/templates/PrefabHolder.h"
#include "core/DateTime.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/balloonrace/BalloonRace.h"
#include "events/balloonrace/BalloonRaceComponents.h"
#include "events/framework/GameEventComponents.h"

// The race's bookkeeping in both scenes: the player's won, lost and started levels, and the
// simulated racers playing on the clock.
namespace GameEvents::BalloonRace {

// The racers other than the player play every level due at now by their profiles; when none of
// them has play left and nobody has won, they all start their schedules again from now.
void PlayDueRacers(Ravi::DataManager& dataManager, const BalloonRace& race, Ravi::DateTime now);

// Joining: a try used, the race joined, the player and maxUserCount - 1 racers with distinct
// names, and the prize drawn; saved.
void JoinRace(Ravi::DataManager& dataManager, const BalloonRace& race,
              const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars);

// Game scene: a won level lifts the player's balloon one step (and flies the progress home).
class BalloonRaceWinDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnUpdate(float deltaTime) override;
};

// Both scenes: at the start, the previous level left unwon drops the player to the ground; each
// level started in the race is counted.
class BalloonRaceFailDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LastLevelGiveUpComponent> giveUps{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Both scenes: the simulated racers play while the event runs, the player is in the race and no
// race menu is shown (balloons never move behind the player's back).
class BalloonRaceDummyPlayerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<BalloonRaceComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent> menus{this};
    void OnUpdate(float deltaTime) override;
};

// Game scene: half a second into a level run in the race, a banner shows every racer at its step.
class BalloonRaceInGameNotificationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Query<SendBalloonRaceInGameNotificationComponent> sends{this};
    Ravi::Ecs::Query<BalloonRaceInGameNotificationComponent, BalloonRaceInGameNotificationInitComponent>
        inits{this};
    Ravi::Ecs::Query<BalloonRaceComponent> events{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Game scene: the fail menu's warning shows the player's count and counts it down to zero.
class BalloonRaceFailContentSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Query<BalloonRaceFailContentComponent, BalloonRaceFailContentInitComponent> inits{this};
    Ravi::Ecs::Query<BalloonRaceFailContentComponent, BalloonRaceFailContentAnimComponent> counting{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::BalloonRace
