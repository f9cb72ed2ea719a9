#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How ice looks: a block of clear ice over the screw in three pieces, cracking a little more
// at each melt and bursting apart when it breaks, and the block "template", built in code.
namespace board {

// One piece of the block: a frosted slab with a lit edge, moved and faded by the animator.
class IcePiece final : public engine::Renderer {
public:
    static constexpr std::size_t kMaxCorners = 8;

    IcePiece();

    std::array<engine::Vec2, kMaxCorners> corners{}; // local units, around the block's centre
    std::size_t cornerCount = 0;
    engine::Vec2 crackFrom{}, crackTo{}; // the crack this piece shows once cracked
    bool cracked = false;
    bool glint = false;    // a streak of light across it
    engine::Vec2 offset{}; // how far the piece has flown from its place
    float opacity = 1;
    engine::Color edge{1, 1, 1, 0.85f};
    engine::Color crackColor{1, 1, 1, 0.9f};
    engine::Color shadowColor{0, 0, 0, 0.18f};
    engine::Vec2 shadowOffset{0.06f, -0.09f};

    void Draw(engine::DrawContext& ctx) const override;

private:
    mutable std::vector<engine::Vec2> screen_;
};

// What a block plays: "melt" cracks it one step more with a shiver, and at the third step it
// bursts; "unfreze" bursts it at once.
class IceBodyAnimator final : public engine::Behaviour {
public:
    static constexpr float kShiverTime = 0.25f;
    static constexpr float kBurstTime = 0.6f;
    static constexpr int kBreaksAt = 3;

    std::array<engine::Handle<IcePiece>, 3> pieces;

    // Logs a trigger it does not know.
    void SetTrigger(std::string_view trigger);
    int cracks() const { return cracks_; }
    bool bursting() const { return bursting_; }

    void Update() override;

private:
    void Burst();

    int cracks_ = 0;
    float shiver_ = -1; // time into the shiver; below 0 when none runs
    float burst_ = 0;
    bool bursting_ = false;
};

// The block at a world position under parent, switched off; the caller fills its
// IceBodyProvider and switches it on.
engine::GameObject* BuildIceBody(engine::Transform& parent, engine::Vec3 worldPosition);

} // namespace board
