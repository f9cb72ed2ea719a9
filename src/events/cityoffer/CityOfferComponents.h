#pragma once
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/shop/ShopProviders.h"

#include <string>

// What the City Offer puts on entities.
namespace GameEvents::Offers {

class CityOfferEvent;

struct CityOfferEventComponent {
    const CityOfferEvent* cityOfferEvent = nullptr;
};
// An offer's home-screen icon (CityOfferIconProvider), a tap on it, and the offer it shows.
struct CityOfferIconComponent {
    engine::Handle<engine::Button> button;
};
struct CityOfferClickComponent {};
struct CityOfferIndexComponent {
    int index = 0;
};
// An offer's popup (CityOfferPopupProvider).
struct CityOfferPopupComponent {
    engine::Handle<engine::Transform> rewardParent;
    engine::Handle<services::IAPTextProvider> iapText; // the price label
    engine::Handle<engine::Text> availableText;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Button> closeButton;
};
// The offer a popup shows.
struct CityOfferEventIAPHolderComponent {
    int index = 0;
};
struct CityOfferPopupInitTag {};
struct CityOfferPopupPurchaseClickComponent {};
struct CityOfferPopupCloseComponent {};
// The buy was started; the button waits until the store answers.
struct CityOfferPurchaseWaitingComponent {};
struct CityOfferOpenEvent : Ravi::Ecs::IEvent {};
struct CityOfferCloseEvent : Ravi::Ecs::IEvent {};
// An offer has just been bought for the second time (sold out).
struct CityOfferPurchasedComponent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::Offers
