#pragma once
#include "events/fest/FestComponents.h"

// The two fests' popup events by their own names, for the features that report them.
namespace GameEvents::Fest {

struct CatFestTraits;
struct BurgerFestTraits;

using CatFestPopUpOpenedEvent = FestPopUpOpenedEvent<CatFestTraits>;
using CatFestPopUpClosedEvent = FestPopUpClosedEvent<CatFestTraits>;
using BurgerFestPopUpOpenedEvent = FestPopUpOpenedEvent<BurgerFestTraits>;
using BurgerFestPopUpClosedEvent = FestPopUpClosedEvent<BurgerFestTraits>;

} // namespace GameEvents::Fest
