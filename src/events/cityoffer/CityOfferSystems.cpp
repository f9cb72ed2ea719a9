/*
 * Runs the City Offer on the home screen, from placing icons to destroying them. OnAwake places
 * the icons and requests popups, the init system fills each popup once, a buy press holds its
 * popup in a waiting state until the store answers, and close presses and icon taps are consumed
 * as tags. The systems communicate through components and through purchasedList in the save.
 * Entities whose matched components must change are gathered inside ForEach and changed after it,
 * so a query is not altered while it is being walked.
 */
#include "events/cityoffer/CityOfferSystems.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/Log.h"
#include "events/cityoffer/CityOfferProviders.h"
#include "events/cityoffer/CityOfferSave.h"
#include "events/framework/GameEventKit.h"
#include "services/shop/IAPManager.h"
#include "services/shop/ShopEvents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/rewardpopup/RewardUIObject.h"

#include <set>
#include <string>

namespace GameEvents::Offers {

namespace {

using Game::ManagerSystem::DestroyComponent;

// Gives the first non-null asset, or null when there is none; the systems below work with this
// single asset even if several event entities exist.
const CityOfferEvent* FirstAsset(Ravi::Ecs::Query<CityOfferEventComponent>& events) {
    const CityOfferEvent* asset = nullptr;
    events.ForEach(
        [&](ecs::Entity, CityOfferEventComponent& own) { asset = asset ? asset : own.cityOfferEvent; });
    return asset;
}

// Turns a saved or attached index into offer data, with null for a missing asset or an index
// outside the list, so callers need just one check.
const CityOfferEvent::CityOfferPrefabData* Offer(const CityOfferEvent* asset, int index) {
    if (!asset || index < 0 || index >= asset->OfferCount()) return nullptr;
    return &asset->cityOfferPrefabs[static_cast<std::size_t>(index)];
}

} // namespace

void RequestCityOfferPopup(ecs::World& world, Ravi::DataManager& dataManager, const CityOfferEvent& offer,
                           int index, Ravi::Ecs::PopupRequestType type) {
    const auto* data = Offer(&offer, index);
    if (!data || !data->popupProvider) {
        engine::Log::Warning("CityOffer: offer " + std::to_string(index) + " has no popup template");
        return;
    }
    ecs::World* live = &world;
    Ravi::DataManager* save = &dataManager;
    // The callback may run after this function has returned, so it takes the index by value and
    // the world and manager as pointers, which must still be valid then. The holder it sets is
    // what the init and purchase systems match on; a popup without it would be neither filled nor
    // sold from.
    Ravi::Ecs::PopupUtility::PopupOpenRequest(
        world, data->popupProvider, type,
        [live, save, index](ecs::Entity popup) {
            save->Save();
            live->GetPool<CityOfferEventIAPHolderComponent>().Set(popup, {index});
        },
        offer.priority);
}

// ---- home start ----

void CityOfferEventSystem::OnAwake() {
    if (!dataManager) return;
    ecs::World& w = *world();
    const Reward::RewardHolder* rewards = rewardHolder ? &*rewardHolder : nullptr;
    // Comes before the look at the events, so rewards left pending by an earlier session are shown
    // even when no City Offer event exists.
    ShowPendingOfferRewards(w, dataManager->GameData, kCityOfferPending, rewards);
    std::vector<ecs::Entity> updates;
    const CityOfferEvent* asset = nullptr;
    events.ForEach([&](ecs::Entity e, CityOfferEventComponent& own, Ravi::GameEventStatusComponent& status) {
        // Only the first event with an asset is handled; later ones get no icons and no status
        // update.
        if (asset || !own.cityOfferEvent) return;
        asset = own.cityOfferEvent;
        auto save = dataManager->CityOffer();
        save.PadPurchasedList(asset->OfferCount());
        const auto s = status.status;
        // A finished event resets its record, keeping the counts, and returns before any icon is
        // placed.
        if (s == Ravi::GameEventStatus::Finished) {
            save.CityOfferDataClear();
            return;
        }
        if (s == Ravi::GameEventStatus::Closed) return;
        const auto& list = dataManager->GameData.cityOfferData.purchasedList;
        for (const int i : ShownOffers(list, asset->OfferCount())) {
            const auto& offer = asset->cityOfferPrefabs[static_cast<std::size_t>(i)];
            engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, offer.iconPrefab, *asset);
            // The index ties the icon to its offer: a tap reads it to choose the popup, and a
            // sell-out reads it to find the icons to remove. An icon without it is matched by
            // neither.
            if (icon)
                if (auto* provider = icon->GetComponent<CityOfferIconProvider>())
                    if (ecs::World* pw = provider->world())
                        pw->GetPool<CityOfferIndexComponent>().Set(provider->entity(), {i});
            // Popups open by themselves on the first start, and on a running event only when a
            // session has just begun, so coming back to the home screen later shows icons alone.
            // Each shown offer gets its own request: counts {0, 0} ask for two popups.
            if (s == Ravi::GameEventStatus::Ready ||
                (s == Ravi::GameEventStatus::Started && !sessionStarts.IsEmpty()))
                RequestCityOfferPopup(w, *dataManager, *asset, i, Ravi::Ecs::PopupRequestType::Open);
        }
        if (s == Ravi::GameEventStatus::Ready) {
            save.StartEvent();
            updates.push_back(e);
        }
    });
    // The status update is attached once the walk over the events is over, and only for an event
    // that was Ready.
    for (const ecs::Entity e : updates)
        w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
}

// ---- filling a popup ----

void CityOfferPopupInitSystem::OnAwake() {
    // Leaves out popups that already carry the init tag, which OnUpdate sets, so each popup is
    // filled once and not on every frame.
    popups.Without<CityOfferPopupInitTag>();
}

void CityOfferPopupInitSystem::OnUpdate(float) {
    if (popups.IsEmpty() || !dataManager) return;
    ecs::World& w = *world();
    const CityOfferEvent* asset = FirstAsset(events);
    std::vector<std::pair<ecs::Entity, int>> filled;
    std::vector<std::pair<const services::IAPTextProvider*, IAPProductID>> prices;
    popups.ForEach(
        [&](ecs::Entity e, CityOfferPopupComponent& popup, CityOfferEventIAPHolderComponent& holder) {
            // Recorded before the offer is looked up, so a popup with an unknown index is tagged
            // too and is not tried again each frame.
            filled.emplace_back(e, holder.index);
            const auto* offer = Offer(asset, holder.index);
            if (!offer) return;
            const auto lines =
                OfferLines(offer->eventIAPOfferSo.rewardDataList, rewardHolder ? &*rewardHolder : nullptr);
            engine::Transform* parent = popup.rewardParent.Get();
            // Five or more rewards sit closer together.
            const float spacing = lines.size() <= 4 ? 25.f : -10.f;
            // The widgets shrink to keep four or five inside the panel.
            const float scale = lines.size() <= 3 ? 1.f : 0.7f;
            // Distance between widget centres, with the row centred on zero. Three rewards give
            // 124 + 25 = 149 and positions -149, 0 and 149; five give 124 * 0.7 - 10 = 76.8 and
            // run from -153.6 to 153.6.
            const float width = 124.f * scale + spacing;
            // Without a parent or a widget template no rewards are drawn, but the price is still
            // asked for below.
            for (std::size_t j = 0; j < lines.size() && parent && asset->cityOfferRewardUIObject; ++j) {
                engine::GameObject* widget = asset->cityOfferRewardUIObject->Instantiate(parent);
                if (!widget) continue;
                if (auto* view = widget->GetComponent<ui::RewardUIObject>()) view->SetView(lines[j]);
                widget->transform().SetLocalScale({scale, scale, 1});
                if (auto* rect = widget->GetComponent<engine::RectTransform>())
                    rect->anchoredPosition = {
                        (static_cast<float>(j) - (static_cast<float>(lines.size()) - 1) / 2.f) * width, 0};
            }
            prices.emplace_back(popup.iapText.Get(), offer->eventIAPOfferSo.iapProductID);
        });
    for (const auto& [label, id] : prices)
        services::AskPrice(w, label, id);
    for (const auto& [e, index] : filled) {
        w.GetPool<CityOfferPopupInitTag>().Set(e, {});
        // Makes CityOfferAvailableTextSystem write the count label, after which that system
        // removes the component again.
        w.GetPool<CityOfferIndexComponent>().Set(e, {index});
        Ravi::Ecs::SendEvent(w, CityOfferOpenEvent{});
    }
}

// ---- buying ----

void CityOfferPurchaseSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const CityOfferEvent* asset = FirstAsset(events);
    if (!asset) return;
    auto& waiting = w.GetPool<CityOfferPurchaseWaitingComponent>();
    // Ends the wait of the popups that show this product. The first answer removes the waiting
    // component, so a later answer to the same buy leaves the button as it is. The button comes
    // back only while the offer can still be bought.
    const auto settle = [&](IAPProductID product) {
        popups.ForEach(
            [&](ecs::Entity e, CityOfferPopupComponent& popup, CityOfferEventIAPHolderComponent& holder) {
                const auto* offer = Offer(asset, holder.index);
                if (!offer || offer->eventIAPOfferSo.iapProductID != product || !waiting.Has(e)) return;
                waiting.Remove(e);
                const bool soldOut = PurchaseCount(dataManager->GameData.cityOfferData.purchasedList,
                                                   holder.index) >= kCityOfferPurchaseLimit;
                if (engine::Button* b = popup.buyButton.Get()) b->interactable = !soldOut;
            });
    };
    // A started and a failed buy both end the wait; neither changes the counts here.
    for (const auto& started : Ravi::Ecs::ListenEvent<services::IAPStartedEvent>(w))
        settle(started.productId);
    for (const auto& failed : Ravi::Ecs::ListenEvent<services::IAPFailedEvent>(w))
        settle(failed.productId);
    for (const services::IAPPurchaseEvent& bought : Ravi::Ecs::ListenEvent<services::IAPPurchaseEvent>(w)) {
        int index = -1;
        for (int i = 0; i < asset->OfferCount() && index < 0; ++i)
            if (asset->cityOfferPrefabs[static_cast<std::size_t>(i)].eventIAPOfferSo.iapProductID ==
                bought.productId)
                index = i;
        // The event reports purchases of other products as well; those match no offer and are
        // skipped.
        if (index < 0) continue;
        // The fulfilment counted it and keeps its rewards pending; the popup shows and grants them.
        ShowPendingOfferRewards(w, dataManager->GameData, kCityOfferPending,
                                rewardHolder ? &*rewardHolder : nullptr);
        settle(bought.productId);
        // The count already includes this purchase: a first buy reads 1 and keeps the popup open,
        // a second reads 2 and closes it.
        const bool soldOut = PurchaseCount(dataManager->GameData.cityOfferData.purchasedList, index) >=
                             kCityOfferPurchaseLimit;
        std::vector<ecs::Entity> shown;
        popups.ForEach(
            [&](ecs::Entity e, CityOfferPopupComponent&, CityOfferEventIAPHolderComponent& holder) {
                if (holder.index == index) shown.push_back(e);
            });
        // Sold out closes the popup through the same tag as the close button. Otherwise the index
        // is attached again, so the label is rewritten, for example from "2/2 Available" to "1/2
        // Available".
        for (const ecs::Entity e : shown) {
            if (soldOut)
                w.GetPool<CityOfferPopupCloseComponent>().Set(e, {});
            else
                w.GetPool<CityOfferIndexComponent>().Set(e, {index});
        }
        if (soldOut) {
            // Only icons with the sold-out offer's index go; the icon of the other offer stays.
            std::vector<ecs::Entity> gone;
            icons.ForEach([&](ecs::Entity e, CityOfferIconComponent&, CityOfferIndexComponent& i) {
                if (i.index == index) gone.push_back(e);
            });
            for (const ecs::Entity e : gone)
                w.GetPool<DestroyComponent>().Set(e, {0.f});
            Ravi::Ecs::SendEvent(w, CityOfferPurchasedComponent{});
        }
    }
    std::vector<std::pair<ecs::Entity, IAPProductID>> buys;
    clicks.ForEach([&](ecs::Entity e, CityOfferPopupComponent& popup,
                       CityOfferEventIAPHolderComponent& holder, CityOfferPopupPurchaseClickComponent&) {
        const auto* offer = Offer(asset, holder.index);
        const bool soldOut = PurchaseCount(dataManager->GameData.cityOfferData.purchasedList, holder.index) >=
                             kCityOfferPurchaseLimit;
        // One buy at a time, and never past the two purchases.
        if (!offer || soldOut || waiting.Has(e)) {
            // Here the product id serves as a mark for "nothing to buy". It cannot clash with a
            // real offer, because Validate refuses products outside the City Offer. The entry is
            // still needed so that the click is removed below.
            buys.emplace_back(e, IAPProductID::knot_noads);
            return;
        }
        // Disabled at the press and enabled again by settle, so the button cannot start a second
        // buy in between.
        if (engine::Button* b = popup.buyButton.Get()) b->interactable = false;
        buys.emplace_back(e, offer->eventIAPOfferSo.iapProductID);
    });
    for (const auto& [e, product] : buys) {
        w.GetPool<CityOfferPopupPurchaseClickComponent>().Remove(e);
        if (product == IAPProductID::knot_noads) continue;
        // Set before the store is called, so that any answer finds the popup already waiting;
        // settle ignores popups that are not.
        waiting.Set(e, {});
        IAPManager::GetInstance().BuyProduct(product);
    }
}

// ---- closing ----

void CityOfferPopupCloseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    std::vector<ecs::Entity> done;
    closing.ForEach(
        [&](ecs::Entity e, CityOfferPopupComponent&, CityOfferPopupCloseComponent&) { done.push_back(e); });
    for (const ecs::Entity e : done) {
        // Removed at once because the popup lives on until its delay has passed; with the tag
        // still there, each frame would hide it and schedule its destruction again.
        w.GetPool<CityOfferPopupCloseComponent>().Remove(e);
        // The animation component is optional; a popup without one simply disappears when the
        // delay ends.
        if (w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Has(e))
            w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Get(e).Hide();
        w.GetPool<DestroyComponent>().Set(e, {Ravi::Ecs::DestroyTime::CityOffer});
    }
}

// ---- icons ----

void CityOfferIconSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const CityOfferEvent* asset = FirstAsset(events);
    std::vector<std::pair<ecs::Entity, int>> tapped;
    clicks.ForEach([&](ecs::Entity e, CityOfferIconComponent&, CityOfferClickComponent&,
                       CityOfferIndexComponent& i) { tapped.emplace_back(e, i.index); });
    for (const auto& [e, index] : tapped) {
        // The tap is used up even without an asset, so it is dropped and does not open a popup
        // some frames later.
        w.GetPool<CityOfferClickComponent>().Remove(e);
        if (asset)
            RequestCityOfferPopup(w, *dataManager, *asset, index, Ravi::Ecs::PopupRequestType::TempOpen);
    }
    bool finished = false;
    // One event that has just changed to Finished is enough, and then the icons of all offers are
    // removed, whatever their index.
    changes.ForEach([&](ecs::Entity, CityOfferEventComponent&, Ravi::GameEventStatusChangeComponent& c) {
        finished |= c.newStatus == Ravi::GameEventStatus::Finished;
    });
    if (!finished) return;
    std::vector<ecs::Entity> gone;
    icons.ForEach([&](ecs::Entity e, CityOfferIconComponent&) { gone.push_back(e); });
    for (const ecs::Entity e : gone)
        w.GetPool<DestroyComponent>().Set(e, {0.f});
}

// ---- availability ----

void CityOfferAvailableTextSystem::OnUpdate(float) {
    if (labels.IsEmpty() || !dataManager) return;
    ecs::World& w = *world();
    std::vector<ecs::Entity> done;
    // The index on a popup works as a request to refresh its label. It is taken away below, so the
    // text is built only after a fill or a purchase and not on every frame.
    labels.ForEach([&](ecs::Entity e, CityOfferPopupComponent& popup, CityOfferIndexComponent& i) {
        if (engine::Text* text = popup.availableText.Get())
            text->text = AvailableText(dataManager->GameData.cityOfferData.purchasedList, i.index);
        // Also reached when the popup has no label, so its request does not stay behind.
        done.push_back(e);
    });
    for (const ecs::Entity e : done)
        w.GetPool<CityOfferIndexComponent>().Remove(e);
}

} // namespace GameEvents::Offers
