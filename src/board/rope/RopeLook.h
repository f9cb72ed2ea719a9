#pragma once
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <span>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How a rope looks and the objects it is made of: the line that draws it, the burst where it
// breaks, and the rope, holder and link "templates", built in code.
namespace board {

// The object layer of every rope object: below every piece, so that no cover test ever sees a
// link.
inline constexpr int kRopeObjectLayer = 0;

// A puff of rope fibres where a rope breaks. Made with the rope, switched off, and played at the
// break: making objects in the middle of play would cost their allocations.
class RopeBurst final : public engine::Behaviour {
public:
    static constexpr int kFibres = 9;
    static constexpr float kDuration = 0.45f;

    void Awake() override;
    void Play(engine::Vec3 worldPosition);
    void Update() override;
    bool playing() const { return playing_; }

private:
    float time_ = 0;
    bool playing_ = false;
    engine::GameObject* fibres_ = nullptr;
};

// A soft rope drawn through its points: a drop shadow, the rope and its twisted strands. It is tied at its
// two anchors (the end holders under the screw bodies) and starts a little out of each, so it seems to come
// from under the screw head. An anchor that is gone (the rope broke) is left out. The swap style is a
// straight band, one half in each screw's colour.
class RopeLine final : public engine::Renderer {
public:
    enum class Style { Rope, Swap };

    Style style = Style::Rope;
    float width = 0.17f;
    engine::Color strand{0.6f, 0.42f, 0.26f, 1};
    engine::Color shadowColor{0, 0, 0, 0.2f};
    engine::Vec2 shadowOffset{0.08f, -0.12f};
    engine::Color color2{1, 1, 1, 1}; // swap style: the far half
    float swapValue = 0;              // swap style: 0 as made, 1 with the colours crossed over
    engine::Handle<engine::Transform> startAnchor;
    engine::Handle<engine::Transform> endAnchor;
    float anchorClearance = 0.26f;

    RopeLine();

    // The number of points; makes room for them once, so that drawing allocates nothing.
    void SetPositionCount(int count);
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositions(std::span<const engine::Vec3> points);
    engine::Vec3 GetPosition(int i) const { return points_[static_cast<std::size_t>(i)]; }

    // The rope breaks at both ends (world positions): a puff of fibres at each, and the line no
    // longer clings to its anchors and fades out as it falls.
    void Snap(engine::Vec3 end1, engine::Vec3 end2);
    bool snapped() const { return snapped_; }
    float opacity() const { return opacity_; }

    void Update() override;
    void Draw(engine::DrawContext& ctx) const override;

private:
    void DrawRope(engine::DrawContext& ctx, std::span<const engine::Vec2> screen, float ppu) const;
    void DrawSwap(engine::DrawContext& ctx, std::span<const engine::Vec2> screen, float ppu) const;

    friend engine::GameObject* BuildRope(engine::Transform&, bool);
    engine::Handle<RopeBurst> pops_[2];
    std::vector<engine::Vec3> points_;
    mutable std::vector<engine::Vec2> world_;
    mutable std::vector<engine::Vec2> screen_;
    mutable std::vector<engine::Vec2> shadow_;
    bool snapped_ = false;
    float snapTime_ = 0;
    float opacity_ = 1;
};

// A rope object under parent with its line (and, for the ordinary kind, its two bursts),
// switched off; the caller fills its RopeProvider and switches it on.
engine::GameObject* BuildRope(engine::Transform& parent, bool swapKind);
// An end holder at a world position under parent: a kinematic body with a hinge.
engine::GameObject* BuildRopeHolder(engine::Transform& parent, engine::Vec3 worldPosition);
// One link under parent: a light body with a hinge.
engine::GameObject* BuildRopePiece(engine::Transform& parent);

} // namespace board
