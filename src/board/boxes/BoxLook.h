#pragma once
#include "board/boxes/BoxComponents.h"
#include "engine/Component.h"
#include "engine/Renderer2D.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

// The moving parts of a box that the box systems switch on, and the run-time "templates" of the
// box, its slots and the extra holding slot.
namespace board {

// Closes a box's lid when switched on: the lid drops from above onto the box, then the box's
// burst plays. Built switched off.
class BoxLidAnimator final : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.25f;

    engine::SpriteRenderer* lid = nullptr;
    class BoxBurst* burst = nullptr;

    void OnEnable() override;
    void Update() override;
    bool closed() const { return closed_; }

private:
    float time_ = 0;
    bool closed_ = false;
    void Apply(float t);
};

// A short ring of dots flying out of the box in startColor.
class BoxBurst final : public engine::Behaviour {
public:
    static constexpr int kDots = 12;
    static constexpr float kDuration = 0.5f;

    engine::Color startColor{1, 1, 1, 1};

    void Awake() override;
    void Play();
    void Update() override;
    bool playing() const { return playing_; }

private:
    float time_ = 0;
    bool playing_ = false;
    engine::GameObject* dots_ = nullptr;
};

// Instances of the box, slot and extra holding slot templates under parent. Each is built apart
// and put in place complete, so its providers reach their entities with the values given here.
// The box also gets its lid animator and burst.
engine::GameObject* InstantiateColorSlotModule(engine::Transform& parent,
                                               const ColorSlotModuleComponent& value);
engine::GameObject* InstantiateColorSlot(engine::Transform& parent, const ColorSlotComponent& value);
engine::GameObject* InstantiateBonusSlot(engine::Transform& parent, engine::Vec3 worldPosition);

// The holding order of every extra holding slot: after every slot a level places (a level's
// orders run below kMaxHoldingSlots), so the scene's own slots fill first.
inline constexpr int kBonusSlotOrder = 1001;

} // namespace board
