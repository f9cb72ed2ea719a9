#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How a chain looks and the objects it is made of: the steel links, the shackle round the slave,
// the badges, and the chain, holder, link and badge "templates", built in code.
namespace board {

// The object layer of every chain object: below every piece, so that no cover test ever sees a
// link.
inline constexpr int kChainObjectLayer = 0;
// The ring round the slave's head that the chain is tied to, and the badges sit on.
inline constexpr float kShackleRadius = 0.36f;

// One steel link seen from the side it lies on: a rounded ring; or edge-on, a rounded bar of
// darker steel, so that the two alternate along the chain. size is the outer length and height, centred on
// the object.
class ChainLinkSprite final : public engine::Renderer {
public:
    enum class Pose { Ring, EdgeOn };

    ChainLinkSprite();
    // arcSteps: corners on each rounded end; 0 for the links' few.
    void Shape(Pose pose, engine::Vec2 size, float thickness, int arcSteps = 0);

    engine::Color rim{0.4f, 0.43f, 0.5f, 1}; // the edge-on link
    float opacity = 1;

    void Draw(engine::DrawContext& ctx) const override;

private:
    Pose pose_ = Pose::Ring;
    float thickness_ = 0.06f;
    std::vector<engine::Vec2> outline_; // local, the ring's centre line or the bar's edge
    mutable std::vector<engine::Vec2> screen_;
};

// What a badge plays: "pop" when its chain is cut, a short burst up and away.
class BadgeAnimator final : public engine::Behaviour {
public:
    static constexpr float kPopDuration = 0.35f;

    // Logs a state it does not know.
    void Play(std::string_view state);
    void Update() override;
    bool popping() const { return popping_; }

private:
    float time_ = 0;
    bool popping_ = false;
};

// A chain object under parent, switched off; the caller fills its ChainProvider.
engine::GameObject* BuildChain(engine::Transform& parent);
// An end holder at a world position under parent: a kinematic body with a hinge and the shackle
// drawing (the caller switches the drawing off where it is not wanted). Switched off.
engine::GameObject* BuildChainHolder(engine::Transform& parent, engine::Vec3 worldPosition);
// One link under parent, spanning pieceLength from its hinge to its origin; every second one
// edge-on. Switched off.
engine::GameObject* BuildChainPiece(engine::Transform& parent, float pieceLength, bool edgeOn);
// A badge at the slave's centre, turned by angle degrees: two small links hooked together on the
// shackle, along it.
// Switched off.
engine::GameObject* BuildMiniChain(engine::Transform& slave, float angle);

} // namespace board
