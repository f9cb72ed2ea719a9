#pragma once
#include "ecs/ravi/EventHub.h"

#include <functional>

// The words of a rewarded or an interstitial advertisement request, and the back end's interface.
namespace BrekkRewardedAd {
enum class RewardedAdCategory {
    Upgrade = 0,
    Cosmetic = 1,
    Booster = 2,
    Income = 3,
    Gatcha = 4,
    Level = 5,
    Other = 6
};
enum class RewardedAdSource {
    NormalLevel = 0,
    Shop = 1,
    SpecialLevel = 2,
    Meta = 3,
    IapStore = 4,
    LiveEvent = 5,
    Other = 6
};
} // namespace BrekkRewardedAd

namespace BrekkInterstitialAd {
enum class InterstitialAdSource {
    InLevel = 0,
    LevelComplete = 1,
    LevelFail = 2,
    Restart = 3,
    InMeta = 4,
    InSideLoop = 5,
    Other = 6
};
} // namespace BrekkInterstitialAd

namespace services {

// The rewarded placement.
enum class RewardImpressionType {
    rw_claim_3x = 0,
    rw_one_life = 1,
    rw_spin = 2,
    rw_video_meter = 3,
    rw_treasure_climb = 4,
    rw_balloon_race = 5
};

// How a rewarded video ended.
enum class BKRewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

// Sent on the default world after every rewarded video that was shown.
struct BKRewardedAdResultEvent : Ravi::Ecs::IEvent {
    BKRewardedAdResult result = BKRewardedAdResult::Failed;
    RewardImpressionType impressionType = RewardImpressionType::rw_claim_3x;
};

// An advertisement back end.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // True when a video started; resultCallback then runs once when it ends.
    virtual bool ShowRewarded(std::function<void(BKRewardedAdResult)> resultCallback,
                              BrekkRewardedAd::RewardedAdCategory category,
                              BrekkRewardedAd::RewardedAdSource adSource,
                              RewardImpressionType rewardImpressionType) = 0;
    virtual bool RewardedIsReady() const = 0;
    // True when an interstitial started.
    virtual bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource,
                                  std::function<void()> dismissCallback) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace services
