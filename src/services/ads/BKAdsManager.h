#pragma once
#include "services/ads/AdsTypes.h"

#include <functional>
#include <optional>

namespace services {

// The back end over our advertisement kit, the one the wrapper builds. Each scene makes its own;
// the newest one receives the rewarded results.
class BKAdsManager final : public IAdsManager {
public:
    // onInit runs when the kit reports that it finished initialising.
    explicit BKAdsManager(std::function<void()> onInit);
    ~BKAdsManager() override;

    // True only when the unit the video would come from is ready, so a caller never waits for a
    // result that cannot come.
    bool ShowRewarded(std::function<void(BKRewardedAdResult)> resultCallback,
                      BrekkRewardedAd::RewardedAdCategory category,
                      BrekkRewardedAd::RewardedAdSource adSource,
                      RewardImpressionType rewardImpressionType) override;
    bool RewardedIsReady() const override;
    bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource,
                          std::function<void()> dismissCallback) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void DestroyBanner() override;
    void HideBanner() override;
    void Dispose() override;
    // The kit's frame step: loading, and the callbacks that arrived since the last frame.
    void Step(float dt) override;

private:
    std::function<void(BKRewardedAdResult)> _resultCallBack;
    std::function<void()> _dismissCallback;
    std::function<void()> _onInit;
    int dismissToken_ = 0, initToken_ = 0;
    int revenueTokens_[3] = {0, 0, 0};
    std::optional<RewardImpressionType> showing_; // the placement of the video playing
    bool disposed_ = false;
};

// The back end that shows nothing: every video counts as watched, every interstitial as closed.
class NullAdsManager final : public IAdsManager {
public:
    void Init() {}
    void OnLoadBanner() {}

    bool ShowRewarded(std::function<void(BKRewardedAdResult)> resultCallback,
                      BrekkRewardedAd::RewardedAdCategory, BrekkRewardedAd::RewardedAdSource,
                      RewardImpressionType) override {
        ImpressionTrackedEvent.Invoke();
        if (resultCallback) resultCallback(BKRewardedAdResult::Finished);
        return true;
    }
    bool RewardedIsReady() const override { return true; }
    bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource,
                          std::function<void()> dismissCallback) override {
        ImpressionTrackedEvent.Invoke();
        if (dismissCallback) dismissCallback();
        return true;
    }
    void LoadBanner() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    void HideBanner() override {}
};

} // namespace services
