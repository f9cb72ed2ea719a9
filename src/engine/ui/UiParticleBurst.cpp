/*
 * Runs a burst of particles that spread out from this object, then fly along curves to a target.
 * Play seeds the particles, Update advances the shared clock and places each through Step, and
 * Draw shows those still alive. Listeners run in the middle of Update and may restart or stop the
 * burst; plays_ changes with each Play or Stop so that Update can tell.
 */
#include "engine/ui/UiParticleBurst.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

namespace engine {
namespace {

float Eased(Ease ease, float t) {
    return AnimationCurveDatabase::Get(ease).Evaluate(Clamp01(t));
}

Vec2 Bezier(Vec2 a, Vec2 control, Vec2 b, float u) {
    // The weights sum to 1: u = 0 gives a, u = 1 gives b, and at 0.5 the control point counts for
    // half.
    const float v = 1 - u;
    return a * (v * v) + control * (2 * v * u) + b * (u * u);
}

} // namespace

void UiParticleBurst::SetTarget(RectTransform* target) {
    target_ = target;
    // Clearing the screen point leaves one source of aim. lastTarget_ stays until the new target
    // resolves; only ClearTarget forgets it.
    targetScreen_.reset();
}

void UiParticleBurst::SetTargetScreenPoint(Vec2 screen) {
    target_ = nullptr;
    targetScreen_ = screen;
}

void UiParticleBurst::ClearTarget() {
    target_ = nullptr;
    targetScreen_.reset();
    lastTarget_.reset();
}

std::optional<Vec2> UiParticleBurst::TargetPoint() {
    if (const RectTransform* t = target_.Get()) {
        const RectF r = t->rect();
        lastTarget_ = t->TransformPoint({r.x + r.w / 2, r.y + r.h / 2});
    } else if (targetScreen_) {
        lastTarget_ = ScreenToCanvas(*targetScreen_);
    }
    return lastTarget_; // a target that went keeps its last place
}

void UiParticleBurst::Play() {
    ++plays_;
    const RectTransform* rt = gameObject().rectTransform();
    const Vec2 from = rt ? rt->TransformPoint({0, 0}) : transform().position().xy();
    const int n = std::max(0, count);
    particles_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        const float angle = Random::Range(0.f, 360.f) * kDegToRad;
        const float reach = spreadRadius * Random::Range(0.5f, 1.f);
        p = Particle{};
        p.position = p.spreadFrom = from;
        p.spreadTo = from + Vec2{std::cos(angle), std::sin(angle)} * reach;
        p.bend = Random::Range(-curve, curve);
        // Departures are staggered by index: with spreadTime 0.3 and stagger 0.05, particle 2
        // leaves at 0.4 and waits at its spread point from 0.3 on.
        p.departAt = spreadTime + stagger * static_cast<float>(i);
        p.alive = true;
    }
    elapsed_ = 0;
    alive_ = n;
    playing_ = true;
}

void UiParticleBurst::Stop() {
    ++plays_;
    particles_.clear();
    alive_ = 0;
    playing_ = false;
}

void UiParticleBurst::Step(Particle& p, std::optional<Vec2> target) const {
    if (elapsed_ < p.departAt) {
        p.position =
            Lerp(p.spreadFrom, p.spreadTo, Eased(spreadEase, spreadTime > 0 ? elapsed_ / spreadTime : 1));
        p.scale = 1;
        return;
    }
    // A duration of zero or less counts as finished, which avoids the division.
    const float u = Eased(ease, duration > 0 ? (elapsed_ - p.departAt) / duration : 1);
    p.scale = 1 + (endScale - 1) * u;
    // Without a target the particle stays at its spread point, but still scales and arrives on
    // time.
    if (!target) {
        p.position = p.spreadTo;
        return;
    }
    const Vec2 path = *target - p.spreadTo;
    const Vec2 side{-path.y, path.x}; // as long as the path, at right angles to it
    // For a path of (100, 0), side is (0, 100); a bend of 0.2 puts the control point 20 off the
    // midpoint, so the curve passes 10 off it at u = 0.5.
    p.position = Bezier(p.spreadTo, (p.spreadTo + *target) * 0.5f + side * p.bend, *target, u);
}

void UiParticleBurst::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    const std::optional<Vec2> target = TargetPoint();
    const std::uint32_t play = plays_;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!p.alive) continue;
        Step(p, target);
        if (elapsed_ < p.departAt + duration) continue;
        // Marked as arrived before the listener runs, so the particle is counted once and the
        // listener sees settled state.
        p.alive = false;
        --alive_;
        onParticleArrived.InvokeLabelled(
            [this] { return "onParticleArrived of '" + gameObject().name() + "'"; }, static_cast<int>(i));
        // The listener called Play or Stop, which rebuilt or emptied particles_, so p and the loop
        // belong to a burst that is over.
        if (plays_ != play) return;
    }
    // A burst played with a count of zero gets here on its first update and still reports that all
    // arrived.
    if (alive_ > 0) return;
    // Cleared before the notification, so a listener that calls Play starts a burst that keeps
    // running.
    playing_ = false;
    onAllArrived.InvokeLabelled([this] { return "onAllArrived of '" + gameObject().name() + "'"; });
}

void UiParticleBurst::Draw(DrawContext& ctx) const {
    if (alive_ == 0) return;
    // Positions are already in canvas space, so only the object's scale is applied here.
    const Vec3 lossy = transform().lossyScale();
    const Color tint = WithAlpha(color, ctx.alpha);
    for (const Particle& p : particles_)
        if (p.alive)
            DrawUiShape(ctx, shape, Affine2D::Trs(p.position, 0, {p.scale * lossy.x, p.scale * lossy.y}),
                        tint);
}

} // namespace engine
