/*
 * Draws a bright pulsing spark with two rows of fading circles behind it, and builds the objects
 * that carry them. BuildSwapCarrier puts the three renderers on one child object and stores
 * handles to them in the root's provider, through which a cut link's flight is started. The spark
 * leads: Play and SetGroupOrder on it also set its two glows, and neither kind of part draws
 * anything until it is played.
 */
#include "board/colorswap/ColorSwapLook.h"

#include "board/colorswap/ColorSwapProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

namespace board {

namespace {

constexpr float kSparkRadius = 0.13f;
constexpr float kTail = 0.55f; // how far the tails reach behind, world units

} // namespace

void SwapCarrier::Play() {
    playing_ = true;
    time_ = 0;
    for (auto& glow : glows)
        if (SwapCarrierGlow* g = glow.Get()) g->playing = true;
}

// The spark sits one order above its glows: order -5500 gives the glows -5500 and the spark -5499.
void SwapCarrier::SetGroupOrder(int order) {
    sortingOrder = order + 1;
    for (auto& glow : glows)
        if (SwapCarrierGlow* g = glow.Get()) g->sortingOrder = order;
}

void SwapCarrier::Update() {
    if (playing_) time_ += engine::Time::deltaTime();
}

void SwapCarrier::Draw(engine::DrawContext& ctx) const {
    if (!playing_) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Vec2 at = cam.WorldToScreenPoint(transform().position());
    const float ppu = cam.pixelsPerUnit();
    // Swings between 0.85 and 1.15, a little under five times a second.
    const float pulse = 1 + 0.15f * std::sin(time_ * 30);
    ctx.out.FillCircle(at, kSparkRadius * 1.9f * pulse * ppu, {1, 1, 1, 0.3f});
    ctx.out.FillCircle(at, kSparkRadius * pulse * ppu, {1, 1, 1, 1});
}

// The tail runs back along the carrier's up axis, which faces the way it flies.
void SwapCarrierGlow::Draw(engine::DrawContext& ctx) const {
    if (!playing) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const float ppu = cam.pixelsPerUnit();
    const auto project = [&](engine::Vec2 local) {
        return cam.WorldToScreenPoint(engine::Vec3(m.Apply(local)));
    };
    // Four circles shrink and fade away from the spark: the first has radius 0.12 and alpha 0.85,
    // the last 0.054 and 0.31, centred at three quarters of kTail.
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4;
        const engine::Vec2 p{side * 0.07f * (1 + t), -kTail * t};
        ctx.out.FillCircle(project(p), (0.12f - 0.022f * static_cast<float>(i)) * ppu,
                           engine::WithAlpha(startColor, 0.85f - 0.18f * static_cast<float>(i)));
    }
}

engine::GameObject* BuildSwapCarrier(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create("SwapCarrier", &parent);
    if (!root) return nullptr;
    engine::GameObject* particles = engine::GameObject::Create("Particles", &root->transform());
    SwapRopeCarrierComponent value;
    auto& glow1 = particles->AddComponent<SwapCarrierGlow>();
    auto& glow2 = particles->AddComponent<SwapCarrierGlow>();
    // The first glow keeps side 1, so the two tails lie on opposite sides.
    glow2.side = -1;
    auto& spark = particles->AddComponent<SwapCarrier>();
    spark.glows = {&glow1, &glow2};
    value.particleTransform = &particles->transform();
    value.sortingGroup = &spark;
    value.main = &spark;
    value.color1 = &glow1;
    value.color2 = &glow2;
    root->AddComponent<SwapRopeCarrierProvider>(value);
    return root;
}

} // namespace board
