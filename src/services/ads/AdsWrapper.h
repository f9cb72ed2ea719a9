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
// injection. It owns the back end (our ad kit unless the run's --ads option picks another) and
// applies the game's rules on top: when an interstitial may show, when the banner is loaded or
// shown, and what a rewarded video's end runs. Every revenue callback of the back end becomes an
// LtvUpdateEvent on the default world.
class AdsWrapper final : public Ravi::IAdsRemover {
public:
    AdsWrapper(const Ads::FakeAdsSO* fakeAdsSo, Ravi::DataManager& dataManager, bool canShowBanner);
    // With a back end of the caller's (tests).
    AdsWrapper(std::unique_ptr<IAdsManager> adsManager, Ravi::DataManager& dataManager, bool canShowBanner);
    ~AdsWrapper() override;

    // Once a frame (AdsSystem): the interstitial timer grows, and the banner is handled once in
    // the scene, on the first frame after the ad kit is ready.
    void Update(float deltaTime);
    // Shows an interstitial when every pacing rule allows it and one is ready; else nothing.
    void ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource);
    // True when a video is being shown: exactly one of the two actions then runs when it ends
    // (watched after a full view, skipped after an early close or a failure), followed by
    // BKRewardedAdResultEvent on the default world. False when none could be shown, and then
    // neither runs. Once this wrapper is gone (its scene ended) a late answer runs nothing.
    bool ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction,
                      BrekkRewardedAd::RewardedAdCategory category,
                      BrekkRewardedAd::RewardedAdSource adSource, RewardImpressionType rewardImpressionType);
    bool RewardedIsReady() const;
    void LoadBanner();
    void ShowBanner();
    // Drops the banner (the no-ads item was granted).
    void RemoveAds() override;
    // Detaches from the back end and lets it go; AdsSystem calls it when the scene ends.
    void Dispose();

    // The ad kit's "initialised" notice.
    static void AdManagerInit() { _adsManagerInit = true; }

    IAdsManager& adsManager() const { return *_adsManager; }

    // The process-wide pacing state, which outlives scenes (tests set and read it).
    inline static float _interTimer = 999.0f;
    inline static float _lastLevel = -5.0f;
    inline static bool _adsManagerInit = false;
    inline static bool _bannerLoaded = false;
    static void ResetProcessState();

private:
    bool BannerAllowed() const;
    double HoursSinceInstall() const;

    std::unique_ptr<IAdsManager> _adsManager;
    Ravi::DataManager* _dataManager;
    bool _canShowBanner;
    bool _bannerInit = false;
    bool disposed_ = false;
    int impressionToken_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace services
