#pragma once
#include "common/items/ItemType.h"

#include <string>
#include <vector>

// What the store's grant puts on entities for the screens to show.
namespace services {

// One item of a store bundle.
struct PowerUpReward {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    int amount = 0;
    bool customAmountText = false;
    std::string amountText;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("amount", s.amount);
        v("customAmountText", s.customAmountText);
        v("amountText", s.amountText);
    }
    bool operator==(const PowerUpReward&) const = default;
};

// A bundle was bought: its items are shown in a reward popup and granted when it is claimed.
struct BundlePurchasedComponent {
    std::vector<PowerUpReward> itemList;
    std::string pendingId = {}; // the pending reward the store's grant recorded (the transaction id)
};

} // namespace services

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "services/shop/IAPProductID.h"

enum class IAPButtonID;

namespace services {

// A buy button (IapButtonProvider); wired once to the store by IapButtonInitSystem.
struct IapButtonComponent {
    engine::Handle<engine::Button> button;
    IAPButtonID buttonId{};
};
struct IapButtonSetComponent {};

// The item rows of a bundle card (a card that also carries IapButtonComponent).
struct BundleItem {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    engine::Handle<engine::GameObject> obj;
    engine::Handle<engine::Text> amountText;
};
struct BundleComponent {
    std::vector<BundleItem> items;
};
struct BundleSetComponent {};

// A product id on a UI object; nothing reads it.
struct ProductIdComponent {
    IAPProductID id = IAPProductID::knot_noads;
};

// The waiting overlay of a purchase (PrefabHolder.iapPurchasingUIPrefab): it belongs to its
// product, turns "Failed" on a failure, says the purchase is pending after a deferral or
// kTimeout seconds without an answer, and closes on the delivery or at the next tap after
// either state.
struct IAPPurchasingUIComponent {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> message; // the state's words
    IAPProductID productId = IAPProductID::knot_noads;
    float age = 0;
    static constexpr float kTimeout = 60.f;
};
struct IAPPurchaseFailedTag {};
struct IAPPurchasePendingTag {};

// A price label (IAPTextProvider) and the request to show a product's price in it.
struct IAPTextComponent {
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> loading;
};
struct IAPTextSetIDComponent {
    IAPProductID id = IAPProductID::knot_noads;
};
struct IapTextInitComponent {};

// The fail menu's offers: bought, the offer's panel hides for the rest of the level.
struct OfferAcceptedComponent {};
struct HardLevelOfferComponent {
    engine::Handle<engine::GameObject> panel;
};
struct FailOfferComponent {
    engine::Handle<engine::GameObject> panel;
};

} // namespace services
