#pragma once
#include "ecs/ravi/EventHub.h"

// What other features ask of the shop.
namespace services {

enum class ShopOpenCommands { None = 0, Coin = 1, Health = 2 };

// Open the shop (at its coins or lives section for Coin and Health).
struct OpenShopEvent : Ravi::Ecs::IEvent {
    ShopOpenCommands command = ShopOpenCommands::None;
};

// A shop button was pressed (analytics).
struct ShopButtonEvent : Ravi::Ecs::IEvent {};

// Open the remove-ads offer.
struct OpenRemoveAdsPopUpEvent : Ravi::Ecs::IEvent {};

// Refresh the shop's sections, and the no-ads buttons; each asked for on a new entity.
struct ShopRefreshComponent {};
struct RemoveAdsRefreshComponent {};

} // namespace services
