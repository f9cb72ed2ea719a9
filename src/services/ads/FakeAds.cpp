#include "services/ads/FakeAds.h"

#include "common/json/JsonAssetFile.h"
#include "common/launch/LaunchOptions.h"
#include "common/templates/ProviderFields.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Palette.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "services/ads/BKAdvertisementManager.h"

#include <memory>
#include <utility>

namespace Ads {
namespace {

// A handle whose object is gone is passed over, so callers need no check of their own.
void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Takes the first menu in scene order, then in root order, and gives null when no scene holds one.
FakeAdsMenu* FindMenu() {
    for (std::size_t s = 0; s < engine::SceneManager::sceneCount(); ++s) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (auto* menu = scene->root(i)->GetComponentInChildren<FakeAdsMenu>(true)) return menu;
    }
    return nullptr;
}

} // namespace

bool FakeAdsSO::LoadFromFile(const std::string& file) {
    return common::ReadDesignerAsset(file, *this, "FakeAdsSO " + file);
}

// ---- FakeInterstitial ----

void FakeInterstitial::ActivateFakeInterstitialScreen(std::function<void()> closed) {
    closed_ = std::move(closed);
    // Each showing counts from zero; otherwise the time of the last one would be taken off
    // closeAfter.
    openFor_ = 0;
    Show(parent, true);
}

bool FakeInterstitial::isOpen() const {
    const engine::GameObject* o = parent.Get();
    return o && o->activeSelf();
}

// The screen is hidden and the callback taken out before it runs, because the callback may open
// the screen again. Hiding afterwards would close that new showing, and clearing afterwards would
// lose its callback.
void FakeInterstitial::Close() {
    if (!isOpen()) return; // a second press of the closing screen
    Show(parent, false);
    if (auto closed = std::exchange(closed_, nullptr)) closed();
}

void FakeInterstitial::Update() {
    // Without closeAfter only the button closes the screen. With closeAfter at 1.0 and frames of
    // 0.25 seconds, the fourth update closes it.
    if (!closeAfter || !isOpen()) return;
    openFor_ += engine::Time::deltaTime();
    if (openFor_ >= *closeAfter) Close();
}

// ---- FakeRewarded ----

void FakeRewarded::ActivateFakeRewardedScreen(std::function<void()> watchedFunction,
                                              std::function<void()> skippedFunction) {
    _watchedFunction = std::move(watchedFunction);
    _skippedFunction = std::move(skippedFunction);
    openFor_ = 0;
    Show(fakeRewardedParent, true);
}

bool FakeRewarded::isOpen() const {
    const engine::GameObject* o = fakeRewardedParent.Get();
    return o && o->activeSelf();
}

void FakeRewarded::WatchedButton() {
    Answered(true);
}

void FakeRewarded::SkippedButton() {
    Answered(false);
}

// One answer uses up both actions: for a watched video the watched action is taken out to run and
// the skipped one is dropped, so a showing can never give both results.
void FakeRewarded::Answered(bool watched) {
    if (!isOpen()) return; // a second press of the closing screen
    Show(fakeRewardedParent, false);
    // Taken out first: the action may show the screen again with a new pair.
    auto action = std::exchange(watched ? _watchedFunction : _skippedFunction, nullptr);
    (watched ? _skippedFunction : _watchedFunction) = nullptr;
    if (action) action();
}

// Only a watched or a skipped answer of the run is taken over; with any other value the answer
// already set on the screen stays as it is.
void FakeRewarded::TakeRunAnswer() {
    const auto& run = common::LaunchOptions::Current().rewardedAd;
    if (run == common::RewardedAdAnswer::Watched) answer = Answer::Watched;
    if (run == common::RewardedAdAnswer::Skipped) answer = Answer::Skipped;
}

void FakeRewarded::Update() {
    // With no answer set, the screen waits for one of its buttons. Time counts only while it is
    // open, so answerDelay is measured from the moment the video appears.
    if (!answer || !isOpen()) return;
    openFor_ += engine::Time::deltaTime();
    if (openFor_ >= answerDelay) Answered(*answer == Answer::Watched);
}

// ---- FakeAdsMenu ----

void FakeAdsMenu::ShowInterstitial(std::function<void()> closed) {
    // With no screen the callback is dropped without being run, so a caller that needs an answer
    // has to check fakeInterstitial first, as FakeAdManager does.
    if (FakeInterstitial* i = fakeInterstitial.Get()) i->ActivateFakeInterstitialScreen(std::move(closed));
}

void FakeAdsMenu::ShowRewarded(std::function<void()> watchedFunction, std::function<void()> skippedFunction) {
    if (FakeRewarded* r = fakeRewarded.Get())
        r->ActivateFakeRewardedScreen(std::move(watchedFunction), std::move(skippedFunction));
}

void FakeAdsMenu::OpenBanner() {
    Show(bannerImage, true);
}

void FakeAdsMenu::CloseBanner() {
    Show(bannerImage, false);
}

// ---- FakeAdManager ----

FakeAdsMenu* FakeScreens(const common::JsonTemplateRef& fakeAdsMenuTemplate) {
    // A menu that already exists is used again, which keeps a new back end from stacking a second
    // set of screens on the first.
    if (FakeAdsMenu* menu = FindMenu()) return menu;
    if (!fakeAdsMenuTemplate) {
        engine::Log::Error("ads: no fake advertisement screens; no advertisement can show");
        return nullptr;
    }
    engine::GameObject* root = fakeAdsMenuTemplate->Instantiate();
    if (!root) return nullptr; // logged by the template
    // The screens must survive a change of scene, since an ad may still be open when its scene
    // ends.
    engine::SceneManager::DontDestroyOnLoad(*root);
    FakeAdsMenu* menu = root->GetComponentInChildren<FakeAdsMenu>(true);
    if (!menu)
        engine::Log::Error("ads: the template " + fakeAdsMenuTemplate->source() +
                           " has no FakeAdsMenu; no advertisement can show");
    return menu;
}

// The menu may be null here. Construction still succeeds, and the methods check the handle and
// then answer false or do nothing.
FakeAdManager::FakeAdManager(const common::JsonTemplateRef& fakeAdsMenuTemplate)
    : menu_(FakeScreens(fakeAdsMenuTemplate)) {}

bool FakeAdManager::ShowRewarded(std::function<void(services::BKRewardedAdResult)> resultCallback,
                                 BrekkRewardedAd::RewardedAdCategory, BrekkRewardedAd::RewardedAdSource,
                                 services::RewardImpressionType) {
    // Covers both the menu and its rewarded screen, so the call through menu_ below needs no
    // check.
    if (!RewardedIsReady()) return false;
    // Either button may deliver the result, so both actions share one callback object through the
    // pointer instead of each holding its own copy.
    auto shared =
        std::make_shared<std::function<void(services::BKRewardedAdResult)>>(std::move(resultCallback));
    menu_->ShowRewarded(
        [shared] {
            // The closed notice goes out before the result, the same order the kit keeps for its
            // own videos.
            BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent.Invoke();
            if (*shared) (*shared)(services::BKRewardedAdResult::Finished);
        },
        [shared] {
            BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent.Invoke();
            if (*shared) (*shared)(services::BKRewardedAdResult::Skipped);
        });
    // The impression counts once the screen is up, whether the video is then watched or skipped.
    ImpressionTrackedEvent.Invoke();
    return true;
}

bool FakeAdManager::RewardedIsReady() const {
    return rewardedAvailable && menu_ && menu_->fakeRewarded;
}

bool FakeAdManager::ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource,
                                     std::function<void()> dismissCallback) {
    // With no screen to show, the answer is false and dismissCallback is not run.
    if (!menu_ || !menu_->fakeInterstitial) return false;
    menu_->ShowInterstitial([] { BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Invoke(); });
    if (dismissCallback) dismissCallback();
    ImpressionTrackedEvent.Invoke();
    return true;
}

void FakeAdManager::LoadBanner() {
    if (FakeAdsMenu* m = menu_.Get()) m->OpenBanner();
    // The fake banner is there at once: it has finished loading.
    BKAdvertisementManager::OnBrekkAdsAdLoadedEvent.Invoke();
}

void FakeAdManager::ShowBanner() {
    // Opens the strip through LoadBanner, so the loaded notice goes out again before the
    // impression.
    LoadBanner();
    ImpressionTrackedEvent.Invoke();
}

void FakeAdManager::DestroyBanner() {
    // Only the image is hidden and nothing is unloaded, so the banner can be opened again at once;
    // that is why hiding can share this code.
    if (FakeAdsMenu* m = menu_.Get()) m->CloseBanner();
}

void FakeAdManager::HideBanner() {
    DestroyBanner();
}

// Null unless an interstitial is on screen at this moment, so a non-null button is one that can be
// pressed to close it.
const engine::Button* OpenInterstitialCloseButton() {
    FakeAdsMenu* menu = FindMenu();
    FakeInterstitial* screen = menu ? menu->fakeInterstitial.Get() : nullptr;
    return screen && screen->isOpen() ? screen->closeButton.Get() : nullptr;
}

// ---- FakeScreenPresenter ----

FakeScreenPresenter::FakeScreenPresenter(FakeAdsMenu* menu) : menu_(menu) {}

void FakeScreenPresenter::ShowInterstitial(std::function<void()> closed) {
    FakeAdsMenu* menu = menu_.Get();
    FakeInterstitial* screen = menu ? menu->fakeInterstitial.Get() : nullptr;
    if (!screen) {
        // The kit has already counted this ad as on screen, so the closing is reported even though
        // nothing could be shown; without it showing() would stay true.
        if (closed) closed();
        return;
    }
    const engine::Engine* engine = engine::Engine::Current();
    // A headless run has nobody to press the button, so the screen closes itself after one second
    // of game time.
    if (engine && engine->headless()) screen->closeAfter = 1.0f;
    screen->ActivateFakeInterstitialScreen(std::move(closed));
}

void FakeScreenPresenter::ShowRewarded(std::function<void(services::BKRewardedAdResult)> ended) {
    using services::BKRewardedAdResult;
    FakeAdsMenu* menu = menu_.Get();
    FakeRewarded* screen = menu ? menu->fakeRewarded.Get() : nullptr;
    const auto& answer = common::LaunchOptions::Current().rewardedAd;
    if (!screen || answer == common::RewardedAdAnswer::Failed) {
        // A missing screen and a run that asks for failure end alike: at once, with no screen
        // opened. The kit queues the result, so its caller still gets it from Step.
        if (ended) ended(BKRewardedAdResult::Failed);
        return;
    }
    // Read at each showing and before the screen opens, so that its first update already knows the
    // answer.
    screen->TakeRunAnswer();
    auto shared = std::make_shared<std::function<void(BKRewardedAdResult)>>(std::move(ended));
    screen->ActivateFakeRewardedScreen([shared] { (*shared)(BKRewardedAdResult::Finished); },
                                       [shared] { (*shared)(BKRewardedAdResult::Skipped); });
}

void FakeScreenPresenter::SetBanner(bool visible, std::string_view colour) {
    FakeAdsMenu* menu = menu_.Get();
    if (!menu) return;
    if (visible) {
        menu->OpenBanner();
        // The strip behind the banner takes the kit's background colour.
        if (engine::GameObject* banner = menu->bannerImage.Get())
            if (auto* image = banner->GetComponent<engine::Image>())
                if (engine::Color c; engine::ParseHexColor(colour, c)) image->color = c;
    } else {
        menu->CloseBanner();
    }
}

// ---- scene files ----

void RegisterFakeAdsTypes() {
    using engine::Fields;
    using engine::GameObject;
    engine::TypeRegistry::Register("FakeInterstitial", [](GameObject& o, const Fields& f) {
        auto& i = o.AddComponent<FakeInterstitial>();
        f.Ref("parent", i.parent);
        common::BindButton(f, "closeButton", [&i] { i.Close(); });
        // The same field is read a second time to keep a handle to the button itself, which
        // OpenInterstitialCloseButton hands out; the binding above only connects the press.
        f.Ref("closeButton", [&i](engine::GameObject* o) {
            if (o) i.closeButton = o->GetComponent<engine::Button>();
        });
    });
    engine::TypeRegistry::Register("FakeRewarded", [](GameObject& o, const Fields& f) {
        auto& r = o.AddComponent<FakeRewarded>();
        f.Ref("fakeRewardedParent", r.fakeRewardedParent);
        // The component's own value serves as the fallback for a scene file that leaves the field
        // out.
        r.answerDelay = f.Float("answerDelay", r.answerDelay);
        common::BindButton(f, "watchedButton", [&r] { r.WatchedButton(); });
        common::BindButton(f, "skippedButton", [&r] { r.SkippedButton(); });
    });
    engine::TypeRegistry::Register("FakeAdsMenu", [](GameObject& o, const Fields& f) {
        auto& m = o.AddComponent<FakeAdsMenu>();
        f.Ref("fakeInterstitial", m.fakeInterstitial);
        f.Ref("fakeRewarded", m.fakeRewarded);
        f.Ref("bannerImage", m.bannerImage);
    });
}

} // namespace Ads
