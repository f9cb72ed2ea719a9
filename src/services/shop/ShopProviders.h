#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "services/shop/ShopComponents.h"

// The store's scene-file providers:
//   {"type": "IapButtonProvider", "buttonId": "coin1"} on an object with a Button
//   {"type": "BundleProvider", "items": [{"type": "Coin", "obj": {"ref": id}, "amountText": {"ref": id}}]}
//   {"type": "IAPTextProvider", "text": {"ref": id}, "loading": {"ref": id}}
//   {"type": "IAPPurchasingUIProvider", "animator": {"ref": id}, "message": {"ref": id}}
//   {"type": "ProductIdProvider", "id": "knot_coin1"}
//   {"type": "HardLevelOfferProvider"}, {"type": "FailOfferProvider"} on the offer's panel
namespace services {

class IapButtonProvider final : public Ravi::Ecs::Provider<IapButtonComponent> {
public:
    using Provider::Provider;
};
class BundleProvider final : public Ravi::Ecs::Provider<BundleComponent> {
public:
    using Provider::Provider;
};
class IAPTextProvider final : public Ravi::Ecs::Provider<IAPTextComponent> {
public:
    using Provider::Provider;
};
class IAPPurchasingUIProvider final : public Ravi::Ecs::Provider<IAPPurchasingUIComponent> {
public:
    using Provider::Provider;
};
class ProductIdProvider final : public Ravi::Ecs::Provider<ProductIdComponent> {
public:
    using Provider::Provider;
};
class HardLevelOfferProvider final : public Ravi::Ecs::Provider<HardLevelOfferComponent> {
public:
    using Provider::Provider;
};
class FailOfferProvider final : public Ravi::Ecs::Provider<FailOfferComponent> {
public:
    using Provider::Provider;
};

// Asks the price-text system for id's store price in label, which shows its loading placeholder
// until the store has answered; false without a label living in world.
bool AskPrice(ecs::World& world, const IAPTextProvider* label, IAPProductID id);

void RegisterShopTypes();

} // namespace services
