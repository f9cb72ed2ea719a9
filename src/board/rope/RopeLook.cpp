#include "board/rope/RopeLook.h"

#include "board/look/SortingLayers.h"
#include "board/rope/RopeProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/HangingLinks.h"
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace board {

namespace {

constexpr engine::Color kRopeColor{0.87f, 0.7f, 0.48f, 1};
constexpr float kRimExtra = 0.05f;     // the rim shows this much on both sides together
constexpr float kStrandSpacing = 0.4f; // one twist of the strands per this much rope
constexpr float kStrandWidth = 0.035f; // world units
constexpr std::size_t kStrandCornersPerPoint = 8;
constexpr float kSnapFade = 1.6f;      // seconds for a broken rope to fade out
constexpr float kFibreRadius = 0.055f; // world units
constexpr float kFibreTravel = 0.7f;   // how far the fibres fly out
constexpr int kBurstOrder = 1000;      // over the slots and everything on them
// Light and calm: a rope sways a little and settles.
constexpr engine::HangingLinkBody kRopePiece{0.06f, 2, 0.6f, 2};

engine::Vec2 Normal(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    const float len = engine::Length(d);
    return len < 1e-5f ? engine::Vec2{0, 1} : engine::Vec2{-d.y / len, d.x / len};
}

engine::Color Faded(engine::Color c, float opacity) {
    return {c.r, c.g, c.b, c.a * opacity};
}

// Moves the first point along the line until it is `clearance` away from where it was, dropping
// the points it passes; the line keeps at least two points.
void ClipStart(std::vector<engine::Vec2>& pts, float clearance) {
    if (pts.size() < 2 || clearance <= 0) return;
    const engine::Vec2 origin = pts.front();
    std::size_t i = 1;
    while (i + 1 < pts.size() && engine::Length(pts[i] - origin) < clearance)
        ++i;
    const engine::Vec2 a = pts[i - 1], b = pts[i];
    // Where the segment a-b leaves the circle of clearance around the origin.
    const engine::Vec2 d = b - a, f = a - origin;
    const float qa = d.x * d.x + d.y * d.y;
    if (qa < 1e-10f) return;
    const float qb = 2 * (f.x * d.x + f.y * d.y);
    const float qc = f.x * f.x + f.y * f.y - clearance * clearance;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return; // the whole line lies inside: keep it as it is
    const float t = std::clamp((-qb + std::sqrt(disc)) / (2 * qa), 0.f, 1.f);
    pts.erase(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(i - 1));
    pts.front() = a + d * t;
}

} // namespace

// ---- RopeBurst ----

void RopeBurst::Awake() {
    if (fibres_) return;
    fibres_ = engine::GameObject::Create("Fibres", &transform());
    if (!fibres_) return;
    fibres_->SetActive(false);
    for (int i = 0; i < kFibres; ++i) {
        engine::GameObject* fibre = engine::GameObject::Create("Fibre", &fibres_->transform());
        auto& r = fibre->AddComponent<engine::SpriteRenderer>();
        r.shape = engine::SpriteShape::Circle;
        r.size = {2 * kFibreRadius, 2 * kFibreRadius};
        r.sortingLayer = SortingLayers::Unscrewed;
        r.sortingOrder = kBurstOrder;
        r.color = i % 2 ? kRopeColor : engine::Color{0.68f, 0.5f, 0.32f, 1};
    }
}

void RopeBurst::Play(engine::Vec3 worldPosition) {
    Awake();
    if (!fibres_) return;
    transform().SetPosition(worldPosition);
    for (std::size_t i = 0; i < fibres_->childCount(); ++i)
        fibres_->child(i)->transform().SetLocalPosition({0, 0, 0});
    fibres_->SetActive(true);
    time_ = 0;
    playing_ = true;
}

void RopeBurst::Update() {
    if (!playing_ || !fibres_) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(time_ / kDuration, 0.f, 1.f);
    const float out = kFibreTravel * (1 - (1 - t) * (1 - t));
    for (std::size_t i = 0; i < fibres_->childCount(); ++i) {
        engine::GameObject* fibre = fibres_->child(i);
        // Spread unevenly, and falling a little, so it reads as a puff rather than a ring.
        const float a = 2 * std::numbers::pi_v<float> *
                        (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) / kFibres;
        const float reach = out * (0.7f + 0.3f * static_cast<float>(i % 2));
        fibre->transform().SetLocalPosition({reach * std::cos(a), reach * std::sin(a) - 0.4f * t * t, 0});
        fibre->transform().SetLocalScale({1 - 0.6f * t, 1 - 0.6f * t, 1});
        if (auto* r = fibre->GetComponent<engine::SpriteRenderer>()) r->color.a = 1 - t;
    }
    if (t < 1) return;
    playing_ = false;
    fibres_->SetActive(false);
}

// ---- RopeLine ----

RopeLine::RopeLine() {
    color = kRopeColor;
}

void RopeLine::SetPositionCount(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    points_.resize(n);
    // The two anchors come on top of the points.
    world_.reserve(n + 2);
    screen_.reserve(n + 2);
    // The strands' line takes a few corners per link; a rope stretched further gets no more.
    shadow_.reserve(kStrandCornersPerPoint * (n + 2));
}

void RopeLine::SetPositions(std::span<const engine::Vec3> points) {
    const std::size_t n = std::min(points.size(), points_.size());
    std::copy_n(points.begin(), n, points_.begin());
}

void RopeLine::Snap(engine::Vec3 end1, engine::Vec3 end2) {
    if (RopeBurst* pop = pops_[0].Get()) pop->Play(end1);
    if (RopeBurst* pop = pops_[1].Get()) pop->Play(end2);
    snapped_ = true;
    snapTime_ = 0;
}

void RopeLine::Update() {
    if (!snapped_) return;
    snapTime_ += engine::Time::deltaTime();
    opacity_ = 1 - std::clamp(snapTime_ / kSnapFade, 0.f, 1.f);
}

void RopeLine::Draw(engine::DrawContext& ctx) const {
    if (opacity_ <= 0) return;
    const engine::Camera& cam = *ctx.camera;
    // A snapped rope lets go of its anchors, whatever is left of them.
    engine::Transform* start = snapped_ ? nullptr : startAnchor.Get();
    engine::Transform* end = snapped_ ? nullptr : endAnchor.Get();
    world_.clear();
    if (start) world_.push_back(start->position().xy());
    for (const engine::Vec3& p : points_)
        world_.push_back(p.xy());
    if (end) world_.push_back(end->position().xy());
    if (world_.size() < 2) return;
    if (start) ClipStart(world_, anchorClearance);
    if (end) {
        std::reverse(world_.begin(), world_.end());
        ClipStart(world_, anchorClearance);
        std::reverse(world_.begin(), world_.end());
    }
    screen_.clear();
    for (engine::Vec2 p : world_)
        screen_.push_back(cam.WorldToScreenPoint(engine::Vec3(p)));
    const float ppu = cam.pixelsPerUnit();
    if (style == Style::Swap)
        DrawSwap(ctx, screen_, ppu);
    else
        DrawRope(ctx, screen_, ppu);
}

void RopeLine::DrawRope(engine::DrawContext& ctx, std::span<const engine::Vec2> screen, float ppu) const {
    auto& out = ctx.out;
    const float w = width * ppu;
    // The shadow falls as the panels' shadows do (screen y runs down).
    const engine::Vec2 drop{shadowOffset.x * ppu, -shadowOffset.y * ppu};
    shadow_.clear();
    for (engine::Vec2 p : screen)
        shadow_.push_back(p + drop);
    // Long thick lines are what costs most to draw in software: a shadow, the rope, its strands,
    // and no more.
    out.DrawPolyline(shadow_, w, Faded(shadowColor, opacity_), false);
    out.DrawPolyline(screen, w, Faded(color, opacity_), false);

    // The strands: one thin line that winds from side to side along the rope, a turn per step.
    const float step = kStrandSpacing * ppu;
    float carried = 0;
    int side = 1;
    shadow_.clear();
    shadow_.push_back(screen.front());
    for (std::size_t i = 1; i < screen.size(); ++i) {
        const engine::Vec2 a = screen[i - 1], b = screen[i];
        const float len = engine::Length(b - a);
        if (len < 1e-3f) continue;
        const engine::Vec2 dir = (b - a) * (1 / len), n = Normal(a, b);
        for (float s = step / 2 - carried; s < len && shadow_.size() + 1 < shadow_.capacity();
             s += step / 2) {
            shadow_.push_back(a + dir * s + n * (0.3f * w * static_cast<float>(side)));
            side = -side;
        }
        carried = std::fmod(carried + len, step / 2);
    }
    shadow_.push_back(screen.back());
    out.DrawPolyline(shadow_, kStrandWidth * ppu, Faded(strand, opacity_), false);
}

void RopeLine::DrawSwap(engine::DrawContext& ctx, std::span<const engine::Vec2> screen, float ppu) const {
    auto& out = ctx.out;
    const float w = width * ppu;
    const engine::Vec2 a = screen.front(), b = screen.back(), mid = (a + b) * 0.5f;
    const engine::Vec2 drop{shadowOffset.x * ppu, -shadowOffset.y * ppu};
    const std::array<engine::Vec2, 2> whole = {a, b}, shade = {a + drop, b + drop};
    out.DrawPolyline(shade, w, Faded(shadowColor, opacity_), false);
    out.DrawPolyline(whole, w + kRimExtra * ppu, Faded(engine::Color{1, 1, 1, 0.9f}, opacity_), false);
    const engine::Color near = Faded(engine::Lerp(color, color2, swapValue), opacity_);
    const engine::Color far = Faded(engine::Lerp(color2, color, swapValue), opacity_);
    const std::array<engine::Vec2, 2> first = {a, mid}, second = {mid, b};
    out.DrawPolyline(first, w, near, false);
    out.DrawPolyline(second, w, far, false);
    out.FillCircle(a, w / 2, near);
    out.FillCircle(b, w / 2, far);
}

// ---- the templates ----

engine::GameObject* BuildRope(engine::Transform& parent, bool swapKind) {
    engine::GameObject* rope = engine::GameObject::Create(swapKind ? "SwapRope" : "Rope", &parent);
    if (!rope) return nullptr;
    rope->SetActive(false);
    rope->SetLayer(kRopeObjectLayer);
    auto& line = rope->AddComponent<RopeLine>();
    if (swapKind) {
        line.style = RopeLine::Style::Swap;
        line.width = 0.12f;
        line.SetPositionCount(2);
    } else {
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* pop = engine::GameObject::Create("Pop", &rope->transform());
            pop->SetLayer(kRopeObjectLayer);
            line.pops_[i] = &pop->AddComponent<RopeBurst>();
        }
    }
    rope->AddComponent<RopeProvider>(RopeComponent{}).value.lineRenderer = &line;
    return rope;
}

engine::GameObject* BuildRopeHolder(engine::Transform& parent, engine::Vec3 worldPosition) {
    engine::GameObject* holder =
        engine::CreateHangingHolder("RopeHolder", parent, worldPosition, kRopeObjectLayer);
    if (!holder) return nullptr;
    holder->AddComponent<RopeHolderProvider>(RopeHolderComponent{
        holder->GetComponent<engine::Rigidbody2D>(), holder->GetComponent<engine::HingeJoint2D>()});
    return holder;
}

engine::GameObject* BuildRopePiece(engine::Transform& parent) {
    engine::GameObject* piece = engine::CreateHangingLink("RopePiece", parent, kRopeObjectLayer, kRopePiece);
    if (!piece) return nullptr;
    piece->AddComponent<RopePieceProvider>(RopePieceComponent{piece->GetComponent<engine::HingeJoint2D>(),
                                                              piece->GetComponent<engine::Rigidbody2D>()});
    return piece;
}

} // namespace board
