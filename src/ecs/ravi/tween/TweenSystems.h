#pragma once
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "ecs/ravi/tween/Tween.h"
#include "engine/Transform.h"

#include <memory>

namespace Ravi::Ecs::Tween {

// One step of every tween a system owns: first the tweens that are over end (their end actions
// run and they leave their lists), then the rest advance and write their targets.
class TweenQueryUpdate {
public:
    using BasicQuery = Query<BasicTweenComponent>;
    using TransformQuery = Query<TransformTweenComponent, ViewRef<engine::Transform>>;
    using RectTransformQuery = Query<RectTransformTweenComponent, ViewRef<engine::RectTransform>>;

    TweenQueryUpdate(std::unique_ptr<BasicQuery> tweenQuery, std::unique_ptr<BasicQuery> tweenCleanQuery,
                     std::unique_ptr<TransformQuery> transformTweenQuery,
                     std::unique_ptr<TransformQuery> transformTweenCleanQuery,
                     std::unique_ptr<RectTransformQuery> rectTransformTweenQuery,
                     std::unique_ptr<RectTransformQuery> rectTransformTweenCleanQuery, ecs::World& world);

    void OnUpdate(float deltaTime);

private:
    std::unique_ptr<BasicQuery> tweenQuery_, tweenCleanQuery_;
    std::unique_ptr<TransformQuery> transformTweenQuery_, transformTweenCleanQuery_;
    std::unique_ptr<RectTransformQuery> rectTransformTweenQuery_, rectTransformTweenCleanQuery_;
    ecs::World& world_;
};

// Tweens of entities without TweenFixedTag, every frame after the keyed groups.
class TweenUpdateSystem final : public UpdateSystem {
public:
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::unique_ptr<TweenQueryUpdate> update_;
};

// Tweens of entities with TweenFixedTag, at each physics step; the tag leaves an entity once it
// carries no tween component.
class TweenFixedSystem final : public FixedSystem {
public:
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::unique_ptr<TweenQueryUpdate> update_;
    std::unique_ptr<Query<TweenFixedTag>> fixedTagQuery_;
};

// Gives every new world the tween group.
class TweenPlugin final : public ecs::IWorldPlugin {
public:
    // A start-up hook: registers the plug-in once, before the first world.
    static void AddPlugin();
    void Initialize(ecs::World& world) override;
    void Deinitialize(ecs::World&) override {}
};

} // namespace Ravi::Ecs::Tween
