/*
 * Runs the Chose-One offer on the home screen: it places the icon, requests and fills the popup,
 * passes a choice to the store and clears up after a purchase or the end of the run. The systems
 * talk through components on the popup and icon entities: a click or close component is a request,
 * and the system that handles it removes it. Filling a popup gives it the holder component that
 * the purchase system needs, so no buy can start before that. Entities are gathered while walking
 * a filter, and most changes to components follow after the walk.
 */
#include "events/choseone/ChoseOneOfferSystems.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/Log.h"
#include "events/choseone/ChoseOneOfferSave.h"
#include "events/cityoffer/CityOfferComponents.h"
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

// Every request of the popup goes through here: it marks the run's popup as opened once made.
void PopupCreate(Ravi::DataManager& dataManager, const ChoseOneOfferEvent& offer, ecs::World& world,
                 Ravi::Ecs::PopupRequestType type) {
    // The callback keeps this pointer, so the manager must live until the popup is made. The flag
    // is saved then and not at the request.
    Ravi::DataManager* save = &dataManager;
    Ravi::Ecs::PopupUtility::PopupOpenRequest(
        world, offer.choseOneOfferPopupProvider, type,
        [save](ecs::Entity) {
            save->GameData.choseOneOfferData.popupOpened = true;
            save->Save();
        },
        offer.priority);
}

} // namespace

// ---- home start, and the start on a City Offer sell-out ----

void ChoseOneOfferEventSystem::OnAwake() {
    if (!dataManager) return;
    ecs::World& w = *world();
    // Comes before any look at the event, so rewards still pending from an earlier purchase are
    // shown even when the offer is closed or has no entity.
    ShowPendingOfferRewards(w, dataManager->GameData, kChoseOnePending,
                            rewardHolder ? &*rewardHolder : nullptr);
    // Status updates wait until the walk is over, so that no component is added while the filter
    // is being iterated.
    std::vector<ecs::Entity> updates;
    bool any = false;
    events.ForEach(
        [&](ecs::Entity e, ChoseOneOfferEventComponent& own, Ravi::GameEventStatusComponent& status) {
            // Only the first event entity with an asset is handled, whatever its status.
            if (any || !own.choseOneOfferEvent) return;
            any = true;
            const ChoseOneOfferEvent& offer = *own.choseOneOfferEvent;
            auto& record = dataManager->GameData.choseOneOfferData;
            const auto s = status.status;
            if (s == Ravi::GameEventStatus::Closed) return;
            // The clear keeps the purchased mark, so a finished run loses its popup flag while a
            // sold offer stays sold.
            if (s == Ravi::GameEventStatus::Finished) {
                dataManager->ChoseOneOffer().ChoseOneOfferDataClear();
            } else if (!record.isPurchased) {
                Ravi::GameEventKit::PlaceIcon(w, offer.iconPrefabs, offer);
                const bool open = s == Ravi::GameEventStatus::Ready || s == Ravi::GameEventStatus::Started;
                // The popup opens by itself once per run, and again whenever a session start is
                // present: a plain return to the home screen with popupOpened set shows only the
                // icon.
                if (open && (!record.popupOpened || !sessionStarts.IsEmpty()))
                    PopupCreate(*dataManager, offer, w, Ravi::Ecs::PopupRequestType::Open);
            }
            // The record is started first, so the requested status update works from the new
            // start.
            if (s == Ravi::GameEventStatus::Ready) {
                dataManager->ChoseOneOffer().StartEvent();
                updates.push_back(e);
            }
        });
    for (const ecs::Entity e : updates)
        w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
}

void ChoseOneOfferEventSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    // The offer can unlock only through a City Offer purchase while this scene runs, so other
    // frames stop here.
    if (!Ravi::Ecs::HasEvent<CityOfferPurchasedComponent>(w)) return;
    std::vector<ecs::Entity> updates;
    events.ForEach(
        [&](ecs::Entity e, ChoseOneOfferEventComponent& own, Ravi::GameEventStatusComponent& status) {
            // Only a closed event may start here; one already running had its icon and popup from
            // OnAwake, and a second pass would place them twice.
            if (!own.choseOneOfferEvent || status.status != Ravi::GameEventStatus::Closed ||
                !ChoseOneCanStart(dataManager->GameData))
                return;
            const ChoseOneOfferEvent& offer = *own.choseOneOfferEvent;
            Ravi::GameEventKit::PlaceIcon(w, offer.iconPrefabs, offer);
            PopupCreate(*dataManager, offer, w, Ravi::Ecs::PopupRequestType::Open);
            dataManager->ChoseOneOffer().StartEvent();
            updates.push_back(e);
        });
    // The framework recomputes the status and finish time now, so the icon's time and the
    // finish mark hold in this scene.
    for (const ecs::Entity e : updates)
        w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
}

// ---- filling the popup ----

void ChoseOneOfferPopupInitSystem::OnAwake() {
    // The tag is set once a popup has been filled, which takes it out of this filter so that its
    // widgets are made only once.
    popups.Without<ChoseOneOfferPopupInitTag>();
}

void ChoseOneOfferPopupInitSystem::OnUpdate(float) {
    if (popups.IsEmpty()) return;
    ecs::World& w = *world();
    // Takes the first event asset found, and stays null if there is none.
    const ChoseOneOfferEvent* offer = nullptr;
    events.ForEach([&](ecs::Entity, ChoseOneOfferEventComponent& own) {
        offer = offer ? offer : own.choseOneOfferEvent;
    });
    std::vector<ecs::Entity> filled;
    // Price requests take the world, so they are collected here and made after the walk over the
    // popups.
    std::vector<std::pair<const services::IAPTextProvider*, IAPProductID>> prices;
    popups.ForEach([&](ecs::Entity e, ChoseOnePopupComponent& popup) {
        // Noted before the offer is checked: a popup without an offer is still tagged and
        // announced as open, but gets no holder, so the purchase system passes it by.
        filled.push_back(e);
        if (!offer) return;
        if (popup.rewardsArea.size() < offer->choseOneOfferSOList.size())
            engine::Log::Error(
                "ChoseOneOffer: the popup has fewer areas than options; the last are not shown");
        // Stops at the shorter of the two lists, so four options on three areas fill three.
        for (std::size_t i = 0; i < offer->choseOneOfferSOList.size() && i < popup.rewardsArea.size(); ++i) {
            const EventIAPOfferSO& option = offer->choseOneOfferSOList[i];
            const ChoseOneRewardArea& area = popup.rewardsArea[i];
            const auto lines = OfferLines(option.rewardDataList, rewardHolder ? &*rewardHolder : nullptr);
            engine::Transform* parent = area.rewardArea.Get();
            // No widgets are made when the area's transform or the widget template is missing, but
            // the option's price is still asked for.
            for (std::size_t j = 0; j < lines.size() && parent && offer->choseOneRewardUIObject; ++j) {
                engine::GameObject* widget = offer->choseOneRewardUIObject->Instantiate(parent);
                if (!widget) continue;
                if (auto* view = widget->GetComponent<ui::RewardUIObject>()) view->SetView(lines[j]);
                widget->transform().SetLocalScale({0.5f, 0.5f, 1});
                // Lines are stacked downwards 66 units apart, starting at 64: the first three sit
                // at 64, -2 and -68.
                if (auto* rect = widget->GetComponent<engine::RectTransform>())
                    rect->anchoredPosition = {0, 64.f - 66.f * static_cast<float>(j)};
            }
            prices.emplace_back(area.iapText.Get(), option.iapProductID);
        }
        prices.emplace_back(popup.allIAPText.Get(), offer->allIAPProductID);
    });
    for (const auto& [label, id] : prices)
        services::AskPrice(w, label, id);
    for (const ecs::Entity e : filled) {
        w.GetPool<ChoseOneOfferPopupInitTag>().Set(e, {});
        if (offer) w.GetPool<ChoseOneOfferHolderComponent>().Set(e, {offer});
        Ravi::Ecs::SendEvent(w, ChoseOneOfferOpenEvent{});
    }
}

// ---- buying ----

void ChoseOnePurchaseSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    // Present on a popup from the moment its buy goes to the store until an answer for one of the
    // offer's products arrives.
    auto& waiting = w.GetPool<ChoseOneOfferWaitingComponent>();
    const auto setButtons = [](const ChoseOnePopupComponent& popup, bool on) {
        for (const ChoseOneRewardArea& area : popup.rewardsArea)
            if (engine::Button* b = area.buyButton.Get()) b->interactable = on;
        if (engine::Button* b = popup.allButton.Get()) b->interactable = on;
    };
    // Store events cover products from the whole shop, so each one is matched against this offer's
    // list before it may touch the popup.
    const auto isOwn = [](const ChoseOneOfferEvent* offer, IAPProductID product) {
        if (!offer) return false;
        if (product == offer->allIAPProductID) return true;
        for (const EventIAPOfferSO& option : offer->choseOneOfferSOList)
            if (option.iapProductID == product) return true;
        return false;
    };
    // Ends the wait of a popup whose offer holds this product. A popup that is not waiting is left
    // alone, and the buttons come back on only if the offer is still unsold.
    const auto settle = [&](IAPProductID product) {
        popups.ForEach(
            [&](ecs::Entity e, ChoseOnePopupComponent& popup, ChoseOneOfferHolderComponent& holder) {
                if (!waiting.Has(e) || !isOwn(holder.choseOneOfferEvent, product)) return;
                waiting.Remove(e);
                setButtons(popup, !dataManager->GameData.choseOneOfferData.isPurchased);
            });
    };
    // Answers from the store are handled before new clicks, so a popup released in this frame can
    // take a click in the same update.
    for (const auto& started : Ravi::Ecs::ListenEvent<services::IAPStartedEvent>(w))
        settle(started.productId);
    for (const auto& failed : Ravi::Ecs::ListenEvent<services::IAPFailedEvent>(w))
        settle(failed.productId);
    for (const services::IAPPurchaseEvent& bought : Ravi::Ecs::ListenEvent<services::IAPPurchaseEvent>(w)) {
        // The fulfilment marked the offer bought and keeps its rewards pending; shown here, once.
        const std::string id = OfferPendingId(kChoseOnePending, bought.transactionID);
        // The purchase is recognised by its pending reward and not by its product: the handler
        // queued that reward under the same id. A purchase from elsewhere in the shop finds no
        // match and is skipped.
        bool own = false;
        for (const auto& reward : dataManager->GameData.pendingRewards)
            own |= reward.id == id;
        if (!own) continue;
        ShowPendingOfferRewards(w, dataManager->GameData, kChoseOnePending,
                                rewardHolder ? &*rewardHolder : nullptr);
        // A purchase closes the popup through the same request component as the close button, so
        // the close system does the hiding and destroying.
        std::vector<ecs::Entity> open;
        popups.ForEach([&](ecs::Entity e, ChoseOnePopupComponent&, ChoseOneOfferHolderComponent&) {
            open.push_back(e);
        });
        for (const ecs::Entity e : open) {
            waiting.Remove(e);
            w.GetPool<ChoseOneOfferPopupCloseComponent>().Set(e, {});
        }
        // The icon goes at once, as a bought offer has nothing left to open.
        std::vector<ecs::Entity> gone;
        icons.ForEach([&](ecs::Entity e, ChoseOneIconComponent&) { gone.push_back(e); });
        for (const ecs::Entity e : gone)
            w.GetPool<DestroyComponent>().Set(e, {0.f});
    }
    // An entry without a product is a click to discard: it is removed below and buys nothing.
    std::vector<std::pair<ecs::Entity, std::optional<IAPProductID>>> buys;
    clicks.ForEach([&](ecs::Entity e, ChoseOnePopupComponent& popup, ChoseOneOfferHolderComponent& holder,
                       ChoseOneOfferPopupPurchaseClickComponent& click) {
        const ChoseOneOfferEvent* offer = holder.choseOneOfferEvent;
        // Once bought it never sells again, and one buy waits at a time.
        if (!offer || waiting.Has(e) || dataManager->GameData.choseOneOfferData.isPurchased) {
            buys.emplace_back(e, std::nullopt);
            return;
        }
        const auto& options = offer->choseOneOfferSOList;
        // With three options, index 1 buys the second one, while 3 or a negative index buys the
        // bundle of everything.
        const IAPProductID product = click.index >= 0 && click.index < static_cast<int>(options.size())
                                         ? options[static_cast<std::size_t>(click.index)].iapProductID
                                         : offer->allIAPProductID;
        // Turned off before the store is called, so no second choice can be clicked during the
        // wait.
        setButtons(popup, false);
        buys.emplace_back(e, product);
    });
    for (const auto& [e, product] : buys) {
        // Removed for refused clicks too, otherwise the same click would be handled again on the
        // next update.
        w.GetPool<ChoseOneOfferPopupPurchaseClickComponent>().Remove(e);
        if (!product) continue;
        // The wait is marked before the store is called, so the popup is already waiting when the
        // store starts its work.
        waiting.Set(e, {});
        IAPManager::GetInstance().BuyProduct(*product);
    }
}

// ---- closing ----

void ChoseOneOfferCloseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    std::vector<ecs::Entity> done;
    closing.ForEach([&](ecs::Entity e, ChoseOnePopupComponent&, ChoseOneOfferPopupCloseComponent&) {
        done.push_back(e);
    });
    for (const ecs::Entity e : done) {
        // Taking the request off makes it act once; otherwise each frame until the popup is
        // destroyed would hide it again and set its delay anew.
        w.GetPool<ChoseOneOfferPopupCloseComponent>().Remove(e);
        if (w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Has(e))
            w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Get(e).Hide();
        // The popup is destroyed after a delay instead of at once, which leaves time for the hide
        // animation if it has one.
        w.GetPool<DestroyComponent>().Set(e, {Ravi::Ecs::DestroyTime::ChoseOneOfferPopup});
    }
}

// ---- the icon ----

void ChoseOneOfferIconSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const ChoseOneOfferEvent* offer = nullptr;
    events.ForEach([&](ecs::Entity, ChoseOneOfferEventComponent& own) {
        offer = offer ? offer : own.choseOneOfferEvent;
    });
    std::vector<ecs::Entity> tapped;
    clicks.ForEach(
        [&](ecs::Entity e, ChoseOneIconComponent&, ChoseOneClickComponent&) { tapped.push_back(e); });
    for (const ecs::Entity e : tapped) {
        // The tap is used up even when there is no offer to open, so it cannot fire later.
        w.GetPool<ChoseOneClickComponent>().Remove(e);
        // A tap requests the popup whether or not it was opened before in this run, unlike the
        // request at home start.
        if (offer) PopupCreate(*dataManager, *offer, w, Ravi::Ecs::PopupRequestType::TempOpen);
    }
    bool finished = false;
    changes.ForEach([&](ecs::Entity, ChoseOneOfferEventComponent&, Ravi::GameEventStatusChangeComponent& c) {
        // Reacts to the change to Finished and not to the status itself, so the icons are cleared
        // when the run ends while the player is on the home screen.
        finished |= c.newStatus == Ravi::GameEventStatus::Finished;
    });
    if (!finished) return;
    std::vector<ecs::Entity> gone;
    icons.ForEach([&](ecs::Entity e, ChoseOneIconComponent&) { gone.push_back(e); });
    // The icons are gathered first and marked afterwards, with no delay before they are destroyed.
    for (const ecs::Entity e : gone)
        w.GetPool<DestroyComponent>().Set(e, {0.f});
}

} // namespace GameEvents::Offers
