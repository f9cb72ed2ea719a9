/*
 * ItemUIRequiredSystem compares the kinds that visible views ask for with the counters that are
 * open, closes the surplus and instantiates what is lacking. MoneyTextSystem fills the coin texts
 * from the data manager, waits while a coin burst blocks them, and triggers the shake when
 * something cannot be afforded. Tags on the entities carry the state between frames: static,
 * closing, or first value written. The registration at the end connects the providers to their
 * scene-file names.
 */
#include "ui/itemui/ItemUISystems.h"

#include "board/level/LevelFlowComponents.h"
#include "common/data/DataEvents.h"
#include "common/items/ItemsSave.h"
#include "common/prices/PriceComponents.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticles.h"
#include "common/templates/ProviderFields.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "ui/outoflives/OutOfLivesEvents.h"

#include <string>

namespace Ravi {

void ItemUIProvider::OnEnable() {
    Provider::OnEnable();
    ecs::World* w = world();
    if (isStatic && w && w->IsAlive(entity())) w->GetPool<ItemUIStaticTag>().Set(entity(), {});
}

} // namespace Ravi

namespace ui {

using namespace Ravi;

// ---- ItemUIRequiredSystem ----

void ItemUIRequiredSystem::OnAwake() {
    views.Without<Ecs::PopupHiddenComponent>();
    // A closing counter no longer serves its kind, so when a view wants that kind again meanwhile,
    // a new counter is made beside it.
    counters.Without<ItemUICloseTag>();
}

void ItemUIRequiredSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // One flag per kind, not a count: two views that both want Coin are served by a single
    // counter.
    std::array<bool, 2> wanted{};
    views.ForEach([&](ecs::Entity, ItemUIRequiredComponent& view) {
        for (ItemRequiredType kind : view.requiredItems)
            if (static_cast<std::size_t>(kind) < wanted.size()) wanted[static_cast<std::size_t>(kind)] = true;
    });
    const bool held = !blockers.IsEmpty();
    auto& statics = w.GetPool<ItemUIStaticTag>();
    counters.ForEach([&](ecs::Entity e, ItemUIComponent& counter, ItemUIAnimationComponent& animation) {
        // The remainder keeps an out-of-range itemType inside the array; a value of 3 would be
        // treated as kind 1.
        bool& want = wanted[static_cast<std::size_t>(counter.itemType) % wanted.size()];
        if (want) {
            want = false; // this one serves the kind; another of the kind closes
            return;
        }
        // A counter held back by a blocker gets no closing tag, so it is looked at again in the
        // next frame and closes once the blockers are gone.
        if (statics.Has(e) || held) return;
        animation.Close();
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0.4f});
        // The tag takes the entity out of the counters query; without it each following frame
        // would trigger Close and set the 0.4 again.
        w.GetPool<ItemUICloseTag>().Add(e);
    });
    // A flag still set here found no open counter in the loop above.
    for (std::size_t kind = 0; kind < wanted.size(); ++kind) {
        if (!wanted[kind]) continue;
        TemplateRef prefab;
        if (prefabHolder)
            for (const auto& entry : prefabHolder->itemUIPrefabs.itemUIPrefabs)
                if (static_cast<std::size_t>(entry.itemType) == kind) {
                    // The first entry of a kind decides, even if its prefab is empty; an empty one
                    // is then reported like a missing entry.
                    prefab = entry.prefab;
                    break;
                }
        if (prefab) {
            prefab->Instantiate();
        } else if (!reported_[kind]) {
            reported_[kind] = true;
            engine::Log::Error("ItemUIPrefab for " + std::string(kItemRequiredTypeNames[kind]) +
                               " is not found");
        }
    }
}

// ---- MoneyTextSystem ----

void MoneyTextSystem::OnAwake() {
    // Tagged entities leave this query, so the first value is written once per counter, and even
    // while a coin burst is flying.
    newTexts.Without<MoneyTextInitTag>();
    if (!dataManager)
        engine::Log::Warning("MoneyTextSystem: no DataManager injected; coin counters stay empty");
}

void MoneyTextSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const auto write = [&](MoneyTextComponent& m) {
        if (engine::Text* text = m.moneyText.Get()) {
            int amount = 0;
            dataManager->Items().GetItemAmount(ItemType::Coin, amount, text->text);
        }
    };
    auto& initialised = w.GetPool<MoneyTextInitTag>();
    newTexts.ForEach([&](ecs::Entity e, MoneyTextComponent& m) {
        write(m);
        initialised.Add(e);
    });
    // A change made while coins fly is shown when the flight ends: counters that no particle
    // lands on would otherwise keep the old balance.
    const bool blocked = GameExtensions::HasItemType(blockers, ItemType::Coin);
    // An event that arrives during a flight is not stored. Instead the first free frame rewrites
    // all texts, event or not: blocked, blocked, free gives no write, no write, write.
    if (!blocked && (Ecs::HasEvent<MoneyUpdateEvent>(w) || wasBlocked_))
        texts.ForEach([&](ecs::Entity, MoneyTextComponent& m) { write(m); });
    // Stored after the test above, which still needs the previous frame's state.
    wasBlocked_ = blocked;
#if KNOT_DEBUG_TOOLS
    // From 50 coins this adds 2 * 50 + 1 = 101 and gives 151; the extra one makes the key work
    // from a balance of 0 too.
    if (engine::Input::GetKeyDown('m'))
        dataManager->Items().AddItem(ItemType::Coin, 2 * dataManager->GameData.money + 1, "Cheat");
#endif
    // Until the shop opens on a price that cannot be met, the shake on the counter is the answer.
    if (Ecs::HasEvent<common::PowerUpCantAffordEvent>(w) ||
        Ecs::HasEvent<Game::ManagerSystem::KeepPlayingCantAffordEvent>(w) ||
        Ecs::HasEvent<LifeRefillCantAffordEvent>(w))
        labels.ForEach([](ecs::Entity, MoneyLabelComponent& label) {
            if (engine::Animator* a = label.animator.Get()) a->SetTrigger("warn");
        });
}

// ---- scene files ----

void RegisterItemUITypes() {
    using engine::Fields;
    Ecs::RegisterProvider<ItemUIRequiredProivder>(
        "ItemUIRequiredProivder", [](const Fields& f, ItemUIRequiredProivder& p) {
            // The JSON is indexed directly below, so the key is tested first; without it the view
            // wants no counters.
            if (f.Has("requiredItems"))
                common::ReadJson(common::Json(f.json()["requiredItems"]), p.value.requiredItems,
                                 common::JsonPath(f.context() + ".requiredItems"));
        });
    Ecs::RegisterProvider<ItemUIProvider>("ItemUIProvider", [](const Fields& f, ItemUIProvider& p) {
        common::ReadEnumField(f, "itemType", p.value.itemType);
        p.isStatic = f.Bool("isStatic", p.isStatic);
    });
    Ecs::RegisterProvider<ItemUIAnimationProvider>(
        "ItemUIAnimationProvider", [](const Fields& f, ItemUIAnimationProvider& p) {
            common::RefComponent(f, "parentAnimator", p.value.parentAnimator);
        });
    Ecs::RegisterProvider<MoneyTextProvider>("MoneyTextProvider", [](const Fields& f, MoneyTextProvider& p) {
        common::RefComponent(f, "moneyText", p.value.moneyText);
    });
}

} // namespace ui
