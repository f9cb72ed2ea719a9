/*
 * Draws the key and the padlock from a few polygons and outlines, runs the lock's opening
 * animation, and builds the objects that carry them. The shapes are constants in local units;
 * Projector places them, applies the object's world matrix and the camera, then adds a screen
 * offset for shadows. Each sprite lends Projector its one point buffer, which the next shape
 * overwrites, so a shape must go to its draw call before another is built. The animator writes
 * open and opacity, which LockSprite reads when it draws.
 */
#include "board/keylock/KeyLockLook.h"

#include "board/keylock/KeyLockProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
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

constexpr engine::Color kGold{0.99f, 0.8f, 0.3f, 1};
constexpr engine::Color kLockGold{0.95f, 0.7f, 0.25f, 1};
constexpr float kRimWidth = 0.03f;
constexpr int kCircleSteps = 12;

// The key alone, around its centre, bow up: the blade with its bit, and the bow ring.
constexpr std::array<Vec2, 10> kBlade = {{{-0.045f, 0.09f},
                                          {0.045f, 0.09f},
                                          {0.045f, -0.24f},
                                          {0.13f, -0.24f},
                                          {0.13f, -0.3f},
                                          {0.045f, -0.3f},
                                          {0.045f, -0.33f},
                                          {0.115f, -0.33f},
                                          {0.115f, -0.4f},
                                          {-0.045f, -0.4f}}};
// The bow's stroke covers 0.0825 to 0.1575 from this centre, so at its lowest it spans y 0.0425 to
// 0.1175. The blade's top edge at 0.09 falls inside that, which keeps the two pieces joined.
constexpr Vec2 kBowCentre{0, 0.2f};
constexpr float kBowRadius = 0.12f;
constexpr float kBowThickness = 0.075f;
// On its screw: the ring round the head, and where the key hangs from it.
constexpr float kRingRadius = 0.37f;
constexpr float kRingThickness = 0.075f;
// Must agree with the ring and the bow. The bow's centre, 0.18 up after scaling, turns to (-0.103,
// 0.147) and lands at (0.147, -0.223), 0.267 from the screw's centre; its radius of 0.108 then
// reaches 0.375, so the bow meets the ring at 0.37.
constexpr Vec2 kHangAt{0.25f, -0.37f};
constexpr float kHangTurn = 35;
constexpr float kHangScale = 0.9f;

// The padlock, around the screw's centre.
constexpr Vec2 kBodyCentre{0, -0.07f};
constexpr Vec2 kBodySize{0.5f, 0.4f};
constexpr float kBodyCorner = 0.1f;
constexpr float kShackleRadius = 0.13f;
constexpr float kShackleBase = 0.08f; // where the legs enter the body
constexpr float kShackleTop = 0.2f;   // the centre of its arc
constexpr float kShackleThickness = 0.07f;
constexpr Vec2 kLockHangsAt{0.17f, -0.17f};
// A round keyhole over a tapering slot, as one outline.
constexpr std::array<Vec2, 11> kKeyhole = {{{0, 0.025f},
                                            {-0.04f, 0.01f},
                                            {-0.055f, -0.03f},
                                            {-0.04f, -0.07f},
                                            {-0.025f, -0.075f},
                                            {-0.035f, -0.165f},
                                            {0.035f, -0.165f},
                                            {0.025f, -0.075f},
                                            {0.04f, -0.07f},
                                            {0.055f, -0.03f},
                                            {0.04f, 0.01f}}};
constexpr float kLockScale = 0.95f;

// Scales the alpha instead of replacing it, so the parts fade in step: a shadow of 0.22 at opacity
// 0.5 becomes 0.11.
engine::Color Faded(engine::Color c, float opacity) {
    return {c.r, c.g, c.b, c.a * opacity};
}

// Counter-clockwise for positive degrees with y up: {0, 1} turned by 90 gives {-1, 0}.
Vec2 Turned(Vec2 p, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Turns local points into screen points through the object's matrix, after a local placement.
class Projector {
public:
    Projector(const engine::Camera& cam, const engine::Affine2D& m, std::vector<Vec2>& out)
        : cam_(cam), m_(m), out_(out) {}

    Projector& Place(Vec2 at, float turn, float scale) {
        at_ = at;
        turn_ = turn;
        scale_ = scale;
        return *this;
    }
    Projector& Offset(Vec2 screenOffset) {
        offset_ = screenOffset;
        return *this;
    }
    // The span views the shared buffer and holds good only until the next shape is built.
    template <std::size_t N> std::span<const Vec2> Points(const std::array<Vec2, N>& pts) {
        out_.clear();
        for (Vec2 p : pts)
            Push(p);
        return out_;
    }
    // Uses 8 to 12 corners: a radius of 6 pixels is raised to 8, one of 37 is cut to 12. The start
    // point is not repeated, so the caller must draw the line closed.
    std::span<const Vec2> Circle(Vec2 centre, float radius) {
        out_.clear();
        // Corners a couple of pixels apart: a small bow needs few.
        const int steps = std::clamp(static_cast<int>(Pixels(radius)), 8, kCircleSteps);
        for (int i = 0; i < steps; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
            Push({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        return out_;
    }
    // A half circle over centre with straight legs from both ends down to baseY.
    std::span<const Vec2> Arch(Vec2 centre, float radius, float baseY) {
        out_.clear();
        Push({centre.x - radius, baseY});
        // Runs from pi down to 0 in six steps of 30 degrees, so the arc starts above the left
        // leg's foot, just pushed, and ends above the right one.
        for (int i = 0; i <= kCircleSteps / 2; ++i) {
            const float a = std::numbers::pi_v<float> * (1 - static_cast<float>(i) / (kCircleSteps / 2));
            Push({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        Push({centre.x + radius, baseY});
        return out_;
    }
    std::span<const Vec2> RoundedRect(Vec2 centre, Vec2 size, float corner) {
        out_.clear();
        const Vec2 h = size * 0.5f;
        // Counter-clockwise from the top right, to match the quarter turn each index starts at
        // below; in another order the outline would cross itself. The straight sides come from
        // joining one corner's last point to the next one's first.
        const Vec2 corners[4] = {{h.x - corner, h.y - corner},
                                 {-h.x + corner, h.y - corner},
                                 {-h.x + corner, -h.y + corner},
                                 {h.x - corner, -h.y + corner}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= 4; ++i) {
                const float a =
                    (static_cast<float>(c) + static_cast<float>(i) / 4) * std::numbers::pi_v<float> / 2;
                Push({centre.x + corners[c].x + corner * std::cos(a),
                      centre.y + corners[c].y + corner * std::sin(a)});
            }
        return out_;
    }
    float Pixels(float worldLength) const { return worldLength * scale_ * cam_.pixelsPerUnit(); }

private:
    void Push(Vec2 local) {
        // Scale and turn come before the shift, all in local units. The offset is added after the
        // camera, so a shadow falls the same way however the object is turned.
        const Vec2 placed = at_ + Turned(local * scale_, turn_);
        out_.push_back(cam_.WorldToScreenPoint(engine::Vec3(m_.Apply(placed))) + offset_);
    }

    const engine::Camera& cam_;
    const engine::Affine2D& m_;
    std::vector<Vec2>& out_;
    Vec2 at_{};
    float turn_ = 0;
    float scale_ = 1;
    Vec2 offset_{};
};

// Screen y runs against world y: {0.07, -0.1} at 100 pixels per unit becomes {7, 10}.
Vec2 ScreenDrop(Vec2 worldOffset, float ppu) {
    return {worldOffset.x * ppu, -worldOffset.y * ppu};
}

} // namespace

// ---- KeySprite ----

KeySprite::KeySprite() {
    color = kGold;
    screen_.reserve(kCircleSteps + 4);
}

void KeySprite::DrawKey(engine::DrawContext& ctx, const engine::Affine2D& m, Vec2 at, float turn, Vec2 offset,
                        bool shadow) const {
    Projector p(*ctx.camera, m, screen_);
    // Hanging is a matter of drawing only: the transform is untouched, and a single key is drawn
    // at full size round the object's origin.
    p.Place(at, turn, single_ ? 1.f : kHangScale).Offset(offset);
    auto& out = ctx.out;
    const float scale = std::fabs(transform().lossyScale().x);
    const float bow = p.Pixels(kBowThickness) * scale;
    const engine::Color body = shadow ? shadowColor : color;
    out.FillPolygon(p.Points(kBlade), body);
    if (!shadow) out.DrawPolyline(p.Points(kBlade), p.Pixels(kRimWidth) * scale, rim, true);
    out.DrawPolyline(p.Circle(kBowCentre, kBowRadius), bow, body, true);
}

// Few calls and few corners: every key and lock is drawn in software, every frame.
void KeySprite::Draw(engine::DrawContext& ctx) const {
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const float ppu = cam.pixelsPerUnit();
    const float scale = std::fabs(transform().lossyScale().x);
    const Vec2 drop = ScreenDrop(shadowOffset, ppu);
    auto& out = ctx.out;
    if (single_) {
        DrawKey(ctx, m, {0, 0}, 0, drop, true);
        DrawKey(ctx, m, {0, 0}, 0, {0, 0}, false);
        return;
    }
    Projector p(cam, m, screen_);
    const float ring = kRingThickness * scale * ppu;
    // The ring is drawn first so that the bow overlaps it; DrawKey then refills the same buffer.
    out.DrawPolyline(p.Circle({0, 0}, kRingRadius), ring, color, true);
    DrawKey(ctx, m, kHangAt, kHangTurn, {0, 0}, false);
}

// ---- LockSprite ----

LockSprite::LockSprite() {
    color = kLockGold;
    screen_.reserve(kCircleSteps + 4);
}

void LockSprite::Draw(engine::DrawContext& ctx) const {
    if (opacity <= 0) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const float ppu = cam.pixelsPerUnit();
    const float scale = std::fabs(transform().lossyScale().x);
    const float px = scale * ppu;
    const Vec2 drop = ScreenDrop(shadowOffset, ppu);
    auto& out = ctx.out;
    Projector p(cam, m, screen_);

    // The shackle springs up out of the body, then swings aside about its left leg.
    const float lift = 0.1f * std::clamp(open * 2, 0.f, 1.f);
    // An open of 0.25 gives half the lift and no swing; 0.75 gives the full lift and 20 degrees.
    const float swing = 40 * std::clamp(open * 2 - 1, 0.f, 1.f);
    const Vec2 pivot{-kShackleRadius, kShackleBase};
    const auto shackle = [&](Vec2 offset) {
        // The shift cancels what the turn does to the pivot, so the left leg's foot moves only by
        // the lift.
        p.Place(pivot - Turned(pivot, swing) + Vec2{0, lift}, swing, 1).Offset(offset);
        return p.Arch({0, kShackleTop}, kShackleRadius, kShackleBase);
    };
    const float leg = kShackleThickness * px;
    out.DrawPolyline(shackle({0, 0}), leg, Faded(steel, opacity), false);

    // The placement is set back because the shackle's turn and lift are still in force in p.
    out.FillPolygon(p.Place({0, 0}, 0, 1).Offset(drop).RoundedRect(kBodyCentre, kBodySize, kBodyCorner),
                    Faded(shadowColor, opacity));
    // The rim is the body a little larger in a darker gold, under it.
    out.FillPolygon(
        p.Offset({0, 0}).RoundedRect(kBodyCentre, kBodySize + Vec2{kRimWidth, kRimWidth}, kBodyCorner),
        Faded(rim, opacity));
    out.FillPolygon(p.RoundedRect(kBodyCentre, kBodySize - Vec2{kRimWidth, kRimWidth}, kBodyCorner),
                    Faded(color, opacity));
    out.FillPolygon(p.Points(kKeyhole), Faded(keyhole, opacity));
}

// ---- LockImageAnimator ----

void LockImageAnimator::Play(std::string_view state) {
    if (state != "open") {
        engine::Log::Warning("LockImageAnimator: no state '" + std::string(state) + "'");
        return;
    }
    // A second Play during the opening starts it over from the closed lock.
    time_ = 0;
    opening_ = true;
}

void LockImageAnimator::Update() {
    if (!opening_) return;
    time_ += engine::Time::deltaTime();
    LockSprite* sprite = lock.Get();
    // At 0.15 seconds the shackle is half open and fade is held at 0. At 0.6 seconds open is 1,
    // fade and opacity are 0.5, and the scale is 0.95 * 1.125, about 1.07.
    const float open = std::clamp(time_ / kShackleTime, 0.f, 1.f);
    const float fade = std::clamp((time_ - kShackleTime) / kFadeTime, 0.f, 1.f);
    if (sprite) {
        sprite->open = open;
        sprite->opacity = 1 - fade;
    }
    // Replaces the scale outright, so it must start from the same kLockScale that BuildLockImage
    // sets, or the picture would jump.
    const float s = kLockScale * (1 + 0.25f * fade);
    transform().SetLocalScale({s, s, 1});
    // Tested after the values are written, so the last step leaves opacity at 0.
    if (fade >= 1) opening_ = false;
}

// ---- the templates ----

engine::GameObject* BuildKey(engine::Transform& screw) {
    engine::GameObject* key = engine::GameObject::Create("Key", &screw);
    if (!key) return nullptr;
    key->SetActive(false);
    key->SetLayer(screw.gameObject().layer());
    auto& sprite = key->AddComponent<KeySprite>();
    // The target lock stays empty here; KeyDropSystem fills it when the key leaves its screw.
    KeyComponent value;
    value.bodyRenderer = &sprite;
    key->AddComponent<KeyProvider>(value);
    return key;
}

engine::GameObject* BuildLockImage(engine::Transform& screw) {
    engine::GameObject* picture = engine::GameObject::Create("Lock", &screw);
    if (!picture) return nullptr;
    picture->SetActive(false);
    picture->SetLayer(screw.gameObject().layer());
    // Hung on the lower side of the head, so the screw's colour still shows.
    picture->transform().SetLocalPosition({kLockHangsAt.x, kLockHangsAt.y, 0});
    picture->transform().SetLocalScale({kLockScale, kLockScale, 1});
    auto& sprite = picture->AddComponent<LockSprite>();
    auto& animator = picture->AddComponent<LockImageAnimator>();
    animator.lock = &sprite;
    picture->AddComponent<LockImageProvider>(LockImageComponent{&sprite, &animator});
    return picture;
}

} // namespace board
