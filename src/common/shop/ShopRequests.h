#pragma once
#include "ecs/ravi/EventHub.h"

// Asking for the shop: any screen may open it, the level's own flow too (a continue the player
// cannot afford opens it at its coins).
namespace common {

enum class ShopOpenCommands { None = 0, Coin = 1, Health = 2 };

// Open the shop (at its coins or lives section for Coin and Health).
struct OpenShopEvent : Ravi::Ecs::IEvent {
    ShopOpenCommands command = ShopOpenCommands::None;
};

} // namespace common
