#pragma once
#include "common/json/JsonFields.h"
#include "ecs/ravi/Injection.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/BKAdvertisementManager.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// On-screen stand-ins for advertisements, for playing the advertisement flow without an ad
// network: an interstitial with a close button, a rewarded video with "watched" and "skipped"
// buttons, and a banner. Headless runs and tests can have the rewarded screen answer by itself.
namespace Ads {

class FakeAdsMenu;

// The settings asset that names the fake screens' template.
struct FakeAdsSO {
    bool showFakeAds = true;
    common::JsonTemplateRef fakeAdsMenu; // its root carries a FakeAdsMenu

    bool LoadFromFile(const std::string& file);
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("showFakeAds", s.showFakeAds);
        v("fakeAdsMenu", s.fakeAdsMenu);
    }
};

class FakeInterstitial final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::Button> closeButton;
    // Set: the screen closes itself that many seconds after it opened (headless runs).
    std::optional<float> closeAfter;

    // closed runs once when the screen closes.
    void ActivateFakeInterstitialScreen(std::function<void()> closed = nullptr);
    // The close button.
    void Close();
    bool isOpen() const;

    void Update() override;

private:
    std::function<void()> closed_;
    float openFor_ = 0;
};

// The rewarded screen. While an answer is set (a command-line option or a test), the screen
// presses that button itself answerDelay seconds after it opened.
class FakeRewarded final : public engine::Behaviour {
public:
    enum class Answer { Watched, Skipped };

    engine::Handle<engine::GameObject> fakeRewardedParent;
    std::optional<Answer> answer;
    float answerDelay = 0.5f;

    // Shows the screen and keeps both actions; a second call before a press keeps the second pair.
    void ActivateFakeRewardedScreen(std::function<void()> watchedFunction,
                                    std::function<void()> skippedFunction);
    // The two buttons: hide the screen, then call the kept action.
    void WatchedButton();
    void SkippedButton();
    bool isOpen() const;
    // Takes the run's --rewarded-ad answer, if it is watched or skipped.
    void TakeRunAnswer();

    void Update() override;

private:
    void Answered(bool watched);

    std::function<void()> _watchedFunction;
    std::function<void()> _skippedFunction;
    float openFor_ = 0;
};

class FakeAdsMenu final : public engine::Behaviour {
public:
    engine::Handle<FakeInterstitial> fakeInterstitial;
    engine::Handle<FakeRewarded> fakeRewarded;
    engine::Handle<engine::GameObject> bannerImage;

    void ShowInterstitial(std::function<void()> closed = nullptr);
    void ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction);
    void OpenBanner();
    void CloseBanner();
};

// The back end over the fake screens. No ad is ready while rewardedAvailable is false.
class FakeAdManager final : public services::IAdsManager {
public:
    // Uses the fake screens of the running scenes, else makes them from the template and keeps
    // them across scene changes; without either every request shows nothing (logged once).
    explicit FakeAdManager(const common::JsonTemplateRef& fakeAdsMenuTemplate);

    bool rewardedAvailable = true;

    bool ShowRewarded(std::function<void(services::BKRewardedAdResult)> resultCallback,
                      BrekkRewardedAd::RewardedAdCategory category,
                      BrekkRewardedAd::RewardedAdSource adSource,
                      services::RewardImpressionType rewardImpressionType) override;
    bool RewardedIsReady() const override;
    bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource interstitialAdSource,
                          std::function<void()> dismissCallback) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void DestroyBanner() override;
    void HideBanner() override;

    FakeAdsMenu* menu() const { return menu_.Get(); }

private:
    engine::Handle<FakeAdsMenu> menu_;
};

// The fake screens of the running scenes, else ones made from the template and kept across scene
// changes; null (logged) without either.
FakeAdsMenu* FakeScreens(const common::JsonTemplateRef& fakeAdsMenuTemplate);

// The advertisement kit's screens: the fake screens, answered by the run's script when it has one
// (--rewarded-ad; in a headless run the interstitial closes itself after a second).
class FakeScreenPresenter final : public services::AdPresenter {
public:
    explicit FakeScreenPresenter(FakeAdsMenu* menu);

    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void(services::BKRewardedAdResult)> ended) override;
    void SetBanner(bool visible, std::string_view colour) override;

    bool alive() const { return menu_.Get() != nullptr; }

private:
    engine::Handle<FakeAdsMenu> menu_;
};

// The close button of the fake interstitial on screen, if one is open.
const engine::Button* OpenInterstitialCloseButton();

// Scene-file names of the fake screens.
void RegisterFakeAdsTypes();

} // namespace Ads
