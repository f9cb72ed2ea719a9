#include "ecs/ravi/tween/TweenSystems.h"

#include "ecs/ravi/tween/TweenExtension.h"

namespace Ravi::Ecs::Tween {
namespace {

using engine::Vec3;

// Takes the start when the tween first runs, then writes its value. False when the tween
// animates none of the transform's values.
bool WriteTransform(ITween& tween, engine::Transform& t) {
    if (auto* p = dynamic_cast<IPositionTween*>(&tween)) {
        if (!tween.StartValueAssigned) p->SetStartValue(t.position());
        t.SetPosition(p->Evaluate(tween.EvaluateTime()));
    } else if (auto* r = dynamic_cast<IRotationTween*>(&tween)) {
        if (!tween.StartValueAssigned) r->SetStartValue({0, 0, t.rotation()});
        t.SetRotation(r->Evaluate(tween.EvaluateTime()).z);
    } else if (auto* s = dynamic_cast<ILocalScaleTween*>(&tween)) {
        if (!tween.StartValueAssigned) s->SetStartValue(t.localScale());
        t.SetLocalScale(s->Evaluate(tween.EvaluateTime()));
    } else if (auto* lp = dynamic_cast<ILocalPositionTween*>(&tween)) {
        if (!tween.StartValueAssigned) lp->SetStartValue(t.localPosition());
        t.SetLocalPosition(lp->Evaluate(tween.EvaluateTime()));
    } else if (auto* lr = dynamic_cast<ILocalRotationTween*>(&tween)) {
        if (!tween.StartValueAssigned) lr->SetStartValue({0, 0, t.localRotation()});
        t.SetLocalRotation(lr->Evaluate(tween.EvaluateTime()).z);
    } else {
        return false;
    }
    return true;
}

void WriteRect(ITween& tween, engine::RectTransform& rect) {
    if (auto* a = dynamic_cast<IAnchorPositionTween*>(&tween)) {
        if (!tween.StartValueAssigned)
            a->SetStartValue({rect.anchoredPosition.x, rect.anchoredPosition.y, 0});
        rect.anchoredPosition = a->Evaluate(tween.EvaluateTime()).xy();
        return;
    }
    WriteTransform(tween, rect);
}

// False while the tween still waits out its delay.
bool AdvanceTime(ITween& tween, float deltaTime) {
    if (tween.Delay > 0) {
        tween.Delay -= deltaTime;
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
        for (std::size_t i = component.TweenList.size(); i-- > 0;) {
            if (i >= component.TweenList.size()) continue; // an end action replaced the list
            if (!component.TweenList[i]->IsComplete()) {
                allComplete = false;
                continue;
            }
            // Out of the list before its end actions run, so they may change the list safely.
            std::unique_ptr<ITween> ended = std::move(component.TweenList[i]);
            component.TweenList.erase(component.TweenList.begin() + static_cast<std::ptrdiff_t>(i));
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
        for (std::size_t i = 0; i < component.TweenList.size(); ++i) {
            ITween& tween = *component.TweenList[i];
            if (AdvanceTime(tween, deltaTime)) write(tween, *target);
        }
    });
}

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

void TweenQueryUpdate::OnUpdate(float deltaTime) {
    auto& basic = world_.GetPool<BasicTweenComponent>();
    tweenCleanQuery_->ForEach([&](ecs::Entity e, BasicTweenComponent& t) {
        if (t.IsComplete()) basic.Remove(e);
    });
    CleanLists(*transformTweenCleanQuery_, world_);
    CleanLists(*rectTransformTweenCleanQuery_, world_);

    world_.Commit(); // what ended above is out of the queries below

    tweenQuery_->ForEach([&](ecs::Entity, BasicTweenComponent& t) { t.currentTime += deltaTime; });
    AdvanceLists(*transformTweenQuery_, deltaTime,
                 [](ITween& tween, engine::Transform& t) { WriteTransform(tween, t); });
    AdvanceLists(*rectTransformTweenQuery_, deltaTime, WriteRect);
}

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
