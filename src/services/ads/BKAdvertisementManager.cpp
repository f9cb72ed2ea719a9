/*
 * Simulates an advertisement network in game time. After init, Step counts down the start-up and
 * then each unit's loading; showing an ad uses up its unit and starts loading it again. Payments,
 * closings and results are never delivered inside the call that causes them: they go through Post
 * into a list that the end of Step runs. The banner follows its own state machine, whose changes
 * reach the presenter through ApplyBanner.
 */
#include "services/ads/BKAdvertisementManager.h"

#include "engine/Log.h"

#include <algorithm>
#include <utility>

using services::BKRewardedAdResult;

BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsSdkInitializedEvent;
BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsAdLoadedEvent;
BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent;
BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent;

namespace {

// The one owner of the kit, shared by Instance and ResetForTests, and built on first use so that
// it does not depend on the order of static initialisation.
std::unique_ptr<BKAdvertisementManager>& Slot() {
    static std::unique_ptr<BKAdvertisementManager> kit;
    return kit;
}

} // namespace

BKAdvertisementManager& BKAdvertisementManager::Instance() {
    auto& kit = Slot();
    if (!kit) kit = std::make_unique<BKAdvertisementManager>();
    return *kit;
}

// The four notices are static and outlive the kit object, so they need clearing on their own.
// References taken from Instance before this call are dangling after it.
void BKAdvertisementManager::ResetForTests() {
    Slot() = std::make_unique<BKAdvertisementManager>();
    for (Action* a : {&OnBrekkAdsSdkInitializedEvent, &OnBrekkAdsAdLoadedEvent,
                      &OnBrekkAdsInterstitialDismissedEvent, &OnBrekkAdsRewardedVideoClosedEvent})
        a->Clear();
}

// Unit ids and the start-up time are copied from the configuration here, so a Configure after the
// first init no longer changes them. Load times and revenues are read at each use and do follow a
// later Configure.
void BKAdvertisementManager::init(bool isDebugEnabled) {
    (void)isDebugEnabled; // the kit has no debug mode of its own
    if (initStarted_) return;
    initStarted_ = true;
    initLeft_ = config_.initSeconds;
    interstitial_.id = config_.interstitialUnit;
    rewarded_.id = config_.rewardedUnit;
    bannerUnit_.id = config_.bannerUnit;
    secondInterstitial_.id = config_.secondInterstitialUnit;
    secondRewarded_.id = config_.secondRewardedUnit;
    engine::Log::Info("ads: initialising");
    posted_.reserve(8);
    running_.reserve(8);
}

// Both fields are cleared before the early return, so a unit with an empty id, or a rewarded one
// under rewardedNeverLoads, ends up neither loaded nor loading and stays that way.
void BKAdvertisementManager::StartLoading(Unit& unit, bool rewarded) {
    unit.loaded = false;
    unit.loadingFor.reset();
    if (unit.id.empty() || (rewarded && config_.rewardedNeverLoads)) return;
    unit.loadingFor = config_.loadSeconds;
}

// The step that completes initialising also takes its dt off the loads it has just started. With
// the default times and a dt of 0.25, the second step makes the kit ready and leaves 0.75 seconds
// of loading; the units are loaded on the fifth step, 1.25 seconds after the start.
void BKAdvertisementManager::Step(float dt) {
    if (initStarted_ && !ready_) {
        initLeft_ -= dt;
        if (initLeft_ <= 0) {
            ready_ = true;
            engine::Log::Info("ads: initialised");
            StartLoading(interstitial_, false);
            StartLoading(rewarded_, true);
            StartLoading(secondInterstitial_, false);
            StartLoading(secondRewarded_, true);
            if (banner_ == BannerState::Loading) bannerUnit_.loadingFor = config_.loadSeconds;
            OnBrekkAdsSdkInitializedEvent.Invoke();
        }
    }
    if (ready_) {
        for (Unit* unit :
             {&interstitial_, &rewarded_, &secondInterstitial_, &secondRewarded_, &bannerUnit_}) {
            if (!unit->loadingFor) continue;
            *unit->loadingFor -= dt;
            if (*unit->loadingFor > 0) continue;
            unit->loadingFor.reset();
            unit->loaded = true;
            if (unit == &bannerUnit_ && banner_ == BannerState::Loading) {
                if (showBannerWhenLoaded_) {
                    BannerShown();
                } else {
                    banner_ = BannerState::Loaded;
                    ApplyBanner();
                }
            }
            OnBrekkAdsAdLoadedEvent.Invoke();
        }
    }
    // Callbacks that arrived since the last frame; one may post more, which wait a frame. The two
    // lists keep their room, so a frame with callbacks allocates nothing.
    running_.swap(posted_);
    // Callbacks post into posted_, which is the other list by now, so running_ cannot grow while
    // it is walked.
    for (auto& callback : running_)
        callback();
    running_.clear();
}

bool BKAdvertisementManager::SecondSetEnabled() {
    // The first answer is kept for the life of the kit, so remoteBool has to be set before
    // anything asks; unset, the switch is stored as off.
    if (!secondSetEnabled_) secondSetEnabled_ = remoteBool ? remoteBool("is_gorv_enabled", false) : false;
    return *secondSetEnabled_;
}

bool BKAdvertisementManager::SecondSetActiveForInterstitials() {
    // The second set serves only until the first interstitial of the session has been shown,
    // whichever set that one came from. With the switch on and both units loaded, the first show
    // uses the second unit and the later ones the main unit.
    return SecondSetEnabled() && !interstitialShownThisSession_;
}

bool BKAdvertisementManager::SecondSetActiveForRewarded() {
    return SecondSetEnabled() && !rewardedShownThisSession_;
}

bool BKAdvertisementManager::isRewardedVideoAvailable() {
    if (!ready_) {
        // Asked every frame by the buttons' spinners while the kit starts: said once.
        if (!notReadyReported_)
            engine::Log::Error(
                "BKAdvertisementManager is not initialized properly! Please make sure that you "
                "registered OnSdkInitializedEvent event");
        notReadyReported_ = true;
        return false;
    }
    return rewarded_.loaded || (!secondRewarded_.id.empty() && secondRewarded_.loaded);
}

// Makes the same choice of unit as showRewardedVideo, and the two must stay in step. With the
// switch on, no video shown yet and only the main unit loaded, isRewardedVideoAvailable says true
// but this says false.
bool BKAdvertisementManager::RewardedUnitReady() {
    if (!ready_) return false;
    if (SecondSetActiveForRewarded()) return !secondRewarded_.id.empty() && secondRewarded_.loaded;
    return rewarded_.loaded;
}

bool BKAdvertisementManager::isInterstitialReady() const {
    return ready_ &&
           (interstitial_.loaded || (!secondInterstitial_.id.empty() && secondInterstitial_.loaded));
}

// The unit is spent as soon as it is shown, and its reload runs while the ad is still on screen.
// onScreen_ goes up here and comes down in the posted closing callback, so a presenter has to
// report the end of each ad or showing() stays true.
void BKAdvertisementManager::Show(Unit& unit, std::string_view format, std::string item, double revenue,
                                  Action& revenuePaid) {
    shows_.push_back({format, unit.id, item});
    ++onScreen_;
    engine::Log::Info("ads: " + std::string(format) + " shown from " + unit.id + " (" + item + ")");
    StartLoading(unit, format == services::BKAdFormat::RewardedAd);
    // The impression pays as it appears: the lifetime value first, then the subscribers.
    Post([this, revenue, &revenuePaid] {
        if (revenueSink) revenueSink(revenue);
        revenuePaid.Invoke();
    });
}

void BKAdvertisementManager::showRewardedVideo(BrekkRewardedAd::RewardedAdCategory category,
                                               BrekkRewardedAd::RewardedAdSource source,
                                               std::string_view item) {
    if (!ready_) return;
    if (engine::Log::Enabled())
        engine::Log::Info("ads: rewarded video asked for " + std::string(item) + " (category " +
                          std::to_string(static_cast<int>(category)) + ", source " +
                          std::to_string(static_cast<int>(source)) + ")");
    // While the second set serves rewarded videos, its unit or none plays.
    Unit* unit = nullptr;
    if (SecondSetActiveForRewarded()) {
        if (!secondRewarded_.id.empty() && secondRewarded_.loaded) unit = &secondRewarded_;
    } else if (rewarded_.loaded) {
        unit = &rewarded_;
    }
    auto finish = [this](BKRewardedAdResult result) {
        // The count drops and the closed notice goes out before the result is handed over. The
        // handler is looked up when the callback runs, not when the video starts, so one installed
        // in the meantime gets the result.
        Post([this, result] {
            --onScreen_;
            OnBrekkAdsRewardedVideoClosedEvent.Invoke();
            if (rewardedAdResultCallback) rewardedAdResultCallback(result);
        });
    };
    if (!unit) {
        engine::Log::Warning("ads: no rewarded video loaded for " + std::string(item) + "; it failed");
        // A failure is also reported by way of Step, but without the closed notice or a change of
        // onScreen_, because nothing was put on screen.
        Post([this] {
            if (rewardedAdResultCallback) rewardedAdResultCallback(BKRewardedAdResult::Failed);
        });
        return;
    }
    rewardedShownThisSession_ = true;
    Show(*unit, services::BKAdFormat::RewardedAd, std::string(item), config_.rewardedRevenue,
         OnRewardedRevenuePaid);
    if (presenter_)
        presenter_->ShowRewarded(finish);
    else
        finish(BKRewardedAdResult::Finished);
}

void BKAdvertisementManager::showInterstitial(BrekkInterstitialAd::InterstitialAdSource source) {
    if (!ready_) return;
    const std::string item = services::SourceName(source);
    Unit* unit = nullptr;
    // Unlike rewarded videos, an interstitial falls back to the main unit when the second one is
    // not loaded.
    if (SecondSetActiveForInterstitials() && secondInterstitial_.loaded) {
        if (secondInterstitial_.id.empty()) return;
        unit = &secondInterstitial_;
    } else if (interstitial_.loaded) {
        unit = &interstitial_;
    }
    if (!unit) {
        engine::Log::Warning("ads: no interstitial loaded (" + item + "); nothing shown");
        return;
    }
    interstitialShownThisSession_ = true;
    Show(*unit, services::BKAdFormat::Interstitial, item, config_.interstitialRevenue,
         OnInterstitialRevenuePaid);
    auto closed = [this] {
        Post([this] {
            --onScreen_;
            OnBrekkAdsInterstitialDismissedEvent.Invoke();
        });
    };
    if (presenter_)
        presenter_->ShowInterstitial(closed);
    else
        closed();
}

void BKAdvertisementManager::ApplyBanner() {
    // Indexed by the BannerState value, so the names have to keep the order of the enum.
    static constexpr const char* kNames[] = {"none", "loading", "loaded", "shown", "hidden", "destroyed"};
    if (banner_ != loggedBanner_ && engine::Log::Enabled())
        engine::Log::Info(std::string("ads: banner ") + kNames[static_cast<int>(banner_)]);
    loggedBanner_ = banner_;
    if (presenter_) presenter_->SetBanner(banner_ == BannerState::Shown, bannerBackgroundColor);
}

void BKAdvertisementManager::loadBanner(bool showWhenLoaded) {
    // A request made before the kit is ready is dropped, not remembered; the caller has to ask
    // again.
    if (!ready_ || bannerUnit_.id.empty()) return;
    showBannerWhenLoaded_ = showWhenLoaded;
    if (bannerUnit_.loaded) {
        if (showWhenLoaded) {
            BannerShown();
        } else {
            banner_ = BannerState::Loaded;
            ApplyBanner();
        }
        return;
    }
    banner_ = BannerState::Loading;
    ApplyBanner();
    // A load already under way keeps its remaining time, so asking again does not delay the
    // banner.
    if (!bannerUnit_.loadingFor) bannerUnit_.loadingFor = config_.loadSeconds;
}

void BKAdvertisementManager::showBanner() {
    if (!bannerUnit_.loaded) {
        // Too early to show, but the wish is kept, and Step shows the banner when its load ends.
        if (banner_ == BannerState::Loading) showBannerWhenLoaded_ = true;
        return;
    }
    BannerShown();
}

void BKAdvertisementManager::BannerShown() {
    // Read before the state changes, so that showing a visible banner again refreshes the
    // presenter without paying twice. Show, hide, show pays two times: 0.0016 dollars at the
    // default rate.
    const bool wasShown = banner_ == BannerState::Shown;
    banner_ = BannerState::Shown;
    ApplyBanner();
    if (wasShown) return;
    // A banner pays once each time it comes on screen.
    Post([this] {
        if (revenueSink) revenueSink(config_.bannerRevenue);
        OnBannerRevenuePaid.Invoke();
    });
}

void BKAdvertisementManager::hideBanner() {
    // The unit stays loaded, so showBanner can bring a hidden banner back without a new load. The
    // other states are left alone; a hide after a destroy therefore keeps Destroyed.
    if (banner_ == BannerState::Shown || banner_ == BannerState::Loaded) banner_ = BannerState::Hidden;
    ApplyBanner();
}

// Gives up the loaded unit as well, so showBanner does nothing until loadBanner has been called
// again.
void BKAdvertisementManager::destroyBanner() {
    bannerUnit_.loaded = false;
    bannerUnit_.loadingFor.reset();
    if (banner_ != BannerState::None) banner_ = BannerState::Destroyed;
    ApplyBanner();
}
