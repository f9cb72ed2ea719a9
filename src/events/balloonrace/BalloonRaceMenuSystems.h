#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/balloonrace/BalloonRaceComponents.h"
#include "events/framework/GameEventComponents.h"

#include <vector>

// The race menu on the home screen: a balloon per racer on its road, flying from where it was
// last shown to its count (the player's first), and the race's end when one reaches the top.
namespace GameEvents::BalloonRace {

// Where a racer's balloon starts on the menu and the flights that bring it to its count: none
// (both 0 and not fallen), straight there, or down to the ground first and then up.
struct BalloonPlan {
    bool fly = false;
    int from = 0, to = 0;
    BalloonRaceMoveStartNextData next; // a follow-up rise after a fall
    bool clearFailed = false;          // a fall already shown: the flag is spent
};
BalloonPlan PlanBalloon(const Ravi::BalloonRaceData::EventUsersData& racer);

class BalloonRaceUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<BalloonRaceComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent, InitBalloonRaceMenuComponent> inits{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent, Ravi::OpenInfoWindowComponent> infos{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent, Ravi::GameEventCloseWindowComponent> closes{this};
    Ravi::Ecs::Query<ClickBalloonRaceBalloonComponent> chestTaps{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent> menus{this};
    Ravi::Ecs::Query<BalloonRaceIconComponent> icons{this};
    void OnUpdate(float deltaTime) override;

private:
    void InitMenu(ecs::Entity menu, const BalloonRaceMenuComponent& view);
    void SpawnTooltip(const BalloonRaceMenuComponent& view, float lifetime);

    Ravi::GameEventStatus _initialStatus = Ravi::GameEventStatus::Closed;
    std::vector<ecs::Entity> done_;
};

class BalloonRaceAvatarSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Query<BalloonRaceAvatarComponent, SetBalloonRaceAvatarComponent> faces{this};
    Ravi::Ecs::Query<BalloonRaceAvatarComponent, SetBalloonRaceBalloonColorComponent> colours{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class BalloonRaceBalloonMovementSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<BalloonRaceAvatarComponent, BalloonRaceMovementComponent> flights{this};
    Ravi::Ecs::Query<BalloonRaceUserActiveMovementComponent> playerFlying{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent> menus{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class BalloonRaceEndPopUpSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<BalloonRaceInitMenuFailPopUpComponent> othersWon{this};
    Ravi::Ecs::Query<BalloonRaceFailContinueClickComponent> continues{this};
    Ravi::Ecs::Query<BalloonRaceSuccessTriggerComponent> playerWon{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent, BalloonRaceChestAnimActiveComponent> chests{this};
    Ravi::Ecs::Query<BalloonRaceMenuComponent> menus{this};
    Ravi::Ecs::Query<BalloonRaceIconComponent> icons{this};
    void OnUpdate(float deltaTime) override;

private:
    void HideIconCounts();
    void CloseMenus();
    std::vector<ecs::Entity> done_;
};

} // namespace GameEvents::BalloonRace
