/*
 * The wrapper stands between the game and one advertisement back end, picked from the launch
 * options or passed in. Update steps the back end, runs the interstitial timer and settles the
 * banner once initialization is reported. Interstitial requests must pass several limits first,
 * while rewarded ones go straight through and come back as a callback and an event. The
 * interstitial timer is static, so the waiting time carries over from one wrapper to the next.
 */
#include "services/ads/AdsWrapper.h"

#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "services/ads/BKAdsManager.h"
#include "services/ads/BKAdvertisementManager.h"
#include "services/ltv/LtvManager.h"
#include "services/publisher/Publisher.h"
#include "services/shop/ShopEvents.h"

#include <stdexcept>
#include <utility>

namespace services {
namespace {

// A missing world and an out_of_range from sending end the same way, with a warning and no event,
// so an advertisement callback can run when no world is there to hear it.
template <class E> void SendToDefaultWorld(const E& e, const char* what) {
    if (ecs::World* world = ecs::World::Default()) {
        try {
            Ravi::Ecs::SendEvent(*world, e);
            return;
        } catch (const std::out_of_range&) {
        }
    }
    engine::Log::Warning(std::string("AdsWrapper: the default world has no event hub; ") + what +
                         " is not sent");
}

std::unique_ptr<IAdsManager> FakeBackEnd(const Ads::FakeAdsSO* fakeAdsSo) {
    auto manager = std::make_unique<Ads::FakeAdManager>(fakeAdsSo ? fakeAdsSo->fakeAdsMenu : nullptr);
    const auto& answer = common::LaunchOptions::Current().rewardedAd;
    if (answer == common::RewardedAdAnswer::None) manager->rewardedAvailable = false;
    if (Ads::FakeRewarded* rewarded = manager->menu() ? manager->menu()->fakeRewarded.Get() : nullptr)
        rewarded->TakeRunAnswer();
    return manager;
}

// The kit is one for the process: the first scene configures it, and every scene makes sure its
// screens are still there (they are kept across scenes, but a test may have dropped them).
std::unique_ptr<IAdsManager> KitBackEnd(const Ads::FakeAdsSO* fakeAdsSo) {
    auto& kit = BKAdvertisementManager::Instance();
    const auto& launch = common::LaunchOptions::Current();
    // A presenter already in place marks the kit as configured, so later scenes skip this block
    // and keep the first timings. With adLoadSeconds at 4, initialization takes 2 and a load 4.
    if (!kit.presenter()) {
        BKAdvertisementManager::Config config;
        config.initSeconds = launch.adLoadSeconds / 2;
        config.loadSeconds = launch.adLoadSeconds;
        config.rewardedNeverLoads = launch.rewardedAd == common::RewardedAdAnswer::None;
        kit.Configure(config);
        // What an impression pays goes to the install's lifetime value; the publisher's remote
        // table switches the second unit set.
        kit.revenueSink = [](double usd) {
            BrekkGames::Utils::LtvManager::GetInstance().UpdateRevenue(static_cast<float>(usd));
        };
        kit.remoteBool = [](std::string_view key, bool fallback) {
            const WalrusSDK::RemoteConfig* remote = WalrusSDK::RemoteConfig::Instance();
            return remote ? remote->GetBool(key, fallback) : fallback;
        };
    }
    auto* presenter = dynamic_cast<Ads::FakeScreenPresenter*>(kit.presenter());
    if (!presenter || !presenter->alive())
        kit.SetPresenter(std::make_unique<Ads::FakeScreenPresenter>(
            Ads::FakeScreens(fakeAdsSo ? fakeAdsSo->fakeAdsMenu : nullptr)));
    // The kit is not ready at once, so the initialization function is handed over as a callback
    // instead of being called by the constructor.
    return std::make_unique<BKAdsManager>(&AdsWrapper::AdManagerInit);
}

std::unique_ptr<IAdsManager> BackEnd(const Ads::FakeAdsSO* fakeAdsSo) {
    switch (common::LaunchOptions::Current().adsBackEnd) {
    case common::AdsBackEnd::Fake:
        return FakeBackEnd(fakeAdsSo);
    case common::AdsBackEnd::Null:
        return std::make_unique<NullAdsManager>();
    case common::AdsBackEnd::Kit:
        break;
    }
    // The kit is also where any value not handled by the switch ends up.
    return KitBackEnd(fakeAdsSo);
}

} // namespace

// The delegated constructor finishes first, so the back end and the revenue subscription are in
// place before initialization is reported.
AdsWrapper::AdsWrapper(const Ads::FakeAdsSO* fakeAdsSo, Ravi::DataManager& dataManager, bool canShowBanner)
    : AdsWrapper(BackEnd(fakeAdsSo), dataManager, canShowBanner) {
    // The fake and the silent back ends are ready at once.
    if (common::LaunchOptions::Current().adsBackEnd != common::AdsBackEnd::Kit) AdManagerInit();
}

// The back end must not be null, as it is used unchecked here and later. The data manager is kept
// as a plain pointer and has to outlive the wrapper.
AdsWrapper::AdsWrapper(std::unique_ptr<IAdsManager> adsManager, Ravi::DataManager& dataManager,
                       bool canShowBanner)
    : _adsManager(std::move(adsManager)), _dataManager(&dataManager), _canShowBanner(canShowBanner) {
    // Coming home removes the banner; the next game scene loads it again.
    if (!_canShowBanner) {
        _adsManager->DestroyBanner();
        _bannerLoaded = false;
    }
    impressionToken_ = _adsManager->ImpressionTrackedEvent.Subscribe(
        [] { SendToDefaultWorld(LtvUpdateEvent{}, "LtvUpdateEvent"); });
}

AdsWrapper::~AdsWrapper() {
    Dispose();
}

void AdsWrapper::ResetProcessState() {
    _interTimer = 999.0f;
    _lastLevel = -5.0f;
    _adsManagerInit = false;
    _bannerLoaded = false;
}

// The destructor calls this too, so the flag turns a second call into nothing. Unsubscribing comes
// first, so a notice raised while the back end shuts down no longer reaches the handler.
void AdsWrapper::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    _adsManager->ImpressionTrackedEvent.Unsubscribe(impressionToken_);
    _adsManager->Dispose();
}

void AdsWrapper::Update(float deltaTime) {
    _adsManager->Step(deltaTime);
    _interTimer += deltaTime;
    // The banner is settled once: the first Update after initialization either loads it or, if an
    // earlier load is still marked, shows it. Later frames stop here.
    if (_bannerInit) return;
    if (_adsManagerInit && !_bannerLoaded)
        LoadBanner();
    else if (_adsManagerInit)
        ShowBanner();
}

bool AdsWrapper::BannerAllowed() const {
    return !_dataManager->GameData.removeAds && Ravi::RemoteManager::BannerEnabled() && _canShowBanner;
}

void AdsWrapper::LoadBanner() {
    // Set before the permission check, so a refusal counts as settled too and Update does not ask
    // again, even if the remote switch turns on later.
    _bannerInit = true;
    if (!BannerAllowed()) return;
    _bannerLoaded = true;
    _adsManager->LoadBanner();
}

void AdsWrapper::ShowBanner() {
    _bannerInit = true;
    if (!BannerAllowed()) return;
    _adsManager->ShowBanner();
}

double AdsWrapper::HoursSinceInstall() const {
    const auto installed = Ravi::DateTime::ParseInvariant(_dataManager->GameData.installDateTime);
    if (!installed) {
        engine::Log::Warning("AdsWrapper: install time \"" + _dataManager->GameData.installDateTime +
                             "\" unreadable; counted as just installed");
        // Zero hours keeps interstitials back whenever the remote first hour is above 0.
        return 0;
    }
    return (Ravi::RaviDateTime::Now() - *installed).TotalHours();
}

void AdsWrapper::ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource) {
    const Ravi::Data& data = _dataManager->GameData;
    if (data.removeAds) return;
    // The comparison is strict: with an interval of 30, a timer at exactly 30 still refuses.
    if (!(_interTimer > static_cast<float>(Ravi::RemoteManager::InterstitialIntervalTime()))) return;
    if (!(data.level > Ravi::RemoteManager::FirstInterstitialLevel())) return;
    // With a frequency of 3 and the last interstitial at level 12, level 14 is refused and level
    // 15 passes. The reset value of -5 puts level 1 already 6 levels away.
    if (!(static_cast<float>(data.level) - _lastLevel >=
          static_cast<float>(Ravi::RemoteManager::InterstitialLevelFrequency())))
        return;
    if (!(HoursSinceInstall() >= static_cast<double>(Ravi::RemoteManager::FirstInterstitialHour()))) return;
    // If the back end starts nothing, the level and timer stay as they were, so the next request
    // is judged afresh. The timer is zeroed at the start and again on dismissal, so the interval
    // counts from the closing.
    if (!_adsManager->ShowInterstitial(interstitialAdSource, [] { _interTimer = 0; })) return;
    _lastLevel = static_cast<float>(data.level);
    _interTimer = 0;
    if (engine::Log::Enabled()) engine::Log::Info("ads: interstitial at level " + std::to_string(data.level));
}

bool AdsWrapper::ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction,
                              BrekkRewardedAd::RewardedAdCategory category,
                              BrekkRewardedAd::RewardedAdSource adSource,
                              RewardImpressionType rewardImpressionType) {
    // The handler holds no pointer to the wrapper, only this weak mark, because the video may end
    // after the wrapper is gone. The caller's callbacks then stay uncalled.
    std::weak_ptr<int> alive = alive_;
    auto handler = [alive, watched = std::move(watchedFunction), skipped = std::move(skippedFunction),
                    rewardImpressionType](BKRewardedAdResult result) {
        if (alive.expired()) {
            engine::Log::Warning("AdsWrapper: a rewarded video ended after its scene; nothing is granted");
        } else if (result == BKRewardedAdResult::Finished) {
            if (watched) watched();
        } else if (skipped) {
            skipped();
        }
        // Sent for every result, skipped and failed ones included, and after the caller's callback
        // has run. Zeroing the timer here makes a rewarded video push back the next interstitial
        // as well.
        SendToDefaultWorld(BKRewardedAdResultEvent{{}, result, rewardImpressionType}, "the rewarded result");
        _interTimer = 0;
    };
    if (!_adsManager->ShowRewarded(std::move(handler), category, adSource, rewardImpressionType))
        return false;
    _interTimer = 0;
    return true;
}

bool AdsWrapper::RewardedIsReady() const {
    return _adsManager->RewardedIsReady();
}

// Takes down the current banner only. Later banners and interstitials are refused through
// GameData.removeAds, which is not set here; rewarded videos do not look at it.
void AdsWrapper::RemoveAds() {
    _adsManager->DestroyBanner();
}

} // namespace services
