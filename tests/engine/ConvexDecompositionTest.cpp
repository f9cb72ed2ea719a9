/*
 * Splits outlines into convex pieces and checks the result by geometry instead of by exact
 * vertices, so the way an outline is cut may change freely. Each piece must be convex,
 * counter-clockwise and within the vertex limit, and the areas must add up to that of the outline.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The shoelace formula, with the modulo joining the last point to the first. The sign gives the
// direction: positive for counter-clockwise, negative for clockwise.
float Area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

bool ConvexCcw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // The cross product of two successive edges is negative at a right turn. The small
        // allowance lets straight corners and rounding through.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
    }
    return true;
}

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area;
    };
    std::vector<Vec2> circle12;
    // 0.5236 is about pi / 6, so twelve steps make one full turn.
    for (int i = 0; i < 12; ++i)
        circle12.push_back(
            {std::cos(static_cast<float>(i) * 0.5236f), std::sin(static_cast<float>(i) * 0.5236f)});
    // Areas by hand: the T is a 3x1 bar and a 1x2 stem, 3 + 2 = 5; the U is a 3x3 square less a
    // 1x2 notch, 9 - 2 = 7.
    const std::vector<Case> cases{
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"T", {{0, 2}, {0, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 0}, {1, 0}, {1, 2}}, 5}, // clockwise
        {"U with a repeated point and a straight corner",
         {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 3}, {0, 1.5f}},
         7},
        {"12-gon", circle12, std::fabs(Area(circle12))},
    };
    for (const Case& c : cases) {
        // At most 8 vertices per piece, so the 12-gon must be cut although it is already convex.
        const auto pieces = DecomposeConvex(c.outline, 8);
        ASSERT_FALSE(pieces.empty()) << c.name;
        float total = 0;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_TRUE(ConvexCcw(p)) << c.name;
            total += Area(p);
        }
        // A gap between pieces lowers the sum and an overlap raises it.
        EXPECT_NEAR(total, c.area, 1e-4f) << c.name;
    }
}

TEST(ConvexDecomposition, ARectangleStaysOnePiece) {
    EXPECT_EQ(DecomposeConvex(std::vector<Vec2>{{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 8).size(), 1u);
}

TEST(ConvexDecomposition, OutlinesWithoutAreaOrCrossingThemselvesGiveNothing) {
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8).empty()); // bow tie
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, 8).empty());         // a line
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 0}}, 8).empty());
}

} // namespace
