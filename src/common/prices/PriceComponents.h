#pragma once
#include "common/items/ItemType.h"
#include "common/prices/PriceList.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

// Price labels and the coin checkout of power-ups.
namespace common {

// Marks a priced item view.
struct ItemComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// A price label, or the price of a checkout.
struct PriceTagComponent {
    int price = 0;
    engine::Handle<engine::Text> priceText;
    PriceType priceType = PriceType::Hammer3X;
};

struct PriceInitComponent {};       // the label was filled
struct UpdatePricesComponent {};    // refill every label
struct CheckAffordableComponent {}; // a checkout waiting for its test
struct AffordableComponent {};
struct NotAffordableComponent {};

// A purchase of amount units of a power-up, made with a PriceTagComponent and a
// CheckAffordableComponent.
struct PowerUpCheckOutComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
    int amount = 0;
};

struct PowerUpPurchasedEvent : Ravi::Ecs::IEvent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
    PriceType priceType = PriceType::Hammer3X;
};

struct PowerUpCantAffordEvent : Ravi::Ecs::IEvent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

} // namespace common
