/*
 * Declares the two scene behaviours whose Start connects buttons to OnClick, Purchase and Close,
 * which mark the behaviour's own entity for the systems to act on.
 */
#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/cityoffer/CityOfferComponents.h"

// The City Offer's scene behaviours on its templates.
namespace GameEvents::Offers {

class CityOfferIconProvider final : public Ravi::Ecs::Provider<CityOfferIconComponent> {
public:
    void OnClick();
    void Start() override;
};

class CityOfferPopupProvider final : public Ravi::Ecs::Provider<CityOfferPopupComponent> {
public:
    void Purchase();
    void Close();
    void Start() override;
};

void RegisterCityOfferProviderTypes();

} // namespace GameEvents::Offers
