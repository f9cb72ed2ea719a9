// The software fill: pixel centres decide coverage, outlines join by winding, each pixel is blended
// once however many outlines cover it, and nothing outside the clip is touched.
#include "engine/SpanFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using engine::Color;
using engine::SpanFiller;
using engine::Vec2;

namespace {

// The image is square, so the same constant gives the row stride of kSize * 4 bytes and the index
// y * kSize + x used by the probes.
constexpr int kSize = 8;
using Pixel = std::array<std::uint8_t, 4>;
// The background is opaque, so any alpha other than 255 after a fill would fail the byte-for-byte
// comparison with the probes.
const Pixel kBack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};

// Corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1). Reversing the list keeps the shape but turns
// its winding sign round, so it cancels the winding of an outline that runs the usual way around
// it.
std::vector<Vec2> Square(float x0, float y0, float x1, float y1, bool reversed = false) {
    std::vector<Vec2> p{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (reversed) std::reverse(p.begin(), p.end());
    return p;
}

struct Probe {
    int x, y;
    Pixel want;
};

struct Case {
    const char* name;
    std::vector<std::vector<Vec2>> outlines;
    Color color;
    // The right and lower bounds are exclusive: with {2, 3, 5, 6}, pixel (4, 5) is painted but (5,
    // 5) and (4, 6) are not.
    std::array<int, 4> clip; // x0, y0, x1, y1
    std::vector<Probe> probes;
};

} // namespace

TEST(SpanFill, CoversPixelCentresJoinsByWindingAndBlendsOnce) {
    const Color red{1, 0, 0, 1}, halfWhite{1, 1, 1, 0.5f};
    // Half white over black is 127.5, which rounds to 128. Where two outlines overlap, as at (4,
    // 4), a second blend would give about 191 instead, so this value shows that the overlap is
    // blended once.
    const Pixel grey{128, 128, 128, 255};
    // Pixel n has its centre at n + 0.5. The square from 1.6 to 3.4 therefore holds the centre 2.5
    // but neither 1.5 nor 3.5, and paints the single pixel (2, 2).
    const std::vector<Case> cases{
        {"centres inside only",
         {Square(1.6f, 1.6f, 3.4f, 3.4f)},
         red,
         {0, 0, kSize, kSize},
         {{2, 2, kRed}, {1, 2, kBack}, {3, 2, kBack}, {2, 1, kBack}, {2, 3, kBack}}},
        {"whole pixels",
         {Square(1, 1, 3, 3)},
         red,
         {0, 0, kSize, kSize},
         {{1, 1, kRed}, {2, 2, kRed}, {0, 1, kBack}, {3, 3, kBack}}},
        {"a reversed inner outline cuts a hole",
         {Square(0, 0, 8, 8), Square(2, 2, 6, 6, true)},
         red,
         {0, 0, kSize, kSize},
         {{1, 1, kRed}, {6, 6, kRed}, {3, 3, kBack}, {5, 2, kBack}}},
        {"overlapping outlines blend once",
         {Square(0, 0, 5, 5), Square(3, 3, 8, 8)},
         halfWhite,
         {0, 0, kSize, kSize},
         {{1, 1, grey}, {4, 4, grey}, {6, 6, grey}, {6, 1, kBack}}},
        {"the clip bounds the fill",
         {Square(-100, -100, 100, 100)},
         red,
         {2, 3, 5, 6},
         {{2, 3, kRed}, {4, 5, kRed}, {1, 3, kBack}, {5, 5, kBack}, {2, 2, kBack}, {4, 6, kBack}}},
        {"far-off corners cover the clip",
         {Square(-1e30f, -1e30f, 1e30f, 1e30f)},
         red,
         {0, 0, kSize, kSize},
         {{0, 0, kRed}, {7, 7, kRed}}},
        // Edges whose slope overflows give no pixel index out of range.
        {"edges at the float limit",
         {{{-3e38f, -3e38f}, {3e38f, 3e38f}, {-3e38f, 3e38f}}},
         red,
         {0, 0, kSize, kSize},
         {}},
        {"a clear colour draws nothing",
         {Square(0, 0, 8, 8)},
         {1, 0, 0, 0},
         {0, 0, kSize, kSize},
         {{4, 4, kBack}}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh background, so no pixel is left over from the case before.
        std::vector<Pixel> pixels(kSize * kSize, kBack);
        const SpanFiller::Target target{reinterpret_cast<std::uint8_t*>(pixels.data()),
                                        kSize * 4,
                                        c.clip[0],
                                        c.clip[1],
                                        c.clip[2],
                                        c.clip[3]};
        SpanFiller fill;
        // All outlines go in before the single Fill, because a hole or an overlap can be worked
        // out only when their windings are known together.
        for (const auto& outline : c.outlines)
            fill.AddOutline(outline);
        fill.Fill(target, c.color);
        // A case without probes checks nothing here; it passes when Fill returns without crashing.
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixels[p.y * kSize + p.x], p.want) << c.name << " at " << p.x << "," << p.y;
    }
}
