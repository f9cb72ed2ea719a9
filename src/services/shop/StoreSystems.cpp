/*
 * Carries a purchase from the store's delivery through the save to the grant, and shows its course
 * on the screen. Deliveries first become save records; IapPurchasedSystem grants the ungranted
 * ones, confirms them to the store and sends IAPPurchaseEvent, to which the waiting overlay and
 * the offer systems react. The order record, grant, confirm lets a run that stops halfway be taken
 * up again from the save. The remaining systems wire buy buttons, fill bundle cards and write
 * prices, with marker components to keep one-time work from repeating.
 */
#include "services/shop/StoreSystems.h"

#include "board/hardlevel/HardLevelComponents.h"
#include "board/level/LevelComponents.h"
#include "common/haptics/HapticSystem.h"
#include "common/input/InputData.h"
#include "common/level/LevelEvents.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "services/analytics/Walrus.h"
#include "services/shop/PurchaseSave.h"
#include "services/shop/ShopEvents.h"
#include "services/shop/ShopProviders.h"

#include <map>

namespace services {

using Game::ManagerSystem::DestroyComponent;
using Ravi::ItemType;

namespace {

std::map<IAPProductID, PurchaseHandler>& Handlers() {
    // Built on first use, so a feature can register its handler however early it runs.
    static std::map<IAPProductID, PurchaseHandler> handlers;
    return handlers;
}

void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

} // namespace

void RegisterPurchaseHandler(IAPProductID id, PurchaseHandler handler) {
    // Registering an id again replaces its handler; an empty function withdraws it.
    Handlers()[id] = std::move(handler);
}

const PurchaseHandler* FindPurchaseHandler(IAPProductID id) {
    const auto it = Handlers().find(id);
    // A handler set to nothing (a feature taken away) grants nothing: the record waits again.
    return it == Handlers().end() || !it->second ? nullptr : &it->second;
}

// ---- IapPurchaseDataSystem ----

void IapPurchaseDataSystem::OnUpdate(float) {
    // Writes new deliveries into the save and leaves them unconfirmed, so the store keeps holding
    // each one until IapPurchasedSystem has granted it.
    if (!dataManager || !iapManager || !iapManager->HasDeliveries()) return;
    auto purchases = dataManager->Purchases();
    for (const IAPManager::Delivery& d : iapManager->TakeDeliveries()) {
        // A run that ended after the grant was saved but before the store was told leaves a
        // granted record and an unfinished transaction; the confirmation is then made up here
        // without a second grant. The pointer leads into the save's list and must not be kept past
        // the next RecordStorePurchase, which can move the records.
        if (const Ravi::StorePurchaseRecord* known = purchases.FindStorePurchase(d.transactionID)) {
            // Delivered again: granted once already, or waiting for its grant in the record.
            if (known->granted) iapManager->ConfirmPendingPurchase(d.transactionID);
            continue;
        }
        // The product id is saved as a plain number; IapPurchasedSystem turns it back and checks
        // it before use.
        purchases.RecordStorePurchase(
            {d.transactionID, static_cast<int>(d.productId), d.isBuy, d.currency, d.amount, false});
    }
}

// ---- IapPurchasedSystem ----

void IapPurchasedSystem::OnUpdate(float) {
    // Goes through the whole saved list on each update, so a record left over from an earlier run
    // is granted the same way as one written just now. iapProductData may be missing, since a
    // handler alone is enough to grant.
    if (!dataManager || !iapManager) return;
    ecs::World& w = *world();
    // A copy: the grants below change the list's records.
    const std::vector<Ravi::StorePurchaseRecord> records = dataManager->GameData.storePurchases;
    bool refreshed = false;
    for (const Ravi::StorePurchaseRecord& record : records) {
        if (record.granted) continue;
        const auto productId = static_cast<IAPProductID>(record.productId);
        // insert().second is true just the first time a transaction id is seen, so the record is
        // looked at again each update but logged once. The same set serves the warning below.
        if (!IsKnownProduct(productId)) {
            if (waitingLogged_.insert(record.transactionID).second)
                engine::Log::Error("IapPurchasedSystem: a saved purchase names product " +
                                   std::to_string(record.productId) + ", which the game does not sell; kept");
            continue;
        }
        const IapProductData::ProductModule* row = iapProductData ? iapProductData->Get(productId) : nullptr;
        const PurchaseHandler* handler = FindPurchaseHandler(productId);
        if (!row && !handler) {
            // Its feature has not registered yet: it stays recorded, and unfinished in the store.
            if (waitingLogged_.insert(record.transactionID).second)
                engine::Log::Warning("IapPurchasedSystem: nothing grants '" +
                                     std::string(ProductName(productId)) +
                                     "' yet; the purchase waits in the save");
            continue;
        }
        Ravi::StoreGrant grant;
        bool coinsShown = false;
        std::vector<PowerUpReward> bundle;
        if (row) {
            // A reference into the live save, unlike the copied records: if two records of one
            // permanent product are handled in the same pass, the second already sees the ids the
            // first one added. An owned product adds nothing from its row, yet its record is still
            // marked granted and confirmed below, so it does not come back.
            const auto& owned = dataManager->GameData.purchasedPermanentIdList;
            const bool ownedAlready =
                row->permanent && std::find(owned.begin(), owned.end(), record.productId) != owned.end();
            if (!ownedAlready) {
                if (row->permanent) {
                    grant.permanentIds.push_back(record.productId);
                    // Both ids of a pair are stored, so a later delivery of either one counts as
                    // owned. GetSwitchId giving back the same id means there is no second one to
                    // add.
                    const IAPProductID twin = GetSwitchId(productId);
                    if (twin != productId) grant.permanentIds.push_back(static_cast<int>(twin));
                }
                // Decides between direct and claimed items. A row of just Coin 1000 is single: the
                // balance gets 1000 at once. A row of Coin 1000 and NoAds 1 has two items, so the
                // coins wait in grant.pending for the popup's claim, while no-ads still applies at
                // once.
                const bool single = row->itemList.size() == 1 && (row->itemList[0].type == ItemType::Coin ||
                                                                  row->itemList[0].type == ItemType::NoAds);
                for (const PowerUpReward& item : row->itemList) {
                    if (item.amount <= 0) continue;
                    // Tested before the restore case below, which would otherwise skip the
                    // entitlement too.
                    if (item.type == ItemType::NoAds) {
                        grant.noAds = true;
                    } else if (!record.isBuy && row->permanent) {
                        // A restore gives back the entitlement only, never a bundle's contents again.
                        continue;
                    } else if (single) {
                        grant.coins += item.amount;
                        coinsShown = true;
                    } else {
                        grant.pending.push_back({item.type, item.amount});
                    }
                }
                // The popup's list leaves out no-ads, which needs no claim, and follows the same
                // restore rule as the pending items, so a restored permanent bundle lists nothing.
                if (!single)
                    for (const PowerUpReward& item : row->itemList)
                        if (item.type != ItemType::NoAds && (record.isBuy || !row->permanent))
                            bundle.push_back(item);
            }
        }
        if (handler) {
            // Handler and record are copied into the function, so it does not depend on the
            // handler map. GrantStorePurchase runs it before its save, which puts the feature's
            // own changes into the same write.
            const PurchaseHandler h = *handler;
            grant.feature = [h, record](Ravi::Data& data) { h(data, record); };
        }
        // A fail-menu offer is locked wherever it was bought.
        if (productId == IAPProductID::knot_hardlevel_offer || productId == IAPProductID::knot_fail_offer) {
            // Kept aside so the lock is added to the handler's work instead of replacing it; it is
            // empty when the offer has a table row but no handler. The lock reaches the file in
            // the same write as the grant, and OfferClearSystem lifts it after a won level.
            auto previous = grant.feature;
            grant.feature = [previous, productId](Ravi::Data& data) {
                if (previous) previous(data);
                (productId == IAPProductID::knot_hardlevel_offer ? data.hardLevelOfferLock
                                                                 : data.failOfferLock) = true;
            };
        }
        // The save is written inside this call, ahead of the events and the store's confirmation.
        // If the run ends between here and the confirmation, the next delivery finds the record
        // granted and just confirms it.
        dataManager->Purchases().GrantStorePurchase(record.transactionID, grant,
                                                    IAPManager::ReferencePrice(productId));
        engine::Log::Info("IapPurchasedSystem: '" + std::string(ProductName(productId)) + "' granted");
        // Once per transaction, as the grant above: a restore or a re-delivery is no new revenue.
        if (record.isBuy)
            Walrus::Transaction(Walrus::PurchaseTransaction{
                std::string(ProductName(productId)), record.amount, record.currency, record.transactionID,
                dataManager->GameData.level});
        // Carries the sum already added to the balance: this entity is for display and grants
        // nothing itself.
        if (coinsShown) w.GetPool<Reward::CoinPurchasedComponent>().Set(w.CreateEntity(), {grant.coins});
        // Needs both lists: the popup claims the pending reward saved under this transaction id,
        // and without pending items no such reward was written.
        if (!bundle.empty() && !grant.pending.empty())
            w.GetPool<BundlePurchasedComponent>().Set(w.CreateEntity(),
                                                      {std::move(bundle), record.transactionID});
        // The receipt goes out empty, as IapPurchaseDataSystem puts none into the record.
        Ravi::Ecs::SendEvent(w, IAPPurchaseEvent{{},
                                                 record.isBuy,
                                                 productId,
                                                 record.currency,
                                                 record.amount,
                                                 record.transactionID,
                                                 std::string()});
        Ravi::Ecs::SendEvent(w, LtvUpdateEvent{});
        iapManager->ConfirmPendingPurchase(record.transactionID);
        refreshed = true;
    }
    // One refresh serves the whole pass, however many records were granted in it.
    if (refreshed) {
        w.GetPool<ShopRefreshComponent>().Add(w.CreateEntity());
        w.GetPool<RemoveAdsRefreshComponent>().Add(w.CreateEntity());
    }
}

// ---- IapButtonInitSystem ----

void IapButtonInitSystem::OnAwake() {
    // The marker keeps a button from being wired twice; with two listeners one press would start
    // two purchases.
    buttons.Without<IapButtonSetComponent>();
}

void IapButtonInitSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& set = w.GetPool<IapButtonSetComponent>();
    std::vector<ecs::Entity> done;
    buttons.ForEach([&](ecs::Entity e, IapButtonComponent& b) {
        // Noted before the checks, so a button without a table row is marked as well and its error
        // is logged once instead of on each update.
        done.push_back(e);
        engine::Button* button = b.button.Get();
        const IapProductData::ProductModule* row = iapProductData ? iapProductData->Get(b.buttonId) : nullptr;
        if (!row) {
            engine::Log::Error(
                "IapButtonInitSystem: button " +
                std::string(kButtonNames.at(static_cast<std::size_t>(b.buttonId) % kButtonNames.size())) +
                " has no row in the product table; it is hidden");
            if (button) button->gameObject().SetActive(false);
            return;
        }
        if (!button) return;
        const IAPProductID id = row->id;
        // A press can come after this world is gone, so the listener keeps its address and asks
        // IsLive before touching it. The product id is copied for the same reason: the component b
        // is not there to be read at the time of the press.
        ecs::World* live = &w;
        IAPManager* manager = iapManager ? &*iapManager : nullptr;
        button->onClick.AddListener([manager, id, live] {
            if (manager) manager->BuyProduct(id);
            if (ecs::World::IsLive(live))
                live->GetPool<Game::ManagerSystem::HapticComponent>().Set(
                    live->CreateEntity(), {common::HapticPreset::LightImpact, 0});
        });
    });
    // Marked after the loop, because the marker is what the query filters on and adding it inside
    // would change the set being walked.
    for (const ecs::Entity e : done)
        set.Add(e);
    if (!done.empty()) w.Commit();
}

// ---- BundleBuildSystem ----

void BundleBuildSystem::OnAwake() {
    // A card is filled once; later changes to its product's row are not picked up.
    cards.Without<BundleSetComponent>();
}

void BundleBuildSystem::OnUpdate(float) {
    ecs::World& w = *world();
    std::vector<ecs::Entity> done;
    cards.ForEach([&](ecs::Entity e, BundleComponent& card, IapButtonComponent& b) {
        done.push_back(e);
        const IapProductData::ProductModule* row = iapProductData ? iapProductData->Get(b.buttonId) : nullptr;
        for (BundleItem& item : card.items) {
            // A card row shows if the product holds a positive amount of its type, and the first
            // match counts. For a card with Coin and NoAds rows and a product of Coin 500, the
            // coin row reads "500" and the NoAds row is hidden. Without a table row the whole list
            // is hidden.
            const PowerUpReward* entry = nullptr;
            if (row)
                for (const PowerUpReward& r : row->itemList)
                    if (r.type == item.type && r.amount > 0) {
                        entry = &r;
                        break;
                    }
            SetActive(item.obj, entry != nullptr);
            if (entry)
                if (engine::Text* t = item.amountText.Get())
                    t->text = entry->customAmountText ? entry->amountText : std::to_string(entry->amount);
        }
    });
    for (const ecs::Entity e : done)
        w.GetPool<BundleSetComponent>().Add(e);
    if (!done.empty()) w.Commit();
}

// ---- IAPTextSystem ----

void IAPTextSystem::OnAwake() {
    waiting.Without<IapTextInitComponent>();
}

void IAPTextSystem::OnUpdate(float) {
    if (!iapManager) return;
    ecs::World& w = *world();
    std::vector<ecs::Entity> done;
    // Once the store has started, a request is answered and removed, so the same label can be
    // asked again for another product. Until then the request stays on the entity, and the other
    // branch just swaps the text for the loading placeholder, once per label thanks to the marker.
    if (iapManager->IsInitialized()) {
        requests.ForEach([&](ecs::Entity e, IAPTextComponent& label, IAPTextSetIDComponent& request) {
            SetActive(label.loading, false);
            if (engine::Text* t = label.text.Get()) {
                // The waiting branch switched this object off, so it has to come back on before
                // its text can be seen.
                t->gameObject().SetActive(true);
                t->text = iapManager->GetPriceText(request.id);
            }
            done.push_back(e);
        });
        for (const ecs::Entity e : done)
            w.GetPool<IAPTextSetIDComponent>().Remove(e);
    } else {
        waiting.ForEach([&](ecs::Entity e, IAPTextComponent& label, IAPTextSetIDComponent&) {
            SetActive(label.loading, true);
            if (engine::Text* t = label.text.Get()) t->gameObject().SetActive(false);
            done.push_back(e);
        });
        for (const ecs::Entity e : done)
            w.GetPool<IapTextInitComponent>().Add(e);
    }
    if (!done.empty()) w.Commit();
}

// ---- IAPPurchasingUISystem ----

void IAPPurchasingUISystem::OnAwake() {
    // An overlay marked for destruction no longer counts as open, takes no more outcomes and does
    // not hold the buttons back.
    overlays.Without<DestroyComponent>();
}

// The order of the steps matters: taps, starts, failures and deferrals, the timeout, deliveries,
// then the buttons. Starts come before failures because a purchase that fails at once sends both
// in the same frame, and its overlay must exist before it can show the failure.
void IAPPurchasingUISystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& failedTags = w.GetPool<IAPPurchaseFailedTag>();
    auto& pendingTags = w.GetPool<IAPPurchasePendingTag>();
    auto& destroy = w.GetPool<DestroyComponent>();
    // A tap closes the overlays that settled in an earlier frame: this frame's answers are
    // read below, after the tap.
    const bool tapped = inputData && inputData->mouseButtonDown;
    std::vector<ecs::Entity> close;
    overlays.ForEach([&](ecs::Entity e, IAPPurchasingUIComponent&) {
        if (tapped && (failedTags.Has(e) || pendingTags.Has(e))) close.push_back(e);
    });
    for (const ecs::Entity e : close)
        destroy.Set(e, {0});
    // Committed before the starts are read, so an overlay just tapped away does not stop a new
    // purchase of its product from getting one.
    w.Commit();

    for (const IAPStartedEvent& started : Ravi::Ecs::ListenEvent<IAPStartedEvent>(w)) {
        bool open = false;
        // One overlay per product: a further start while one is open, settled or not, makes no
        // second one.
        overlays.ForEach([&](ecs::Entity, IAPPurchasingUIComponent& o) {
            open = open || o.productId == started.productId;
        });
        if (open) continue;
        const auto prefab = prefabHolder ? prefabHolder->iapPurchasingUIPrefab : nullptr;
        engine::GameObject* made = prefab ? prefab->Instantiate() : nullptr;
        if (!made) {
            // reported_ is shared with the missing-provider error below, so whichever comes first
            // is the one logged.
            if (!std::exchange(reported_, true))
                engine::Log::Error(
                    "IAPPurchasingUISystem: PrefabHolder.iapPurchasingUIPrefab has no template; no overlay");
            continue;
        }
        // Brings in the entity made by Instantiate, so it can be found here and by the queries
        // further down.
        w.Commit();
        // The template's provider made the overlay's entity: it belongs to this product.
        if (IAPPurchasingUIProvider* p = made->GetComponentInChildren<IAPPurchasingUIProvider>(true)) {
            if (w.IsAlive(p->entity()) && w.GetPool<IAPPurchasingUIComponent>().Has(p->entity()))
                w.GetPool<IAPPurchasingUIComponent>().Get(p->entity()).productId = started.productId;
        } else if (!std::exchange(reported_, true)) {
            engine::Log::Error("IAPPurchasingUISystem: the overlay template has no IAPPurchasingUIProvider");
        }
    }

    // Moves a product's overlay to its failed or pending state. The first outcome stays: an
    // overlay that the timeout turned to "Purchase pending" keeps those words when a failure
    // arrives later. Failures are read before deferrals, so they win within one frame.
    auto settle = [&](IAPProductID product, const char* trigger, const char* words, bool failed) {
        overlays.ForEach([&](ecs::Entity e, IAPPurchasingUIComponent& o) {
            if (o.productId != product || failedTags.Has(e) || pendingTags.Has(e)) return;
            if (engine::Animator* a = o.animator.Get()) a->SetTrigger(trigger);
            if (engine::Text* t = o.message.Get()) t->text = words;
            if (failed)
                failedTags.Add(e);
            else
                pendingTags.Add(e);
        });
    };
    for (const IAPFailedEvent& f : Ravi::Ecs::ListenEvent<IAPFailedEvent>(w))
        settle(f.productId, "Failed", "Purchase failed", true);
    for (const IAPDeferredEvent& d : Ravi::Ecs::ListenEvent<IAPDeferredEvent>(w))
        settle(d.productId, "Pending", "Purchase pending", false);
    // A store that never answers cannot keep the game behind the overlay.
    std::vector<IAPProductID> late;
    overlays.ForEach([&](ecs::Entity e, IAPPurchasingUIComponent& o) {
        // Counts up from 0 by the frame time: with updates of 0.5 seconds the 120th reaches 60 and
        // settles the overlay. The age goes on growing afterwards, and the tag checks keep it from
        // being listed again.
        o.age += deltaTime;
        if (o.age >= IAPPurchasingUIComponent::kTimeout && !failedTags.Has(e) && !pendingTags.Has(e))
            late.push_back(o.productId);
    });
    for (const IAPProductID id : late)
        settle(id, "Pending", "Purchase pending", false);
    std::vector<ecs::Entity> delivered;
    for (const IAPPurchaseEvent& p : Ravi::Ecs::ListenEvent<IAPPurchaseEvent>(w))
        overlays.ForEach([&](ecs::Entity e, IAPPurchasingUIComponent& o) {
            // The tags are not looked at, so a purchase that arrives after a deferral or the
            // timeout still closes its overlay.
            if (o.productId == p.productId) delivered.push_back(e);
        });
    for (const ecs::Entity e : delivered)
        destroy.Set(e, {0});
    w.Commit();

    // The buy buttons wait while a purchase waits for its answer.
    bool waitingForAnswer = false;
    // Read after the commit, so overlays closed in this update are left out. A failed or pending
    // overlay may still be on the screen without blocking the buttons.
    overlays.ForEach([&](ecs::Entity e, IAPPurchasingUIComponent&) {
        waitingForAnswer = waitingForAnswer || (!failedTags.Has(e) && !pendingTags.Has(e));
    });
    // Written on each update instead of on a change, so the buttons come back without a separate
    // step once no overlay is waiting.
    buttons.ForEach([&](ecs::Entity, IapButtonComponent& b) {
        if (engine::Button* button = b.button.Get()) button->interactable = !waitingForAnswer;
    });
}

// ---- offers ----

void OfferPurchaseListenSystem::OnUpdate(float) {
    // Puts the mark on the level's entities, not on the offer panels, so it lasts as long as they
    // do. isBuy is not checked: a purchase delivered without a buy in this run closes the offer
    // too.
    ecs::World& w = *world();
    for (const IAPPurchaseEvent& p : Ravi::Ecs::ListenEvent<IAPPurchaseEvent>(w)) {
        if (p.productId == IAPProductID::knot_hardlevel_offer) {
            std::vector<ecs::Entity> levels;
            hardLevels.ForEach([&](ecs::Entity e, board::HardLevelComponent&) { levels.push_back(e); });
            for (const ecs::Entity e : levels)
                w.GetPool<OfferAcceptedComponent>().Add(e);
        } else if (p.productId == IAPProductID::knot_fail_offer) {
            std::vector<ecs::Entity> levels;
            levelData.ForEach(
                [&](ecs::Entity e, Game::ManagerSystem::LevelDataComponent&) { levels.push_back(e); });
            for (const ecs::Entity e : levels)
                w.GetPool<OfferAcceptedComponent>().Add(e);
        }
    }
}

void OfferCloseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& accepted = w.GetPool<OfferAcceptedComponent>();
    // Both offers use the same mark; the entity that carries it tells which one was bought. While
    // the mark is there the panels are switched off on each update, so one that opens later in the
    // level is hidden as well.
    bool hard = false, fail = false;
    hardLevels.ForEach([&](ecs::Entity e, board::HardLevelComponent&) { hard = hard || accepted.Has(e); });
    levelData.ForEach(
        [&](ecs::Entity e, Game::ManagerSystem::LevelDataComponent&) { fail = fail || accepted.Has(e); });
    if (hard) hardOffers.ForEach([](ecs::Entity, HardLevelOfferComponent& o) { SetActive(o.panel, false); });
    if (fail) failOffers.ForEach([](ecs::Entity, FailOfferComponent& o) { SetActive(o.panel, false); });
}

void OfferClearSystem::OnUpdate(float) {
    // Lifts the locks that IapPurchasedSystem set with the grant, so both offers are open again
    // after a won level. Saving at once keeps a restart from bringing the old locks back.
    if (!dataManager || !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
    dataManager->GameData.hardLevelOfferLock = false;
    dataManager->GameData.failOfferLock = false;
    dataManager->Save();
}

} // namespace services
