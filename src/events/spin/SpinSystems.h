#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/spin/Spin.h"
#include "events/spin/SpinComponents.h"
#include "services/ads/AdsWrapper.h"

#include <vector>

// The spin wheel on the home screen: the run started and the icon placed at the scene's start, the
// popup opening once per run by itself and on a tap of the icon, the wheel built from its sectors,
// the video that pays for a spin, the turn to the drawn sector and its reward.
namespace GameEvents::Spin {

// The spin popup through the queue at the event's priority; with Open the popup marks the run's
// automatic opening as done once it is made.
void RequestSpinPopup(ecs::World& world, const Ravi::PrefabHolder& prefabs, const Spin& spin,
                      Ravi::DataManager& dataManager, Ravi::Ecs::PopupRequestType type);

class SpinEventSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<SpinEventComponent, Ravi::GameEventStatusComponent> events{this};
    void OnAwake() override;
};

class SpinIconSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<SpinEventComponent> events{this};
    Ravi::Ecs::Query<SpinEventComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    Ravi::Ecs::Query<SpinIconComponent> icons{this};
    Ravi::Ecs::Query<SpinIconComponent, SpinIconClickComponent> clicks{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class SpinPopupCreateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<SpinEventComponent> events{this};
    Ravi::Ecs::Query<SpinPopupComponent> newPopups{this};
    Ravi::Ecs::Query<SpinPopupComponent, SpinDailyTextUpdateComponent> texts{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class SpinPopupButtonSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<services::AdsWrapper> ads{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<SpinEventComponent> events{this};
    Ravi::Ecs::Query<SpinPopupComponent, SpinRewardedClickComponent> spins{this};
    Ravi::Ecs::Query<SpinPopupComponent, SpinCloseClickComponent> closes{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class SpinPopupRotateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<SpinEventComponent> events{this};
    Ravi::Ecs::Query<SpinPopupComponent, SpinRotateStartComponent> starts{this};
    Ravi::Ecs::Query<SpinPopupComponent, SpinRotateComponent> turning{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class SpinPopupFinishSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<SpinEventComponent> events{this};
    Ravi::Ecs::Query<SpinIconComponent> icons{this};
    Ravi::Ecs::Query<SpinFinishComponent, SpinPopupComponent, SpinPopupWheelAnimationComponent> finishing{
        this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

} // namespace GameEvents::Spin
