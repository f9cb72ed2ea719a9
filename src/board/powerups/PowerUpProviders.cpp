/*
 * Registers the readers that fill HUD components from scene and template fields, and looks up a
 * button's data by its type. The two steps are apart: a reader sets the type and handles of a
 * PowerUpButtonComponent but not its data, which ButtonData fills on the first call that succeeds.
 */
#include "board/hammer/HammerComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "common/templates/ProviderFields.h"
#include "engine/Log.h"

#include <string>

namespace board {
namespace {

// A type without a name is shown by number, so an unnamed value 42 gives "item type 42".
std::string TypeText(Ravi::ItemType type) {
    const std::string_view name = Ravi::ItemTypeName(type);
    return name.empty() ? "item type " + std::to_string(static_cast<int>(type)) : std::string(name);
}

} // namespace

const PowerUpButtonData* ButtonData(PowerUpButtonComponent& button, const PowerUpDataList* list) {
    // Only success is kept: after a failure data stays null, so the next call tries again and logs
    // again. Once set, the pointer is returned without another look at type or list.
    if (button.data) return button.data;
    if (!list) {
        engine::Log::Error("Power-up button " + TypeText(button.type) + ": no PowerUpDataList injected");
        return nullptr;
    }
    // Must come before Get, which throws std::out_of_range for a type that is no power-up.
    if (!IsPowerUp(button.type)) {
        engine::Log::Error("Power-up button: " + TypeText(button.type) +
                           " is no power-up; the button stays idle");
        return nullptr;
    }
    // Points into the list, so the list must outlive the button's use of it.
    button.data = &list->Get(button.type);
    return button.data;
}

void RegisterPowerUpProviders() {
    using common::RefComponent;
    using engine::Fields;
    // The strings are the names that scene and template files use, so renaming one means changing
    // those files too. GameObject handles are read with f.Ref, component handles such as Text or
    // Button with RefComponent.
    Ravi::Ecs::RegisterProvider<PowerUpButtonProvider>(
        "PowerUpButtonProvider", [](const Fields& f, PowerUpButtonProvider& p) {
            auto& c = p.value;
            // The field is called itemType in the files although the member is type.
            common::ReadEnumField(f, "itemType", c.type);
            RefComponent(f, "button", c.button);
            f.Ref("lockedParent", c.lockedParent);
            f.Ref("unlockedParent", c.unlockedParent);
            RefComponent(f, "unlockTargetText", c.unlockTargetText);
            RefComponent(f, "icon", c.icon);
            f.Ref("addParent", c.addParent);
            f.Ref("amountParent", c.amountParent);
            RefComponent(f, "amountText", c.amountText);
            RefComponent(f, "animator", c.animator);
        });
    Ravi::Ecs::RegisterProvider<PowerUpAmountDisplayProvider>(
        "PowerUpAmountDisplayProvider", [](const Fields& f, PowerUpAmountDisplayProvider& p) {
            auto& c = p.value;
            RefComponent(f, "tmpText", c.tmpText);
            common::ReadEnumField(f, "itemType", c.type);
            f.Ref("amountParent", c.amountParent);
            f.Ref("addParent", c.addParent);
        });
    Ravi::Ecs::RegisterProvider<PowerUpPurchasePanelProvider>(
        "PowerUpPurchasePanelProvider", [](const Fields& f, PowerUpPurchasePanelProvider& p) {
            auto& c = p.value;
            RefComponent(f, "priceText", c.priceText);
            RefComponent(f, "labelText", c.labelText);
            RefComponent(f, "messageText", c.messageText);
            RefComponent(f, "icon", c.icon);
            RefComponent(f, "purchaseButton", c.purchaseButton);
            RefComponent(f, "closeButton", c.closeButton);
            RefComponent(f, "animator", c.animator);
            f.Ref("priceParent", c.priceParent);
            RefComponent(f, "purchaseLabel", c.purchaseLabel);
        });
    // PanelBreakUiProvider is not declared in PowerUpComponents.h, but files that use it depend on
    // this call too.
    Ravi::Ecs::RegisterProvider<PanelBreakUiProvider>("PanelBreakUiProvider",
                                                      [](const Fields& f, PanelBreakUiProvider& p) {
                                                          auto& c = p.value;
                                                          RefComponent(f, "hammerButton", c.hammerButton);
                                                          RefComponent(f, "cancelButton", c.cancelButton);
                                                          RefComponent(f, "buttonAnimator", c.buttonAnimator);
                                                          c.openState = f.String("openState", c.openState);
                                                      });
}

} // namespace board
