/*
 * Connects one scene to the process-wide advertisement kit. The constructor starts the kit and
 * hangs this object's handlers on its notices; the show calls only ask the kit to begin something,
 * and the answers come back through those handlers while the kit's Step runs. The kit outlives the
 * scene and the handlers capture this object, so Dispose has to take them off before the object
 * goes.
 */
#include "services/ads/BKAdsManager.h"

#include "ecs/framework/World.h"
#include "engine/Log.h"
#include "services/ads/BKAdvertisementManager.h"

#include <stdexcept>
#include <utility>

namespace services {

// Subscribing after init loses nothing, because the kit raises its initialised notice from Step
// and not from init. That notice comes once, so onInit does not run for an adapter built when the
// kit is already ready.
BKAdsManager::BKAdsManager(std::function<void()> onInit) : _onInit(std::move(onInit)) {
    auto& kit = BKAdvertisementManager::Instance();
    kit.init(false);
    kit.rewardedAdResultCallback = [this](BKRewardedAdResult result) {
        showing_.reset();
        if (_resultCallBack) _resultCallBack(result);
    };
    dismissToken_ = BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Subscribe([this] {
        // Taken out before it runs, so one dismissal runs it once and the callback may itself show
        // an interstitial with a new callback.
        if (_dismissCallback) std::exchange(_dismissCallback, nullptr)();
    });
    initToken_ = BKAdvertisementManager::OnBrekkAdsSdkInitializedEvent.Subscribe([this] {
        if (_onInit) _onInit();
    });
    // Tokens are kept by position, so Dispose has to walk the three notices in this same order.
    int i = 0;
    for (AdNotice* paid :
         {&kit.OnInterstitialRevenuePaid, &kit.OnRewardedRevenuePaid, &kit.OnBannerRevenuePaid})
        revenueTokens_[i++] = paid->Subscribe([this] { ImpressionTrackedEvent.Invoke(); });
}

BKAdsManager::~BKAdsManager() {
    Dispose();
}

void BKAdsManager::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    auto& kit = BKAdvertisementManager::Instance();
    BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Unsubscribe(dismissToken_);
    BKAdvertisementManager::OnBrekkAdsSdkInitializedEvent.Unsubscribe(initToken_);
    int i = 0;
    for (AdNotice* paid :
         {&kit.OnInterstitialRevenuePaid, &kit.OnRewardedRevenuePaid, &kit.OnBannerRevenuePaid})
        paid->Unsubscribe(revenueTokens_[i++]);
    // The kit keeps one result handler. A video still playing for this scene grants nothing
    // once the scene is gone, but how it ended is still reported.
    kit.rewardedAdResultCallback = nullptr;
    // Set only while a video has yet to report its end. The replacement handler captures the
    // placement by value and not this, since the adapter may be gone when it runs.
    if (const auto placement = std::exchange(showing_, std::nullopt))
        kit.rewardedAdResultCallback = [placement = *placement](BKRewardedAdResult result) {
            engine::Log::Warning("ads: a rewarded video ended after its scene; nothing is granted");
            if (ecs::World* world = ecs::World::Default()) {
                try {
                    Ravi::Ecs::SendEvent(*world, BKRewardedAdResultEvent{{}, result, placement});
                } catch (const std::out_of_range&) {
                }
            }
        };
    _resultCallBack = nullptr;
}

bool BKAdsManager::ShowRewarded(std::function<void(BKRewardedAdResult)> resultCallback,
                                BrekkRewardedAd::RewardedAdCategory category,
                                BrekkRewardedAd::RewardedAdSource adSource,
                                RewardImpressionType rewardImpressionType) {
    _resultCallBack = std::move(resultCallback);
    if (!RewardedIsReady()) return false;
    showing_ = rewardImpressionType;
    BKAdvertisementManager::Instance().showRewardedVideo(category, adSource,
                                                         PlacementName(rewardImpressionType));
    return true;
}

bool BKAdsManager::RewardedIsReady() const {
    auto& kit = BKAdvertisementManager::Instance();
    // The first answer counts the units of both sets; the second narrows it to the one
    // showRewardedVideo would play.
    return kit.isRewardedVideoAvailable() && kit.RewardedUnitReady();
}

bool BKAdsManager::ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource,
                                    std::function<void()> dismissCallback) {
    auto& kit = BKAdvertisementManager::Instance();
    if (!kit.isInterstitialReady()) return false;
    kit.showInterstitial(interstitialAdSource);
    // Storing it after the show is in time, because the kit queues the dismissal for Step even
    // without a presenter.
    _dismissCallback = std::move(dismissCallback);
    return true;
}

void BKAdsManager::LoadBanner() {
    auto& kit = BKAdvertisementManager::Instance();
    kit.loadBanner(true);
    kit.bannerBackgroundColor = "#ffffff";
}

void BKAdsManager::ShowBanner() {
    BKAdvertisementManager::Instance().showBanner();
}

void BKAdsManager::DestroyBanner() {
    auto& kit = BKAdvertisementManager::Instance();
    kit.destroyBanner();
    kit.hideBanner();
}

void BKAdsManager::Step(float dt) {
    BKAdvertisementManager::Instance().Step(dt);
}

void BKAdsManager::HideBanner() {
    BKAdvertisementManager::Instance().hideBanner();
}

} // namespace services
