#include "board/chain/ChainLook.h"

#include "board/chain/ChainProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/HangingLinks.h"
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace board {

namespace {

constexpr engine::Color kSteel{0.62f, 0.66f, 0.73f, 1};
constexpr int kArcSteps = 3;          // corners on each rounded end of a link: few, for a level hangs dozens
constexpr float kLinkHeight = 0.28f;  // a ring link, across the chain
constexpr float kLinkOverlap = 0.16f; // a link reaches this far into its neighbours
constexpr float kLinkThickness = 0.08f;
constexpr float kEdgeHeight = 0.1f; // an edge-on link, across the chain
constexpr float kShackleThickness = 0.08f;
constexpr int kShackleArcSteps = 8; // the shackle is a circle round the head, and a big one
// Steel: heavier than rope, and it swings a little longer.
constexpr engine::HangingLinkBody kChainPiece{0.06f, 3, 0.4f, 1.5f};

engine::Color Faded(engine::Color c, float opacity) {
    return {c.r, c.g, c.b, c.a * opacity};
}

// A stadium's outline around the origin: two half circles joined by straight sides.
void Stadium(engine::Vec2 size, int arcSteps, std::vector<engine::Vec2>& out) {
    out.clear();
    const float r = std::fmin(size.x, size.y) / 2;
    const float straight = std::fmax(size.x / 2 - r, 0.f);
    const float pi = std::numbers::pi_v<float>;
    for (int end = 0; end < 2; ++end) {
        const float cx = end == 0 ? straight : -straight;
        for (int i = 0; i <= arcSteps; ++i) {
            const float a = -pi / 2 + pi * static_cast<float>(end) +
                            pi * static_cast<float>(i) / static_cast<float>(arcSteps);
            out.push_back({cx + r * std::cos(a), r * std::sin(a)});
        }
    }
}

} // namespace

// ---- ChainLinkSprite ----

ChainLinkSprite::ChainLinkSprite() {
    color = kSteel;
}

void ChainLinkSprite::Shape(Pose pose, engine::Vec2 size, float thickness, int arcSteps) {
    pose_ = pose;
    thickness_ = thickness;
    // A ring is drawn along its centre line, half its thickness inside the outer size.
    const engine::Vec2 line = pose == Pose::Ring ? size - engine::Vec2{thickness, thickness} : size;
    Stadium(line, arcSteps > 0 ? arcSteps : kArcSteps, outline_);
    screen_.reserve(outline_.size());
}

void ChainLinkSprite::Draw(engine::DrawContext& ctx) const {
    if (opacity <= 0 || outline_.empty()) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const float ppu = cam.pixelsPerUnit();
    const float scale = std::fabs(transform().lossyScale().x);
    const auto toScreen = [&](engine::Vec2 offset) {
        screen_.clear();
        for (engine::Vec2 p : outline_)
            screen_.push_back(cam.WorldToScreenPoint(engine::Vec3(m.Apply(p))) + offset);
    };
    auto& out = ctx.out;
    // Few calls and few corners: a level hangs dozens of links, drawn in software.
    if (pose_ == Pose::Ring) {
        toScreen({0, 0});
        out.DrawPolyline(screen_, thickness_ * scale * ppu, Faded(color, opacity), true);
        return;
    }
    toScreen({0, 0});
    out.FillPolygon(screen_, Faded(rim, opacity));
}

// ---- BadgeAnimator ----

void BadgeAnimator::Play(std::string_view state) {
    if (state != "pop") {
        engine::Log::Warning("BadgeAnimator: no state '" + std::string(state) + "'");
        return;
    }
    time_ = 0;
    popping_ = true;
}

void BadgeAnimator::Update() {
    if (!popping_) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(time_ / kPopDuration, 0.f, 1.f);
    // Swells, then shrinks away while it fades.
    const float s = 1 + 0.8f * std::sin(t * std::numbers::pi_v<float> * 0.6f) - 0.9f * t * t;
    transform().SetLocalScale({std::fmax(s, 0.01f), std::fmax(s, 0.01f), 1});
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
        gameObject().child(i)->ForEachComponent<ChainLinkSprite>(
            [t](ChainLinkSprite& link) { link.opacity = 1 - t; });
    if (t >= 1) popping_ = false;
}

// ---- the templates ----

engine::GameObject* BuildChain(engine::Transform& parent) {
    engine::GameObject* chain = engine::GameObject::Create("Chain", &parent);
    if (!chain) return nullptr;
    chain->SetActive(false);
    chain->SetLayer(kChainObjectLayer);
    chain->AddComponent<ChainProvider>();
    return chain;
}

engine::GameObject* BuildChainHolder(engine::Transform& parent, engine::Vec3 worldPosition) {
    engine::GameObject* holder =
        engine::CreateHangingHolder("ChainHolder", parent, worldPosition, kChainObjectLayer);
    if (!holder) return nullptr;
    auto& shackle = holder->AddComponent<ChainLinkSprite>();
    shackle.Shape(ChainLinkSprite::Pose::Ring, {2 * kShackleRadius, 2 * kShackleRadius}, kShackleThickness,
                  kShackleArcSteps);
    ChainHolderComponent value;
    value.renderer = &shackle;
    value.rigidBody = holder->GetComponent<engine::Rigidbody2D>();
    value.joint = holder->GetComponent<engine::HingeJoint2D>();
    holder->AddComponent<ChainHolderProvider>(value);
    return holder;
}

engine::GameObject* BuildChainPiece(engine::Transform& parent, float pieceLength, bool edgeOn) {
    engine::GameObject* piece =
        engine::CreateHangingLink("ChainPiece", parent, kChainObjectLayer, kChainPiece);
    if (!piece) return nullptr;
    // The link spans from its hinge, one length behind the origin, to the origin.
    engine::GameObject* sprite = engine::GameObject::Create("Link", &piece->transform());
    sprite->SetLayer(kChainObjectLayer);
    sprite->transform().SetLocalPosition({-pieceLength / 2, 0, 0});
    auto& link = sprite->AddComponent<ChainLinkSprite>();
    const float length = pieceLength + kLinkOverlap;
    if (edgeOn)
        link.Shape(ChainLinkSprite::Pose::EdgeOn, {length, kEdgeHeight}, kEdgeHeight);
    else
        link.Shape(ChainLinkSprite::Pose::Ring, {length, kLinkHeight}, kLinkThickness);
    piece->AddComponent<ChainPieceProvider>(ChainPieceComponent{
        &link, piece->GetComponent<engine::HingeJoint2D>(), piece->GetComponent<engine::Rigidbody2D>()});
    return piece;
}

engine::GameObject* BuildMiniChain(engine::Transform& slave, float angle) {
    engine::GameObject* badge = engine::GameObject::Create("MiniChain", &slave);
    if (!badge) return nullptr;
    badge->SetActive(false);
    badge->SetLayer(kChainObjectLayer);
    badge->transform().SetLocalPosition({0, 0, 0});
    badge->transform().SetRotation(angle);
    MiniChainComponent value;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* o = engine::GameObject::Create(i ? "Link2" : "Link1", &badge->transform());
        o->SetLayer(kChainObjectLayer);
        auto& link = o->AddComponent<ChainLinkSprite>();
        // A flat link on the shackle and an edge-on one hooked into it, both along the rim.
        o->transform().SetLocalRotation(90);
        if (i == 0) {
            o->transform().SetLocalPosition({kShackleRadius, -0.08f, 0});
            link.Shape(ChainLinkSprite::Pose::Ring, {0.3f, 0.2f}, 0.06f);
            value.renderer1 = &link;
        } else {
            o->transform().SetLocalPosition({kShackleRadius, 0.12f, 0});
            link.Shape(ChainLinkSprite::Pose::EdgeOn, {0.24f, 0.08f}, 0.08f);
            value.renderer2 = &link;
        }
    }
    value.animator = &badge->AddComponent<BadgeAnimator>();
    badge->AddComponent<MiniChainProvider>(value);
    return badge;
}

} // namespace board
