/*
 * Turns button taps on a fest's templates into ECS components, and registers the four provider
 * types that fill their component values from template fields. Each Start hooks its button to a
 * click method. The icon and popup providers tag their own entity, while the rung button and chest
 * stop create a fresh entity in the default world that carries a copy of what the tap needs.
 * Nothing is bought, opened or closed here; the systems that query these components act on them
 * later in their own update.
 */
#pragma once
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "events/fest/FestComponents.h"

#include <string>

// A fest's scene behaviours on its templates, once per twin; their file names carry the twin's
// name ("CatFestIconProvider", "BurgerFestIconProvider" ...).
namespace GameEvents::Fest {

// Puts an empty Tag on the provider's own entity. A tap can come before the entity exists or after
// it has gone, so a missing world or a dead entity makes this a no-op.
template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

template <class T> class FestIconProvider final : public Ravi::Ecs::Provider<FestIconComponent<T>> {
public:
    void OnClick() { TagOwnEntity<FestIconClickComponent<T>>(*this); }
    void Start() override {
        // The listener holds a handle rather than this, so a click that arrives after the provider
        // is destroyed finds null and does nothing.
        engine::Handle<FestIconProvider> self(this);
        if (engine::Button* b = this->Get().button.Get())
            b->onClick.AddListener([self] {
                if (FestIconProvider* p = self.Get()) p->OnClick();
            });
    }
};

template <class T> class FestPopupProvider final : public Ravi::Ecs::Provider<FestPopupComponent<T>> {
public:
    void CloseButton() { TagOwnEntity<FestCloseClickComponent<T>>(*this); }
    void Start() override {
        engine::Handle<FestPopupProvider> self(this);
        if (engine::Button* b = this->Get().closeButton.Get())
            b->onClick.AddListener([self] {
                if (FestPopupProvider* p = self.Get()) p->CloseButton();
            });
    }
};

// A rung button: its tap asks, in the default world, to take its rung.
template <class T> class FestRewardUi final : public Ravi::Ecs::Provider<FestRewardUiComponent<T>> {
public:
    void RewardButtonClick() {
        ecs::World* w = ecs::World::Default();
        if (!w) return;
        const FestRewardUiComponent<T>& ui = this->Get();
        // The request lives on its own entity with the rung data and the button handle, so it can
        // wait for a store answer even if this button leaves the list meanwhile.
        w->GetPool<FestPurchaseRequestComponent<T>>().Set(w->CreateEntity(), {ui.rungData, ui.rewardButton});
    }
    void Start() override {
        engine::Handle<FestRewardUi> self(this);
        if (engine::Button* b = this->Get().rewardButton.Get())
            b->onClick.AddListener([self] {
                if (FestRewardUi* p = self.Get()) p->RewardButtonClick();
            });
    }
};

// A chest stop: a tap shows what the chest holds.
template <class T> class FestProgressPiece final : public Ravi::Ecs::Provider<FestProgressPieceComponent<T>> {
public:
    void OnClick() {
        ecs::World* w = ecs::World::Default();
        if (!w) return;
        const FestProgressPieceComponent<T>& piece = this->Get();
        // The reward list and the parent travel with the click, so the tooltip step needs no way
        // back to this provider.
        w->GetPool<FestToolTipClickComponent<T>>().Set(w->CreateEntity(),
                                                       {piece.rewardList, piece.toolTipParent});
    }
    void Start() override {
        engine::Handle<FestProgressPiece> self(this);
        if (engine::Button* b = this->Get().button.Get())
            b->onClick.AddListener([self] {
                if (FestProgressPiece* p = self.Get()) p->OnClick();
            });
    }
};

// Registers the four behaviours under the twin's name.
template <class T> void RegisterFestProviderTypes() {
    using Fields = engine::Fields;
    // The twin's name is the prefix of the four type names, so two twins can register side by side
    // as long as their kName values differ.
    const std::string name = T::kName;
    Ravi::Ecs::RegisterProvider<FestIconProvider<T>>(
        name + "IconProvider",
        [](const Fields& f, FestIconProvider<T>& p) { common::RefComponent(f, "button", p.value.button); });
    Ravi::Ecs::RegisterProvider<FestPopupProvider<T>>(
        name + "PopupProvider", [](const Fields& f, FestPopupProvider<T>& p) {
            common::RefComponent(f, "purchaseButtonParentGrid", p.value.purchaseButtonParentGrid);
            common::RefComponent(f, "progressBarStepParent", p.value.progressBarStepParent);
            common::RefComponent(f, "barSkeletalView", p.value.barSkeletalView);
            p.value.barAnimRef = f.String("barAnimRef", p.value.barAnimRef);
            common::RefComponent(f, "closeButton", p.value.closeButton);
            // The field name comes from the twin's traits, since the templates of the twins may
            // call this target differently; the value lands in the same pawAnimTarget member.
            common::RefComponent(f, T::kAnimTargetField, p.value.pawAnimTarget);
            common::RefComponent(f, "pawImage", p.value.pawImage);
        });
    Ravi::Ecs::RegisterProvider<FestRewardUi<T>>(name + "RewardUi", [](const Fields& f, FestRewardUi<T>& p) {
        common::RefComponent(f, "rewardButton", p.value.rewardButton);
        common::RefComponent(f, "rewardParent", p.value.rewardParent);
        common::RefComponent(f, "costText", p.value.costText);
        common::RefComponent(f, "iAPTextProvider", p.value.iAPTextProvider);
        common::RefComponent(f, "buttonImage", p.value.buttonImage);
        common::RefComponent(f, "catFestPawAnimControl", p.value.catFestPawAnimControl);
        // Each layout is an object whose children are its slots, in reward order; childSizes
        // gives their scales, one per layout.
        const std::vector<float> sizes = f.Has("childSizes") ? f.Floats("childSizes") : std::vector<float>{};
        // The callback writes into the provider's own list through this pointer, while sizes is
        // captured by copy.
        auto* holders = &p.value.childPosHolderList;
        f.RefList("childPosHolderList", [holders, sizes](std::size_t i, engine::GameObject* o) {
            if (!o) return;
            ChildPosHolder holder;
            // The size is looked up by the template index i, not by the number of holders added,
            // so a null entry that was skipped does not shift the later sizes. With sizes {1,
            // 0.8}, layout 1 gets 0.8 and layout 2 falls back to 1.
            holder.childSize = i < sizes.size() ? sizes[i] : 1.f;
            for (std::size_t c = 0; c < o->transform().childCount(); ++c)
                holder.posList.emplace_back(o->transform().GetChild(c));
            holders->push_back(std::move(holder));
        });
        f.Ref("lockObject", p.value.lockObject);
        common::RefComponent(f, "lockSkeletalView", p.value.lockSkeletalView);
    });
    Ravi::Ecs::RegisterProvider<FestProgressPiece<T>>(
        name + "ProgressPiece", [](const Fields& f, FestProgressPiece<T>& p) {
            common::RefComponent(f, "rewardIcon", p.value.rewardIcon);
            common::RefComponent(f, "progressBarStepText", p.value.progressBarStepText);
            common::RefComponent(f, "button", p.value.button);
            common::RefComponent(f, "toolTipParent", p.value.toolTipParent);
            f.Ref("tickAnim", p.value.tickAnim);
            common::RefComponent(f, "skeletalAnimation", p.value.skeletalAnimation);
            p.value.changeAnim = f.String("changeAnim", p.value.changeAnim);
        });
}

} // namespace GameEvents::Fest
