#pragma once
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/shop/ShopProviders.h"

#include <vector>

// What the Chose-One offer puts on entities.
namespace GameEvents::Offers {

class ChoseOneOfferEvent;

struct ChoseOneOfferEventComponent {
    const ChoseOneOfferEvent* choseOneOfferEvent = nullptr;
};
struct ChoseOneIconComponent {
    engine::Handle<engine::Button> button;
};
struct ChoseOneClickComponent {};
// One option's area on the popup: where its rewards go, its price and its buy button.
struct ChoseOneRewardArea {
    engine::Handle<engine::Transform> rewardArea;
    engine::Handle<services::IAPTextProvider> iapText; // the price label
    engine::Handle<engine::Button> buyButton;
};
struct ChoseOnePopupComponent {
    std::vector<ChoseOneRewardArea> rewardsArea; // in option order
    engine::Handle<services::IAPTextProvider> allIAPText;
    engine::Handle<engine::Button> allButton;
    engine::Handle<engine::Button> closeButton;
};
struct ChoseOneOfferHolderComponent {
    const ChoseOneOfferEvent* choseOneOfferEvent = nullptr;
};
struct ChoseOneOfferPopupInitTag {};
// The option chosen; an index at or past the options buys them all.
struct ChoseOneOfferPopupPurchaseClickComponent {
    int index = 0;
};
struct ChoseOneOfferPopupCloseComponent {};
// A buy was started; the buttons wait until the store answers.
struct ChoseOneOfferWaitingComponent {};
struct ChoseOneOfferOpenEvent : Ravi::Ecs::IEvent {};
struct ChoseOneOfferCloseEvent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::Offers
