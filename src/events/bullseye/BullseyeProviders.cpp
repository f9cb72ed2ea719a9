#include "events/bullseye/BullseyeProviders.h"

namespace GameEvents::Bullseye {

void RegisterBullseyeProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<BullseyeIconProvider>(
        "BullseyeIconProvider", [](const Fields& f, BullseyeIconProvider& p) { Ravi::ScoreBoard::ReadIconFields(f, p.value); });
    Ravi::Ecs::RegisterProvider<BullseyeInGameNotificationProvider>(
        "BullseyeInGameNotificationProvider", [](const Fields& f, BullseyeInGameNotificationProvider& p) {
            common::RefComponent(f, "multiplierTMP", p.value.multiplierTMP);
        });
    Ravi::Ecs::RegisterProvider<BullseyeMultiplierChangeAnimProvider>(
        "BullseyeMultiplierChangeAnimProvider", [](const Fields& f, BullseyeMultiplierChangeAnimProvider& p) {
            Ravi::ScoreBoard::ReadMultiplierChangeFields(f, p.value);
        });
}

} // namespace GameEvents::Bullseye
