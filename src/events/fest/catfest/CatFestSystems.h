/*
 * Names the Cat Fest's versions of the shared fest components and systems. An alias is the very
 * same type as its template with CatFestTraits, so a pool reached by either name is one pool.
 * Another fest's traits give different component types, which keeps the entities of two fests
 * apart in the same world.
 */
#pragma once
#include "events/fest/FestSystems.h"
#include "events/fest/catfest/CatFest.h"

// The Cat Fest's home-screen systems and the names of its components.
namespace GameEvents::Fest {

using CatFestEventComponent = FestEventComponent<CatFestTraits>;
using CatFestIconComponent = FestIconComponent<CatFestTraits>;
using CatFestIconClickComponent = FestIconClickComponent<CatFestTraits>;
using CatFestPopupComponent = FestPopupComponent<CatFestTraits>;
using CatFestPurchaseRequestComponent = FestPurchaseRequestComponent<CatFestTraits>;
using CatFestPurchaseRequestWaitingTag = FestPurchaseRequestWaitingTag<CatFestTraits>;
using CatFestPurchaseSuccessTag = FestPurchaseSuccessTag<CatFestTraits>;
using CatFestPopUpAnimStartedComponent = FestPopUpAnimStartedComponent<CatFestTraits>;
using CatFestRewardUi = FestRewardUi<CatFestTraits>;
using CatFestProgressPiece = FestProgressPiece<CatFestTraits>;

// The systems add nothing to their bases. Unlike the aliases above, each is a type of its own, so
// it can be told apart by type and forward declared by its plain name.
class CatFestEventSystem final : public FestEventSystem<CatFestTraits> {};
class CatFestIconSystem final : public FestIconSystem<CatFestTraits> {};
class CatFestPopupButtonSystem final : public FestPopupButtonSystem<CatFestTraits> {};
class CatFestPopUpCreateSystem final : public FestPopUpCreateSystem<CatFestTraits> {};
class CatFestPurchaseSystem final : public FestPurchaseSystem<CatFestTraits> {};
class CatFestPopUpGridSystem final : public FestPopUpGridSystem<CatFestTraits> {};
class CatFestPopUpAnimSystem final : public FestPopUpAnimSystem<CatFestTraits> {};
class CatFestChestIndexSystem final : public FestChestIndexSystem<CatFestTraits> {};
class CatFestToolTipSystem final : public FestToolTipSystem<CatFestTraits> {};

} // namespace GameEvents::Fest
