#pragma once
#include "engine/Ease.h"
#include "engine/UiComponents.h"
#include "engine/ui/UiCallbacks.h"
#include "engine/ui/UiShape.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class RectTransform;

// A burst of small pictures on a canvas that fly to a target (coins to their counter). Play()
// sends count particles out from where the burst is, spreading away from it for spreadTime;
// then one after another, stagger seconds apart, each flies along a bent path to the target for
// duration, easing by ease and shrinking to endScale as it lands. Without a target they shrink
// where the spread left them. Drawn at the burst's place in the canvas; the particles are kept
// between bursts, so a burst of no more particles than one before allocates nothing.
class UiParticleBurst final : public Graphic {
public:
    UiParticleBurst() { raycastTarget = false; }

    int count = 10;
    UiShape shape{UiShapeKind::Circle, {24, 24}, 0, {}};
    float spreadRadius = 80; // canvas pixels: how far out a particle spreads, at most
    float spreadTime = 0.25f;
    float duration = 0.6f; // of each flight
    float stagger = 0.05f; // between one particle's flight and the next one's
    Ease spreadEase = Ease::EaseOutQuad;
    Ease ease = Ease::EaseInQuad;
    float curve = 0.35f; // how far a path bends sideways, at most, as a share of its length
    float endScale = 0.4f;

    // The particle's index, as it lands; then onAllArrived once the last one has.
    Callbacks<int> onParticleArrived;
    Callbacks<> onAllArrived;

    // Where the particles fly: the centre of target (followed while it moves), else a point
    // on the screen (pixels, y down).
    void SetTarget(RectTransform* target);
    void SetTargetScreenPoint(Vec2 screen);
    void ClearTarget();
    RectTransform* target() const { return target_.Get(); }

    // Starts a burst; one under way is dropped without its callbacks. A burst of no particles
    // ends on its first frame.
    void Play();
    // Drops the particles without their callbacks.
    void Stop();
    bool isPlaying() const { return playing_; }
    int aliveCount() const { return alive_; }

    struct Particle {
        Vec2 position; // canvas pixels, y up
        float scale = 1;
        bool alive = false;
        Vec2 spreadFrom, spreadTo;
        float bend = 0;     // sideways offset of the path's middle, as a share of its length
        float departAt = 0; // seconds after Play
    };
    std::span<const Particle> particles() const { return particles_; }

    void Update() override;
    void Draw(DrawContext& ctx) const override;

private:
    // Where the particles fly now; none without a target.
    std::optional<Vec2> TargetPoint();
    void Step(Particle& p, std::optional<Vec2> target) const;

    Handle<RectTransform> target_;
    std::optional<Vec2> targetScreen_;
    std::optional<Vec2> lastTarget_; // the target's centre while it was there
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    int alive_ = 0;
    bool playing_ = false;
    std::uint32_t plays_ = 0; // a listener that plays again or stops ends the frame's arrivals
};

} // namespace engine
