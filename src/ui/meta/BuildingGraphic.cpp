/*
 * Buildings are drawn from flat polygons given in shares of the rect, so one set of shapes fits
 * any size. PartsOf lists the polygons of a style, and Draw keeps those lists for every building.
 * Each frame Draw paints the whole shape faintly, cuts each part at the height from FillLine with
 * ClipBelow and paints what remains in full colour, then adds the seam. List order is paint order
 * in both passes, so a part covers those listed before it.
 */
#include "ui/meta/BuildingGraphic.h"

#include "engine/GameObject.h"
#include "engine/Renderer2D.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

using engine::Color;
using engine::Vec2;

enum class Tint { Body, Roof, Window, Dark };

// One flat part of a building, in shares of its rect (x right, y up).
struct Part {
    Tint tint;
    std::vector<Vec2> points;
};

// Corners run from the lower left around to the upper left; x0 and y0 are the lower edges, not a
// position with a size.
std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Gives steps + 1 points over a half turn, from the right end over the top to the left end.
// Filling closes it with a straight base: the dome's arc runs from (0.84, 0.5) through (0.5, 0.84)
// to (0.16, 0.5).
std::vector<Vec2> Arc(float cx, float cy, float rx, float ry, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// Splits the area into equal cells and puts one pane in each, leaving a margin around it. For the
// Block, x from 0.2 to 0.8 in 3 columns gives cells 0.2 wide, so the first pane runs from 0.244 to
// 0.356.
void Windows(std::vector<Part>& parts, float x0, float x1, float y0, float y1, int cols, int rows) {
    const float cw = (x1 - x0) / static_cast<float>(cols), rh = (y1 - y0) / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x = x0 + cw * static_cast<float>(c), y = y0 + rh * static_cast<float>(r);
            parts.push_back(
                {Tint::Window, Box(x + cw * 0.22f, y + rh * 0.25f, x + cw * 0.78f, y + rh * 0.8f)});
        }
}

std::vector<Part> PartsOf(BuildingGraphic::Style style) {
    using S = BuildingGraphic::Style;
    std::vector<Part> parts;
    switch (style) {
    case S::House:
        parts.push_back({Tint::Body, Box(0.1f, 0, 0.9f, 0.58f)});
        // The roof starts at 0.56, slightly below the body's top at 0.58, so the overlap leaves no
        // gap between them.
        parts.push_back({Tint::Roof, {{0.02f, 0.56f}, {0.98f, 0.56f}, {0.5f, 0.96f}}});
        parts.push_back({Tint::Dark, Box(0.42f, 0, 0.58f, 0.3f)});
        Windows(parts, 0.14f, 0.4f, 0.3f, 0.52f, 1, 1);
        Windows(parts, 0.6f, 0.86f, 0.3f, 0.52f, 1, 1);
        break;
    case S::Tower:
        parts.push_back({Tint::Body, Box(0.28f, 0, 0.72f, 0.82f)});
        // Three blocks with gaps along the top: x from 0.24 to 0.36, 0.44 to 0.56 and 0.64 to
        // 0.76. The band added after them spans the same width.
        for (int i = 0; i < 3; ++i) {
            const float x = 0.24f + 0.2f * static_cast<float>(i);
            parts.push_back({Tint::Roof, Box(x, 0.8f, x + 0.12f, 0.92f)});
        }
        parts.push_back({Tint::Roof, Box(0.24f, 0.76f, 0.76f, 0.82f)});
        parts.push_back({Tint::Dark, Box(0.42f, 0, 0.58f, 0.16f)});
        Windows(parts, 0.34f, 0.66f, 0.22f, 0.72f, 1, 3);
        break;
    case S::Dome: {
        parts.push_back({Tint::Body, Box(0.08f, 0, 0.92f, 0.5f)});
        parts.push_back({Tint::Roof, Arc(0.5f, 0.5f, 0.34f, 0.34f, 16)});
        parts.push_back({Tint::Roof, Box(0.48f, 0.82f, 0.52f, 0.98f)});
        for (int i = 0; i < 4; ++i) {
            const float x = 0.14f + 0.2f * static_cast<float>(i);
            parts.push_back({Tint::Window, Box(x + 0.03f, 0.08f, x + 0.1f, 0.4f)});
        }
        break;
    }
    case S::Block:
        parts.push_back({Tint::Body, Box(0.16f, 0, 0.84f, 0.94f)});
        parts.push_back({Tint::Roof, Box(0.12f, 0.92f, 0.88f, 0.99f)});
        parts.push_back({Tint::Dark, Box(0.4f, 0, 0.6f, 0.12f)});
        Windows(parts, 0.2f, 0.8f, 0.16f, 0.88f, 3, 5);
        break;
    case S::Tree:
        parts.push_back({Tint::Dark, Box(0.44f, 0, 0.56f, 0.4f)});
        // The crown begins at 0.3 and is listed after the trunk, so it hides the trunk's top,
        // which reaches 0.4.
        parts.push_back({Tint::Roof, {{0.12f, 0.3f}, {0.88f, 0.3f}, {0.5f, 0.98f}}});
        break;
    case S::Bridge: {
        parts.push_back({Tint::Body, Box(0, 0.42f, 1, 0.56f)});
        parts.push_back({Tint::Body, Box(0.08f, 0, 0.2f, 0.42f)});
        parts.push_back({Tint::Body, Box(0.8f, 0, 0.92f, 0.42f)});
        parts.push_back({Tint::Roof, Box(0.06f, 0.56f, 0.94f, 0.62f)});
        parts.push_back({Tint::Window, Box(0.3f, 0.46f, 0.7f, 0.52f)});
        break;
    }
    }
    return parts;
}

// The part of a convex or simple polygon at or below the height y (Sutherland-Hodgman against
// one edge).
void ClipBelow(const std::vector<Vec2>& in, float y, std::vector<Vec2>& out) {
    // The output is emptied first, so in and out must be different lists.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const bool aIn = a.y <= y, bIn = b.y <= y;
        if (aIn) out.push_back(a);
        // A crossing is added only when the ends lie on different sides, so b.y - a.y can't be
        // zero. Cutting the House roof at 0.76 meets both slopes at t = 0.5 and leaves (0.02,
        // 0.56), (0.98, 0.56), (0.74, 0.76) and (0.26, 0.76).
        if (aIn != bIn) {
            const float t = (y - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, y});
        }
    }
}

} // namespace

// Progress is held to 0 to 1, but the bounds are taken as they are. Bounds of 0.2 and 0.8 with
// progress 0.25 give 0.35; at progress 0 the line already stands at 0.2, so everything below that
// looks finished.
float BuildingGraphic::FillLine() const {
    const float p = std::clamp(block.progress, 0.f, 1.f);
    return block.heightBounds.x + (block.heightBounds.y - block.heightBounds.x) * p;
}

void BuildingGraphic::Draw(engine::DrawContext& ctx) const {
    const engine::RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    const engine::RectF r = rt->rect();
    // Written as a negated test so that a NaN size is turned away too, along with zero and
    // negative ones.
    if (!(r.w > 0 && r.h > 0)) return;
    const engine::Affine2D m = rt->WorldMatrix();
    const Color base = DrawColor(ctx);
    auto toScreen = [&](Vec2 share) {
        return engine::CanvasToScreen(m.Apply({r.x + share.x * r.w, r.y + share.y * r.h}));
    };
    auto shade = [&](Color c) { return Color{c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a}; };
    auto tintOf = [&](Tint t) {
        switch (t) {
        case Tint::Body:
            return bodyColor;
        case Tint::Roof:
            return roofColor;
        case Tint::Window:
            return windowColor;
        case Tint::Dark:
            break;
        }
        // Dark parts have no colour field of their own; they follow the body colour at about half
        // brightness with its alpha kept, so the default body gives roughly (0.52, 0.4, 0.28).
        return Color{bodyColor.r * 0.55f, bodyColor.g * 0.5f, bodyColor.b * 0.5f, bodyColor.a};
    };

    // The shapes of each style are made once; the two point lists keep their room between frames,
    // so a drawn frame of the city allocates nothing.
    static const std::array<std::vector<Part>, BuildingGraphic::kStyleCount> kParts = [] {
        // The table is indexed by the numeric value of Style, so kStyleCount and the cases of
        // PartsOf must grow with the enum.
        std::array<std::vector<Part>, BuildingGraphic::kStyleCount> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = PartsOf(static_cast<Style>(i));
        return all;
    }();
    const auto styleIndex = static_cast<std::size_t>(style);
    // A style value outside the table draws nothing instead of reading past its end.
    if (styleIndex >= kParts.size()) return;
    const std::vector<Part>& parts = kParts[styleIndex];
    std::vector<Vec2>& clipped = clipped_;
    std::vector<Vec2>& screen = screen_;
    auto fill = [&](const std::vector<Vec2>& shares, Color c) {
        // A part wholly above the line is clipped to no points and is dropped here, as fewer than
        // three make no area.
        if (shares.size() < 3) return;
        screen.clear();
        for (Vec2 s : shares)
            screen.push_back(toScreen(s));
        ctx.out.FillPolygon(screen, c);
    };

    const float line = FillLine();
    // The faint pass covers the whole shape, and the finished colours are laid over its lower
    // portion. It stops once the line reaches the top of the rect, whatever the progress says.
    for (const Part& part : parts)
        if (line < 1) fill(part.points, shade(ghostColor));
    for (const Part& part : parts) {
        ClipBelow(part.points, line, clipped);
        fill(clipped, shade(tintOf(part.tint)));
    }
    // The progress test matters when the lower bound is above 0: the line is then inside the rect
    // before any building has begun, and no seam should show.
    if (line > 0 && line < 1 && block.progress > 0) {
        const std::array<Vec2, 2> seam{toScreen({0, line}), toScreen({1, line})};
        // The thickness follows the rect but never drops below 2: a height of 400 gives 6, while
        // 100 would give 1.5 and is raised to 2.
        ctx.out.DrawPolyline(seam, std::max(2.f, r.h * 0.015f), shade(seamColor), false);
    }
}

} // namespace ui
