/*
 * Turns taps on the finished panel's collect button into request entities, which the kit knows
 * through BullseyeTraits::CollectClicked, and ties the Bullseye's behaviours to the names that
 * templates use for them. Each registration pairs such a name with a reader that copies the
 * template's fields into the provider's component value.
 */
#include "events/bullseye/BullseyeProviders.h"

namespace GameEvents::Bullseye {

void BullseyeFinishedPanelProvider::CollectClickedHandler() {
    // A click on a provider that has no world is dropped.
    if (ecs::World* w = world()) w->GetPool<BullseyeCollectClickedComponent>().Set(w->CreateEntity(), {});
}

void BullseyeFinishedPanelProvider::Start() {
    // The listener holds a handle instead of this, so a click that comes after the provider is
    // gone finds null and does nothing.
    engine::Handle<BullseyeFinishedPanelProvider> self(this);
    if (engine::Button* b = Get().collectButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->CollectClickedHandler();
        });
    // The tag marks the panel as new, for the system that sets it up through
    // BullseyeTraits::InitFinishedPanel.
    Ravi::ScoreBoard::TagOwnEntity<InitBullseyeFinishedPanelComponent>(*this);
}

void RegisterBullseyeProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<BullseyeIconProvider>(
        "BullseyeIconProvider",
        [](const Fields& f, BullseyeIconProvider& p) { Ravi::ScoreBoard::ReadIconFields(f, p.value); });
    Ravi::Ecs::RegisterProvider<BullseyeInGameNotificationProvider>(
        "BullseyeInGameNotificationProvider", [](const Fields& f, BullseyeInGameNotificationProvider& p) {
            common::RefComponent(f, "multiplierTMP", p.value.multiplierTMP);
        });
    Ravi::Ecs::RegisterProvider<BullseyeMultiplierChangeAnimProvider>(
        "BullseyeMultiplierChangeAnimProvider", [](const Fields& f, BullseyeMultiplierChangeAnimProvider& p) {
            Ravi::ScoreBoard::ReadMultiplierChangeFields(f, p.value);
        });
    Ravi::Ecs::RegisterProvider<BullseyeMenuProvider>(
        "BullseyeMenuProvider",
        [](const Fields& f, BullseyeMenuProvider& p) { Ravi::ScoreBoard::ReadMenuFields(f, p.value); });
    Ravi::Ecs::RegisterProvider<BullseyeFinishedPanelProvider>(
        "BullseyeFinishedPanelProvider", [](const Fields& f, BullseyeFinishedPanelProvider& p) {
            Ravi::ScoreBoard::ReadFinishedPanelFields(f, p.value);
        });
    Ravi::ScoreBoard::RegisterMenuTypes("Bullseye");
}

} // namespace GameEvents::Bullseye
