#include "services/ads/FakeAds.h"

#include "common/json/JsonAssetFile.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"

#include <utility>

namespace Ads {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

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

void FakeInterstitial::ActivateFakeInterstitialScreen() {
    Show(parent, true);
}

void FakeInterstitial::Close() {
    Show(parent, false);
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

void FakeRewarded::Answered(bool watched) {
    if (!isOpen()) return; // a second press of the closing screen
    Show(fakeRewardedParent, false);
    // Taken out first: the action may show the screen again with a new pair.
    auto action = std::exchange(watched ? _watchedFunction : _skippedFunction, nullptr);
    (watched ? _skippedFunction : _watchedFunction) = nullptr;
    if (action) action();
}

void FakeRewarded::Update() {
    if (!answer || !isOpen()) return;
    openFor_ += engine::Time::deltaTime();
    if (openFor_ >= answerDelay) Answered(*answer == Answer::Watched);
}

// ---- FakeAdsMenu ----

void FakeAdsMenu::ShowInterstitial() {
    if (FakeInterstitial* i = fakeInterstitial.Get()) i->ActivateFakeInterstitialScreen();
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

FakeAdManager::FakeAdManager(const common::JsonTemplateRef& fakeAdsMenuTemplate) {
    menu_ = FindMenu();
    if (menu_ || !fakeAdsMenuTemplate) {
        if (!menu_)
            engine::Log::Error("FakeAdManager: no fake advertisement screens; no advertisement can show");
        return;
    }
    engine::GameObject* root = fakeAdsMenuTemplate->Instantiate();
    if (!root) return; // logged by the template
    engine::SceneManager::DontDestroyOnLoad(*root);
    menu_ = root->GetComponentInChildren<FakeAdsMenu>(true);
    if (!menu_)
        engine::Log::Error("FakeAdManager: the template " + fakeAdsMenuTemplate->source() +
                           " has no FakeAdsMenu; no advertisement can show");
}

bool FakeAdManager::ShowRewarded(std::function<void(services::BKRewardedAdResult)> resultCallback,
                                 BrekkRewardedAd::RewardedAdCategory, BrekkRewardedAd::RewardedAdSource,
                                 services::RewardImpressionType) {
    if (!RewardedIsReady()) return false;
    auto shared =
        std::make_shared<std::function<void(services::BKRewardedAdResult)>>(std::move(resultCallback));
    menu_->ShowRewarded(
        [shared] {
            if (*shared) (*shared)(services::BKRewardedAdResult::Finished);
        },
        [shared] {
            if (*shared) (*shared)(services::BKRewardedAdResult::Skipped);
        });
    return true;
}

bool FakeAdManager::RewardedIsReady() const {
    return rewardedAvailable && menu_ && menu_->fakeRewarded;
}

bool FakeAdManager::ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource,
                                     std::function<void()> dismissCallback) {
    if (!menu_ || !menu_->fakeInterstitial) return false;
    menu_->ShowInterstitial();
    if (dismissCallback) dismissCallback();
    return true;
}

void FakeAdManager::LoadBanner() {
    if (FakeAdsMenu* m = menu_.Get()) m->OpenBanner();
}

void FakeAdManager::ShowBanner() {
    LoadBanner();
}

void FakeAdManager::DestroyBanner() {
    if (FakeAdsMenu* m = menu_.Get()) m->CloseBanner();
}

void FakeAdManager::HideBanner() {
    DestroyBanner();
}

// ---- scene files ----

void RegisterFakeAdsTypes() {
    using engine::Fields;
    using engine::GameObject;
    engine::TypeRegistry::Register("FakeInterstitial", [](GameObject& o, const Fields& f) {
        auto& i = o.AddComponent<FakeInterstitial>();
        f.Ref("parent", i.parent);
        common::BindButton(f, "closeButton", [&i] { i.Close(); });
    });
    engine::TypeRegistry::Register("FakeRewarded", [](GameObject& o, const Fields& f) {
        auto& r = o.AddComponent<FakeRewarded>();
        f.Ref("fakeRewardedParent", r.fakeRewardedParent);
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
