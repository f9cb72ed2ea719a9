/*
 * Connects the shop's scene objects to their components: RegisterShopTypes registers, for each
 * provider type, the function that fills its component from the scene file's fields. The systems
 * then work on those components. AskPrice is the way in at run time: it puts a price request on a
 * label's entity, which IAPTextSystem answers and takes off again.
 */
#include "services/shop/ShopProviders.h"

#include "common/templates/ProviderFields.h"
#include "engine/Log.h"
#include "services/shop/IapProductData.h"
#include "services/shop/PurchaseScreen.h"

namespace services {

bool AskPrice(ecs::World& world, const IAPTextProvider* label, IAPProductID id) {
    if (!label || !world.IsAlive(label->entity())) return false;
    world.GetPool<IAPTextSetIDComponent>().Set(label->entity(), {id});
    return true;
}

void RegisterShopTypes() {
    using engine::Fields;
    RegisterPurchaseScreenTypes();
    Ravi::Ecs::RegisterProvider<IapButtonProvider>(
        "IapButtonProvider", [](const Fields& f, IapButtonProvider& p) {
            common::ReadEnumField(f, "buttonId", p.value.buttonId);
            // The button comes from the provider's own object, not from a field. Without one the
            // handle stays empty, and IapButtonInitSystem then adds no listener.
            p.value.button = p.gameObject().GetComponent<engine::Button>();
            if (!p.value.button.Get()) f.Warn("the buy button's object has no Button");
        });
    Ravi::Ecs::RegisterProvider<BundleProvider>("BundleProvider", [](const Fields& f, BundleProvider& p) {
        // Parallel lists: each row's item type, its object and its amount label.
        auto& items = p.value.items;
        // Read before the two reference lists, because the types decide how many rows there are
        // and the others are matched by index. With two types and three objs, the third object is
        // dropped.
        if (f.Has("types") && f.json()["types"].is_array())
            for (const auto& t : f.json()["types"]) {
                BundleItem item;
                common::ReadJson(common::Json(t), item.type, common::JsonPath(f.context() + ".types"));
                items.push_back(item);
            }
        f.RefList("objs", [&items](std::size_t i, engine::GameObject* o) {
            if (i < items.size()) items[i].obj = o;
        });
        f.RefList("amountTexts", [&items](std::size_t i, engine::GameObject* o) {
            if (i < items.size()) items[i].amountText = o ? o->GetComponent<engine::Text>() : nullptr;
        });
    });
    Ravi::Ecs::RegisterProvider<IAPTextProvider>("IAPTextProvider", [](const Fields& f, IAPTextProvider& p) {
        common::RefComponent(f, "text", p.value.text);
        f.Ref("loading", p.value.loading);
    });
    Ravi::Ecs::RegisterProvider<IAPPurchasingUIProvider>(
        "IAPPurchasingUIProvider", [](const Fields& f, IAPPurchasingUIProvider& p) {
            // productId is not read here: IAPPurchasingUISystem writes it once the overlay is made
            // for a purchase.
            common::RefComponent(f, "animator", p.value.animator);
            common::RefComponent(f, "message", p.value.message);
        });
    Ravi::Ecs::RegisterProvider<ProductIdProvider>(
        "ProductIdProvider",
        [](const Fields& f, ProductIdProvider& p) { common::ReadEnumField(f, "id", p.value.id); });
    Ravi::Ecs::RegisterProvider<HardLevelOfferProvider>(
        "HardLevelOfferProvider",
        [](const Fields&, HardLevelOfferProvider& p) { p.value.panel = &p.gameObject(); });
    Ravi::Ecs::RegisterProvider<FailOfferProvider>(
        "FailOfferProvider", [](const Fields&, FailOfferProvider& p) { p.value.panel = &p.gameObject(); });
}

} // namespace services
