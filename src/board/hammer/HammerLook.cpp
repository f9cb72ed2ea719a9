/*
 * Draws the cracks that spread over a struck panel and throws the shards when it bursts. CrackOf
 * gives a panel body its crack renderer, and Attach fixes the outline the cracks are cut to.
 * SetBlock then takes the state of the break and lays out new paths if the strike point has moved;
 * Draw shows as much of each path as Grown allows. Cracks and shards both take their unevenness
 * from a Pattern seeded by a position, so the order in which numbers are drawn from it decides the
 * look.
 */
#include "board/hammer/HammerLook.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace board {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// PanelBreakSystem scales its curve by its own constant of the same value. If the two differ,
// cracks stop short of the edge or arrive early.
constexpr float kFullBreak = 20;   // the breakScale of a finished crack
constexpr int kShardOrder = 12000; // over every board layer

// A small repeatable sequence from the strike point: the same strike cracks the same way.
class Pattern {
public:
    // The point is rounded to about a thousandth of a unit before it seeds the state. The casts to
    // unsigned come before the multiplications, so these wrap instead of overflowing.
    explicit Pattern(engine::Vec2 p)
        : state_(static_cast<std::uint32_t>(std::lround(p.x * 997.f)) * 2654435761u ^
                 static_cast<std::uint32_t>(std::lround(p.y * 991.f)) * 40503u ^ 0x9E3779B9u) {}
    // One xorshift step. The low 24 bits are kept because a float holds integers of that size
    // exactly. Each call moves the state on, so an added or dropped call changes every later
    // number.
    float Next() { // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t state_;
};

// Gives the corners as a ring that ToEdge closes from last to first. Curves become short chords:
// 32 for a circle, whose radius is half the width, and five points for each rounded corner.
std::vector<engine::Vec2> OutlineOf(const SpriteDrawing& d) {
    std::vector<engine::Vec2> out;
    const engine::Vec2 h = d.size * 0.5f;
    switch (d.kind) {
    case SpriteDrawing::Kind::Polygon:
        out = d.points;
        break;
    case SpriteDrawing::Kind::Circle:
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 32;
            out.push_back({h.x * std::cos(a), h.x * std::sin(a)});
        }
        break;
    case SpriteDrawing::Kind::RoundedRect: {
        // A radius over half the shorter side would make the corner centres cross; on a 4 by 2
        // plate it is held to 1.
        const float r = std::clamp(d.cornerRadius, 0.f, std::fmin(h.x, h.y));
        const engine::Vec2 centres[4] = {
            {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= 4; ++i) {
                // Corner c sweeps the quarter turn that starts at c times 90 degrees, so the
                // centres must stay in anticlockwise order from the top right. For c = 1 and i = 2
                // the angle is 135 degrees.
                const float a = (static_cast<float>(c) + static_cast<float>(i) / 4) * kPi / 2;
                out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
            }
        break;
    }
    default:
        out = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        break;
    }
    return out;
}

// The distance from o along the unit direction d to the first edge of the outline; 0 when the
// ray meets none (o outside the plate).
float ToEdge(const std::vector<engine::Vec2>& outline, engine::Vec2 o, engine::Vec2 d) {
    float best = -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const engine::Vec2 a = outline[i];
        const engine::Vec2 b = outline[(i + 1) % outline.size()];
        const engine::Vec2 e = b - a;
        // The cross product of ray and edge. Near zero the two are parallel, and the divisions
        // below would blow up.
        const float den = d.x * e.y - d.y * e.x;
        if (std::fabs(den) < 1e-6f) continue;
        const engine::Vec2 w = a - o;
        const float t = (w.x * e.y - w.y * e.x) / den; // along the ray
        const float s = (w.x * d.y - w.y * d.x) / den; // along the edge
        // The lower bound on t drops an edge that o itself lies on. From (0, 0) along (1, 0), the
        // edge (2, -1) to (2, 1) gives den = 2, t = 2 and s = 0.5: a hit two units away, halfway
        // up the edge.
        if (t > 1e-4f && s >= 0 && s <= 1 && (best < 0 || t < best)) best = t;
    }
    return std::max(best, 0.f);
}

// A k over 1 lightens and one under 1 darkens. The given alpha replaces the colour's own.
engine::Color Shade(engine::Color c, float k, float alpha) {
    return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f),
            alpha};
}

float PathLength(const std::vector<engine::Vec2>& path) {
    float n = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        n += engine::Length(path[i] - path[i - 1]);
    return n;
}

} // namespace

// ---- PanelCrackRenderer ----

void PanelCrackRenderer::Attach(engine::SpriteRenderer& body, const SpriteDrawing& outline) {
    body_ = &body;
    outline_ = OutlineOf(outline.empty() ? SpriteDrawing::Of(body) : outline);
    sortingLayer = body.sortingLayer;
    sortingOrder = body.sortingOrder;
    // The old paths were cut to the previous outline, so the next SetBlock must lay them out even
    // at an unchanged strike point.
    laidOut_ = false;
}

void PanelCrackRenderer::SetBlock(const PanelBreakBlock& block) {
    // Compared before block_ is overwritten, since the old strike point is needed here and Layout
    // reads the new one. Growth of breakScale alone keeps the paths.
    const bool moved =
        !laidOut_ || engine::Length(block.breakPosition.xy() - block_.breakPosition.xy()) > 1e-4f;
    block_ = block;
    if (moved) Layout();
    if (const engine::SpriteRenderer* b = body_.Get()) {
        sortingLayer = b->sortingLayer;
        sortingOrder = b->sortingOrder; // made after the body, so drawn just over it
    }
}

// Lays the paths out at full length; Draw cuts them to the present growth. paths_ and starts_ are
// filled in step, with the main cracks first, because Draw tells them from branches by an index
// below kCracks.
void PanelCrackRenderer::Layout() {
    laidOut_ = true;
    paths_.clear();
    starts_.clear();
    const engine::Vec2 o = block_.breakPosition.xy();
    Pattern pattern(o);
    const float turn0 = pattern.Between(0, 2 * kPi);
    std::size_t longest = 0;
    // With seven cracks a share is about 51 degrees and the shift at most about 15 either way, so
    // neighbours cannot swap places.
    for (int i = 0; i < kCracks; ++i) {
        // Evenly round the strike, each crack a little off its share.
        const float a = turn0 + 2 * kPi * (static_cast<float>(i) + pattern.Between(-0.3f, 0.3f)) / kCracks;
        const engine::Vec2 d{std::cos(a), std::sin(a)};
        const float reach = ToEdge(outline_, o, d);
        std::vector<engine::Vec2> path{o};
        // Without an edge ahead the path keeps its single point. It is still stored, which keeps
        // the main cracks at kCracks entries, and Draw skips it.
        if (reach > 0) {
            // Jagged: steps along the crack, each pushed sideways a little; the last on the edge.
            const int steps = std::clamp(static_cast<int>(reach / 0.22f), 2, 14);
            // The sideways direction of the pushes. A reach of 1 gives four steps: pushed points
            // at 0.25, 0.5 and 0.75 of the way, then the end point, which is not pushed.
            const engine::Vec2 side{-d.y, d.x};
            for (int s = 1; s < steps; ++s) {
                const float t = reach * static_cast<float>(s) / static_cast<float>(steps);
                path.push_back(o + d * t + side * pattern.Between(-0.09f, 0.09f));
            }
            path.push_back(o + d * reach * 0.985f);
        }
        paths_.push_back(std::move(path));
        starts_.push_back(0);
        longest = std::max(longest, paths_.back().size());
    }
    // Branches off the main cracks, which start once those have grown some way.
    for (int i = 0; i < kCracks; i += 2) {
        // The push_back below can move the elements of paths_, so this reference is taken afresh
        // on each pass and must not be used after it.
        const std::vector<engine::Vec2>& main = paths_[static_cast<std::size_t>(i)];
        if (main.size() < 4) continue;
        const std::size_t at = main.size() / 2;
        const engine::Vec2 from = main[at];
        const engine::Vec2 along = main[at] - main[at - 1];
        // The branch leaves the crack's own direction by 0.7 radians, about 40 degrees, to one
        // side or the other.
        const float base = std::atan2(along.y, along.x) + (pattern.Next() < 0.5f ? 0.7f : -0.7f);
        const engine::Vec2 d{std::cos(base), std::sin(base)};
        const float reach = std::min(ToEdge(outline_, from, d), 0.9f);
        if (reach <= 0.1f) continue;
        std::vector<engine::Vec2> branch{from};
        const engine::Vec2 side{-d.y, d.x};
        for (int s = 1; s <= 3; ++s)
            branch.push_back(from + d * (reach * static_cast<float>(s) / 3) +
                             side * (s < 3 ? pattern.Between(-0.06f, 0.06f) : 0.f));
        paths_.push_back(std::move(branch));
        starts_.push_back(0.35f);
    }
    // longest counts the main cracks only; the extra room also covers a branch's four points.
    screen_.reserve(longest + 4);
}

// A path grows over what remains of the break after its start, so all of them finish together. A
// branch starting at 0.35 is half drawn at breakScale 13.5: (0.675 - 0.35) / 0.65 = 0.5. A start
// must stay below 1.
float PanelCrackRenderer::Grown(std::size_t path) const {
    if (path >= paths_.size()) return 0;
    const float g = std::clamp(block_.breakScale / kFullBreak, 0.f, 1.f);
    const float start = starts_[path];
    return std::clamp((g - start) / (1 - start), 0.f, 1.f);
}

void PanelCrackRenderer::Draw(engine::DrawContext& ctx) const {
    if (block_.breakScale <= 0 || paths_.empty()) return;
    const engine::SpriteRenderer* body = body_.Get();
    const engine::Color base = body ? body->color : color;
    const engine::Camera& cam = *ctx.camera;
    const engine::Affine2D m = transform().WorldMatrix();
    const engine::Vec3 scale = transform().lossyScale();
    // Pixels per local unit. A line has one width, so under uneven scaling the larger axis sets
    // it, and the absolute values keep it positive on a mirrored panel.
    const float unit = cam.pixelsPerUnit() * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
    auto toScreen = [&](engine::Vec2 local) { return cam.WorldToScreenPoint(engine::Vec3(m.Apply(local))); };
    const float g = std::clamp(block_.breakScale / kFullBreak, 0.f, 1.f);

    const engine::Color dark = Shade(base, 0.38f, 0.95f);
    const engine::Color lip = Shade(base, 1.35f, 0.7f);
    for (std::size_t p = 0; p < paths_.size(); ++p) {
        const std::vector<engine::Vec2>& path = paths_[p];
        const float grown = Grown(p);
        if (grown <= 0 || path.size() < 2) continue;
        // The length still to draw, in local units. With two segments of length 1 and grown at
        // 0.75 it is 1.5: the first is drawn whole, the second to its middle.
        float left = grown * PathLength(path);
        screen_.clear();
        screen_.push_back(toScreen(path[0]));
        for (std::size_t i = 1; i < path.size() && left > 0; ++i) {
            const engine::Vec2 step = path[i] - path[i - 1];
            const float n = engine::Length(step);
            // left is above zero here, so a segment of no length takes the first choice and is
            // never divided by.
            const engine::Vec2 end = n <= left ? path[i] : path[i - 1] + step * (left / n);
            left -= n;
            screen_.push_back(toScreen(end));
        }
        // Main cracks are wider at the strike; the lip sits just beside the dark line.
        const float width = (p < static_cast<std::size_t>(kCracks) ? 0.075f : 0.05f) * unit;
        ctx.out.DrawPolyline(screen_, width, dark, false);
        // Shifts the points in place, which is possible only once the dark line has been drawn
        // from them.
        for (engine::Vec2& q : screen_)
            q = q + engine::Vec2{0.5f, -0.5f} * (width * 0.9f);
        ctx.out.DrawPolyline(screen_, width * 0.45f, lip, false);
    }
    // The chipped spot: a dark dent with a pale ring, full size as the crack begins.
    const engine::Vec2 c = toScreen(block_.breakPosition.xy());
    // Grows from 0.1 to 0.16 local units and is full at breakScale 5. The larger pale disc goes
    // first, so the dark one leaves only its rim showing.
    const float r = (0.1f + 0.06f * std::min(g * 4, 1.f)) * unit;
    ctx.out.FillCircle(c, r * 1.35f, Shade(base, 1.4f, 0.55f));
    ctx.out.FillCircle(c, r, dark);
}

// The outline counts only on the call that adds the renderer; later calls return the existing one
// and ignore it.
PanelCrackRenderer& CrackOf(engine::SpriteRenderer& body, const SpriteDrawing& outline) {
    engine::GameObject& o = body.gameObject();
    if (auto* crack = o.GetComponent<PanelCrackRenderer>()) return *crack;
    auto& crack = o.AddComponent<PanelCrackRenderer>();
    crack.Attach(body, outline);
    return crack;
}

// ---- PanelShatterBurst ----

void PanelShatterBurst::Play(engine::Color startColor) {
    color_ = startColor;
    engine::Transform& t = transform();
    // The seed is the object's position, so the object must be placed before Play.
    Pattern pattern(t.position().xy());
    // A later Play throws the same chips again with new velocities.
    if (shards_.empty()) {
        for (int i = 0; i < shards; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Shard", &t);
            if (!o) break;
            auto& r = o->AddComponent<engine::SpriteRenderer>();
            r.shape = engine::SpriteShape::Polygon;
            // An uneven three- or four-sided chip.
            const int sides = pattern.Next() < 0.5f ? 3 : 4;
            // Half of the width, as the corners are set out from the centre: 0.42 gives at most
            // 0.21.
            const float size = shardSize * pattern.Between(0.45f, 1.f) * 0.5f;
            const float turn = pattern.Between(0, 2 * kPi);
            for (int k = 0; k < sides; ++k) {
                const float a =
                    turn + 2 * kPi * (static_cast<float>(k) + pattern.Between(-0.2f, 0.2f)) / sides;
                const float reach = size * pattern.Between(0.7f, 1.f);
                r.points.push_back({reach * std::cos(a), reach * std::sin(a)});
            }
            r.look.rim = 0.03f;
            r.look.rimShade = 0.7f;
            r.sortingOrder = kShardOrder;
            shards_.push_back({o, {}, 0});
        }
    }
    for (std::size_t i = 0; i < shards_.size(); ++i) {
        const float a =
            2 * kPi * (static_cast<float>(i) + pattern.Between(0, 0.8f)) / static_cast<float>(shards_.size());
        const float v = speed * pattern.Between(0.4f, 1.f);
        // The added upward part makes the burst rise before gravity pulls it down.
        shards_[i].velocity = {v * std::cos(a), v * std::sin(a) + speed * 0.35f};
        shards_[i].spin = pattern.Between(-540, 540);
        shards_[i].object->transform().SetLocalPosition({std::cos(a) * 0.15f, std::sin(a) * 0.15f, 0});
        if (auto* r = shards_[i].object->GetComponent<engine::SpriteRenderer>())
            r->color = pattern.Next() < 0.3f ? Shade(color_, 1.15f, color_.a) : color_;
    }
    time_ = 0;
    playing_ = true;
}

void PanelShatterBurst::Update() {
    if (!playing_) return;
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    // A duration of zero or less counts as already over, so the burst ends on its first update.
    const float t = duration > 0 ? std::clamp(time_ / duration, 0.f, 1.f) : 1.f;
    for (Shard& s : shards_) {
        s.velocity.y -= gravity * dt;
        engine::Transform& st = s.object->transform();
        const engine::Vec3 p = st.localPosition();
        st.SetLocalPosition({p.x + s.velocity.x * dt, p.y + s.velocity.y * dt, 0});
        st.SetLocalRotation(st.localRotation() + s.spin * dt);
        // The fade starts slowly: halfway through, three quarters of the alpha is left.
        if (auto* r = s.object->GetComponent<engine::SpriteRenderer>()) r->color.a = color_.a * (1 - t * t);
    }
    if (t < 1) return;
    playing_ = false;
    engine::GameObject::Destroy(&gameObject());
}

void RegisterHammerTypes() {
    engine::TypeRegistry::Register("PanelShatterBurst", [](engine::GameObject& o, const engine::Fields& f) {
        auto& b = o.AddComponent<PanelShatterBurst>();
        // Values already in the component serve as defaults. The count is held to 1..64, since
        // each shard is an object of its own.
        b.shards = std::clamp(f.Int("shards", b.shards), 1, 64);
        b.duration = f.Float("duration", b.duration);
        b.speed = f.Float("speed", b.speed);
        b.shardSize = f.Float("shardSize", b.shardSize);
        b.gravity = f.Float("gravity", b.gravity);
    });
}

} // namespace board
