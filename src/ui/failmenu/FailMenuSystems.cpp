/*
 * Takes a lost level from its fail event to a continue, a retry or the level's end. FailMenuSystem
 * opens and fills the popup, and a fill system gives it a list of warning cards. Each give-up
 * press requests the next card, which an insert system slides in over several frames; after the
 * last card a close request leads to the try-again popup or the level's end. The are-you-sure
 * popup shares the presses, card requests and slide code, but its provider ends the level. Because
 * presses are shared, the fail popup's system has to run first.
 */
#include "ui/failmenu/FailMenuSystems.h"

#include "board/level/LevelFlowComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/events/GoldPassEvents.h"
#include "common/level/GiveUpEvent.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace ui {

using Game::ManagerSystem::DestroyComponent;
using Game::ManagerSystem::FailType;

namespace {

constexpr int kPopupPriority = -1;
constexpr float kLevelEndWait = 0.1f; // from the close to the level's end, without a retry

// An empty entity means that nothing was requested, and both callers test for it: FailMenuSystem
// stays free to try at the next fail, and FailMenuCloseSystem falls back to ending the level.
ecs::Entity Request(ecs::World& w, const std::shared_ptr<const engine::Template>& prefab, const char* what) {
    if (!prefab) {
        engine::Log::Error(std::string("FailMenu: no ") + what + " template; the popup does not open");
        return {};
    }
    return Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                     kPopupPriority);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The entities of a query, so that a pass may change them structurally.
template <class Q> std::vector<ecs::Entity> EntitiesOf(Q& query) {
    // A snapshot: entities made during the pass are not in it, while one that has since died or
    // lost its component still is.
    std::vector<ecs::Entity> all;
    query.ForEach([&](ecs::Entity e, auto&...) { all.push_back(e); });
    return all;
}

// One frame of a give-up slide into the container: the card is placed the first time, then all
// cards move along the setting's curve. True when the slide is over.
bool Slide(AddGiveUpItemComponent& request, engine::RectTransform* container,
           std::vector<engine::Handle<engine::GameObject>>& cards, const GiveUpItemShowSetting* show,
           float deltaTime) {
    // Without a container no card is made, but the request still runs out its time and is removed.
    const float w = container ? container->size().x : 0.f;
    // Time 0 marks a request that has not advanced yet. Its card becomes the newest in the list
    // and starts one container width to the right.
    if (request.time == 0 && container && request.newItem) {
        engine::GameObject* card = request.newItem->Instantiate(container);
        if (card) {
            cards.emplace_back(card);
            card->transform().SetLocalPosition({w, 0, 0});
        }
    }
    request.time += deltaTime;
    // Without a setting the duration is 0, so t is 1, the cards jump to their places and the
    // request ends in the same frame.
    const float duration = show ? show->duration : 0.f;
    const float t = duration > 0 ? request.time / duration : 1.f;
    // The curve gets t unclamped: on the last frame, 0.52 s into a 0.5 s slide, it is evaluated at
    // 1.04. The linear fallback stops at 1.
    const float progress =
        show && !show->moveCurve.keys().empty() ? show->moveCurve.Evaluate(t) : std::clamp(t, 0.f, 1.f);
    // Placed before the end test, so that the last frame still moves the cards to their final
    // positions.
    PlaceGiveUpCards(cards, w, progress);
    return request.time >= duration;
}

// The requests owned by popups of type P, slid into their containers.
template <class Container>
void AdvanceSlides(ecs::World& w, Ravi::Ecs::Query<AddGiveUpItemComponent>& requests, const Setting* setting,
                   float deltaTime, Container&& containerOf) {
    const GiveUpItemShowSetting* show = setting ? &setting->giveUpItemShowSetting : nullptr;
    for (const ecs::Entity e : EntitiesOf(requests)) {
        AddGiveUpItemComponent& request = w.GetPool<AddGiveUpItemComponent>().Get(e);
        if (!request.owner || !w.IsAlive(request.owner)) {
            w.GetPool<AddGiveUpItemComponent>().Remove(e); // its popup is gone
            continue;
        }
        engine::RectTransform* container = nullptr;
        // Both insert systems walk the same requests. Skipping a foreign one before Slide leaves
        // its time alone; otherwise it would advance twice a frame.
        std::vector<engine::Handle<engine::GameObject>>* cards = containerOf(request.owner, container);
        if (!cards) continue; // another popup's card
        if (Slide(request, container, *cards, show, deltaTime)) w.GetPool<AddGiveUpItemComponent>().Remove(e);
    }
}

} // namespace

// OutOfSlots has a price of its own; every other fail type, a timeout included, uses the bomb
// cost. Fill passes the level's keepPlayingCount as continues, or 0 when there is no level.
int FailContinuePrice(const common::PriceList& prices, FailType type, int continues) {
    return type == FailType::OutOfSlots ? prices.GetLevelContinueCost(continues)
                                        : prices.GetLevelContinueBombCost(continues);
}

bool FailContinueOffered(ecs::World& world, FailType type) {
    switch (type) {
    case FailType::IceLast:
    case FailType::ShutterLast:
        // Either obstacle is enough for both types: after an IceLast fail a continue is still
        // offered while only shutters remain.
        return !Ravi::Ecs::Query<board::IceComponent>(world).IsEmpty() ||
               !Ravi::Ecs::Query<board::ShutterComponent>(world).IsEmpty();
    case FailType::TimeOut:
        return board::TimeOutContinueOffered(
            world, Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent>(world).FirstOrDefault());
    default:
        // A fail type without a rule of its own is always offered a continue.
        return true;
    }
}

// Moves the newest card from w to 0, the one before it from 0 to -w, and all older ones from -w to
// -2w. With three cards, w = 300 and progress 0.5 they stand at 150, -150 and -450, the newest
// first.
void PlaceGiveUpCards(const std::vector<engine::Handle<engine::GameObject>>& cards, float w, float progress) {
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* card = cards[static_cast<std::size_t>(i)].Get();
        // A destroyed card keeps its index, so the places of the others do not shift.
        if (!card) continue;
        const float start = i == n - 1 ? w : i == n - 2 ? 0.f : -w;
        const float target = i == n - 1 ? 0.f : i == n - 2 ? -w : -2 * w;
        card->transform().SetLocalPosition({start + (target - start) * progress, 0, 0});
    }
}

// ---- FailMenuSystem ----

void FailMenuSystem::OnAwake() {
    if (!prefabHolder)
        engine::Log::Error("FailMenuSystem: no PrefabHolder injected; a lost level shows no menu");
}

// The order matters: a granted continue clears requested_ before the fails are read, so a fail in
// the same frame can open a new popup. Filling comes last and uses the newest fail type.
void FailMenuSystem::OnUpdate(float) {
    ecs::World& w = *world();
    using namespace Game::ManagerSystem;
    // A granted continue takes the popup and its cards away; the next fail opens a new one.
    if (Ravi::Ecs::HasEvent<KeepPlayingPurchasedEvent>(w)) {
        for (const ecs::Entity e : EntitiesOf(popups)) {
            for (auto& card : w.GetPool<FailMenuComponent>().Get(e).activeContents)
                if (engine::GameObject* o = card.Get()) engine::GameObject::Destroy(o);
            w.GetPool<FailMenuComponent>().Get(e).activeContents.clear();
            // No close animation is played here, so the delay is 0 and not DestroyTime::FailPopUp
            // as in FailMenuCloseSystem.
            w.GetPool<DestroyComponent>().Set(e, DestroyComponent{0});
        }
        // Without this the next fail after a continue would open no popup.
        requested_ = false;
    }
    // A gold pass bought from this popup keeps the level going, free of charge.
    if (Ravi::Ecs::HasEvent<GameEvents::BattlePass::RegularGoldPassPurchasedEvent>(w) ||
        Ravi::Ecs::HasEvent<GameEvents::BattlePass::UltimateGoldPassPurchasedEvent>(w))
        if (const ecs::Entity e = popups.FirstOrDefault()) {
            // Reached only while a fail popup exists, so a gold pass bought elsewhere continues
            // nothing. The popup itself stays until KeepPlayingPurchasedEvent arrives.
            engine::Log::Info("FailMenuSystem: the gold pass bought from the fail popup continues the level");
            Ravi::Ecs::SendEvent(
                w, KeepPlayingAttendedEvent{{}, w.GetPool<FailMenuComponent>().Get(e).failType, true});
        }
    const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(w);
    if (!fails.empty()) {
        // Kept in a field because Fill may run in a later frame than the event, once the popup's
        // entity exists.
        failType = fails.back().type; // the last fail of the frame names the reason
        // One popup per level end, however many fails arrive.
        if (!requested_ && prefabHolder && Request(w, prefabHolder->failMenuPopUpProvider, "fail popup"))
            requested_ = true;
        // Done for every frame with a fail, even when no popup was requested, so that no hammer
        // stays armed after the fail.
        Ravi::Ecs::SendEvent(w, board::HammerResetEvent{});
        armedHammers.RemoveComponentForAll<board::HammerReadyComponent>();
        w.Commit();
    }
    for (const ecs::Entity e : EntitiesOf(popups)) {
        // The tag makes the filling happen once per popup; a second Fill would add a second reason
        // card.
        if (w.GetPool<FailMenuSetComponent>().Has(e)) continue;
        Fill(e, w.GetPool<FailMenuComponent>().Get(e));
        w.GetPool<FailMenuSetComponent>().Add(e);
    }
}

void FailMenuSystem::Fill(ecs::Entity, FailMenuComponent& menu) {
    ecs::World& w = *world();
    // Used when no price list is injected, so that the popup still shows a price.
    static const common::PriceList kDefaults;
    const ecs::Entity level = levels.FirstOrDefault();
    const int continues =
        level ? w.GetPool<Game::ManagerSystem::LevelDataComponent>().Get(level).keepPlayingCount : 0;
    const int price = FailContinuePrice(priceList ? *priceList : kDefaults, failType, continues);

    // Without player data the hard-level and fail offers count as not locked, while the battle
    // pass card is hidden.
    const Ravi::Data* data = dataManager ? &dataManager->GameData : nullptr;
    // The two cards exclude each other: each branch also hides the other one, whatever state the
    // template left it in.
    if (!hardLevels.IsEmpty()) { // the offers are not sold in the level yet, so none was bought
        Show(menu.hardLevelOfferParent, !data || !data->hardLevelOfferLock);
        Show(menu.faiOfferParent, false);
    } else {
        Show(menu.faiOfferParent, Ravi::RemoteManager::FailOfferEnabled() && (!data || !data->failOfferLock));
        Show(menu.hardLevelOfferParent, false);
    }
    Show(menu.battlePassOfferParent, data && data->battlePassData.CanOffer());

    if (engine::Text* t = menu.continuePriceText.Get()) t->text = std::to_string(price);
    // Stored on the popup because Continue and the gold pass branch read the fail type from there.
    menu.failType = failType;
    // A continue that would change nothing is not offered: give up (and try again) only.
    if (!FailContinueOffered(w, failType)) {
        if (engine::Button* b = menu.continueButton.Get()) b->gameObject().SetActive(false);
        if (engine::Text* t = menu.continuePriceText.Get()) t->gameObject().SetActive(false);
    }

    const auto reason = prefabHolder ? prefabHolder->GetFailContent(failType) : nullptr;
    // Price and offers are already set, so a missing reason card costs the popup only that card.
    if (!reason) {
        engine::Log::Error("FailMenuSystem: no reason card for fail type " +
                           std::to_string(static_cast<int>(failType)) + "; the popup shows none");
        return;
    }
    // The reason card is the first of the row: the first give-up card to slide in pushes it from 0
    // to -w.
    if (engine::GameObject* card = reason->Instantiate(menu.content.Get()))
        menu.activeContents.emplace_back(card);
}

// ---- FailMenuGiveUpSystem ----

void FailMenuGiveUpSystem::OnAwake() {
    // A popup that is already closing no longer matches, so further presses cannot ask for a
    // second close.
    popups.Without<GiveUpTriggeredComponent>();
}

void FailMenuGiveUpSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const ecs::Entity press : EntitiesOf(presses)) {
        for (const ecs::Entity popup : EntitiesOf(popups)) {
            // Checked in the pool as well, since an earlier press of the same frame may just have
            // tagged this popup.
            if (w.GetPool<GiveUpTriggeredComponent>().Has(popup)) continue;
            FailMenuComponent& menu = w.GetPool<FailMenuComponent>().Get(popup);
            // With two cards, the first press requests card 0, the second card 1, and the third
            // finds 2 < 2 false and closes the popup. With an empty list the first press closes
            // it.
            if (menu.giveUpTryCount < menu.giveUpItemCount) {
                const auto& next = menu.giveUpItemsList[static_cast<std::size_t>(menu.giveUpTryCount)];
                // The popup is recorded as owner, by which the insert systems tell their own cards
                // from the other popup's.
                w.GetPool<AddGiveUpItemComponent>().Set(w.CreateEntity(),
                                                        AddGiveUpItemComponent{next.content, 0, popup});
                ++menu.giveUpTryCount;
                if (w.IsAlive(press)) w.GetPool<GiveUpTriedComponent>().Remove(press);
            } else {
                // The close request sits on an entity of its own, so it does not depend on the
                // popup that the close system is about to destroy.
                w.GetPool<CloseFailMenuComponent>().Set(w.CreateEntity(), CloseFailMenuComponent{});
                w.GetPool<GiveUpTriggeredComponent>().Add(popup);
                w.Commit();
            }
        }
    }
}

// ---- FailMenuGiveUpItemInsertSystem ----

void FailMenuGiveUpItemInsertSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    AdvanceSlides(w, requests, setting.get(), deltaTime,
                  [&w](ecs::Entity owner, engine::RectTransform*& container)
                      -> std::vector<engine::Handle<engine::GameObject>>* {
                      // Null leaves the request to GiveUpItemInsertSystem, which handles the
                      // are-you-sure popup.
                      if (!w.GetPool<FailMenuComponent>().Has(owner)) return nullptr;
                      FailMenuComponent& menu = w.GetPool<FailMenuComponent>().Get(owner);
                      container = menu.content.Get();
                      return &menu.activeContents;
                  });
}

// ---- give-up lists ----

void DefaultGiveUpItemFillSystem::OnAwake() {
    // OneShotGiveUpItemFillSystem uses the same tag, so a popup gets its list from whichever of
    // the two reaches it first.
    popups.Without<GiveUpItemsSetComponent>();
}

void DefaultGiveUpItemFillSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const ecs::Entity e : EntitiesOf(popups)) {
        FailMenuComponent& menu = w.GetPool<FailMenuComponent>().Get(e);
        menu.giveUpItemsList =
            eventHolder ? eventHolder->GetFailContents() : std::vector<Ravi::FailContent>{};
        menu.giveUpItemCount = static_cast<int>(menu.giveUpItemsList.size());
        if (menu.giveUpItemCount > 0)
            engine::Log::Info("DefaultGiveUpItemFillSystem: " + std::to_string(menu.giveUpItemCount) +
                              " live-event warning(s) in the give-up list");
        // Set for an empty list too; otherwise the popup would be filled again on each update.
        w.GetPool<GiveUpItemsSetComponent>().Add(e);
    }
}

void OneShotGiveUpItemFillSystem::OnAwake() {
    popups.Without<GiveUpItemsSetComponent>();
}

void OneShotGiveUpItemFillSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const ecs::Entity e : EntitiesOf(popups)) {
        FailMenuComponent& menu = w.GetPool<FailMenuComponent>().Get(e);
        const Ravi::GameEventSO* climb =
            eventHolder ? eventHolder->GetGameEventSO(Ravi::GameEventType::TreasureClimb) : nullptr;
        menu.giveUpItemsList.clear();
        // The list holds one card at most, so giving up takes two presses: the first shows the
        // card, the second closes the popup.
        if (climb && climb->failContentPrefab) {
            menu.giveUpItemsList.push_back({climb->failContentPrefab, Ravi::GameEventType::TreasureClimb});
        } else if (!warned_) {
            // Logged once per system, not once per popup; the empty list is still accepted and
            // tagged below.
            warned_ = true;
            engine::Log::Error("OneShotGiveUpItemFillSystem: the Treasure Climb event has no fail card; "
                               "give up closes at once");
        }
        menu.giveUpItemCount = static_cast<int>(menu.giveUpItemsList.size());
        w.GetPool<GiveUpItemsSetComponent>().Add(e);
    }
}

// ---- FailMenuCloseSystem ----

void FailMenuCloseSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    for (const ecs::Entity e : EntitiesOf(requests)) {
        CloseFailMenuComponent& request = w.GetPool<CloseFailMenuComponent>().Get(e);
        // The request lives for several frames, and this flag keeps the popups from being closed
        // and GiveUpEvent from being sent again in each of them.
        if (!request.announced) {
            request.announced = true;
            for (const ecs::Entity popup : EntitiesOf(popups)) {
                if (engine::Animator* a = w.GetPool<FailMenuComponent>().Get(popup).animator.Get())
                    a->Play("close");
                w.GetPool<DestroyComponent>().Set(popup, DestroyComponent{Ravi::Ecs::DestroyTime::FailPopUp});
            }
            // Sent before the retry is decided, so the give-up counts even when the player goes on
            // to try again.
            Ravi::Ecs::SendEvent(w, common::GiveUpEvent{});
            const ecs::Entity health = lives.FirstOrDefault();
            // The life for this give-up is charged only at the next scene start, hence more than
            // 1: with 2 lives one is left for the retry, with 1 there is none. Infinite health
            // skips both the count and the HomeEnabled test.
            const bool retry = canRetry_ && health &&
                               (w.GetPool<InfiniteHealthComponent>().Has(health) ||
                                (w.GetPool<CurrentHealthComponent>().Get(health).amount > 1 &&
                                 Ravi::RemoteManager::HomeEnabled()));
            if (retry && prefabHolder && Request(w, prefabHolder->tryAgainPopUpProvider, "try-again popup")) {
                // From here the try-again popup decides: its buttons end or restart the level, so
                // this request must not send LevelEndEvent as well.
                w.GetPool<CloseFailMenuComponent>().Remove(e);
                continue;
            }
        }
        // Also reached in the announcing frame when there is no retry. At 0.04 s a frame the time
        // goes 0.04, 0.08, 0.12, so the level ends on the third frame.
        request.time += deltaTime;
        if (request.time > kLevelEndWait) {
            Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelEndEvent{});
            w.GetPool<CloseFailMenuComponent>().Remove(e);
        }
    }
}

// ---- are-you-sure ----

void AreYouSureMenuGiveUpSystem::OnAwake() {
    popups.Without<GiveUpTriggeredComponent>();
}

void AreYouSureMenuGiveUpSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const ecs::Entity press : EntitiesOf(presses)) {
        for (const ecs::Entity popup : EntitiesOf(popups)) {
            AreYouSurePopUpComponent& sure = w.GetPool<AreYouSurePopUpComponent>().Get(popup);
            // Leave makes the same comparison, but two presses before this update can both pass it
            // with one card left; the test here keeps the index inside the list.
            if (sure.giveUpTryCount >= sure.giveUpItemCount) continue; // Leave ends it
            const auto& next = sure.giveUpItemsList[static_cast<std::size_t>(sure.giveUpTryCount)];
            w.GetPool<AddGiveUpItemComponent>().Set(w.CreateEntity(),
                                                    AddGiveUpItemComponent{next.content, 0, popup});
            ++sure.giveUpTryCount;
        }
        // Presses on the fail popup are its own system's (it runs earlier in the frame).
        if (w.IsAlive(press) && Ravi::Ecs::Query<FailMenuComponent>(w).IsEmpty())
            w.GetPool<GiveUpTriedComponent>().Remove(press);
    }
}

void GiveUpItemInsertSystem::OnAwake() {
    popups.Without<GiveUpItemsSetComponent>();
}

// Does for the are-you-sure popup what two systems do for the fail popup: gives each new popup its
// card list once, then advances the slides of the cards it owns.
void GiveUpItemInsertSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    for (const ecs::Entity e : EntitiesOf(popups)) {
        AreYouSurePopUpComponent& sure = w.GetPool<AreYouSurePopUpComponent>().Get(e);
        sure.giveUpItemsList =
            eventHolder ? eventHolder->GetFailContents() : std::vector<Ravi::FailContent>{};
        sure.giveUpItemCount = static_cast<int>(sure.giveUpItemsList.size());
        w.GetPool<GiveUpItemsSetComponent>().Add(e);
    }
    AdvanceSlides(w, requests, setting.get(), deltaTime,
                  [&](ecs::Entity owner,
                      engine::RectTransform*& container) -> std::vector<engine::Handle<engine::GameObject>>* {
                      if (!w.GetPool<AreYouSurePopUpComponent>().Has(owner)) return nullptr;
                      std::vector<engine::Handle<engine::GameObject>>* cards = nullptr;
                      // This popup holds no container itself, so its cards go into the first row
                      // found that has a RectTransform.
                      rows.ForEach([&](ecs::Entity, GiveUpItemContentComponent& row,
                                       Ravi::Ecs::ViewRef<engine::RectTransform>& rect) {
                          if (cards) return;
                          cards = &row.activeContents;
                          container = rect.Get();
                      });
                      // Still null when no row exists; the request is then kept with its time
                      // unchanged and starts once a row appears.
                      return cards;
                  });
}

} // namespace ui
