/*
 * Connects the Cat Fest to the templates the fests share: save access, the component holding the
 * asset, the reward handlers and the type registration all pass CatFestTraits on to common code.
 */
#include "events/fest/catfest/CatFest.h"

#include "events/fest/FestProviders.h"
#include "events/fest/catfest/CatFestSave.h"

namespace Ravi {

CatFestSave DataManager::CatFest() {
    return CatFestSave(*this);
}

} // namespace Ravi

namespace GameEvents::Fest {

void CatFestTraits::SetComponent(ecs::World& world, ecs::Entity entity, const FestAssetBase* asset) {
    world.GetPool<FestEventComponent<CatFestTraits>>().Set(entity, {asset});
}

void CatFestTraits::RegisterHandlers(std::vector<CatFestRewardHolder> ladders,
                                     CatFestChestRewardHolder track) {
    FestSaveOps<CatFestTraits>::RegisterHandlers(std::move(ladders), std::move(track));
}

// The kind's factory makes a new asset object on each call.
void RegisterCatFestTypes() {
    Ravi::RegisterGameEventKind("CatFest", [] { return std::make_unique<CatFest>(); });
    RegisterFestProviderTypes<CatFestTraits>();
    RegisterFestPawAnimControl(); // Burger Fest's rungs carry the same token
}

} // namespace GameEvents::Fest
