#pragma once
#include "services/ads/AdsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// What puts an advertisement in front of the player: the fake screens in the window, answers by
// script in headless runs and tests. Each callback runs once, on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    virtual void ShowRewarded(std::function<void(BKRewardedAdResult)> ended) = 0;
    // The banner strip: shown or not, and its background colour ("#rrggbb").
    virtual void SetBanner(bool visible, std::string_view colour) = 0;
};

// The kit's format names.
namespace BKAdFormat {
inline constexpr std::string_view Interstitial = "Fullscreen";
inline constexpr std::string_view RewardedAd = "Rewarded Video";
inline constexpr std::string_view Banner = "Banner";
} // namespace BKAdFormat

} // namespace services

// Our advertisement kit: one object for the process. It initialises, loads an interstitial, a
// rewarded and a banner unit of its main set and an interstitial and a rewarded unit of its second
// set, shows them through its presenter, reports the revenue of every impression and raises its
// notices. Loading and showing take game time: Step, once a frame, advances them and runs the
// callbacks that arrived since the last frame, so callers never see one inside their own call.
class BKAdvertisementManager {
public:
    using Action = services::AdNotice;

    // The kit finished initialising (raised once per process).
    static Action OnBrekkAdsSdkInitializedEvent;
    // An advertisement finished loading.
    static Action OnBrekkAdsAdLoadedEvent;
    // An interstitial was closed.
    static Action OnBrekkAdsInterstitialDismissedEvent;
    // A rewarded video was closed, watched or not.
    static Action OnBrekkAdsRewardedVideoClosedEvent;

    // The kit's configuration: unit ids (an empty one is a unit that is not set), how long
    // initialising and loading take, what an impression pays.
    struct Config {
        std::string interstitialUnit = "main-interstitial";
        std::string rewardedUnit = "main-rewarded";
        std::string bannerUnit = "main-banner";
        std::string secondInterstitialUnit = "second-interstitial";
        std::string secondRewardedUnit = "second-rewarded";
        float initSeconds = 0.5f;
        float loadSeconds = 1.0f;
        bool rewardedNeverLoads = false;    // no rewarded video is ever available
        double interstitialRevenue = 0.012; // US dollars per impression
        double rewardedRevenue = 0.025;
        double bannerRevenue = 0.0008;
    };

    enum class BannerState { None, Loading, Loaded, Shown, Hidden, Destroyed };

    // One advertisement put in front of the player.
    struct Shown {
        std::string_view format; // a BKAdFormat name
        std::string unit;
        std::string item; // the rewarded placement's name, or the interstitial's source
    };

    static BKAdvertisementManager& Instance();
    // A fresh kit for the next test: configuration, state, subscribers and hooks all reset.
    static void ResetForTests();

    void Configure(Config config) { config_ = std::move(config); }
    const Config& config() const { return config_; }
    void SetPresenter(std::unique_ptr<services::AdPresenter> presenter) { presenter_ = std::move(presenter); }
    services::AdPresenter* presenter() const { return presenter_.get(); }

    // The one result handler of rewarded videos; each new adapter replaces it.
    std::function<void(services::BKRewardedAdResult)> rewardedAdResultCallback;
    std::string bannerBackgroundColor;
    // The revenue-paid callbacks of the three formats.
    Action OnInterstitialRevenuePaid;
    Action OnRewardedRevenuePaid;
    Action OnBannerRevenuePaid;
    // Where an impression's US-dollar revenue goes (the lifetime value); unset: nowhere.
    std::function<void(double)> revenueSink;
    // The publisher's remote switches ("is_gorv_enabled"); unset: every switch is off.
    std::function<bool(std::string_view key, bool fallback)> remoteBool;

    // Starts initialising the first time; later calls change nothing.
    void init(bool isDebugEnabled);
    bool isRewardedVideoAvailable();
    void showRewardedVideo(BrekkRewardedAd::RewardedAdCategory category,
                           BrekkRewardedAd::RewardedAdSource source, std::string_view item);
    bool isInterstitialReady() const;
    void showInterstitial(BrekkInterstitialAd::InterstitialAdSource source);
    void loadBanner(bool showWhenLoaded);
    void showBanner();
    void hideBanner();
    void destroyBanner();

    void Step(float dt);

    bool ready() const { return ready_; }
    BannerState banner() const { return banner_; }
    // Every advertisement shown in this process, oldest first.
    const std::vector<Shown>& shows() const { return shows_; }
    // An interstitial or a rewarded video is in front of the player.
    bool showing() const { return onScreen_ > 0; }
    // Whether the second unit set serves the next ad of that kind.
    bool SecondSetActiveForInterstitials();
    bool SecondSetActiveForRewarded();
    // Whether the unit that the next rewarded video would come from is loaded: the kit's own
    // availability answer also counts the unit of the other set.
    bool RewardedUnitReady();

private:
    struct Unit {
        std::string id;
        bool loaded = false;
        std::optional<float> loadingFor; // seconds left, while loading
    };

    void StartLoading(Unit& unit, bool rewarded);
    void Show(Unit& unit, std::string_view format, std::string item, double revenue, Action& revenuePaid);
    bool SecondSetEnabled();
    void Post(std::function<void()> callback) { posted_.push_back(std::move(callback)); }
    void ApplyBanner();
    void BannerShown();

    Config config_;
    std::unique_ptr<services::AdPresenter> presenter_;
    bool initStarted_ = false;
    bool ready_ = false;
    bool notReadyReported_ = false;
    float initLeft_ = 0;
    Unit interstitial_, rewarded_, bannerUnit_, secondInterstitial_, secondRewarded_;
    BannerState banner_ = BannerState::None;
    BannerState loggedBanner_ = BannerState::None;
    bool showBannerWhenLoaded_ = false;
    std::optional<bool> secondSetEnabled_;
    bool interstitialShownThisSession_ = false;
    bool rewardedShownThisSession_ = false;
    std::vector<Shown> shows_;
    std::vector<std::function<void()>> posted_, running_;
    int onScreen_ = 0;
};
