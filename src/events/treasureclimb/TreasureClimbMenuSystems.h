#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/treasureclimb/TreasureClimb.h"
#include "events/treasureclimb/TreasureClimbComponents.h"

#include <vector>

// The climb menu: each opening replays what happened since it was last shown (climbs step by
// step, falls of the eliminated, chests opening at the top), then decides whether the player's
// race is over: a prize (paid through the reward popup), three others at the top, or the player's
// fall. A result ends the race and, while the event runs, offers the start popup again.
namespace GameEvents::TreasureClimb {

// The race-ended report: the player's place by step among all climbers, its step and the minutes
// since the join.
TreasureClimbRaceEndedEvent RaceEnded(const Ravi::TreasureClimbData& record, TreasureClimbResultType result,
                                      Ravi::DateTime now);

class TreasureClimbUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chests{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ravi::Ecs::Query<TreasureClimbComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent> menus{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent, InitTreasureClimbMenuComponent> opening{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent, TreasureClimbMenuAnimEndedComponent> ended{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent, Ravi::GameEventCloseWindowComponent> closing{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent, Ravi::OpenInfoWindowComponent> infos{this};
    Ravi::Ecs::Query<StartCloseTooltipControlComponent> tooltipControls{this};
    Ravi::Ecs::Query<TreasureClimbMenuFailPopUpComponent, TreasureClimbMenuFailPopUpContinueClickedComponent>
        continues{this};
    Ravi::Ecs::Query<TreasureClimbIconComponent> icons{this};
    Ravi::Ecs::Query<TreasureClimbChestOpenAnimStarterComponent> chestStarters{this};
    Ravi::Ecs::Query<TreasureClimbChestActiveAnimComponent> chestAnims{this};
    Ravi::Ecs::Query<TreasureClimbMovementStarterComponent> starters{this};
    Ravi::Ecs::Query<TreasureClimbMovementComponent> movements{this};
    Ravi::Ecs::Query<TreasureClimbFallMovementComponent> falls{this};
    Ravi::Ecs::Query<TreasureClimbFallTweenComponent> fallTweens{this};
    void OnUpdate(float deltaTime) override;

    // While any climb, fall or chest animation runs, the result waits and the buttons stay locked.
    bool AnimationActive() const;

private:
    const TreasureClimb* Climb(Ravi::GameEventStatus* status = nullptr);
    void Open(ecs::Entity menu, TreasureClimbMenuComponent& view);
    // The replay is over: the result, or the menu's buttons back.
    void Decide(ecs::Entity menu, TreasureClimbMenuComponent& view);
    void SetButtons(const TreasureClimbMenuComponent& view, bool interactable);
    Ravi::GameEventStatus initialStatus_ = Ravi::GameEventStatus::Closed;
    bool animStarted_ = false;
    std::vector<ecs::Entity> scratch_; // reused, so a frame at rest allocates nothing
};

// After five seconds without animation the menu points at its close button once per opening.
class TreasureClimbMenuCloseTooltipSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<StartCloseTooltipControlComponent> controls{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent> menus{this};
    Ravi::Ecs::Query<TreasureClimbMovementStarterComponent> starters{this};
    Ravi::Ecs::Query<TreasureClimbMovementComponent> movements{this};
    Ravi::Ecs::Query<TreasureClimbFallTweenComponent> fallTweens{this};
    Ravi::Ecs::Query<TreasureClimbChestActiveAnimComponent> chestAnims{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> scratch_;
};

// The avatars: placed at their last shown step, climbing one step at a time along the settings'
// curves, falling off when eliminated; each shown step is saved.
class TreasureClimbMovementSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<TreasureClimbComponent> events{this};
    Ravi::Ecs::Query<TreasureClimbMenuComponent> menus{this};
    Ravi::Ecs::Query<TreasureClimbMovementStarterComponent> starters{this};
    Ravi::Ecs::Query<TreasureClimbMovementComponent> movements{this};
    Ravi::Ecs::Query<TreasureClimbFallMovementComponent> falls{this};
    Ravi::Ecs::Query<TreasureClimbFallTweenComponent> fallTweens{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> scratch_;
};

} // namespace GameEvents::TreasureClimb
