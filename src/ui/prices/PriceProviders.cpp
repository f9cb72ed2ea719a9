/*
 * Registers the readers that fill item and price tag components from scene-file fields; it must
 * run before a scene naming these providers is loaded.
 */
#include "ui/prices/PriceProviders.h"

#include "common/templates/ProviderFields.h"

namespace ui {

void RegisterPriceTypes() {
    Ravi::Ecs::RegisterProvider<ItemProvider>("ItemProvider", [](const engine::Fields& f, ItemProvider& p) {
        common::ReadEnumField(f, "itemType", p.value.type);
    });
    Ravi::Ecs::RegisterProvider<PriceTagProvider>(
        "PriceTagProvider", [](const engine::Fields& f, PriceTagProvider& p) {
            // A missing field keeps the current value, and PriceDisplaySystem later replaces it.
            p.value.price = f.Int("price", p.value.price);
            common::RefComponent(f, "priceText", p.value.priceText);
            common::ReadEnumField(f, "priceType", p.value.priceType);
        });
}

} // namespace ui
