#pragma once
#include "ecs/framework/World.h"
#include "engine/AnimationCurve.h"
#include "engine/Log.h"
#include "engine/Math.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// Tweens held on entities: records in a list on the entity, advanced by the tween plug-in's
// systems, which tell the game that an animation ended only by adding, setting or removing a
// component on the same entity.
namespace Ravi::Ecs::Tween {

enum class TweenLoopType { None = 0, Linear = 1, PingPong = 2 };
enum class HolderType { Add = 0, Remove = 1, Set = 2 };

// One end action; each holder owns the one attached before it (its parent), which runs after it.
class IComponentHolder {
public:
    explicit IComponentHolder(Tween::HolderType type) : HolderType(type) {}
    virtual ~IComponentHolder() = default;

    Tween::HolderType HolderType;
    bool HasParent = false;
    std::shared_ptr<IComponentHolder> Parent;

    virtual void RemoveAllComponent(ecs::World& world, ecs::Entity entity) = 0;
    virtual void AddAllComponent(ecs::World& world, ecs::Entity entity) = 0;
    virtual void SetAllComponent(ecs::World& world, ecs::Entity entity) = 0;

    void SetParent(std::shared_ptr<IComponentHolder> componentHolder) {
        Parent = std::move(componentHolder);
        HasParent = Parent != nullptr;
    }
    // Runs this action, then its parent's chain. Throws std::out_of_range for a holder type
    // outside HolderType (a programming error).
    void Apply(ecs::World& world, ecs::Entity entity);
};

template <class T> class ComponentTypeHolder final : public IComponentHolder {
public:
    T setComponent{};

    explicit ComponentTypeHolder(Tween::HolderType type) : IComponentHolder(type) {}

    void RemoveAllComponent(ecs::World& world, ecs::Entity entity) override {
        world.GetPool<T>().Remove(entity);
    }
    void AddAllComponent(ecs::World& world, ecs::Entity entity) override { world.GetPool<T>().Add(entity); }
    void SetAllComponent(ecs::World& world, ecs::Entity entity) override {
        if constexpr (std::is_copy_constructible_v<T>)
            world.GetPool<T>().Set(entity, setComponent);
        else
            engine::Log::Error("Tween: a component that cannot be copied cannot be set at a tween's end");
    }
};

// What a tween writes: each target interface below names its own, so the systems dispatch on
// this tag instead of asking every record what it derives from.
enum class TweenTarget : std::uint8_t {
    None,
    Position,
    Rotation,
    LocalScale,
    LocalPosition,
    LocalRotation,
    AnchorPosition
};

// The common part of every tween record. The curve is shared (designer assets, the ready ease
// curves) and must outlive the tween. A negative duration counts as 0.
class ITween {
public:
    ITween(const engine::AnimationCurve& curve, float duration, float delay,
           TweenTarget target = TweenTarget::None)
        : Curve(&curve), Duration(duration > 0 ? duration : 0), Delay(delay), target_(target) {}
    virtual ~ITween() = default;
    ITween(const ITween&) = default;
    ITween& operator=(const ITween&) = default;
    ITween(ITween&&) = default;
    ITween& operator=(ITween&&) = default;

    const engine::AnimationCurve* Curve;
    float Duration;
    bool StartValueAssigned = false;
    float CurrentTime = 0; // seconds played since the delay ran out; grows past Duration
    float Delay;           // seconds still to wait
    bool HasComponentHolder = false;
    int LoopCount = 0; // passes of a looped tween; -1: endless
    TweenLoopType LoopType = TweenLoopType::None;
    std::shared_ptr<IComponentHolder> ComponentHolder; // the end action attached last

    virtual void SetStartValue(engine::Vec3 start) = 0;

    // Throw std::out_of_range for a loop type outside TweenLoopType (a programming error).
    bool IsComplete() const;
    float EvaluateTime() const; // the eased progress, normally 0..1

    // The target interface this record implements; None when it only keeps time.
    TweenTarget Target() const { return target_; }

private:
    TweenTarget target_;
};

// What a tween animates, one per kind; Evaluate maps an eased progress to the value written.
// Rotations are Euler angles in degrees; the engine turns objects about z only.
#define KNOT_TWEEN_TARGET(Name, Kind)                                                                        \
    class Name : public ITween {                                                                             \
    public:                                                                                                  \
        static constexpr TweenTarget kTarget = TweenTarget::Kind;                                            \
        Name(const engine::AnimationCurve& curve, float duration, float delay)                               \
            : ITween(curve, duration, delay, kTarget) {}                                                     \
        virtual engine::Vec3 Evaluate(float evaluatedTime) const = 0;                                        \
    };
KNOT_TWEEN_TARGET(IPositionTween, Position)
KNOT_TWEEN_TARGET(IRotationTween, Rotation)
KNOT_TWEEN_TARGET(ILocalScaleTween, LocalScale)
KNOT_TWEEN_TARGET(ILocalPositionTween, LocalPosition)
KNOT_TWEEN_TARGET(ILocalRotationTween, LocalRotation)
KNOT_TWEEN_TARGET(IAnchorPositionTween, AnchorPosition) // x, y used
#undef KNOT_TWEEN_TARGET

// One owned record per tween; the systems change the records in place.
using TweenList = std::vector<std::unique_ptr<ITween>>;

template <class Tw>
concept TweenRecord = std::derived_from<std::remove_cvref_t<Tw>, ITween>;

// A list of the given tween records: MakeTweenList(TweenLib::MoveTween(...), TweenLib::ScaleTween(...)).
template <TweenRecord... Tw> TweenList MakeTweenList(Tw&&... tweens) {
    TweenList list;
    list.reserve(sizeof...(Tw));
    (list.push_back(std::make_unique<std::remove_cvref_t<Tw>>(std::forward<Tw>(tweens))), ...);
    return list;
}

// A bare timed curve with no target; nothing in the game makes one.
struct BasicTweenComponent {
    float currentTime = 0;
    float _duration = 0;
    const engine::AnimationCurve* _curve = nullptr;

    BasicTweenComponent() = default;
    BasicTweenComponent(const engine::AnimationCurve& curve, float duration)
        : _duration(duration > 0 ? duration : 0), _curve(&curve) {}

    float EvaluateTime() const;
    bool IsComplete() const { return currentTime >= _duration; }
};

// The tweens of an entity's transform or UI rectangle.
struct TweenListComponent {
    Ravi::Ecs::Tween::TweenList TweenList;

    TweenListComponent() = default;
    explicit TweenListComponent(Ravi::Ecs::Tween::TweenList list) : TweenList(std::move(list)) {}

    void Add(std::unique_ptr<ITween> tween) {
        if (tween) TweenList.push_back(std::move(tween));
    }
    template <TweenRecord Tw> void Add(Tw&& tween) {
        TweenList.push_back(std::make_unique<std::remove_cvref_t<Tw>>(std::forward<Tw>(tween)));
    }
    // Every tween is complete; an empty list counts as complete.
    bool IsComplete() const;
};

// Needs ViewRef<engine::Transform> on the entity.
struct TransformTweenComponent : TweenListComponent {
    using TweenListComponent::TweenListComponent;
};
// Needs ViewRef<engine::RectTransform>: anchored-position tweens and any transform kind.
struct RectTransformTweenComponent : TweenListComponent {
    using TweenListComponent::TweenListComponent;
};

struct TweenFixedTag {};       // advanced at the physics step instead of each frame
struct TweenCloseUpdateTag {}; // not advanced
struct TweenCloseCleanTag {};  // finished tweens are neither ended nor removed

} // namespace Ravi::Ecs::Tween
