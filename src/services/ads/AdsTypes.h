#pragma once
#include "ecs/ravi/EventHub.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// A notice without arguments that any part of the game may subscribe to and unsubscribe from.
// Raising it allocates nothing, so it may fire in any frame.
class AdNotice {
public:
    // A token for Unsubscribe.
    int Subscribe(std::function<void()> handler);
    void Unsubscribe(int token);
    // Runs every handler subscribed when it starts; one that (un)subscribes while running is safe.
    void Invoke();
    std::size_t subscribers() const;
    void Clear();

private:
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> handlers_;
    int next_ = 1;
    int invoking_ = 0;     // nested Invoke calls running
    bool dropped_ = false; // handlers unsubscribed while invoking, to drop afterwards
};

// The rewarded placement.
enum class RewardImpressionType {
    rw_claim_3x = 0,
    rw_one_life = 1,
    rw_spin = 2,
    rw_video_meter = 3,
    rw_treasure_climb = 4,
    rw_balloon_race = 5
};

// The placement's name, as the ad kit and analytics get it ("rw_spin").
const char* PlacementName(RewardImpressionType type);
const char* SourceName(BrekkInterstitialAd::InterstitialAdSource source);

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
    // Raised once per advertisement revenue callback.
    AdNotice ImpressionTrackedEvent;
    // Lets go of what the back end subscribed to; the wrapper calls it when its scene ends.
    virtual void Dispose() {}
    // Once a frame, for a back end that loads and answers over time.
    virtual void Step(float deltaTime) { (void)deltaTime; }
};

} // namespace services
