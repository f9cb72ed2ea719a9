/*
 * Connects the shop popup's scene objects to their components and handles its close button and
 * refresh trigger. Work for other systems is left as components: Close puts a timed
 * DestroyComponent on the popup's entity, and OnEnable creates a refresh request that
 * ShopRefreshSystem consumes.
 */
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/Log.h"
#include "services/shop/ShopEvents.h"
#include "ui/shop/ShopPopupComponents.h"

namespace ui {

void ShopProvider::Close() {
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    auto& destroy = w->GetPool<Game::ManagerSystem::DestroyComponent>();
    // A second press would otherwise start the delay over and hide the popup twice.
    if (destroy.Has(entity())) return; // going already
    // The popup's own hide delay, when it has one, replaces these 0.2 s, so that removal can wait
    // for a longer animation.
    float delay = 0.2f;
    if (w->GetPool<Ravi::Ecs::PopupHideDelayComponent>().Has(entity()))
        delay = w->GetPool<Ravi::Ecs::PopupHideDelayComponent>().Get(entity()).delay;
    if (w->GetPool<Ravi::Ecs::PopupAnimationComponent>().Has(entity()))
        w->GetPool<Ravi::Ecs::PopupAnimationComponent>().Get(entity()).Hide();
    destroy.Set(entity(), {delay});
}

void ShopRefreshProvider::OnEnable() {
    // OnEnable can run when there is no usable world, so both cases are tested before an entity is
    // made.
    if (ecs::World* w = ecs::World::Default(); w && !w->disposed())
        w->GetPool<services::ShopRefreshComponent>().Add(w->CreateEntity());
}

void RegisterShopPopupTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<ShopProvider>("ShopProvider", [](const Fields& f, ShopProvider& p) {
        auto& v = p.value;
        f.Ref("bundlesParent", v.bundlesParent);
        f.Ref("coinsParent", v.coinsParent);
        f.Ref("infiniteHealthsParent", v.infiniteHealthsParent);
        f.Ref("battlePassParent", v.battlePassParent);
        f.Ref("content", v.content);
        common::RefComponent(f, "closeButton", v.closeButton);
        // The click handler holds a handle, not the pointer, and does nothing once the provider is
        // gone.
        engine::Handle<ShopProvider> self(&p);
        common::BindButton(f, "closeButton", [self] {
            if (ShopProvider* s = self.Get()) s->Close();
        });
    });
    Ravi::Ecs::RegisterProvider<ShopFocusReceiverProvider>(
        "ShopFocusReceiverProvider", [](const Fields& f, ShopFocusReceiverProvider& p) {
            common::ReadEnumField(f, "focusType", p.value.type);
            // The rectangle is the provider's own object's, so a section needs no field for it.
            p.value.rect = p.gameObject().rectTransform();
        });
    Ravi::Ecs::RegisterProvider<IapInfoReceiverProvider>(
        "IapInfoReceiverProvider", [](const Fields& f, IapInfoReceiverProvider& p) {
            common::RefComponent(f, "labelText", p.value.labelText);
            common::RefComponent(f, "priceText", p.value.priceText);
            f.Ref("priceLabel", p.value.priceLabel);
        });
    engine::TypeRegistry::Register("ShopRefreshProvider", [](engine::GameObject& o, const Fields&) {
        o.AddComponent<ShopRefreshProvider>();
    });
}

} // namespace ui
