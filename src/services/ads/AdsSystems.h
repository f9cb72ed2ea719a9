#pragma once
#include "common/data/DataManager.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "services/ads/AdsComponents.h"
#include "services/ads/AdsWrapper.h"

// The advertisement entry's frame step and the rewarded buttons' spinner.
namespace services {

// Drives the wrapper every frame and asks for an interstitial when a level is left (after a win,
// or after a loss too while the remote "interstitial_fail_show" is on). Group 0 of both scenes.
class AdsSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<AdsWrapper> _adsWrapper{this};
    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};
    void OnUpdate(float deltaTime) override;
    void Dispose() override;

private:
    bool _isSuccess = false; // the last level result seen in this scene
};

// Every rewarded-ad button shows a spinner while no video is ready and its label once one is; a
// labelled button keeps its label through gaps in readiness of up to two seconds.
class RewardedAdsLoadingSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RewardedLoadingComponent> _rewardedLoadingOpenQuery{this};
    Ravi::Ecs::Query<RewardedLoadingComponent> _rewardedLoadingCloseQuery{this};
    Ravi::Ecs::Query<RewardedLoadingComponent> _rewardedLoadingFirstQuery{this};
    Ravi::Ecs::Inject<AdsWrapper> _adsWrapper{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    float _timer = 0; // how long no rewarded video has been ready
};

} // namespace services
