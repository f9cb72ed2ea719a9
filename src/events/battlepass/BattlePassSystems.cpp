/*
 * Turns level wins into battle pass progress and runs the gold pass purchase window from request
 * to delivery. Clicks, close orders and open requests arrive as components on entities, are
 * handled in OnUpdate and are then removed, so each one acts once. A delivered purchase arrives as
 * an event, and the stage stored by the fulfilment decides whether there is anything to show. The
 * grant itself is already in the save by then, so this code only updates the screens.
 */
#include "events/battlepass/BattlePassSystems.h"

#include "common/data/DataEvents.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/battlepass/BattlePassProviders.h"
#include "events/battlepass/BattlePassSave.h"
#include "services/shop/ShopEvents.h"

#include <vector>

namespace GameEvents::BattlePass {

namespace {

using ::IAPProductID;
using Game::ManagerSystem::DestroyComponent;

bool IsGoldPass(IAPProductID id) {
    return id == IAPProductID::knot_gold_pass || id == IAPProductID::knot_gold_pass_ult;
}

} // namespace

// Null covers a missing holder, a holder without this event and an asset of another type, so
// callers need a single check.
const BattlePass* FindBattlePass(const Ravi::GameEventHolderSO* holder) {
    return holder ? dynamic_cast<const BattlePass*>(holder->GetGameEventSO(Ravi::GameEventType::BattlePass))
                  : nullptr;
}

// ---- wins ----

void BattlePassDataUpdaterSystem::OnUpdate(float) {
    // This asks only whether a success event is present, so several in one update still count as
    // one win.
    if (!dataManager || !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
    const auto& record = dataManager->GameData.battlePassData;
    if (!record.isStarted) return;
    const BattlePass* pass = FindBattlePass(holder.get());
    if (!pass || pass->StepCount() == 0) {
        engine::Log::Warning("BattlePass: a win of a started run, but no battle pass asset; not counted");
        return;
    }
    // The wins asked for are those of the next step: with 4 unlocked, step 5 sets the requirement.
    // Once the whole ladder is unlocked CountWin banks coins and ignores that number. Without a
    // setting asset the coins per win are 0.
    dataManager->BattlePass().CountWin(
        pass->StepCount(), pass->GetRequiredWins(record.lastUnlockedBattlePassLevel + 1),
        setting ? setting->battlePassSettings.coinRewardPerWinAfterBattlePassEnds : 0);
}

// ---- purchase window ----

void BattlePassPurchaseWindowSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();

    // Collects the handled entities so that their component is removed after the loop, not while
    // the query that depends on it is being walked. The list is cleared and reused by each block
    // below.
    std::vector<ecs::Entity> done;
    keepPlaying.ForEach(
        [&](ecs::Entity e, GoldPassPurchaseWindowComponent& window, ShowKeepPlayingComponent&) {
            if (engine::GameObject* o = window.keepPlaying.Get()) o->SetActive(true);
            done.push_back(e);
        });
    for (ecs::Entity e : done)
        w.GetPool<ShowKeepPlayingComponent>().Remove(e);

    if (const BattlePass* pass = FindBattlePass(holder.get()); pass && dataManager)
        windows.ForEach([&](ecs::Entity e, GoldPassPurchaseWindowComponent& window) {
            // The numbers are filled in once per window, in the first update that has both the
            // asset and the save data; until then the flag stays unset and the window waits.
            if (window.stepsShown) return;
            window.stepsShown = true;
            if (auto* provider = ProviderOf<GoldPassPurchaseWindowProvider>(w, e))
                provider->ShowSteps(dataManager->GameData.battlePassData.lastUnlockedBattlePassLevel,
                                    pass->StepCount());
        });

    done.clear();
    closing.ForEach(
        [&](ecs::Entity e, GoldPassPurchaseWindowComponent&, Ravi::GameEventCloseWindowComponent&) {
            done.push_back(e);
            // A window already marked for destruction keeps the component it has.
            if (!destroy.Has(e)) destroy.Set(e, {0.f});
        });
    for (ecs::Entity e : done)
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);

    done.clear();
    regular.ForEach(
        [&](ecs::Entity e, GoldPassPurchaseWindowComponent&, BattlePassClickedRegularPurchaseComponent&) {
            done.push_back(e);
            // The click is consumed even without a store manager, so it cannot fire a purchase
            // later on.
            if (iapManager) iapManager->BuyProduct(IAPProductID::knot_gold_pass);
        });
    for (ecs::Entity e : done)
        w.GetPool<BattlePassClickedRegularPurchaseComponent>().Remove(e);
    done.clear();
    ultimate.ForEach(
        [&](ecs::Entity e, GoldPassPurchaseWindowComponent&, BattlePassClickedUltimatePurchaseComponent&) {
            done.push_back(e);
            if (iapManager) iapManager->BuyProduct(IAPProductID::knot_gold_pass_ult);
        });
    for (ecs::Entity e : done)
        w.GetPool<BattlePassClickedUltimatePurchaseComponent>().Remove(e);

    // What the fulfilment granted shows here; an end offer's grant is the menu's (home), and a
    // duplicate granted nothing to show.
    for (const services::IAPPurchaseEvent& bought : Ravi::Ecs::ListenEvent<services::IAPPurchaseEvent>(w)) {
        if (!IsGoldPass(bought.productId)) continue;
        // Taking the stage also removes it, so a transaction is shown once; an empty result means
        // a duplicate or an end offer, and the event is skipped.
        const auto stage = Ravi::TakeGoldPassStage(bought.transactionID);
        if (!stage) continue;
        const bool isUltimate = bought.productId == IAPProductID::knot_gold_pass_ult;
        // The lives are in the save already: the counters follow them.
        Ravi::Ecs::SendEvent(w, Ravi::ItemAddedEvent{{}, Ravi::ItemType::Health, Ravi::kGoldPassLives});
        // Only the ultimate moves the unlocked steps, so only it asks for the icon to be updated.
        if (isUltimate) {
            Ravi::Ecs::SendEvent(w, UltimateGoldPassPurchasedEvent{{}, *stage});
            w.GetPool<BattlePassUpdateIconComponent>().Add(w.CreateEntity());
        } else {
            Ravi::Ecs::SendEvent(w, RegularGoldPassPurchasedEvent{{}, *stage});
        }
        // The closing block above has already run in this update, so the window is destroyed on
        // the next one.
        windows.ForEach([&](ecs::Entity e, GoldPassPurchaseWindowComponent&) {
            w.GetPool<Ravi::GameEventCloseWindowComponent>().Set(e, {});
        });
        const bool menuOpen = !menus.IsEmpty();
        menus.ForEach([&](ecs::Entity e, BattlePassMenuComponent&) {
            w.GetPool<BattlePassPurchaseDataUpdatedComponent>().Set(e, {});
        });
        const BattlePass* pass = FindBattlePass(holder.get());
        const bool running = dataManager && dataManager->GameData.battlePassData.isStarted;
        // The menu opens by itself only at home, with none open yet and a run in progress; a pass
        // bought after the run closed is kept without opening it.
        if (!menuOpen && isHomeScene && pass && running && prefabHolder &&
            prefabHolder->gameEventPrefabs.battlePassPopUpPrefab)
            Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefabHolder->gameEventPrefabs.battlePassPopUpPrefab,
                                                      Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                      pass->priority);
        w.GetPool<services::ShopRefreshComponent>().Add(w.CreateEntity());
    }

    done.clear();
    // Read after the purchases above, so a request arriving in the same update as a delivered pass
    // opens nothing.
    const bool owned = dataManager && dataManager->GameData.battlePassData.hasGoldenPass;
    requests.ForEach([&](ecs::Entity e, OpenBattlePassPurchaseWindowComponent& request) {
        done.push_back(e);
        if (owned || !prefabHolder) return;
        const auto& prefab = prefabHolder->battlePassPrefabs.goldPassPurchaseWindowPrefab;
        if (!prefab) {
            engine::Log::Warning("BattlePass: no gold pass purchase window template; nothing opens");
            return;
        }
        if (!windows.IsEmpty()) return; // one window at a time
        // The first open menu with a live parent hosts the window; without one it goes through the
        // popup queue.
        engine::Transform* inside = nullptr;
        menus.ForEach([&](ecs::Entity, BattlePassMenuComponent& menu) {
            if (!inside) inside = menu.parent.Get();
        });
        if (inside) {
            prefab->Instantiate(inside);
            return;
        }
        // The callback tags the popup's entity once it exists, and the keep-playing block at the
        // top of OnUpdate picks that tag up.
        if (request.showKeepPlaying)
            Ravi::Ecs::PopupUtility::PopupOpenRequest(
                w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                [&w](ecs::Entity popup) { w.GetPool<ShowKeepPlayingComponent>().Set(popup, {}); }, -1);
        else
            Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                      -1);
    });
    // Requests that opened nothing are removed as well, so they are not retried when a window
    // closes or a template appears.
    for (ecs::Entity e : done)
        w.GetPool<OpenBattlePassPurchaseWindowComponent>().Remove(e);
}

} // namespace GameEvents::BattlePass
