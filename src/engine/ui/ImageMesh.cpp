/*
 * Builds the geometry for sliced, partly filled and rounded UI images. BuildSliced refills an
 * ImageMesh with up to nine quads, while FilledRect and RadialFill cut a rectangle or an outline
 * down to the share being shown. RoundedRectOutline gives a convex, ordered outline of the kind
 * RadialFill takes. The functions keep no state between calls; results go to the caller's buffers,
 * which are cleared first.
 */
#include "engine/ui/ImageMesh.h"

#include "engine/UiComponents.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr int kArcSegments = 8; // per rounded corner

// Positive when b lies counter-clockwise of a with y up; twice the area of the triangle they span.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Clockwise angle (y up) from a to b, in [0, one turn).
float ClockwiseFrom(float a, float b) {
    // fmod keeps the sign of a - b, so a negative result is lifted by a turn: from 0 to a quarter
    // turn counter-clockwise is three quarters clockwise.
    float d = std::fmod(a - b, kTurn);
    if (d < 0) d += kTurn;
    return d;
}

// Where the ray from centre at angle leaves the outline.
Vec2 Exit(std::span<const Vec2> outline, Vec2 centre, float angle) {
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    // Solves centre + dir * t = p + edge * u for each edge and keeps the smallest t that is not
    // negative. The centre itself comes back when no edge is hit.
    float best = -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const Vec2 edge = q - p;
        const float denom = Cross(dir, edge);
        // Edges parallel to the ray, and edges of no length, would divide by almost zero.
        if (std::fabs(denom) < 1e-9f) continue;
        const float t = Cross(p - centre, edge) / denom;
        const float u = Cross(p - centre, dir) / denom;
        // The slack on u keeps a ray through a corner from slipping between the two edges that
        // meet there.
        if (t >= 0 && u >= -1e-5f && u <= 1 + 1e-5f && (best < 0 || t < best)) best = t;
    }
    return best < 0 ? centre : centre + dir * best;
}

} // namespace

void ImageMesh::Clear() {
    points.clear();
    uvs.clear();
    indices.clear();
}

void ImageMesh::AddQuad(const RectF& r, const RectF& uv) {
    // Written as a negated test so that NaN sizes are dropped too. BuildSliced relies on this for
    // slices that have shrunk to nothing.
    if (!(r.w > 0 && r.h > 0)) return;
    // Indices count from the points already held, so quads can be added one after another to the
    // same mesh.
    const int b = static_cast<int>(points.size());
    points.insert(points.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    // Local y is up and v is down: the rect's bottom takes the picture part's lower edge.
    uvs.insert(uvs.end(),
               {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void BuildSliced(ImageMesh& mesh, const RectF& rect, Vec2 textureSize, const SliceBorder& border,
                 float borderScale) {
    mesh.Clear();
    if (!(textureSize.x > 0 && textureSize.y > 0)) return;
    float left = border.left * borderScale, right = border.right * borderScale;
    float bottom = border.bottom * borderScale, top = border.top * borderScale;
    // A rect narrower (or lower) than its two borders shrinks them alike.
    if (left + right > rect.w && left + right > 0) {
        // Borders of 20 and 40 in a rect 30 wide are halved to 10 and 20, leaving a centre column
        // of no width.
        const float k = rect.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.h && bottom + top > 0) {
        const float k = rect.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.h - top, rect.y + rect.h};
    // The uvs come from the unscaled border, so a squeezed corner still shows its whole part of
    // the picture. A left border of 10 in a texture 50 wide ends at 0.2.
    const float us[4] = {0, border.left / textureSize.x, 1 - border.right / textureSize.x, 1};
    // v of each y, from the picture's top down.
    const float vs[4] = {1, 1 - border.bottom / textureSize.y, border.top / textureSize.y, 0};
    // Rows run from the bottom up while v runs down, so a row's upper edge vs[row + 1] is its
    // smaller v.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            mesh.AddQuad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                         {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]});
}

// A method other than Vertical is cut as horizontal, and an origin other than Top or Right starts
// at the bottom or left. A quarter from the top of a rect 100 high at y 0 gives y 75 and height
// 25.
RectF FilledRect(const RectF& rect, FillMethod method, int origin, float amount) {
    const float a = Clamp01(amount);
    if (method == FillMethod::Vertical) {
        const float h = rect.h * a;
        const bool fromTop = origin == static_cast<int>(Image::OriginVertical::Top);
        return {rect.x, fromTop ? rect.y + rect.h - h : rect.y, rect.w, h};
    }
    const float w = rect.w * a;
    const bool fromRight = origin == static_cast<int>(Image::OriginHorizontal::Right);
    return {fromRight ? rect.x + rect.w - w : rect.x, rect.y, w, rect.h};
}

void RadialFill(std::span<const Vec2> outline, Vec2 centre, int origin, float amount,
                std::vector<Vec2>& out) {
    // out is emptied before outline is read, so outline must not be a view of out.
    out.clear();
    const float a = Clamp01(amount);
    if (a <= 0 || outline.size() < 3) return;
    // A whole turn would start and end on the same ray, so the outline is copied without the
    // centre point.
    if (a >= 1) {
        out.assign(outline.begin(), outline.end());
        return;
    }
    // Bottom, Right, Top, Left.
    constexpr float kOrigins[4] = {-kTurn / 4, 0, kTurn / 4, kTurn / 2};
    const float start = kOrigins[origin >= 0 && origin < 4 ? origin : 0];
    const float sweep = a * kTurn;
    const int n = static_cast<int>(outline.size());
    // The sign of the summed area tells which way round the outline runs, and so which index step
    // goes clockwise.
    float area = 0;
    for (int i = 0; i < n; ++i)
        area += Cross(outline[i], outline[(i + 1) % n]);
    // Walk the outline clockwise from the corner just past the start.
    const int step = area > 0 ? -1 : 1;
    int first = 0;
    float firstAngle = kTurn;
    for (int i = 0; i < n; ++i) {
        const Vec2 d = outline[i] - centre;
        const float from = ClockwiseFrom(start, std::atan2(d.y, d.x));
        // A corner lying on the start ray is passed over, since Exit already adds that point.
        if (from > 1e-6f && from < firstAngle) {
            firstAngle = from;
            first = i;
        }
    }
    out.push_back(centre);
    out.push_back(Exit(outline, centre, start));
    // Adding n keeps the index from going negative when step is -1. On a square from -1 to 1, a
    // quarter from the bottom gives the centre, (0,-1), (-1,-1) and (-1,0): the next corner lies
    // 135 degrees round, past the sweep of 90.
    for (int k = 0, i = first; k < n; ++k, i = (i + step + n) % n) {
        const Vec2 d = outline[i] - centre;
        const float from = ClockwiseFrom(start, std::atan2(d.y, d.x));
        if (from <= 1e-6f || from >= sweep) break;
        out.push_back(outline[i]);
    }
    out.push_back(Exit(outline, centre, start - sweep));
}

void RoundedRectOutline(const RectF& rect, float radius, std::vector<Vec2>& out) {
    out.clear();
    // The radius is held to half the shorter side: 30 on a rect of 100 by 40 becomes 20. A
    // negative one counts as 0 and gives plain corners.
    const float r = std::fmax(0.f, std::fmin(radius, std::fmin(rect.w, rect.h) / 2));
    if (r <= 0) {
        out.insert(out.end(), {{rect.x, rect.y},
                               {rect.x + rect.w, rect.y},
                               {rect.x + rect.w, rect.y + rect.h},
                               {rect.x, rect.y + rect.h}});
        return;
    }
    // Corner centres counter-clockwise from bottom-left, each sweeping a quarter turn.
    const Vec2 centres[4] = {{rect.x + r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + rect.h - r}};
    for (int corner = 0; corner < 4; ++corner) {
        const float begin = kTurn / 2 + kTurn / 4 * static_cast<float>(corner);
        // Both ends of the arc are included, so each corner adds nine points and the straight
        // sides need none of their own.
        for (int i = 0; i <= kArcSegments; ++i) {
            const float angle = begin + kTurn / 4 * static_cast<float>(i) / kArcSegments;
            out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * r);
        }
    }
}

} // namespace engine
