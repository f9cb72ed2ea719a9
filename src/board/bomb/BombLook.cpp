/*
 * Draws a bomb out of simple shapes and builds the object trees for its body and its explosion.
 * BuildBombBody hangs the parts under the screw's body and records their renderers in a
 * BombBodyComponent, through which the bomb systems later set orders, cap colour and count. The
 * parts keep their geometry in local units and project it to screen points at every Draw.
 * BombBurst needs no system: Awake makes the flash and sparks, and Update moves and fades them on
 * its own clock until it switches its object off.
 */
#include "board/bomb/BombLook.h"

#include "board/bomb/BombProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Palette.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace board {

namespace {

using engine::Vec2;

// Lengths here are in the body's local units; Draw multiplies widths and radii by ppu to get
// screen sizes.
constexpr float kRingRadius = 0.37f;
constexpr float kRingWidth = 0.12f;
constexpr Vec2 kCapCentre{0, 0.41f};
constexpr Vec2 kCapSize{0.24f, 0.15f};
// The wick starts at y 0.47, just under the cap's top edge at 0.41 + 0.075 = 0.485, so no gap
// shows between them. The last point carries the spark.
constexpr std::array<Vec2, 4> kWick = {{{0, 0.47f}, {0.03f, 0.56f}, {0.1f, 0.61f}, {0.17f, 0.63f}}};
constexpr Vec2 kBadgeCentre{0.32f, -0.3f};
constexpr float kBadgeRadius = 0.22f;
constexpr int kRingCorners = 22;
constexpr float kSparkRadius = 0.05f;
constexpr float kBurstReach = 1.1f;

engine::Color PaletteColor(std::string_view name) {
    return engine::Palette::Current().Get(name, "BombLook");
}

} // namespace

// Colours are read from the palette once, at construction, so a part keeps them if the palette
// changes later.
BombPart::BombPart(Kind k) : kind(k) {
    iron = PaletteColor("bombIron");
    glow = PaletteColor("glow");
    switch (kind) {
    case Kind::Ring:
    case Kind::WickOutline:
        color = PaletteColor("bombIron");
        break;
    case Kind::Wick:
        color = PaletteColor("bombWick");
        break;
    case Kind::Badge:
        color = PaletteColor("danger");
        break;
    case Kind::Cap:
        break; // the screw's colour, set with the render order
    }
    // The ring's 22 corners are the longest point list Draw builds, so the buffer need not grow
    // while drawing.
    screen_.reserve(kRingCorners + 1);
}

void BombPart::Draw(engine::DrawContext& ctx) const {
    if (opacity <= 0) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    // Stroke widths follow the x scale alone; fabs keeps them positive when the body is mirrored.
    const float ppu = cam.pixelsPerUnit() * std::fabs(transform().lossyScale().x);
    const auto project = [&](Vec2 local) { return cam.WorldToScreenPoint(engine::Vec3(m.Apply(local))); };
    auto& out = ctx.out;
    const engine::Color c = engine::WithAlpha(color, opacity);
    // The returned span looks into screen_, which every shape shares, so a shape must be drawn
    // before the next one is built.
    const auto circle = [&](Vec2 centre, float radius) {
        screen_.clear();
        for (int i = 0; i < kRingCorners; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingCorners;
            screen_.push_back(project({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
        }
        return std::span<const Vec2>(screen_);
    };
    switch (kind) {
    case Kind::Ring: {
        // A drop shadow, the iron, and a glint along its upper left.
        const Vec2 drop{0.05f * ppu, 0.08f * ppu};
        auto pts = circle({0, 0}, kRingRadius);
        // Moving screen_ also moves pts, which views it. The offset is added after projection, so
        // the shadow falls the same way on screen however the body is turned; the ring itself is
        // then projected afresh.
        for (auto& p : screen_)
            p = p + drop;
        out.DrawPolyline(pts, kRingWidth * ppu, engine::WithAlpha({0, 0, 0, 0.25f}, opacity), true);
        out.DrawPolyline(circle({0, 0}, kRingRadius), kRingWidth * ppu, c, true);
        screen_.clear();
        for (int i = 0; i <= 5; ++i) {
            // Six points from 0.55 pi (99 degrees) to 0.95 pi (171 degrees).
            const float a = std::numbers::pi_v<float> * (0.55f + 0.08f * static_cast<float>(i));
            screen_.push_back(
                project({(kRingRadius + 0.015f) * std::cos(a), (kRingRadius + 0.015f) * std::sin(a)}));
        }
        out.DrawPolyline(screen_, 0.03f * ppu, engine::WithAlpha({1, 1, 1, 0.35f}, opacity), false);
        break;
    }
    case Kind::Cap: {
        const Vec2 h = kCapSize * 0.5f;
        screen_.clear();
        // The top edge is 80% as wide as the bottom one: half widths of 0.096 and 0.12.
        for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x * 0.8f, h.y}, Vec2{-h.x * 0.8f, h.y}})
            screen_.push_back(project(kCapCentre + p));
        out.FillPolygon(screen_, c);
        out.DrawPolyline(screen_, 0.03f * ppu, engine::WithAlpha(iron, opacity), true);
        break;
    }
    case Kind::WickOutline:
    case Kind::Wick: {
        screen_.clear();
        for (Vec2 p : kWick)
            screen_.push_back(project(p));
        // Both kinds trace the same points; the outline is wider by 0.035, and the wick's higher
        // sorting order keeps it on top.
        out.DrawPolyline(screen_, (kind == Kind::Wick ? 0.04f : 0.075f) * ppu, c, false);
        if (kind == Kind::Wick) {
            // The spark flickers at the wick's end.
            const float flicker = 0.75f + 0.25f * static_cast<float>(std::sin(engine::Time::time() * 40));
            out.FillCircle(project(kWick.back()), kSparkRadius * 1.8f * flicker * ppu,
                           engine::WithAlpha(glow, 0.45f * opacity));
            out.FillCircle(project(kWick.back()), kSparkRadius * flicker * ppu,
                           engine::WithAlpha({1, 1, 1, 1}, opacity));
        }
        break;
    }
    case Kind::Badge:
        // The white disc is 0.03 larger in radius than the coloured one drawn over it, which
        // leaves a rim.
        out.FillCircle(project(kBadgeCentre), (kBadgeRadius + 0.03f) * ppu,
                       engine::WithAlpha({1, 1, 1, 1}, opacity));
        out.FillCircle(project(kBadgeCentre), kBadgeRadius * ppu, c);
        break;
    }
}

// ---- BombBurst ----

void BombBurst::Awake() {
    // A second Awake must not build a second set of children.
    if (flash_) return;
    flash_ = engine::GameObject::Create("Flash", &transform());
    auto& f = flash_->AddComponent<engine::SpriteRenderer>();
    f.shape = engine::SpriteShape::Circle;
    f.size = {1, 1};
    f.color = PaletteColor("glow");
    f.sortingOrder = 2000;
    for (int i = 0; i < kSparks; ++i) {
        engine::GameObject* spark = engine::GameObject::Create("Spark", &transform());
        auto& r = spark->AddComponent<engine::SpriteRenderer>();
        r.shape = engine::SpriteShape::Circle;
        // With 12 sparks, numbers 0, 3, 6 and 9 are large smoke puffs; of the rest, odd ones glow
        // and even ones take the danger colour.
        r.size = {i % 3 == 0 ? 0.28f : 0.14f, i % 3 == 0 ? 0.28f : 0.14f};
        r.color = i % 3 == 0 ? PaletteColor("bombSmoke")
                  : i % 2    ? PaletteColor("glow")
                             : PaletteColor("danger");
        r.sortingOrder = 2001;
        sparks_.push_back(spark);
    }
}

void BombBurst::Update() {
    if (!playing()) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(time_ / kDuration, 0.f, 1.f);
    // Fast at first, then slowing: halfway through the time, out is already 0.75.
    const float out = 1 - (1 - t) * (1 - t);
    if (flash_) {
        const float s = 0.4f + 1.6f * out;
        flash_->transform().SetLocalScale({s, s, 1});
        if (auto* r = flash_->GetComponent<engine::SpriteRenderer>()) r->color.a = 0.9f * (1 - t);
    }
    for (std::size_t i = 0; i < sparks_.size(); ++i) {
        // Odd sparks are turned by 0.35 of a step so the ring looks uneven: with 12 sparks, a step
        // is 30 degrees and spark 1 sits at 40.5.
        const float a = 2 * std::numbers::pi_v<float> *
                        (static_cast<float>(i) + 0.35f * static_cast<float>(i % 2)) /
                        static_cast<float>(sparks_.size());
        // Smoke stays nearer the centre, reaching 0.66 against 1.1 for the others.
        const float reach = kBurstReach * out * (i % 3 == 0 ? 0.6f : 1.f);
        sparks_[i]->transform().SetLocalPosition(
            {reach * std::cos(a), reach * std::sin(a) - 0.3f * t * t, 0});
        if (auto* r = sparks_[i]->GetComponent<engine::SpriteRenderer>()) r->color.a = 1 - t;
    }
    if (t >= 1) gameObject().SetActive(false);
}

// ---- the templates ----

engine::GameObject* BuildBombBody(engine::Transform& screwBody) {
    engine::GameObject* body = engine::GameObject::Create("BombBody", &screwBody);
    if (!body) return nullptr;
    // Off while it is put together, so that nothing shows before the caller has filled in order,
    // target and count.
    body->SetActive(false);
    body->SetLayer(screwBody.gameObject().layer());
    BombBodyComponent value;
    auto& ring = body->AddComponent<BombPart>(BombPart::Kind::Ring);
    auto& cap = body->AddComponent<BombPart>(BombPart::Kind::Cap);
    engine::GameObject* wickObject = engine::GameObject::Create("Wick", &body->transform());
    auto& wickOutline = wickObject->AddComponent<BombPart>(BombPart::Kind::WickOutline);
    auto& wick = wickObject->AddComponent<BombPart>(BombPart::Kind::Wick);
    // The countdown shows once the bomb is first found uncovered.
    engine::GameObject* display = engine::GameObject::Create("Countdown", &body->transform());
    // The badge sits on the display object itself, because BombBodyRenderOrderSystem looks for it
    // there with GetComponent.
    display->AddComponent<BombPart>(BombPart::Kind::Badge);
    engine::GameObject* textObject = engine::GameObject::Create("Count", &display->transform());
    textObject->transform().SetLocalPosition({kBadgeCentre.x, kBadgeCentre.y, 0});
    auto& text = textObject->AddComponent<engine::TextRenderer>();
    text.fontSize = 0.34f;
    text.color = {1, 1, 1, 1};
    display->SetActive(false);
    for (engine::GameObject* o : {wickObject, display, textObject})
        o->SetLayer(screwBody.gameObject().layer());
    // The component's parent is the countdown display, not the body; switching it hides badge and
    // number together.
    value.parent = display;
    value.capRenderer = &cap;
    value.wickRenderer = &wick;
    value.outlineRenderer = &ring;
    value.wickOutlineRenderer = &wickOutline;
    value.countText = &text;
    body->AddComponent<BombBodyProvider>(value);
    return body;
}

engine::GameObject* BuildBombBurst(engine::Transform& parent, engine::Vec3 worldPosition) {
    engine::GameObject* burst = engine::GameObject::Create("BombBurst", &parent);
    if (!burst) return nullptr;
    // Set as a world position after parenting, so the parent's own place does not shift the burst.
    burst->transform().SetPosition(worldPosition);
    burst->AddComponent<BombBurst>();
    return burst;
}

} // namespace board
