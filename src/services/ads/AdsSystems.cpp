/*
 * Two systems run once a frame on an injected wrapper and do nothing while there is none. The
 * first remembers the latest win or loss, asks for an interstitial when the level ends, and then
 * steps the wrapper. The second moves rewarded buttons between two tags, and the tag a button
 * carries decides which query finds it.
 */
#include "services/ads/AdsSystems.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"

namespace services {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The button's face: the spinner, or the label.
void ShowSpinner(RewardedLoadingComponent& button, bool spinner) {
    Show(button.loadingObject, spinner);
    Show(button.textObject, !spinner);
}

} // namespace

// ---- AdsSystem ----

void AdsSystem::OnUpdate(float deltaTime) {
    if (!_adsWrapper) return;
    ecs::World& w = *world();
    // A frame that carries a result and the level end together uses that frame's result.
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(w)) _isSuccess = true;
    // Tested after the win, so a frame with both events counts as a loss. The flag holds until the
    // next result, so the end event may come in a later frame.
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelFailEvent>(w)) _isSuccess = false;
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelEndEvent>(w) &&
        (_isSuccess || Ravi::RemoteManager::InterstitialFailShow()))
        _adsWrapper->ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource::LevelComplete);
    _adsWrapper->Update(deltaTime);
}

void AdsSystem::Dispose() {
    if (_adsWrapper) _adsWrapper->Dispose();
}

// ---- RewardedAdsLoadingSystem ----

void RewardedAdsLoadingSystem::OnAwake() {
    _rewardedLoadingOpenQuery.With<RewardedLoadingOpenTag>();
    _rewardedLoadingCloseQuery.With<RewardedLoadingCloseTag>();
    _rewardedLoadingFirstQuery.Without<RewardedLoadingOpenTag>().Without<RewardedLoadingCloseTag>();
}

void RewardedAdsLoadingSystem::OnUpdate(float deltaTime) {
    if (!_adsWrapper) return;
    ecs::World& w = *world();
    auto& pool = w.GetPool<RewardedLoadingComponent>();
    auto& open = w.GetPool<RewardedLoadingOpenTag>();
    auto& close = w.GetPool<RewardedLoadingCloseTag>();
    if (_adsWrapper->RewardedIsReady()) {
        _timer = 0;
        auto label = [&](ecs::Entity e, RewardedLoadingComponent& button) {
            ShowSpinner(button, false);
            open.Remove(e);
            if (!close.Has(e)) close.Add(e);
            // Done last, because button refers to the component removed here. Without that
            // component none of the three queries finds the button again.
            if (button.oneShot) pool.Remove(e);
        };
        _rewardedLoadingOpenQuery.ForEach(label);
        _rewardedLoadingFirstQuery.ForEach(label);
    } else {
        _timer += deltaTime;
        auto spinner = [&](ecs::Entity e, RewardedLoadingComponent& button) {
            ShowSpinner(button, true);
            close.Remove(e);
            if (!open.Has(e)) open.Add(e);
        };
        // With 1.5 seconds without a video the labels stay, and the next ready frame sets the
        // timer back to 0. New buttons below skip this wait and get their spinner at once.
        if (_timer > 2.0f) _rewardedLoadingCloseQuery.ForEach(spinner);
        _rewardedLoadingFirstQuery.ForEach(spinner);
    }
    w.Commit();
}

void RegisterAdsTypes() {
    Ravi::Ecs::RegisterProvider<RewardedLoadingProvider>(
        "RewardedLoadingProvider", [](const engine::Fields& f, RewardedLoadingProvider& p) {
            f.Ref("loadingObject", p.value.loadingObject);
            f.Ref("textObject", p.value.textObject);
            p.value.oneShot = f.Bool("oneShot", false);
        });
}

} // namespace services
