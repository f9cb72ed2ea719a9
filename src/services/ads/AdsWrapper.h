#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemRequests.h"
#include "ecs/ravi/Injection.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/FakeAds.h"

#include <functional>
#include <memory>

namespace services {

// The game's one door to advertisements, built by each scene's installer and registered for
// injection. Its back end here is the fake screens (this platform has no ad network), made from
// the template the FakeAdsSO names. A headless run's --rewarded-ad option (LaunchOptions) decides
// how rewarded videos end: watched or skipped by themselves, or none available.
class AdsWrapper final : public Ravi::IAdsRemover {
public:
    AdsWrapper(const Ads::FakeAdsSO* fakeAdsSo, Ravi::DataManager& dataManager, bool canShowBanner);
    // With a back end of the caller's (tests).
    AdsWrapper(std::unique_ptr<IAdsManager> adsManager, Ravi::DataManager& dataManager, bool canShowBanner);
    ~AdsWrapper() override;

    // True when a video is being shown: exactly one of the two actions then runs when it ends
    // (watched after a full view, skipped after an early close or a failure), followed by
    // BKRewardedAdResultEvent on the default world. False when none could be shown, and then
    // neither runs. Once this wrapper is gone (its scene ended) a late answer runs nothing.
    bool ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction,
                      BrekkRewardedAd::RewardedAdCategory category,
                      BrekkRewardedAd::RewardedAdSource adSource, RewardImpressionType rewardImpressionType);
    bool RewardedIsReady() const;
    // Drops the banner (the no-ads item was granted).
    void RemoveAds() override;

    IAdsManager& adsManager() const { return *_adsManager; }

private:
    std::unique_ptr<IAdsManager> _adsManager;
    Ravi::DataManager* _dataManager;
    bool _canShowBanner;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace services
