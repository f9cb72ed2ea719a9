/*
 * Carries clicks on the offer's icon and popup into components on their own entities, where the
 * offer's systems pick them up. The popup's buttons differ only in the index they pass to Choose.
 * Registration also gathers three parallel lists of template references into one list of areas.
 */
#include "events/choseone/ChoseOneOfferProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"

namespace GameEvents::Offers {

void ChoseOneIconProvider::OnClick() {
    ecs::World* w = world();
    // The entity can be gone while its button still exists, so a late click is dropped. A second
    // click before the system runs sets the same component again and still counts as one.
    if (w && w->IsAlive(entity())) w->GetPool<ChoseOneClickComponent>().Set(entity(), {});
}

void ChoseOneIconProvider::Start() {
    engine::Handle<ChoseOneIconProvider> self(this);
    if (engine::Button* b = Get().button.Get())
        b->onClick.AddListener([self] {
            if (ChoseOneIconProvider* p = self.Get()) p->OnClick();
        });
}

void ChoseOnePopupProvider::Choose(int index) {
    ecs::World* w = world();
    if (w && w->IsAlive(entity()))
        w->GetPool<ChoseOneOfferPopupPurchaseClickComponent>().Set(entity(), {index});
}

void ChoseOnePopupProvider::Close() {
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    // The component asks the close system to hide and destroy this popup, while the event tells
    // the rest of the world that it is closing.
    w->GetPool<ChoseOneOfferPopupCloseComponent>().Set(entity(), {});
    Ravi::Ecs::SendEvent(*w, ChoseOneOfferCloseEvent{});
}

void ChoseOnePopupProvider::Start() {
    engine::Handle<ChoseOnePopupProvider> self(this);
    const ChoseOnePopupComponent& popup = Get();
    // Each listener keeps its own copy of i, the area's position, which must match the position of
    // the option in the offer's list.
    for (std::size_t i = 0; i < popup.rewardsArea.size(); ++i)
        if (engine::Button* b = popup.rewardsArea[i].buyButton.Get())
            b->onClick.AddListener([self, i] {
                if (ChoseOnePopupProvider* p = self.Get()) p->Choose(static_cast<int>(i));
            });
    // The number of areas serves as the index for buying everything: with three areas and three
    // options it sends 3, one past the last option.
    if (engine::Button* b = popup.allButton.Get())
        b->onClick.AddListener([self] {
            if (ChoseOnePopupProvider* p = self.Get())
                p->Choose(static_cast<int>(p->Get().rewardsArea.size()));
        });
    if (engine::Button* b = popup.closeButton.Get())
        b->onClick.AddListener([self] {
            if (ChoseOnePopupProvider* p = self.Get()) p->Close();
        });
}

void RegisterChoseOneOfferProviderTypes() {
    using Fields = engine::Fields;
    Ravi::Ecs::RegisterProvider<ChoseOneIconProvider>(
        "ChoseOneIconProvider",
        [](const Fields& f, ChoseOneIconProvider& p) { common::RefComponent(f, "button", p.value.button); });
    Ravi::Ecs::RegisterProvider<ChoseOnePopupProvider>(
        "ChoseOnePopupProvider", [](const Fields& f, ChoseOnePopupProvider& p) {
            auto* areas = &p.value.rewardsArea;
            // The three lists below fill different fields of the same area, and whichever names an
            // index first makes room for it: index 2 in an empty list grows it to three. The
            // callbacks point at the vector, not at an element, so growth does not invalidate
            // them.
            const auto slot = [areas](std::size_t i) -> ChoseOneRewardArea& {
                if (areas->size() <= i) areas->resize(i + 1);
                return (*areas)[i];
            };
            f.RefList("rewardAreas", [slot](std::size_t i, engine::GameObject* o) {
                // A missing object leaves this field empty but keeps the area, so the later
                // positions still line up with the options.
                slot(i).rewardArea = o ? &o->transform() : nullptr;
            });
            f.RefList("iapTexts", [slot](std::size_t i, engine::GameObject* o) {
                slot(i).iapText = o ? o->GetComponent<services::IAPTextProvider>() : nullptr;
            });
            f.RefList("buyButtons", [slot](std::size_t i, engine::GameObject* o) {
                slot(i).buyButton = o ? o->GetComponent<engine::Button>() : nullptr;
            });
            common::RefComponent(f, "allIAPText", p.value.allIAPText);
            common::RefComponent(f, "allButton", p.value.allButton);
            common::RefComponent(f, "closeButton", p.value.closeButton);
        });
}

} // namespace GameEvents::Offers
