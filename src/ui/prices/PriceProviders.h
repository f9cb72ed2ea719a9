#pragma once
#include "common/prices/PriceComponents.h"
#include "ecs/ravi/EntityProvider.h"

namespace ui {

// {"type": "ItemProvider", "itemType": "Hammer"}
class ItemProvider final : public Ravi::Ecs::Provider<common::ItemComponent> {
public:
    using Provider::Provider;
};

// {"type": "PriceTagProvider", "priceType": "Hammer3X", "priceText": {"ref": "label"}}
class PriceTagProvider final : public Ravi::Ecs::Provider<common::PriceTagComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the price providers.
void RegisterPriceTypes();

} // namespace ui
