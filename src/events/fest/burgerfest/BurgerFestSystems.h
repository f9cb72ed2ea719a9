/*
 * Binds the shared fest components and systems to BurgerFestTraits. The aliases create no new
 * types: a component named here is the same type as its template spelled out with these traits, so
 * both spellings reach the same pool. The systems are classes with empty bodies, so their
 * behaviour comes from the base templates.
 */
#pragma once
#include "events/fest/FestSystems.h"
#include "events/fest/burgerfest/BurgerFest.h"

// The Burger Fest's home-screen systems and the names of its components.
namespace GameEvents::Fest {

using BurgerFestEventComponent = FestEventComponent<BurgerFestTraits>;
using BurgerFestIconComponent = FestIconComponent<BurgerFestTraits>;
using BurgerFestIconClickComponent = FestIconClickComponent<BurgerFestTraits>;
using BurgerFestPopupComponent = FestPopupComponent<BurgerFestTraits>;
using BurgerFestPurchaseRequestComponent = FestPurchaseRequestComponent<BurgerFestTraits>;
using BurgerFestPurchaseRequestWaitingTag = FestPurchaseRequestWaitingTag<BurgerFestTraits>;
using BurgerFestPurchaseSuccessTag = FestPurchaseSuccessTag<BurgerFestTraits>;
using BurgerFestPopUpAnimStartedComponent = FestPopUpAnimStartedComponent<BurgerFestTraits>;
using BurgerFestRewardUi = FestRewardUi<BurgerFestTraits>;
using BurgerFestProgressPiece = FestProgressPiece<BurgerFestTraits>;

// Each system is a final class rather than an alias, so it has a type of its own and can be
// forward-declared by its plain name. Code added to one of these bodies leaves the shared template
// unchanged.
class BurgerFestEventSystem final : public FestEventSystem<BurgerFestTraits> {};
class BurgerFestIconSystem final : public FestIconSystem<BurgerFestTraits> {};
class BurgerFestPopupButtonSystem final : public FestPopupButtonSystem<BurgerFestTraits> {};
class BurgerFestPopUpCreateSystem final : public FestPopUpCreateSystem<BurgerFestTraits> {};
class BurgerFestPurchaseSystem final : public FestPurchaseSystem<BurgerFestTraits> {};
class BurgerFestPopUpGridSystem final : public FestPopUpGridSystem<BurgerFestTraits> {};
class BurgerFestPopUpAnimSystem final : public FestPopUpAnimSystem<BurgerFestTraits> {};
class BurgerFestChestIndexSystem final : public FestChestIndexSystem<BurgerFestTraits> {};
class BurgerFestToolTipSystem final : public FestToolTipSystem<BurgerFestTraits> {};

} // namespace GameEvents::Fest
