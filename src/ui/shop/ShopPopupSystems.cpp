/*
 * Runs the shop from request to scrolled popup, and the remove-ads popup beside it. ShopOpenSystem
 * asks for the popup and, once it exists, marks it with ShopFocusInProgress; ShopRefreshSystem
 * fills sections and buttons; ShopFocusSystem turns the mark into a target height and scrolls
 * there. The systems talk through components, used as one-shot requests or as tags that keep
 * finished entities out of a query. Entities are mostly gathered in a list first and changed after
 * the walk, since the change alters what the query matches.
 */
#include "ui/shop/ShopPopupSystems.h"

#include "common/popup/PopupUtility.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "services/shop/ShopProviders.h"

#include <algorithm>
#include <cmath>

namespace ui {

using Game::ManagerSystem::DestroyComponent;

namespace {

constexpr int kShopPriority = -1;
constexpr float kRemoveAdsCloseTime = 0.23f;

void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

ShopFocusGroupType FocusFor(services::ShopOpenCommands command) {
    switch (command) {
    case services::ShopOpenCommands::Coin:
        return ShopFocusGroupType::Coin;
    case services::ShopOpenCommands::Health:
        return ShopFocusGroupType::InfiniteHealth;
    // None still goes through ShopFocusSystem, which drops the focus when no section has that
    // type.
    default:
        return ShopFocusGroupType::None;
    }
}

} // namespace

// ---- ShopOpenSystem ----

void ShopOpenSystem::OnAwake() {
    // Leaves only shops not yet given a focus, so each shop is sent to a section once.
    unfocused.Without<ShopFocusTriggered>();
}

void ShopOpenSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto events = Ravi::Ecs::ListenEvent<services::OpenShopEvent>(w);
    if (!unfocused.IsEmpty()) requested_ = false; // the asked shop is here
    for (const services::OpenShopEvent& e : events) {
        // Done for every event, even with a shop already open, so that shop's sections and prices
        // are brought up to date too.
        w.GetPool<services::ShopRefreshComponent>().Add(w.CreateEntity());
        _shopCommand = e.command;
        // One shop at a time: none is asked for while one is open or on its way.
        bool open = false;
        Ravi::Ecs::Query<ShopComponent>(w).ForEach([&](ecs::Entity, ShopComponent&) { open = true; });
        // requested_ covers the time between the request and the popup's appearance, when the
        // query finds no shop. With two events in one frame, the first asks for the popup and the
        // second only replaces _shopCommand, so the shop scrolls to the second one's section.
        if (open || requested_) continue;
        const auto prefab = prefabHolder ? prefabHolder->shopPopup : nullptr;
        if (!prefab) {
            // requested_ stays false here, so the next event tries again.
            engine::Log::Error("ShopOpenSystem: PrefabHolder.shopPopup has no template; no shop opens");
            continue;
        }
        Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                  kShopPriority);
        requested_ = true;
    }
    w.Commit();
    std::vector<ecs::Entity> made;
    unfocused.ForEach([&](ecs::Entity e, ShopComponent&) { made.push_back(e); });
    for (const ecs::Entity e : made) {
        w.GetPool<ShopFocusInProgress>().Set(e, {FocusFor(_shopCommand), 0});
        w.GetPool<ShopFocusTriggered>().Add(e);
        requested_ = false;
    }
    if (!made.empty()) w.Commit();
}

// ---- ShopRefreshSystem ----

void ShopRefreshSystem::OnAwake() {
    buttons.Without<ShopButtonUpdatedComponent>();
}

void ShopRefreshSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (!requests.IsEmpty()) {
        // Taking the tag off puts every button back into the buttons query, so the pass below
        // fills them all again.
        updated.RemoveComponentForAll<ShopButtonUpdatedComponent>();
        // Without a DataManager the bundles show, as if ads were not removed, and the battle pass
        // stays hidden.
        const bool removeAds = dataManager && dataManager->GameData.removeAds;
        const bool battlePass =
            _isHomeScene && dataManager && dataManager->GameData.battlePassData.CanOffer();
        shops.ForEach([&](ecs::Entity, ShopComponent& shop) {
            Show(shop.bundlesParent, !removeAds);
            Show(shop.coinsParent, true);
            Show(shop.infiniteHealthsParent, Ravi::RemoteManager::InfiniteHealth());
            Show(shop.battlePassParent, battlePass);
        });
        requests.RemoveComponentForAll<services::ShopRefreshComponent>();
    }
    w.Commit();
    // Buttons stay untagged while either is missing, so they are filled in the first frame that
    // has both.
    if (!iapProductData || !iapManager) return;
    std::vector<ecs::Entity> done;
    buttons.ForEach([&](ecs::Entity e, services::IapButtonComponent& button, IapInfoReceiverComponent& info) {
        // Listed before the row is looked up, so a button without a row is tagged too and not
        // looked up again until the next refresh.
        done.push_back(e);
        const auto* row = iapProductData->Get(button.buttonId);
        if (!row) return; // hidden, with its log line, by the button's wiring
        if (engine::Text* t = info.labelText.Get()) t->text = row->label;
        if (engine::Text* t = info.priceText.Get()) t->text = iapManager->GetPriceText(row->id);
        if (engine::GameObject* label = info.priceLabel.Get())
            services::AskPrice(w, label->GetComponent<services::IAPTextProvider>(), row->id);
    });
    for (const ecs::Entity e : done)
        w.GetPool<ShopButtonUpdatedComponent>().Add(e);
    if (!done.empty()) w.Commit();
}

// ---- ShopFocusSystem ----

void ShopFocusSystem::OnAwake() {
    starting.Without<FocusDataSetComponent>();
}

void ShopFocusSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const float offset = setting ? setting->shopContentHeightOffset : 0;
    const float viewport = setting ? setting->shopViewPortHeight : 0;
    std::vector<ecs::Entity> unmatched;
    starting.ForEach([&](ecs::Entity e, ShopComponent& shop, ShopFocusInProgress& focus) {
        engine::RectTransform* content = shop.content.Get();
        if (!content) {
            unmatched.push_back(e);
            return;
        }
        // The section positions and the content height read below depend on a finished layout.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        const float height = content->rect().h;
        // The shop is not put in unmatched, so it keeps its focus and is tried again next frame.
        if (height <= 100) return; // laid out in a later frame
        bool matched = false;
        receivers.ForEach([&](ecs::Entity, ShopFocusReceiverComponent& receiver) {
            const engine::RectTransform* r = receiver.rect.Get();
            if (receiver.type != focus.targetType || !r) return;
            // Half the height above the centre is the section's top edge, for a centred pivot.
            // With y -900, height 400 and offset 50, top is |-900 + 200| - 50 = 650. Content 2000
            // high in a view of 1200 allows 800, so 650 stands; content 1500 high allows 300 and
            // the target becomes 300.
            const float top = std::fabs(r->localPosition().y + r->rect().h * 0.5f) - offset;
            // Content shorter than the view cannot scroll: the bounds never cross.
            const float limit = std::max(0.f, height - viewport);
            w.GetPool<FocusDataSetComponent>().Set(e, {std::clamp(top, 0.f, limit)});
            matched = true;
        });
        if (!matched) unmatched.push_back(e);
    });
    for (const ecs::Entity e : unmatched)
        w.GetPool<ShopFocusInProgress>().Remove(e);
    w.Commit();
    const bool touched = inputData && inputData->mouseButtonDown;
    const float delay = setting ? setting->shopFocusDelay : 1.f;
    // The lower bound keeps the division below from being by zero when the setting is 0.
    const float duration = setting ? std::max(setting->shopFocusDuration, 1e-3f) : 2.f;
    std::vector<ecs::Entity> finished;
    moving.ForEach(
        [&](ecs::Entity e, ShopComponent& shop, ShopFocusInProgress& focus, FocusDataSetComponent& target) {
            // Tested before the delay is counted, so a touch during the delay cancels the scroll
            // before it has begun.
            if (touched) {
                finished.push_back(e); // the player's touch ends the scroll
                return;
            }
            focus.time += deltaTime;
            // Negative during the delay, which the clamp turns into no movement. With delay 1 and
            // duration 2, t is 0.5 at time 2.
            const float t = (focus.time - delay) / duration;
            if (engine::RectTransform* content = shop.content.Get()) {
                // The fraction is taken of the way still left, not of the whole way, so the scroll
                // runs ahead of a linear one. From 0 towards 600, t of 0.1 gives 60, then t of 0.2
                // gives 60 + 540 x 0.2 = 168. At t = 1 it lands exactly on the target.
                const float fraction = std::clamp(t, 0.f, 1.f);
                content->anchoredPosition.x += (0 - content->anchoredPosition.x) * fraction;
                content->anchoredPosition.y += (target.targetHeight - content->anchoredPosition.y) * fraction;
            }
            if (t >= 1) finished.push_back(e);
        });
    for (const ecs::Entity e : finished)
        w.GetPool<ShopFocusInProgress>().Remove(e);
    if (!finished.empty()) w.Commit();
}

// ---- RemoveAdsPopUpSystem ----

void RemoveAdsPopUpSystem::OnAwake() {
    ecs::World& w = *world();
    // A first request, so the menus' buttons are set without waiting for a change.
    w.GetPool<services::RemoveAdsRefreshComponent>().Add(w.CreateEntity());
    // Popups already closing are left out, so another close request does not replay their
    // animation or extend their time.
    popups.Without<DestroyComponent>();
}

void RemoveAdsPopUpSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (Ravi::Ecs::HasEvent<services::OpenRemoveAdsPopUpEvent>(w)) {
        const auto prefab = prefabHolder ? prefabHolder->removeAdsPopUp : nullptr;
        if (!prefab || !prefab->Instantiate()) {
            // exchange returns the old value, so the error is logged once however often the popup
            // is asked for.
            if (!std::exchange(reported_, true))
                engine::Log::Error(
                    "RemoveAdsPopUpSystem: PrefabHolder.removeAdsPopUp has no template; no popup");
        }
        w.Commit();
    }
    if (!refreshes.IsEmpty()) {
        // A missing DataManager counts as ads not removed, so the buttons show.
        const bool show = !(dataManager && dataManager->GameData.removeAds);
        mainMenus.ForEach([&](ecs::Entity, MainMenuComponent& m) { Show(m.removeAdsButton, show); });
        homeMenus.ForEach([&](ecs::Entity, HomeMenuComponent& m) { Show(m.removeAdsButton, show); });
        refreshes.RemoveComponentForAll<services::RemoveAdsRefreshComponent>();
    }
    if (!closes.IsEmpty()) {
        auto& destroy = w.GetPool<DestroyComponent>();
        std::vector<ecs::Entity> going;
        popups.ForEach([&](ecs::Entity e, RemoveAdsPopupComponent& popup) {
            if (engine::Animator* a = popup.animator.Get()) a->Play("close");
            going.push_back(e);
        });
        for (const ecs::Entity e : going)
            destroy.Set(e, {kRemoveAdsCloseTime});
        // Cleared even when no popup was open, or the request would close the next one to appear.
        closes.RemoveComponentForAll<RemoveAdsPopupCloseComponent>();
    }
    w.Commit();
}

} // namespace ui
