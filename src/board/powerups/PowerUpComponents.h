#pragma once
#include "board/powerups/PowerUpTypes.h"
#include "common/items/ItemType.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

// The power-ups as the HUD, the stock and the board see them: the buttons, the stock labels, the
// buy and gift panel, and the requests between a press and the board.
namespace board {

// One HUD button. data is found by type from PowerUpDataList when the button is set up.
struct PowerUpButtonComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
    const PowerUpButtonData* data = nullptr;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::Text> unlockTargetText;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> addParent;
    engine::Handle<engine::GameObject> amountParent;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::Animator> animator; // plays the unlock flourish once enabled
};

// The button has been set up.
struct PurchaseButtonInitComponent {};

// One stock label: the count while there is stock, the add badge while there is none.
struct PowerUpAmountDisplayComponent {
    engine::Handle<engine::Text> tmpText;
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
    engine::Handle<engine::GameObject> amountParent;
    engine::Handle<engine::GameObject> addParent;
};

// The buy and gift panel. priceParent holds the coin and the price (hidden on the gift);
// purchaseLabel is the purchase button's text ("Buy" or "Claim").
struct PowerUpPurchasePanelComponent {
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> labelText;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> purchaseButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> priceParent;
    engine::Handle<engine::Text> purchaseLabel;
};

// A power-up button was pressed.
struct PowerUpTriggerEvent : Ravi::Ecs::IEvent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// Use one unit now: hand the power-up to the board.
struct PowerUpActivateComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// No stock: open the buy panel.
struct PowerUpNotEnoughComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};
struct PowerUpNotEnoughEvent : Ravi::Ecs::IEvent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// First unlock: open the gift panel.
struct PowerUpGiftComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// A unit was used up.
struct BoosterUsedEvent : Ravi::Ecs::IEvent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

class PowerUpButtonProvider final : public Ravi::Ecs::Provider<PowerUpButtonComponent> {
public:
    using Provider::Provider;
};
class PowerUpAmountDisplayProvider final : public Ravi::Ecs::Provider<PowerUpAmountDisplayComponent> {
public:
    using Provider::Provider;
};
class PowerUpPurchasePanelProvider final : public Ravi::Ecs::Provider<PowerUpPurchasePanelComponent> {
public:
    using Provider::Provider;
};

// The button's data from the list by its type, kept on the button; null (logged) when there is no
// list or the type is no power-up.
const PowerUpButtonData* ButtonData(PowerUpButtonComponent& button, const PowerUpDataList* list);

// Registers the providers above for scene and template files.
void RegisterPowerUpProviders();

} // namespace board
