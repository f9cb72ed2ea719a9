#include "board/levelfile/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, {a.x + t * dx, a.y + t * dy});
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

float BoxDistance(Vec2 p, Vec2 half) {
    float qx = std::abs(p.x) - half.x, qy = std::abs(p.y) - half.y;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f);
}

} // namespace

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float PanelDistance(const PanelData& panel, Vec2 point) {
    // Into the panel's own frame: shapes are described unrotated around its position.
    float a = -panel.rotation * std::numbers::pi_v<float> / 180.0f;
    float dx = point.x - panel.position.x, dy = point.y - panel.position.y;
    Vec2 p{dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
    const PanelShape& s = panel.shape;
    switch (s.type) {
    case PanelShapeType::Rect:
        return BoxDistance(p, {s.size.x / 2, s.size.y / 2});
    case PanelShapeType::RoundedRect:
        return BoxDistance(p, {s.size.x / 2 - s.radius, s.size.y / 2 - s.radius}) - s.radius;
    case PanelShapeType::Circle:
        return std::hypot(p.x, p.y) - s.radius;
    case PanelShapeType::Polygon: {
        float best = INFINITY;
        bool inside = false;
        size_t n = s.points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 u = s.points[i], v = s.points[j];
            best = std::min(best, SegmentDistance(p, u, v));
            if ((u.y > p.y) != (v.y > p.y) && p.x < (v.x - u.x) * (p.y - u.y) / (v.y - u.y) + u.x)
                inside = !inside;
        }
        return inside ? -best : best;
    }
    }
    return INFINITY;
}

Vec2 PanelCentroid(const PanelData& panel) {
    Vec2 c; // rects and circles are centred on the position
    const auto& pts = panel.shape.points;
    if (panel.shape.type == PanelShapeType::Polygon && pts.size() >= 3) {
        float area = 0, cx = 0, cy = 0;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            float w = pts[j].x * pts[i].y - pts[i].x * pts[j].y;
            area += w;
            cx += (pts[j].x + pts[i].x) * w;
            cy += (pts[j].y + pts[i].y) * w;
        }
        if (std::abs(area) > 1e-6f) c = {cx / (3 * area), cy / (3 * area)};
    }
    float a = panel.rotation * std::numbers::pi_v<float> / 180.0f;
    return {panel.position.x + c.x * std::cos(a) - c.y * std::sin(a),
            panel.position.y + c.x * std::sin(a) + c.y * std::cos(a)};
}

Bounds PanelBounds(const PanelData& panel) {
    // The outline is these points grown by a radius: a rect's corners, a rounded rect's corner
    // centres, a circle's centre, a polygon's points.
    const PanelShape& s = panel.shape;
    std::vector<Vec2> points;
    float grow = 0;
    switch (s.type) {
    case PanelShapeType::Rect:
    case PanelShapeType::RoundedRect: {
        grow = s.type == PanelShapeType::RoundedRect ? s.radius : 0;
        const float hx = s.size.x / 2 - grow, hy = s.size.y / 2 - grow;
        points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        break;
    }
    case PanelShapeType::Circle:
        grow = s.radius;
        points = {{0, 0}};
        break;
    case PanelShapeType::Polygon:
        points = s.points;
        break;
    }
    const float a = panel.rotation * std::numbers::pi_v<float> / 180.0f;
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vec2& p : points) {
        const float x = panel.position.x + p.x * std::cos(a) - p.y * std::sin(a);
        const float y = panel.position.y + p.x * std::sin(a) + p.y * std::cos(a);
        b.min = {std::min(b.min.x, x - grow), std::min(b.min.y, y - grow)};
        b.max = {std::max(b.max.x, x + grow), std::max(b.max.y, y + grow)};
    }
    return b;
}

bool CircleOverlapsPanel(const PanelData& panel, Vec2 centre, float radius) {
    return PanelDistance(panel, centre) < radius;
}

std::optional<std::string> PolygonProblem(const std::vector<Vec2>& points) {
    size_t n = points.size();
    if (n < 3) return "a polygon needs at least 3 points";
    float area = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    if (std::abs(area) < 1e-4f) return "the polygon has no area";
    for (size_t i = 0; i < n; ++i)
        for (size_t k = i + 2; k < n; ++k) {
            if (i == 0 && k == n - 1) continue; // neighbours through the closing edge
            if (SegmentsCross(points[i], points[(i + 1) % n], points[k], points[(k + 1) % n]))
                return "the polygon's edges cross";
        }
    return std::nullopt;
}

} // namespace board
