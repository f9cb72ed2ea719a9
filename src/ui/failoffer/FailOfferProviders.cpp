/*
 * Gives the page dots their clip control, takes switched-off cards out of the carousel, and
 * registers the scene-file readers that fill the carousel's components. The clip methods share
 * currentAnimation: playing or queuing a clip records its name, and SetFill later poses that
 * recorded clip.
 */
#include "common/templates/ProviderFields.h"
#include "ui/failoffer/FailOfferComponents.h"

#include <algorithm>

namespace ui {

void FillDotComponent::SetAnimation(const std::string& clip) {
    if (!currentAnimation.empty() && currentAnimation == clip) return;
    // Recorded before the view is looked up, so the name changes even when no live skeleton is
    // there to play it.
    currentAnimation = clip;
    if (engine::SkeletonGraphic* view = skeletonGraphic.Get())
        view->AnimationState().SetAnimation(0, clip, false);
}

void FillDotComponent::AddAnimation(const std::string& clip, float delay) {
    if (!currentAnimation.empty() && currentAnimation == clip) return;
    currentAnimation = clip;
    if (engine::SkeletonGraphic* view = skeletonGraphic.Get())
        view->AnimationState().AddAnimation(0, clip, false, delay);
}

void FillDotComponent::SetFill(float fill) {
    engine::SkeletonGraphic* view = skeletonGraphic.Get();
    if (!view || currentAnimation.empty() || !view->skeletonData()) return;
    const engine::SkeletonAnimation* clip = view->skeletonData()->FindAnimation(currentAnimation);
    if (!clip) return;
    view->AnimationState().ClearTrack(0);
    view->PoseAt(currentAnimation, std::clamp(fill, 0.f, 1.f) * clip->duration);
}

void FillDotComponent::AddIdle() {
    if (engine::SkeletonGraphic* view = skeletonGraphic.Get()) view->AnimationState().ClearTrack(0);
}

// The entity may already be gone when the object goes inactive, hence the check before the pools
// are touched. Dropping the tags with the item lets a card that returns be numbered and focused
// from scratch.
void FailOfferItemProvider::OnDisable() {
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    const ecs::Entity e = entity();
    w->GetPool<FailOfferItemComponent>().Remove(e);
    w->GetPool<OfferReadyComponent>().Remove(e);
    w->GetPool<OrderSetComponent>().Remove(e);
    w->GetPool<FocusedOffer>().Remove(e);
}

void RegisterFailOfferTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<FailOffersParentProvider>(
        "FailOffersParentProvider", [](const Fields& f, FailOffersParentProvider& p) {
            common::RefComponent(f, "scrollRect", p.value.scrollRect);
        });
    Ravi::Ecs::RegisterProvider<FailOfferContentProvider>(
        "FailOfferContentProvider", [](const Fields& f, FailOfferContentProvider& p) {
            common::RefComponent(f, "layoutGroup", p.value.layoutGroup);
            auto* viewport = &p.value.viewport;
            // Keeps the object's RectTransform, not the object; an empty reference leaves the
            // viewport null, which the margin code counts as width 0.
            f.Ref("viewport",
                  [viewport](engine::GameObject* o) { *viewport = o ? o->rectTransform() : nullptr; });
        });
    Ravi::Ecs::RegisterProvider<FailOfferItemProvider>(
        "FailOfferItemProvider",
        [](const Fields& f, FailOfferItemProvider& p) { p.value.size = f.Vector2("size", p.value.size); });
    Ravi::Ecs::RegisterProvider<FillDotsParentProvider>("FillDotsParentProvider");
    Ravi::Ecs::RegisterProvider<FillDotProvider>("FillDotProvider", [](const Fields& f, FillDotProvider& p) {
        auto& d = p.value;
        d.openAnimation = f.String("openAnimation", "open");
        d.shrinkAnimation = f.String("shrinkAnimation", "shrink");
        d.fillAnimation = f.String("fillAnimation", "fill");
        d.closeAnimation = f.String("closeAnimation", "close");
        d.idleAnimation = f.String("idleAnimation", "idle");
        common::RefComponent(f, "skeletonGraphic", d.skeletonGraphic);
    });
}

} // namespace ui
