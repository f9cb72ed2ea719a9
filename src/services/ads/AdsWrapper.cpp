#include "services/ads/AdsWrapper.h"

#include "common/launch/LaunchOptions.h"
#include "engine/Log.h"

#include <utility>

namespace services {
namespace {

std::unique_ptr<IAdsManager> FakeBackEnd(const Ads::FakeAdsSO* fakeAdsSo) {
    auto manager = std::make_unique<Ads::FakeAdManager>(fakeAdsSo ? fakeAdsSo->fakeAdsMenu : nullptr);
    const auto& answer = common::LaunchOptions::Current().rewardedAd;
    if (answer == common::RewardedAdAnswer::None) manager->rewardedAvailable = false;
    if (Ads::FakeRewarded* rewarded = manager->menu() ? manager->menu()->fakeRewarded.Get() : nullptr) {
        if (answer == common::RewardedAdAnswer::Watched)
            rewarded->answer = Ads::FakeRewarded::Answer::Watched;
        if (answer == common::RewardedAdAnswer::Skipped)
            rewarded->answer = Ads::FakeRewarded::Answer::Skipped;
    }
    return manager;
}

} // namespace

AdsWrapper::AdsWrapper(const Ads::FakeAdsSO* fakeAdsSo, Ravi::DataManager& dataManager, bool canShowBanner)
    : AdsWrapper(FakeBackEnd(fakeAdsSo), dataManager, canShowBanner) {}

AdsWrapper::AdsWrapper(std::unique_ptr<IAdsManager> adsManager, Ravi::DataManager& dataManager,
                       bool canShowBanner)
    : _adsManager(std::move(adsManager)), _dataManager(&dataManager), _canShowBanner(canShowBanner) {
    if (!_canShowBanner) _adsManager->DestroyBanner();
}

AdsWrapper::~AdsWrapper() = default;

bool AdsWrapper::ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction,
                              BrekkRewardedAd::RewardedAdCategory category,
                              BrekkRewardedAd::RewardedAdSource adSource,
                              RewardImpressionType rewardImpressionType) {
    std::weak_ptr<int> alive = alive_;
    auto handler = [alive, watched = std::move(watchedFunction), skipped = std::move(skippedFunction),
                    rewardImpressionType](BKRewardedAdResult result) {
        if (alive.expired()) {
            engine::Log::Warning("AdsWrapper: a rewarded video ended after its scene; nothing is granted");
            return;
        }
        if (result == BKRewardedAdResult::Finished) {
            if (watched) watched();
        } else if (skipped) {
            skipped();
        }
        if (ecs::World* world = ecs::World::Default()) {
            try {
                Ravi::Ecs::SendEvent(*world, BKRewardedAdResultEvent{{}, result, rewardImpressionType});
            } catch (const std::out_of_range&) {
                engine::Log::Warning(
                    "AdsWrapper: the default world has no event hub; the result is not sent");
            }
        }
    };
    return _adsManager->ShowRewarded(std::move(handler), category, adSource, rewardImpressionType);
}

bool AdsWrapper::RewardedIsReady() const {
    return _adsManager->RewardedIsReady();
}

void AdsWrapper::RemoveAds() {
    _adsManager->DestroyBanner();
}

} // namespace services
