/*
 * Turns the home menu's button presses into events on the provider's world and opens nothing
 * itself; without a world a press does nothing. RegisterHomeMenuTypes binds the scene's buttons to
 * these methods.
 */
#include "ui/menus/HomeMenu.h"

#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "services/shop/ShopEvents.h"
#include "ui/settings/SettingsComponents.h"

namespace ui {

void HomeMenuProvider::Settings() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, OpenSettingsEvent{});
}

void HomeMenuProvider::RemoveAds() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, services::OpenRemoveAdsPopUpEvent{});
}

void HomeMenuProvider::Shop() {
    ecs::World* w = world();
    if (!w) return;
    Ravi::Ecs::SendEvent(*w, services::OpenShopEvent{{}, services::ShopOpenCommands::None});
    Ravi::Ecs::SendEvent(*w, services::ShopButtonEvent{});
}

void RegisterHomeMenuTypes() {
    Ravi::Ecs::RegisterProvider<HomeMenuProvider>("HomeMenuProvider", [](const engine::Fields& f, HomeMenuProvider& p) {
        // The field is read twice: here to keep the reference in the component, below to bind the
        // press.
        f.Ref("removeAdsButton", p.value.removeAdsButton);
        // The callbacks keep this bare pointer, so the provider has to outlive their use.
        HomeMenuProvider* provider = &p;
        common::BindButton(f, "settingsButton", [provider] { provider->Settings(); });
        common::BindButton(f, "removeAdsButton", [provider] { provider->RemoveAds(); });
        common::BindButton(f, "shopButton", [provider] { provider->Shop(); });
    });
}

} // namespace ui
