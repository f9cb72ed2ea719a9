/*
 * Builds, draws and animates a block of ice made of three polygons that meet at one cut point.
 * BuildIceBody gives each piece the cut and a run of the outline, then shares the pieces between
 * the animator and the provider's component. Triggers set the animator's state, Update turns it
 * into offset and opacity, and Draw reads those. A burst only fades the pieces; removing the block
 * is left to the caller.
 */
#include "board/ice/IceLook.h"

#include "board/ice/IceProviders.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Palette.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace board {

namespace {

using engine::Vec2;

// The block is a rounded square a little wider than the screw head, cut into three pieces
// from a point off its centre.
constexpr float kHalf = 0.46f;
// Each corner is one straight bevel: the upper right one runs from (0.34, 0.46) to (0.46, 0.34).
constexpr float kCorner = 0.12f;
constexpr Vec2 kCut{0.06f, 0.04f};
constexpr float kBurstReach = 0.7f;
constexpr float kShiverReach = 0.035f;

engine::Color PaletteColor(std::string_view name) {
    return engine::Palette::Current().Get(name, "IceLook");
}

// The block's outline, corner by corner, starting at the top edge's middle and going round
// clockwise; each piece takes a run of it.
constexpr std::array<Vec2, 12> kOutline = {{{0, kHalf},
                                            {kHalf - kCorner, kHalf},
                                            {kHalf, kHalf - kCorner},
                                            {kHalf, 0.05f},
                                            {kHalf, -kHalf + kCorner},
                                            {kHalf - kCorner, -kHalf},
                                            {-0.1f, -kHalf},
                                            {-kHalf + kCorner, -kHalf},
                                            {-kHalf, -kHalf + kCorner},
                                            {-kHalf, -0.02f},
                                            {-kHalf, kHalf - kCorner},
                                            {-kHalf + kCorner, kHalf}}};
// Where each piece's run of the outline starts and ends (inclusive), and its crack.
struct PieceCut {
    // Indices into kOutline. Neighbouring runs repeat their shared end point (3, then 6), so the
    // pieces meet without a gap, and 12 wraps round to 0 to close the ring.
    std::size_t from, to;
    Vec2 crackFrom, crackTo;
};
// With the cut point added, the pieces have 5, 5 and 8 corners. The last fills
// IcePiece::kMaxCorners exactly, so a longer run needs a larger array.
constexpr std::array<PieceCut, 3> kPieces = {{{0, 3, {0.3f, 0.35f}, {0.16f, 0.12f}},
                                              {3, 6, {0.35f, -0.28f}, {0.12f, -0.1f}},
                                              {6, 12, {-0.34f, 0.18f}, {-0.1f, -0.02f}}}};

} // namespace

// ---- IcePiece ----

IcePiece::IcePiece() {
    color = PaletteColor("ice");
    edge = PaletteColor("iceEdge");
    crackColor = PaletteColor("iceCrack");
    // Draw reuses this buffer for one shape after another; room for the largest polygon keeps it
    // from growing there.
    screen_.reserve(kMaxCorners + 1);
}

// Few calls: a shadow, the slab, its edge and one crack.
void IcePiece::Draw(engine::DrawContext& ctx) const {
    if (opacity <= 0 || cornerCount < 3) return;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const float ppu = cam.pixelsPerUnit() * std::fabs(transform().lossyScale().x);
    // The piece's offset is added in local units, so it turns and scales with the block;
    // screenShift is added after projection, in pixels.
    const auto project = [&](Vec2 local, Vec2 screenShift) {
        return cam.WorldToScreenPoint(engine::Vec3(m.Apply(local + offset))) + screenShift;
    };
    auto& out = ctx.out;
    // The y offset changes sign on its way to the screen: the default -0.09 becomes +0.09 * ppu.
    const Vec2 drop{shadowOffset.x * ppu, -shadowOffset.y * ppu};
    screen_.clear();
    for (std::size_t i = 0; i < cornerCount; ++i)
        screen_.push_back(project(corners[i], drop));
    out.FillPolygon(screen_, engine::WithAlpha(shadowColor, opacity));
    // Refilled with the unshifted corners, the cut point first; the edge line below leaves out
    // that first point and stays open.
    screen_.clear();
    for (std::size_t i = 0; i < cornerCount; ++i)
        screen_.push_back(project(corners[i], {}));
    out.FillPolygon(screen_, engine::WithAlpha(color, opacity));
    // The lit edge runs along the block's outside only: the seams show once they crack.
    out.DrawPolyline(std::span<const Vec2>(screen_).subspan(1), 0.035f * ppu,
                     engine::WithAlpha(edge, opacity), false);
    if (glint) {
        const std::array<Vec2, 2> streak = {project({-0.3f, 0.12f}, {}), project({-0.12f, 0.32f}, {})};
        out.DrawPolyline(streak, 0.05f * ppu, engine::WithAlpha({1, 1, 1, 0.55f}, opacity), false);
    }
    if (cracked) {
        const Vec2 mid = (crackFrom + crackTo) * 0.5f + Vec2{0.05f, -0.04f};
        screen_.clear();
        for (Vec2 p : {crackFrom, mid, crackTo})
            screen_.push_back(project(p, {}));
        out.DrawPolyline(screen_, 0.025f * ppu, engine::WithAlpha(crackColor, opacity), false);
    }
}

// ---- IceBodyAnimator ----

void IceBodyAnimator::SetTrigger(std::string_view trigger) {
    // The trigger strings must match those IceBodyUiSystem sends, spelling included; on a mismatch
    // a warning is logged and nothing plays.
    if (trigger == "unfreze") {
        Burst();
        return;
    }
    if (trigger != "melt") {
        engine::Log::Warning("IceBodyAnimator: no trigger '" + std::string(trigger) + "'");
        return;
    }
    if (bursting_) return;
    ++cracks_;
    // The first melt cracks piece 0, the second pieces 0 and 1, and the third bursts the block
    // without a shiver.
    if (cracks_ >= kBreaksAt) {
        Burst();
        return;
    }
    for (int i = 0; i < cracks_ && i < static_cast<int>(pieces.size()); ++i)
        if (IcePiece* p = pieces[static_cast<std::size_t>(i)].Get()) p->cracked = true;
    shiver_ = 0;
}

void IceBodyAnimator::Burst() {
    // Starting over would set burst_ back to 0 and make half-faded pieces jump back to full
    // opacity.
    if (bursting_) return;
    bursting_ = true;
    burst_ = 0;
    for (auto& piece : pieces)
        if (IcePiece* p = piece.Get()) p->cracked = true;
}

void IceBodyAnimator::Update() {
    const float dt = engine::Time::deltaTime();
    if (bursting_) {
        burst_ += dt;
        const float t = std::clamp(burst_ / kBurstTime, 0.f, 1.f);
        // Eases out: halfway through the burst (t = 0.5) the pieces have gone 0.525 of their 0.7
        // units, then they slow down.
        const float out = kBurstReach * (1 - (1 - t) * (1 - t));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            IcePiece* p = pieces[i].Get();
            if (!p) continue;
            // Each piece flies off away from the cut, and drops a little.
            const PieceCut& cut = kPieces[i];
            // The direction runs from the cut to the crack's outer end; for piece 0 that is (0.24,
            // 0.31), up and to the right. The length check keeps a crack that starts at the cut
            // from dividing by zero.
            Vec2 away = (cut.crackFrom - kCut);
            const float len = engine::Length(away);
            away = len > 1e-4f ? away * (1 / len) : Vec2{0, 1};
            p->offset = away * out + Vec2{0, -0.5f * t * t};
            p->opacity = 1 - t;
        }
        return;
    }
    if (shiver_ < 0) return;
    shiver_ += dt;
    const float t = std::clamp(shiver_ / kShiverTime, 0.f, 1.f);
    // Three full swings that shrink to nothing: at t = 1 the factor (1 - t) is 0, so the pieces
    // end exactly in their places.
    const float x = kShiverReach * (1 - t) * std::sin(t * 6 * std::numbers::pi_v<float>);
    for (auto& piece : pieces)
        if (IcePiece* p = piece.Get()) p->offset = {x, 0};
    if (t >= 1) shiver_ = -1;
}

// ---- the template ----

engine::GameObject* BuildIceBody(engine::Transform& parent, engine::Vec3 worldPosition) {
    engine::GameObject* block = engine::GameObject::Create("IceBody", &parent);
    if (!block) return nullptr;
    // Stays off while it is put together, so IceBodySpawnSystem can set the target screw and
    // sorting order before the block is shown.
    block->SetActive(false);
    block->transform().SetPosition(worldPosition);
    auto& animator = block->AddComponent<IceBodyAnimator>();
    IceBodyComponent value;
    value.animator = &animator;
    engine::Handle<IcePiece>* slots[3] = {&value.piece1, &value.piece2, &value.piece3};
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        engine::GameObject* o = engine::GameObject::Create("Piece", &block->transform());
        auto& piece = o->AddComponent<IcePiece>();
        const PieceCut& cut = kPieces[i];
        // The cut must be corner 0, because Draw skips that corner when it strokes the outer edge.
        piece.corners[piece.cornerCount++] = kCut;
        for (std::size_t c = cut.from; c <= cut.to; ++c)
            piece.corners[piece.cornerCount++] = kOutline[c % kOutline.size()];
        piece.crackFrom = cut.crackFrom;
        piece.crackTo = cut.crackTo;
        piece.glint = i == 2; // the upper left catches the light
        animator.pieces[i] = &piece;
        *slots[i] = &piece;
    }
    block->AddComponent<IceBodyProvider>(value);
    return block;
}

} // namespace board
