#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How a bomb looks: a dark iron ring round the screw head (so its colour and head shape still
// show), a cap in the screw's colour on top with a wick and its spark, and a round badge with
// the moves left; the burst where one explodes. Built in code, like the body "template".
namespace board {

class BombPart final : public engine::Renderer {
public:
    enum class Kind { Ring, Cap, Wick, WickOutline, Badge };

    explicit BombPart(Kind kind = Kind::Ring);

    Kind kind;
    float opacity = 1;
    engine::Color iron{0.16f, 0.14f, 0.31f, 1}; // the cap's rim
    engine::Color glow{1, 0.95f, 0.66f, 1};     // round the wick's spark

    void Draw(engine::DrawContext& ctx) const override;

private:
    mutable std::vector<engine::Vec2> screen_;
};

// A flash and a ring of sparks and smoke where a bomb went off; it switches itself off when done.
class BombBurst final : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.7f;
    static constexpr int kSparks = 12;

    void Awake() override;
    void Update() override;
    bool playing() const { return time_ < kDuration; }

private:
    float time_ = 0;
    std::vector<engine::GameObject*> sparks_;
    engine::GameObject* flash_ = nullptr;
};

// The bomb body under the screw body, switched off, its countdown display hidden; the caller
// fills its BombBodyProvider and switches it on.
engine::GameObject* BuildBombBody(engine::Transform& screwBody);
// A burst at a world position under parent, playing.
engine::GameObject* BuildBombBurst(engine::Transform& parent, engine::Vec3 worldPosition);

} // namespace board
