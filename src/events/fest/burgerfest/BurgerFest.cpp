/*
 * Supplies the Burger Fest's out-of-line pieces: the save accessor on DataManager, the setter for
 * the event component, and the registration of its event kind, provider types and reward handlers.
 */
#include "events/fest/burgerfest/BurgerFest.h"

#include "events/fest/FestProviders.h"
#include "events/fest/burgerfest/BurgerFestSave.h"

namespace Ravi {

BurgerFestSave DataManager::BurgerFest() {
    return BurgerFestSave(*this);
}

} // namespace Ravi

namespace GameEvents::Fest {

void BurgerFestTraits::SetComponent(ecs::World& world, ecs::Entity entity, const FestAssetBase* asset) {
    world.GetPool<FestEventComponent<BurgerFestTraits>>().Set(entity, {asset});
}

void BurgerFestTraits::RegisterHandlers(std::vector<CatFestRewardHolder> ladders,
                                        CatFestChestRewardHolder track) {
    FestSaveOps<BurgerFestTraits>::RegisterHandlers(std::move(ladders), std::move(track));
}

void RegisterBurgerFestTypes() {
    // The factory builds a new BurgerFest on each call, and its constructor sets eventType.
    Ravi::RegisterGameEventKind("BurgerFest", [] { return std::make_unique<BurgerFest>(); });
    RegisterFestProviderTypes<BurgerFestTraits>();
}

} // namespace GameEvents::Fest
