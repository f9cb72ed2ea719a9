#pragma once
#include "common/data/DataManager.h"
#include "common/input/InputData.h"
#include "common/rewards/RewardTypes.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "services/shop/ShopComponents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

// Reward popups, in their group order: a bought bundle becomes a popup request; each request opens
// its popup through the queue and records its rewards as pending (so a restart before the claim
// loses nothing); the popup shows a widget per reward, then waits until it may be claimed; the
// next tap on a popup on screen grants every reward, flies it to its counter and closes the popup.
namespace ui {

class BundlePurchasedSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<services::BundlePurchasedComponent> bundles{this};
    void OnUpdate(float deltaTime) override;
};

class RewardPopupRequestSystem final : public Ravi::Ecs::LateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<RewardPopupRequestComponent> plain{this};
    Ravi::Ecs::Query<RewardPopupRequestWithChestComponent> chests{this};
    Ravi::Ecs::Query<RewardPopupRequestCityCompletedComponent> cities{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // Records the lines as one pending reward; a line without its asset is logged and left out.
    RewardDataListComponent Pending(const std::vector<Reward::RewardData>& lines);
};

class RewardPopupSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<RewardPopupComponent, RewardDataListComponent> newPopups{this};
    Ravi::Ecs::Query<RewardPopupChestHolderComponent, RewardPopupChestComponent> chests{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class RewardPopupTimerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RewardPopupComponent, RewardPopupClaimDelayComponent> claimDelays{this};
    Ravi::Ecs::Query<RewardPopupComponent, RewardPopupOpenDelayComponent> openDelays{this};
    void OnUpdate(float deltaTime) override;
};

class RewardPopupClaimSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<RewardPopupComponent, RewardPopupCanClaimComponent> claimable{this};
    Ravi::Ecs::Query<RewardPopupSetComponent, RewardDataListComponent, RewardPopupClaimTag,
                     Ravi::Ecs::PopupAnimationComponent>
        claimed{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
