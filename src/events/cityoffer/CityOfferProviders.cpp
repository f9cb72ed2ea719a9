/*
 * Turns button presses on the City Offer's icon and popup into tag components on the entity behind
 * them. Start connects each button to a method, and that method sets the tag for a system to pick
 * up later, so no buying or destroying happens inside the press.
 */
#include "events/cityoffer/CityOfferProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"

namespace GameEvents::Offers {

namespace {

template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    // A press can arrive when the world or the entity is already gone; it is then dropped.
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

template <class P>
void OnPress(const engine::Handle<engine::Button>& button, P* provider, void (P::*action)()) {
    // The button's listener keeps a handle, not the raw pointer, so a press after the provider is
    // gone does nothing.
    engine::Handle<P> self(provider);
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self, action] {
            if (P* p = self.Get()) (p->*action)();
        });
}

} // namespace

void CityOfferIconProvider::OnClick() {
    TagOwnEntity<CityOfferClickComponent>(*this);
}

void CityOfferIconProvider::Start() {
    OnPress(Get().button, this, &CityOfferIconProvider::OnClick);
}

void CityOfferPopupProvider::Purchase() {
    TagOwnEntity<CityOfferPopupPurchaseClickComponent>(*this);
}

void CityOfferPopupProvider::Close() {
    TagOwnEntity<CityOfferPopupCloseComponent>(*this);
    // Sent for a pressed close button only; the sell-out path in CityOfferPurchaseSystem sets the
    // close tag directly and skips this event.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, CityOfferCloseEvent{});
}

void CityOfferPopupProvider::Start() {
    OnPress(Get().buyButton, this, &CityOfferPopupProvider::Purchase);
    OnPress(Get().closeButton, this, &CityOfferPopupProvider::Close);
}

void RegisterCityOfferProviderTypes() {
    using Fields = engine::Fields;
    Ravi::Ecs::RegisterProvider<CityOfferIconProvider>(
        "CityOfferIconProvider",
        [](const Fields& f, CityOfferIconProvider& p) { common::RefComponent(f, "button", p.value.button); });
    Ravi::Ecs::RegisterProvider<CityOfferPopupProvider>(
        "CityOfferPopupProvider", [](const Fields& f, CityOfferPopupProvider& p) {
            common::RefComponent(f, "rewardParent", p.value.rewardParent);
            common::RefComponent(f, "iapText", p.value.iapText);
            common::RefComponent(f, "availableText", p.value.availableText);
            common::RefComponent(f, "buyButton", p.value.buyButton);
            common::RefComponent(f, "closeButton", p.value.closeButton);
        });
}

} // namespace GameEvents::Offers
