#pragma once
#include "common/shop/ShopRequests.h"
#include "ecs/ravi/EventHub.h"

// What other features ask of the shop.
namespace services {

using common::OpenShopEvent;
using common::ShopOpenCommands;

// A shop button was pressed (analytics).
struct ShopButtonEvent : Ravi::Ecs::IEvent {};

// Open the remove-ads offer.
struct OpenRemoveAdsPopUpEvent : Ravi::Ecs::IEvent {};

// Refresh the shop's sections, and the no-ads buttons; each asked for on a new entity.
struct ShopRefreshComponent {};
struct RemoveAdsRefreshComponent {};

} // namespace services

#include "services/shop/IAPProductID.h"

#include <string>

namespace services {

// A purchase started (always first, also when it fails at once).
struct IAPStartedEvent : Ravi::Ecs::IEvent {
    IAPProductID productId = IAPProductID::knot_noads;
};

// A purchase was granted: bought (isBuy) or restored / delivered without a buy in this run.
struct IAPPurchaseEvent : Ravi::Ecs::IEvent {
    bool isBuy = false;
    IAPProductID productId = IAPProductID::knot_noads;
    std::string currency;
    float amount = 0;
    std::string transactionID;
    std::string receipt; // never logged
};

// A purchase failed; message names the store's reason ("UserCancelled", "not IsInitialized" ...).
struct IAPFailedEvent : Ravi::Ecs::IEvent {
    IAPProductID productId = IAPProductID::knot_noads;
    std::string message;
};

// The store waits for an approval: the purchase arrives later (at a later start at the latest).
struct IAPDeferredEvent : Ravi::Ecs::IEvent {
    IAPProductID productId = IAPProductID::knot_noads;
};

// The lifetime value may have changed: the milestones are looked at again.
struct LtvUpdateEvent : Ravi::Ecs::IEvent {};

} // namespace services
