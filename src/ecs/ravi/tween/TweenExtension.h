#pragma once
#include "ecs/ravi/tween/Tween.h"

#include <memory>
#include <type_traits>

// Helpers that decorate tween records and put them on entities. A helper given a named tween
// changes it in place and returns it by reference; given a temporary it returns the changed
// record, so calls chain either way.
namespace Ravi::Ecs::Tween::TweenExtension {

template <class Tw>
using Chained = std::conditional_t<std::is_lvalue_reference_v<Tw>, Tw, std::remove_cvref_t<Tw>>;

// The new action goes in front of the chain, so the action attached last runs first.
inline void AttachEndAction(ITween& tween, std::shared_ptr<IComponentHolder> holder) {
    if (tween.HasComponentHolder) holder->SetParent(tween.ComponentHolder);
    tween.ComponentHolder = std::move(holder);
    tween.HasComponentHolder = true;
}

// At the end, T with its default value is added to the tween's entity (kept when present).
template <class T, TweenRecord Tw> Chained<Tw&&> OnEndAddComponent(Tw&& tween) {
    AttachEndAction(tween, std::make_shared<ComponentTypeHolder<T>>(HolderType::Add));
    return std::forward<Tw>(tween);
}

// At the end, the entity's T is set to value (added when missing).
template <class T, TweenRecord Tw> Chained<Tw&&> OnEndSetComponent(Tw&& tween, T value) {
    auto holder = std::make_shared<ComponentTypeHolder<T>>(HolderType::Set);
    holder->setComponent = std::move(value);
    AttachEndAction(tween, std::move(holder));
    return std::forward<Tw>(tween);
}

// At the end, T is removed from the entity.
template <class T, TweenRecord Tw> Chained<Tw&&> OnEndRemoveComponent(Tw&& tween) {
    AttachEndAction(tween, std::make_shared<ComponentTypeHolder<T>>(HolderType::Remove));
    return std::forward<Tw>(tween);
}

template <TweenRecord Tw> Chained<Tw&&> SetLoop(Tw&& tween, int loopCount, TweenLoopType tweenLoopType) {
    tween.LoopCount = loopCount;
    tween.LoopType = tweenLoopType;
    return std::forward<Tw>(tween);
}

// Puts the list on the entity, or appends its tweens to the list already running there.
TransformTweenComponent& AddOrSetTransformTween(ecs::World& world, ecs::Entity entity, TweenList tweens);
RectTransformTweenComponent& AddOrSetRectTransformTween(ecs::World& world, ecs::Entity entity,
                                                        TweenList tweens);

} // namespace Ravi::Ecs::Tween::TweenExtension
