/*
 * Draws a shutter as three slats inside a round frame and turns them open or shut over time. The
 * animator holds the wanted state and moves the sprite's open value towards it each frame, and the
 * sprite derives slat height and colour from that value alone when drawn. The builder joins the
 * two on an inactive object, which the caller completes and switches on.
 */
#include "board/shutter/ShutterLook.h"

#include "board/shutter/ShutterProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Palette.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace board {

namespace {

using engine::Vec2;

constexpr float kRadius = 0.4f;      // the slats' circle, a little wider than the head
constexpr float kFrameWidth = 0.07f; // the steel ring round it
constexpr float kEdgeOn = 0.12f;     // an open slat keeps this share of its height
constexpr int kFrameCorners = 20;

engine::Color PaletteColor(std::string_view name) {
    return engine::Palette::Current().Get(name, "ShutterLook");
}

// Half the chord of the circle at height y.
float HalfChord(float y) {
    // The clamp matters at the rim: at y = 0.4 rounding could make the difference slightly
    // negative, and the square root would give NaN. At y = 0 the result is the full radius, 0.4.
    return std::sqrt(std::max(kRadius * kRadius - y * y, 0.f));
}

} // namespace

ShutterSprite::ShutterSprite() {
    color = PaletteColor("shutterSlat");
    frame = PaletteColor("shutterFrame");
    slatDark = PaletteColor("shutterSlatDark");
    screen_.reserve(kFrameCorners + 1);
}

void ShutterSprite::Draw(engine::DrawContext& ctx) const {
    if (opacity <= 0) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    // Line widths and the shadow offset are plain lengths that do not pass through the matrix, so
    // the object's scale is applied to them here. It is taken from x alone, which assumes an even
    // scale; fabs keeps widths positive on a mirrored object.
    const float ppu = cam.pixelsPerUnit() * std::fabs(transform().lossyScale().x);
    const auto project = [&](Vec2 local, Vec2 shift) {
        return cam.WorldToScreenPoint(engine::Vec3(m.Apply(local))) + shift;
    };
    auto& out = ctx.out;
    const Vec2 drop{shadowOffset.x * ppu, -shadowOffset.y * ppu};

    // Each slat is a band of the circle, its height shrinking about its own middle as it turns.
    const float band = 2 * kRadius / kSlats;
    // Runs from 1 when shut to 0.12 when open; half open gives 1 - 0.88 * 0.5 = 0.56. A slat is
    // 0.8 / 3, about 0.267, high when shut and about 0.032 when open.
    const float keep = 1 - (1 - kEdgeOn) * std::clamp(open, 0.f, 1.f);
    const engine::Color face = engine::Lerp(color, slatDark, std::clamp(open, 0.f, 1.f));
    // The shadows of all slats are drawn before the first face, so no slat's shadow falls on its
    // neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const Vec2 shift = pass == 0 ? drop : Vec2{};
        const engine::Color c = pass == 0 ? shadowColor : face;
        for (int i = 0; i < kSlats; ++i) {
            // Counts down from the top of the circle: the middles lie at about 0.267, 0 and
            // -0.267.
            const float mid = kRadius - band * (static_cast<float>(i) + 0.5f);
            const float top = mid + band * 0.5f * keep, bottom = mid - band * 0.5f * keep;
            screen_.clear();
            // Three points go down the left side and three up the right, which keeps the outline
            // from crossing itself. The middle point lets the slat bulge with the circle instead
            // of cutting straight from top to bottom.
            for (float y : {top, mid, bottom})
                screen_.push_back(project({-HalfChord(y), y}, shift));
            for (float y : {bottom, mid, top})
                screen_.push_back(project({HalfChord(y), y}, shift));
            out.FillPolygon(screen_, engine::WithAlpha(c, opacity));
            // The lit upper edge of a flat slat, and the dark gap under it.
            if (pass == 1 && open < 0.5f) {
                const std::array<Vec2, 2> lit = {project({-HalfChord(top) * 0.9f, top - 0.02f}, {}),
                                                 project({HalfChord(top) * 0.9f, top - 0.02f}, {})};
                out.DrawPolyline(lit, 0.025f * ppu, engine::WithAlpha({1, 1, 1, 0.45f}, opacity), false);
                // Three slats have two gaps between them, so the lowest slat draws none.
                if (i + 1 < kSlats) {
                    const std::array<Vec2, 2> gap = {project({-HalfChord(bottom), bottom}, {}),
                                                     project({HalfChord(bottom), bottom}, {})};
                    out.DrawPolyline(gap, 0.03f * ppu, engine::WithAlpha(slatDark, opacity), false);
                }
            }
        }
    }
    screen_.clear();
    // The corners are 18 degrees apart and the first is not repeated; the last argument of
    // DrawPolyline closes the ring. Drawn after the slats, the ring covers their ends.
    for (int i = 0; i < kFrameCorners; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kFrameCorners;
        screen_.push_back(project({kRadius * std::cos(a), kRadius * std::sin(a)}, {}));
    }
    out.DrawPolyline(screen_, kFrameWidth * ppu, engine::WithAlpha(frame, opacity), true);
}

void ShutterAnimator::SetBool(std::string_view name, bool value) {
    if (name != "on") {
        engine::Log::Warning("ShutterAnimator: no bool '" + std::string(name) + "'");
        return;
    }
    on_ = value;
}

void ShutterAnimator::Update() {
    ShutterSprite* s = sprite.Get();
    if (!s) return;
    // A full turn takes 0.22 seconds whatever the frame rate: a frame of 0.022 seconds moves open
    // by 0.1. A change of state halfway through continues from the current value, and the limits
    // stop it at exactly 0 or 1.
    const float step = engine::Time::deltaTime() / kFlipTime;
    s->open = on_ ? std::min(1.f, s->open + step) : std::max(0.f, s->open - step);
}

engine::GameObject* BuildShutterBody(engine::Transform& parent, engine::Vec3 worldPosition) {
    engine::GameObject* body = engine::GameObject::Create("ShutterBody", &parent);
    if (!body) return nullptr;
    // Kept off while it is put together, so that ShutterBodySpawnSystem can still write the order
    // and the target screw, left empty here, before it switches the object on.
    body->SetActive(false);
    body->transform().SetPosition(worldPosition);
    auto& sprite = body->AddComponent<ShutterSprite>();
    auto& animator = body->AddComponent<ShutterAnimator>();
    animator.sprite = &sprite;
    body->AddComponent<ShutterBodyProvider>(ShutterBodyComponent{0, {}, &sprite, &animator});
    return body;
}

} // namespace board
