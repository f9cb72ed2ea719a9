/*
 * Translates item-added events into request components, each on a new entity, for other systems to
 * consume. Only the NoAds case also acts directly, by calling the advertisement layer.
 */
#include "common/items/ItemChangeListenSystem.h"

#include "common/data/DataEvents.h"
#include "engine/Log.h"

namespace Ravi {

void ItemChangeListenSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const ItemAddedEvent& e : Ecs::ListenEvent<ItemAddedEvent>(w)) {
        switch (e.type) {
        case ItemType::BonusSlot:
        case ItemType::Hammer:
        case ItemType::BonusModule:
            // The request carries neither type nor amount; it only says that some power-up stock
            // changed.
            w.GetPool<PowerUpDisplayUpdateComponent>().Add(w.CreateEntity());
            break;
        case ItemType::InfiniteHealth:
            w.GetPool<InfiniteHealthTriggerComponent>().Add(w.CreateEntity()).duration =
                static_cast<float>(e.amount);
            break;
        case ItemType::NoAds:
            // The popup request below is added whether or not there is a layer to remove the
            // banner.
            if (adsWrapper)
                adsWrapper->RemoveAds();
            else
                engine::Log::Warning(
                    "ItemChangeListenSystem: no advertisement layer registered; banner not removed");
            w.GetPool<RemoveAdsPopupCloseComponent>().Add(w.CreateEntity());
            break;
        case ItemType::Health:
            // The amount keeps its sign: one lost life arrives as HealthLoseComponent with -1, and
            // a change of zero takes that branch too.
            if (e.amount > 0)
                w.GetPool<HealthGainComponent>().Add(w.CreateEntity()).amount = e.amount;
            else
                w.GetPool<HealthLoseComponent>().Add(w.CreateEntity()).amount = e.amount;
            break;
        default:
            break; // coin displays follow MoneyUpdateEvent
        }
    }
}

} // namespace Ravi
