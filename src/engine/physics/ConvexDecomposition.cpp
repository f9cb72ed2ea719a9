/*
 * Cuts an outline into convex pieces by cleaning it, turning it counter-clockwise, clipping it
 * into triangles and greedily joining neighbours again. Until the final copy, pieces are lists of
 * indices into the cleaned outline, so shared edges are found by comparing integers rather than
 * coordinates. The turn tests rely on counter-clockwise order, so orientation has to be settled
 * before triangulating or merging.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turn at b on the way a -> b -> c: > 0 left (convex for a counter-clockwise outline).
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// A turn this small against the edge lengths counts as straight.
bool Straight(Vec2 a, Vec2 b, Vec2 c) {
    // Turn is the product of both edge lengths and the sine of the angle between them, so the
    // limit applies to the sine at any scale. A zero-length edge counts as straight, and so does
    // an edge that folds exactly back on itself.
    return std::fabs(Turn(a, b, c)) <= 1e-6f * Length(b - a) * Length(c - b);
}

// Shoelace sum, positive for counter-clockwise. The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 +
// 1 + 0 = 2, giving an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

std::vector<Vec2> Clean(std::span<const Vec2> outline) {
    constexpr float kSamePoint = 1e-5f;
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || Length(v - p.back()) > kSamePoint) p.push_back(v);
    // An outline that repeats its first point at the end would otherwise keep a zero-length
    // closing edge.
    if (p.size() > 1 && Length(p.front() - p.back()) <= kSamePoint) p.pop_back();
    // Dropping one straight corner can make its neighbour straight, so repeat until none is left.
    for (bool dropped = true; dropped && p.size() >= 3;) {
        dropped = false;
        // After an erase the next corner slides into i and is skipped by ++i; the following pass
        // looks at it. A fully collinear outline ends with two points, which the caller rejects by
        // size.
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const std::size_t n = p.size();
            if (Straight(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            }
        }
    }
    return p;
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // d1 and d2 tell on which side of line cd the points a and b lie, d3 and d4 the same for c and
    // d against ab. Opposite signs in both pairs mean a proper crossing.
    const float d1 = Cross(d - c, a - c), d2 = Cross(d - c, b - c);
    const float d3 = Cross(b - a, c - a), d4 = Cross(b - a, d - a);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r, float cross) {
        // A zero cross product only puts r on the infinite line through p and q; the box test
        // limits it to the segment. Touching at an end therefore counts as well.
        return cross == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
           onSegment(a, b, d, d4);
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue; // neighbours share a corner
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so an ear with
// another corner on its edge is not clipped.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple outline; indices into it.
std::vector<std::vector<std::size_t>> Triangulate(const std::vector<Vec2>& p) {
    // The ring holds the corners not yet cut off, in outline order. Each round of the loop removes
    // one ear, so n corners give n - 2 triangles.
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    std::vector<std::vector<std::size_t>> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::size_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A reflex or straight corner cannot be the tip of an ear.
            if (Turn(p[a], p[b], p[c]) <= 0) continue;
            bool empty = true;
            for (std::size_t k : ring)
                if (k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return {}; // only happens for outlines that are not simple
    }
    triangles.push_back(ring);
    return triangles;
}

// Right turns within the Straight tolerance pass, so rounding on nearly collinear corners does not
// block a merge.
bool Convex(const std::vector<std::size_t>& piece, const std::vector<Vec2>& p) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[piece[(i + n - 1) % n]], b = p[piece[i]], c = p[piece[(i + 1) % n]];
        if (Turn(a, b, c) < 0 && !Straight(a, b, c)) return false;
    }
    return true;
}

// Joins a and b along an edge they share (u -> v in a, v -> u in b), if they have one.
std::vector<std::size_t> Join(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
    // Both pieces run counter-clockwise, so a shared edge appears in opposite directions. For a =
    // {0,1,2} and b = {0,2,3} the edge is 2 -> 0 in a and 0 -> 2 in b; all of a from v gives
    // 0,1,2, then b without u and v adds 3. The result has a.size() + b.size() - 2 corners.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            std::vector<std::size_t> joined;
            for (std::size_t k = 0; k < a.size(); ++k)
                joined.push_back(a[(i + 1 + k) % a.size()]); // v .. u
            for (std::size_t k = 2; k < b.size(); ++k)
                joined.push_back(b[(j + k) % b.size()]); // after u .. before v
            return joined;
        }
    }
    return {};
}

} // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, std::size_t maxVertices) {
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3 || maxVertices < 3) return {};
    const float area = SignedArea(p);
    if (std::fabs(area) <= 1e-9f) return {};
    if (area < 0) std::reverse(p.begin(), p.end());
    if (SelfIntersects(p)) return {};

    std::vector<std::vector<std::size_t>> pieces;
    std::vector<std::size_t> whole(p.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = i;
    // An outline that is already convex and small enough skips the triangulation and is returned
    // as one piece.
    if (p.size() <= maxVertices && Convex(whole, p))
        pieces.push_back(whole);
    else
        pieces = Triangulate(p);

    // Merge neighbouring pieces while the result stays convex and small enough: far fewer fixtures
    // than one per triangle.
    for (bool merged = true; merged;) {
        // The scan restarts after each merge, since the erase shifts later pieces and the grown
        // piece may now fit others. Every merge leaves one piece fewer, so the loop ends.
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<std::size_t> joined = Join(pieces[i], pieces[j]);
                // An empty join means no common edge. With maxVertices 4, two triangles may become
                // a quad (3 + 3 - 2), but a quad and a triangle would make 5 and stay apart.
                if (joined.empty() || joined.size() > maxVertices || !Convex(joined, p)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }

    std::vector<std::vector<Vec2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vec2> pts;
        for (std::size_t k : piece)
            pts.push_back(p[k]);
        out.push_back(std::move(pts));
    }
    return out;
}

} // namespace engine
