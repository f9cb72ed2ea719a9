/*
 * Opens and closes the out-of-lives popup and settles the two offers on it. A control system per
 * scene watches the player's health, asks the popup queue for the popup and closes what is open,
 * while two more systems answer the popup's buttons with a refill for coins or a life for a video.
 * They never call each other: they meet through tags on the health and popup entities and through
 * events tested in each update. A DestroyComponent on a popup means it is closing, and the popup
 * queries leave such popups out.
 */
#include "ui/outoflives/OutOfLivesSystems.h"

#include "common/items/ItemsSave.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/rewards/RewardParticles.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "services/shop/ShopEvents.h"
#include "ui/outoflives/OutOfLivesEvents.h"

#include <string>

namespace ui {

using Game::ManagerSystem::DestroyComponent;
using Ravi::ItemType;

namespace {

// The popup's request to the queue: shown over whatever is open, at the lowest priority.
constexpr int kPopupPriority = -1;

// Each button is looked up on its own, so a popup that has only one of the two still gets that one
// switched.
void SetPopupButtons(OutOfLivesPopUpComponent& popup, bool interactable) {
    if (engine::Button* b = popup.refillButton.Get()) b->interactable = interactable;
    if (engine::Button* b = popup.oneMoreLifeButton.Get()) b->interactable = interactable;
}

// Where bought lives start: the first open popup's particle point, else the origin.
engine::Vec3 ParticleStart(Ravi::Ecs::Query<OutOfLivesPopUpComponent>& popups) {
    engine::Vec3 start{};
    bool found = false;
    popups.ForEach([&](ecs::Entity, OutOfLivesPopUpComponent& popup) {
        // The loop cannot be left early, so the flag skips the rest. A popup without a particle
        // point leaves it unset and the next one gets its turn.
        if (found) return;
        if (const engine::Transform* t = popup.rewardParticlePosition.Get()) {
            start = t->position();
            found = true;
        }
    });
    return start;
}

} // namespace

// ---- OutOfLivesControlBase ----

void OutOfLivesControlBase::OnAwake() {
    // With closing popups left out, AnyOpen turns false while "close" is still playing, and a new
    // popup can be requested.
    popups.Without<DestroyComponent>();
}

// With nothing open the loop does nothing, so callers need not test first.
void OutOfLivesControlBase::CloseAll() {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    popups.ForEach([&](ecs::Entity e, OutOfLivesPopUpComponent& popup) {
        if (engine::Animator* a = popup.animator.Get()) a->SetTrigger("close");
        SetPopupButtons(popup, false); // nothing more to buy in a popup that is going
        // The entity is only marked here, which leaves it in place for the animation to play on.
        destroy.Set(e, {Ravi::Ecs::DestroyTime::OutOfLives});
    });
    w.Commit();
}

// Called on every update while lives are at 0, so the guard below is what keeps one shortage from
// queuing a popup per frame.
void OutOfLivesControlBase::RequestPopup() {
    if (AnyOpen() || !requests.IsEmpty()) return;
    const auto prefab = prefabHolder ? prefabHolder->outOfLivesPopUpProvider : nullptr;
    if (!prefab) {
        // Logged once, because the callers come back each frame.
        if (!reported_)
            engine::Log::Error(
                "OutOfLivesControl: PrefabHolder.outOfLivesPopUpProvider has no template; no popup");
        reported_ = true;
        return;
    }
    ecs::World& w = *world();
    const ecs::Entity request = Ravi::Ecs::PopupUtility::PopupOpenRequest(
        w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen, kPopupPriority);
    // The tag makes the requests query non-empty, which is the guard's second half. Without a
    // request entity nothing is tagged and the next update asks again.
    if (request) w.GetPool<OutOfLivesPopUpRequestComponent>().Add(request);
    w.Commit();
}

// ---- OutOfLivesControlSystem ----

void OutOfLivesControlSystem::OnAwake() {
    OutOfLivesControlBase::OnAwake();
    // A player with infinite lives may stand at 0; leaving them out keeps the popup from opening
    // for them.
    health.Without<InfiniteHealthComponent>();
}

void OutOfLivesControlSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& checks = w.GetPool<OutOfLifeCheckComponent>();
    health.ForEach([&](ecs::Entity e, CurrentHealthComponent& current) {
        if (current.amount > 0) {
            // Tested here so that ordinary frames with lives left neither close nor commit
            // anything.
            if (AnyOpen()) {
                CloseAll();
                checks.Remove(e);
            }
        } else {
            RequestPopup();
        }
    });
    // The loop above does not see holders of infinite lives, so a popup opened before they got
    // them is closed here.
    if (!infiniteHealth.IsEmpty() && AnyOpen()) CloseAll();
    if (Ravi::Ecs::HasEvent<CloseOOLPUEvent>(w)) {
        CloseAll();
        Ravi::Ecs::SendEvent(w, Game::ManagerSystem::GoHomeEvent{});
    }
}

// ---- OutOfLivesHomeSceneControlSystem ----

void OutOfLivesHomeSceneControlSystem::OnAwake() {
    OutOfLivesControlBase::OnAwake();
    waiting.Without<InfiniteHealthComponent>();
}

void OutOfLivesHomeSceneControlSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& checks = w.GetPool<OutOfLifeCheckComponent>();
    waiting.ForEach([&](ecs::Entity e, CurrentHealthComponent& current, OutOfLifeCheckComponent&) {
        if (current.amount > 0) {
            CloseAll();
            checks.Remove(e); // the player presses play again
        } else {
            RequestPopup();
        }
    });
    // The tags removed above are settled before the closing tests run.
    w.Commit();
    // This pass looks at all health, not just waiting presses: LifeRefillSystem drops the waiting
    // tag itself, so after a refill the loop above matches nothing and the popup closes through
    // this test.
    bool livesBack = false;
    health.ForEach([&](ecs::Entity, CurrentHealthComponent& current) { livesBack |= current.amount > 0; });
    if ((livesBack || !infiniteHealth.IsEmpty()) && AnyOpen()) CloseAll();
    if (Ravi::Ecs::HasEvent<CloseOOLPUEvent>(w)) {
        CloseAll();
        // Were the tag kept, the next update at 0 lives would find the press still waiting and ask
        // for the popup again.
        health.RemoveComponentForAll<OutOfLifeCheckComponent>();
        w.Commit();
    }
}

// ---- LifeRefillSystem ----

void LifeRefillSystem::OnAwake() {
    // RefillCostSetComponent marks a popup as filled, so its label and offer are set once and do
    // not follow later changes.
    unset.Without<RefillCostSetComponent>().Without<DestroyComponent>();
    popups.Without<DestroyComponent>();
    if (!dataManager || !priceList)
        engine::Log::Error("LifeRefillSystem: no DataManager or PriceList injected; lives cannot be bought");
}

void LifeRefillSystem::OnUpdate(float) {
    if (!dataManager || !priceList) return;
    ecs::World& w = *world();
    const int cost = priceList->lifeRefillCost;
    auto& costSet = w.GetPool<RefillCostSetComponent>();
    unset.ForEach([&](ecs::Entity e, OutOfLivesPopUpComponent& popup) {
        if (engine::Text* text = popup.refillCostText.Get()) text->text = std::to_string(cost);
        if (engine::GameObject* offer = popup.battlePassOffer.Get())
            offer->SetActive(dataManager && dataManager->GameData.battlePassData.CanOffer());
        costSet.Add(e);
    });
    w.Commit();

    // Filling comes first because this part returns early on frames without a press.
    if (!Ravi::Ecs::HasEvent<LifeRefillEvent>(w)) return;
    const ecs::Entity e = health.FirstOrDefault();
    if (!e) return;
    CurrentHealthComponent& current = w.GetPool<CurrentHealthComponent>().Get(e);
    const int max = w.GetPool<MaxHealthComponent>().Get(e).amount;
    auto& data = dataManager->GameData;
    // With a maximum of 5, a balance of 5 stops here and 2 goes on to the price test.
    if (current.amount >= max) {
        // A second press while the popup goes: there is nothing left to buy.
        engine::Log::Warning("LifeRefillSystem: lives are full; the refill takes no coins");
    } else if (data.money < cost) {
        // Exactly enough coins still buys: at a cost of 100, 100 coins pass and 99 end up here,
        // with lives and coins unchanged.
        Ravi::Ecs::SendEvent(w, services::OpenShopEvent{{}, services::ShopOpenCommands::Coin});
        Ravi::Ecs::SendEvent(w, LifeRefillCantAffordEvent{});
    } else {
        dataManager->Items().AddItem(ItemType::Coin, -cost, "healthRefill");
        // Taken before the amount is overwritten: a maximum of 5 and 2 lives left give 3 to fly.
        const int k = max - current.amount;
        Ravi::GameExtensions::CreateRewardParticle(w, Reward::RewardParticleAmount::Get(k, ItemType::Health),
                                                   k, ParticleStart(popups), ItemType::Health,
                                                   Reward::ParticleType::Normal);
        // The live component and the saved data are set to the same value, and Save comes after
        // the payment and the lives so that it stores both.
        current.amount = max;
        data.currentHealth = max;
        dataManager->Save();
        Ravi::Ecs::SendEvent(w, LifeRefillPurchasedEvent{});
    }
    // Reached by all three outcomes, so the home scene does not reopen the popup for the old
    // press.
    w.GetPool<OutOfLifeCheckComponent>().Remove(e);
    w.Commit();
}

// ---- OneMoreLifeRewardSystem ----

void OneMoreLifeRewardSystem::OnAwake() {
    popups.Without<DestroyComponent>();
    if (!dataManager || !adsWrapper)
        engine::Log::Error(
            "OneMoreLifeRewardSystem: no DataManager or AdsWrapper injected; no life for a video");
}

void OneMoreLifeRewardSystem::SetButtons(bool interactable) {
    popups.ForEach(
        [&](ecs::Entity, OutOfLivesPopUpComponent& popup) { SetPopupButtons(popup, interactable); });
}

void OneMoreLifeRewardSystem::OnUpdate(float) {
    if (!dataManager || !adsWrapper) return;
    if (!Ravi::Ecs::HasEvent<OneMoreLifRewardedEvent>(*world())) return;
    // The callbacks may run after this system is gone. They hold a weak pointer to its token and
    // test it before touching this.
    std::weak_ptr<int> alive = alive_;
    const bool shown = adsWrapper->ShowRewarded(
        [this, alive] {
            if (!alive.expired()) Watched();
        },
        [this, alive] {
            if (!alive.expired() && ecs::World::IsLive(world())) SetButtons(true);
        },
        BrekkRewardedAd::RewardedAdCategory::Other, BrekkRewardedAd::RewardedAdSource::LiveEvent,
        services::RewardImpressionType::rw_one_life);
    // When no video is shown the buttons stay as they were, so the refill can still be chosen.
    if (shown) SetButtons(false);
}

void OneMoreLifeRewardSystem::Watched() {
    ecs::World* w = world();
    // The answer arrives from the ads service rather than from an update, so the world may have
    // ended meanwhile.
    if (!ecs::World::IsLive(w)) return;
    dataManager->Items().AddItem(ItemType::Health, 1, "");
    // The buttons stay off: the popup closes once the life is shown.
    Ravi::GameExtensions::CreateRewardParticle(*w, 1, 1, ParticleStart(popups), ItemType::Health,
                                               Reward::ParticleType::Normal);
}

} // namespace ui
