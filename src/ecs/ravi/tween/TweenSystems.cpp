/*
 * Steps tweens stored as components in two passes with separate queries: one ends what is
 * complete, the other advances what is left and writes values into transforms. The update system
 * and the fixed system each own a TweenQueryUpdate, and TweenFixedTag decides which of the two
 * handles an entity. The Commit between the passes makes the removals count for the second one.
 * The TweenExtension functions bring tweens in, adding to an entity's existing list rather than
 * replacing it.
 */
#include "ecs/ravi/tween/TweenSystems.h"

#include "ecs/ravi/tween/TweenExtension.h"

namespace Ravi::Ecs::Tween {
namespace {

using engine::Vec3;

// Takes the start when the tween first runs, then writes its value.
template <class Target, class Read, class Write> void Play(ITween& tween, Read read, Write write) {
    // The cast is unchecked, so the caller must choose Target to fit tween.Target(); a case paired
    // with the wrong interface would be undefined behaviour.
    auto& t = static_cast<Target&>(tween);
    // Read here rather than when the tween is added, so a delayed tween without a start value
    // begins from where its target stands once the delay is over.
    if (!tween.StartValueAssigned) t.SetStartValue(read());
    write(t.Evaluate(tween.EvaluateTime()));
}

// Rotations are read and written as Euler angles; the engine turns objects about z only.
Vec3 Euler(float degrees) {
    return {0, 0, degrees};
}

void WriteTransform(ITween& tween, engine::Transform& t) {
    switch (tween.Target()) {
    case TweenTarget::Position:
        return Play<IPositionTween>(
            tween, [&] { return t.position(); }, [&](Vec3 v) { t.SetPosition(v); });
    case TweenTarget::Rotation:
        return Play<IRotationTween>(
            tween, [&] { return Euler(t.rotation()); }, [&](Vec3 v) { t.SetRotation(v.z); });
    case TweenTarget::LocalScale:
        return Play<ILocalScaleTween>(
            tween, [&] { return t.localScale(); }, [&](Vec3 v) { t.SetLocalScale(v); });
    case TweenTarget::LocalPosition:
        return Play<ILocalPositionTween>(
            tween, [&] { return t.localPosition(); }, [&](Vec3 v) { t.SetLocalPosition(v); });
    case TweenTarget::LocalRotation:
        return Play<ILocalRotationTween>(
            tween, [&] { return Euler(t.localRotation()); }, [&](Vec3 v) { t.SetLocalRotation(v.z); });
    case TweenTarget::AnchorPosition: // only a UI rectangle has one
    case TweenTarget::None:
        // Nothing is written, yet AdvanceTime has already run, so such a tween still ages.
        return;
    }
}

void WriteRect(ITween& tween, engine::RectTransform& rect) {
    if (tween.Target() != TweenTarget::AnchorPosition) return WriteTransform(tween, rect);
    Play<IAnchorPositionTween>(
        tween,
        [&] {
            return Vec3{rect.anchoredPosition.x, rect.anchoredPosition.y, 0};
        },
        [&](Vec3 v) { rect.anchoredPosition = v.xy(); });
}

// False while the tween still waits out its delay.
bool AdvanceTime(ITween& tween, float deltaTime) {
    if (tween.Delay > 0) {
        // With a Delay of 0.05 and a step of 0.2, Delay becomes -0.15 and CurrentTime gains 0.15.
        // Delay then stays negative, which sends later steps to the other branch.
        tween.Delay -= deltaTime;
        // Landing on exactly 0 still counts as waiting; the next step then adds its whole
        // deltaTime.
        if (tween.Delay >= 0) return false;
        tween.CurrentTime -= tween.Delay; // the part of the frame after the delay ran out
    } else {
        tween.CurrentTime += deltaTime;
    }
    return true;
}

// Ends the complete tweens of every list, last index first, and drops lists left with none.
template <class C, class V> void CleanLists(Query<C, V>& query, ecs::World& world) {
    query.ForEach([&](ecs::Entity entity, C& component, V&) {
        bool allComplete = true;
        // Counting down means an erase shifts just the entries already visited. From done,
        // running, done, index 2 goes, 1 stays and 0 goes, which leaves one running tween and
        // keeps the component.
        for (std::size_t i = component.TweenList.size(); i-- > 0;) {
            if (i >= component.TweenList.size()) continue; // an end action replaced the list
            if (!component.TweenList[i]->IsComplete()) {
                allComplete = false;
                continue;
            }
            // Out of the list before its end actions run, so they may change the list safely.
            std::unique_ptr<ITween> ended = std::move(component.TweenList[i]);
            component.TweenList.erase(component.TweenList.begin() + static_cast<std::ptrdiff_t>(i));
            // The local pointer owns the tween until this pass of the loop ends, so the tween
            // stays alive while Apply runs.
            if (ended->HasComponentHolder && ended->ComponentHolder)
                ended->ComponentHolder->Apply(world, entity);
        }
        if (allComplete) world.GetPool<C>().Remove(entity);
    });
}

template <class C, class V, class Write> void AdvanceLists(Query<C, V>& query, float deltaTime, Write write) {
    query.ForEach([&](ecs::Entity, C& component, V& view) {
        auto* target = view.Get();
        if (!target) return; // its object is gone; the entity goes with it
        // List order matters: when two running tweens share a target property, the later one
        // writes last and wins.
        for (std::size_t i = 0; i < component.TweenList.size(); ++i) {
            ITween& tween = *component.TweenList[i];
            if (AdvanceTime(tween, deltaTime)) write(tween, *target);
        }
    });
}

// The fixed flag splits entities between the two systems by their tag. The clean flag picks which
// tag opts an entity out: TweenCloseCleanTag stops the ending pass but not the advancing one, and
// TweenCloseUpdateTag does the reverse.
template <class Q> std::unique_ptr<Q> MakeQuery(ecs::World& world, bool fixed, bool clean) {
    auto q = std::make_unique<Q>(world);
    if (fixed)
        q->template With<TweenFixedTag>();
    else
        q->template Without<TweenFixedTag>();
    if (clean)
        q->template Without<TweenCloseCleanTag>();
    else
        q->template Without<TweenCloseUpdateTag>();
    return q;
}

std::unique_ptr<TweenQueryUpdate> MakeUpdate(ecs::World& world, bool fixed) {
    using U = TweenQueryUpdate;
    // The order must match the constructor, advancing query before cleaning query in each pair.
    // Both of a pair share a type, so the compiler would accept them swapped.
    return std::make_unique<U>(
        MakeQuery<U::BasicQuery>(world, fixed, false), MakeQuery<U::BasicQuery>(world, fixed, true),
        MakeQuery<U::TransformQuery>(world, fixed, false), MakeQuery<U::TransformQuery>(world, fixed, true),
        MakeQuery<U::RectTransformQuery>(world, fixed, false),
        MakeQuery<U::RectTransformQuery>(world, fixed, true), world);
}

} // namespace

TweenQueryUpdate::TweenQueryUpdate(std::unique_ptr<BasicQuery> tweenQuery,
                                   std::unique_ptr<BasicQuery> tweenCleanQuery,
                                   std::unique_ptr<TransformQuery> transformTweenQuery,
                                   std::unique_ptr<TransformQuery> transformTweenCleanQuery,
                                   std::unique_ptr<RectTransformQuery> rectTransformTweenQuery,
                                   std::unique_ptr<RectTransformQuery> rectTransformTweenCleanQuery,
                                   ecs::World& world)
    : tweenQuery_(std::move(tweenQuery)), tweenCleanQuery_(std::move(tweenCleanQuery)),
      transformTweenQuery_(std::move(transformTweenQuery)),
      transformTweenCleanQuery_(std::move(transformTweenCleanQuery)),
      rectTransformTweenQuery_(std::move(rectTransformTweenQuery)),
      rectTransformTweenCleanQuery_(std::move(rectTransformTweenCleanQuery)), world_(world) {}

// Completion is tested only at the start of a step, so a tween that reaches its end while
// advancing still writes that last value and is ended on the next step.
void TweenQueryUpdate::OnUpdate(float deltaTime) {
    auto& basic = world_.GetPool<BasicTweenComponent>();
    tweenCleanQuery_->ForEach([&](ecs::Entity e, BasicTweenComponent& t) {
        if (t.IsComplete()) basic.Remove(e);
    });
    CleanLists(*transformTweenCleanQuery_, world_);
    CleanLists(*rectTransformTweenCleanQuery_, world_);

    world_.Commit(); // what ended above is out of the queries below

    tweenQuery_->ForEach([&](ecs::Entity, BasicTweenComponent& t) { t.currentTime += deltaTime; });
    AdvanceLists(*transformTweenQuery_, deltaTime, WriteTransform);
    AdvanceLists(*rectTransformTweenQuery_, deltaTime, WriteRect);
}

// Must run before the first OnUpdate, since update_ is null until then.
void TweenUpdateSystem::OnAwake() {
    update_ = MakeUpdate(*world(), false);
}

void TweenUpdateSystem::OnUpdate(float deltaTime) {
    update_->OnUpdate(deltaTime);
}

void TweenFixedSystem::OnAwake() {
    update_ = MakeUpdate(*world(), true);
    fixedTagQuery_ = std::make_unique<Query<TweenFixedTag>>(*world());
    fixedTagQuery_->Without<BasicTweenComponent>()
        .Without<TransformTweenComponent>()
        .Without<RectTransformTweenComponent>();
}

void TweenFixedSystem::OnUpdate(float deltaTime) {
    update_->OnUpdate(deltaTime);
    // Comes after the step, whose Commit has taken out the components that ended, so the tag can
    // go in the same step as the last tween. A tag on an entity with no tween yet is stripped too,
    // so the tween must be there by the next physics step.
    fixedTagQuery_->RemoveComponentForAll<TweenFixedTag>();
}

void TweenPlugin::AddPlugin() {
    ecs::World::AddWorldPlugin(std::make_shared<TweenPlugin>());
}

void TweenPlugin::Initialize(ecs::World& world) {
    auto group = world.CreateSystemsGroup();
    group->Add<TweenUpdateSystem>();
    group->Add<TweenFixedSystem>();
    world.AddPluginSystemsGroup(std::move(group));
}

namespace TweenExtension {
namespace {

template <class C> C& AddOrSet(ecs::World& world, ecs::Entity entity, TweenList tweens) {
    auto& pool = world.GetPool<C>();
    // The first tweens create the component; later ones join its list, so those already running go
    // on undisturbed.
    if (!pool.Has(entity)) return pool.Set(entity, C(std::move(tweens)));
    C& existing = pool.Get(entity);
    for (auto& t : tweens)
        existing.Add(std::move(t));
    return existing;
}

} // namespace

TransformTweenComponent& AddOrSetTransformTween(ecs::World& world, ecs::Entity entity, TweenList tweens) {
    return AddOrSet<TransformTweenComponent>(world, entity, std::move(tweens));
}

RectTransformTweenComponent& AddOrSetRectTransformTween(ecs::World& world, ecs::Entity entity,
                                                        TweenList tweens) {
    return AddOrSet<RectTransformTweenComponent>(world, entity, std::move(tweens));
}

} // namespace TweenExtension
} // namespace Ravi::Ecs::Tween
