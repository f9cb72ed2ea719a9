/*
 * Draws with the software renderer into small offscreen targets and reads pixels back, covering
 * shapes, clipping, text, textures and PNG files. Expected colours are given as probes at chosen
 * points, and Brightest answers whether a region holds ink at all. Coordinates start at the top
 * left with y growing downwards. Tests clear the target to black first where they depend on
 * untouched pixels, and those that need files work in a folder named after the running test and
 * remove it at the end.
 */
#include "engine/SdlRenderer2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::RectF;
using engine::SdlRenderer2D;
using engine::TextAlign;
using engine::Vec2;

namespace {

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kYellow{1, 1, 0, 1};

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::unique_ptr<SdlRenderer2D> Offscreen(int w, int h) {
    auto r = SdlRenderer2D::CreateSoftware(w, h);
    EXPECT_NE(r, nullptr);
    return r;
}

::testing::AssertionResult Near(Color got, Color want) {
    // Allows three steps of an 8-bit channel, about 0.012. Half intensity cannot be stored
    // exactly, for example: it becomes 127/255 = 0.498 or 128/255 = 0.502.
    const float tol = 3.0f / 255;
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want (" << want.r
           << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

struct Probe {
    int x, y;
    Color want;
};

// The checks do not stop at the first failure, so one run lists each wrong pixel with its
// position.
void ExpectPixels(SdlRenderer2D& r, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(r.PixelAt(p.x, p.y), p.want)) << "at " << p.x << "," << p.y;
}

// Scans x0 to x1 - 1 and y0 to y1 - 1 and returns the largest colour channel, ignoring alpha. On a
// black target, exactly 0 means that nothing was drawn there.
float Brightest(SdlRenderer2D& r, int x0, int y0, int x1, int y1) {
    float best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = r.PixelAt(x, y);
            best = std::max({best, c.r, c.g, c.b});
        }
    return best;
}

// Works only while a test is running, because current_test_info is null outside one. Using the
// test's name keeps tests from sharing files.
std::filesystem::path TempDir() {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("knot_render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(Renderer2D, ShapesCoverTheirOutlinesOnly) {
    auto r = Offscreen(200, 200);
    r->Clear(kBlack);
    // Concave "U": the notch between the arms stays empty.
    const std::vector<Vec2> u{{10, 10}, {90, 10}, {90, 90}, {60, 90}, {60, 40}, {40, 40}, {40, 90}, {10, 90}};
    r->FillPolygon(u, kRed);
    // Points at (150, 22) and (176, 50) lie 28 and 26 from the centre, inside the radius of 30.
    // (175, 75) is about 35 away, inside the bounding square but outside the circle.
    r->FillCircle({150, 50}, 30, kGreen);
    // The corner arc is centred at (30, 130) with radius 20. (12, 112) is about 25 from there, so
    // it lies in the rectangle but must stay black.
    r->FillRoundedRect({10, 110, 80, 60}, 20, kBlue);
    // A width of 10 around y = 120 covers 115 to 125, which is why 123 is probed as yellow and 128
    // as black.
    r->DrawPolyline(std::vector<Vec2>{{110, 120}, {190, 120}}, 10, kYellow, false);
    r->DrawPolyline(std::vector<Vec2>{{110, 150}, {150, 150}, {150, 190}}, 6, kWhite, false);
    // White at half alpha over black gives 0.5 in each colour, while the target itself stays
    // opaque.
    r->FillRect({0, 195, 200, 5}, Color{1, 1, 1, 0.5f});

    ExpectPixels(*r, {
                         {20, 20, kRed},
                         {25, 80, kRed},
                         {75, 80, kRed},
                         {50, 20, kRed},
                         {50, 60, kBlack},
                         {50, 89, kBlack},
                         {5, 5, kBlack}, // U and its notch
                         {150, 50, kGreen},
                         {176, 50, kGreen},
                         {150, 22, kGreen},
                         {175, 75, kBlack},
                         {150, 85, kBlack}, // circle and outside corner
                         {50, 140, kBlue},
                         {11, 140, kBlue},
                         {50, 111, kBlue},
                         {12, 112, kBlack},
                         {88, 168, kBlack}, // rounded corners cut
                         {150, 120, kYellow},
                         {150, 123, kYellow},
                         {150, 128, kBlack},
                         {150, 150, kWhite},
                         {130, 151, kWhite},
                         {151, 180, kWhite},
                         {160, 150, kBlack},
                         {140, 160, kBlack},                     // mitred elbow, no overshoot
                         {100, 197, Color{0.5f, 0.5f, 0.5f, 1}}, // alpha blends
                     });
}

TEST(Renderer2D, DegenerateShapesDrawNothing) {
    auto r = Offscreen(20, 20);
    r->Clear(kBlack);
    // In order: too few points, no area, no radius, negative width, a closed line whose points
    // coincide, and a line of no width. None may leave a trace, so the check is for exactly 0
    // without tolerance.
    r->FillPolygon(std::vector<Vec2>{{1, 1}, {18, 1}}, kRed);
    r->FillPolygon(std::vector<Vec2>{{1, 1}, {10, 10}, {19, 19}}, kRed); // collinear
    r->FillCircle({10, 10}, 0, kRed);
    r->FillRoundedRect({2, 2, -5, 10}, 3, kRed);
    r->DrawPolyline(std::vector<Vec2>{{3, 3}, {3, 3}}, 4, kRed, true);
    r->DrawPolyline(std::vector<Vec2>{{3, 3}, {15, 15}}, 0, kRed, false);
    EXPECT_EQ(Brightest(*r, 0, 0, 20, 20), 0.0f);
}

TEST(Renderer2D, ClipLimitsDrawingUntilCleared) {
    struct Case {
        RectF clip;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {{10, 10, 20, 20},
         {{15, 15, kRed}, {29, 29, kRed}, {5, 15, kBlack}, {31, 15, kBlack}, {15, 35, kBlack}}},
        {{0, 0, 0, 0}, {{0, 0, kBlack}, {20, 20, kBlack}}}, // empty clip shows nothing
        {{-10, -10, 100, 100}, {{0, 0, kRed}, {39, 39, kRed}}},
    };
    for (const Case& c : cases) {
        auto r = Offscreen(40, 40);
        r->Clear(kBlack);
        r->SetClip(c.clip);
        r->FillRect({0, 0, 40, 40}, kRed);
        // The farthest corner is about 28.3 from the centre, so this circle would cover the whole
        // target, as the rectangle does. Black probes therefore depend on the clip holding for
        // both shapes.
        r->FillCircle({20, 20}, 30, kRed);
        ExpectPixels(*r, c.probes);
        r->ClearClip();
        // This corner lies outside the first two clips, so green there shows that ClearClip took
        // effect.
        r->FillRect({36, 0, 4, 4}, kGreen);
        ExpectPixels(*r, {{38, 2, kGreen}});
    }
}

TEST(Renderer2D, TextIsMeasuredAlignedAndCached) {
    auto r = Offscreen(200, 60);
    const Vec2 size20 = r->MeasureText("Knot Rush", 20);
    const Vec2 size40 = r->MeasureText("Knot Rush", 40);
    // Later checks divide by this size and look for ink, so the test stops here if text has no
    // width.
    ASSERT_GT(size20.x, 0) << "font not available";
    EXPECT_NEAR(size40.x / size20.x, 2.0f, 0.1f);
    EXPECT_NEAR(size40.y / size20.y, 2.0f, 0.1f);
    EXPECT_EQ(r->MeasureText("", 20).x, 0.0f);

    struct Case {
        TextAlign align;
        // The anchor is the left edge, middle or right edge of the text, depending on the
        // alignment.
        float x;
        int inkFrom, inkTo; // columns that should hold ink, as a window of the 200 px line
    };
    const float w = r->MeasureText("HH", 32).x;
    const int iw = static_cast<int>(w);
    for (const Case& c : std::vector<Case>{{TextAlign::Left, 20, 20, 20 + iw},
                                           {TextAlign::Center, 100, 100 - iw / 2, 100 + iw / 2},
                                           {TextAlign::Right, 180, 180 - iw, 180}}) {
        r->Clear(kBlack);
        r->DrawText("HH", {c.x, 10}, 32, kWhite, c.align);
        // The first check wants ink inside the expected window; the next two want pure black
        // outside it. The 3 px margin leaves room for soft glyph edges and for the width being cut
        // to whole pixels.
        EXPECT_GT(Brightest(*r, c.inkFrom, 10, c.inkTo, 50), 0.9f) << static_cast<int>(c.align);
        EXPECT_EQ(Brightest(*r, 0, 0, c.inkFrom - 3, 60), 0.0f) << static_cast<int>(c.align);
        EXPECT_EQ(Brightest(*r, c.inkTo + 3, 0, 200, 60), 0.0f) << static_cast<int>(c.align);
    }

    // Colour changes and repeated frames reuse the rasterised line.
    const std::size_t before = r->CachedTextCount();
    r->DrawText("HH", {20, 10}, 32, kRed, TextAlign::Left);
    r->DrawText("HH", {20, 10}, 32, Color{1, 1, 1, 0.2f}, TextAlign::Left);
    EXPECT_EQ(r->CachedTextCount(), before);

    // Many distinct lines stay within the cache's bound, and the newest still draws.
    for (int i = 0; i < 300; ++i)
        r->DrawText("line " + std::to_string(i), {0, 0}, 12, kWhite, TextAlign::Left);
    // Equality shows both that the cache filled up and that it did not grow past its limit.
    EXPECT_EQ(r->CachedTextCount(), SdlRenderer2D::kTextCacheCapacity);
    r->Clear(kBlack);
    // "HH" must draw correctly even if the 300 lines pushed it out of the cache and it has to be
    // rasterised again.
    r->DrawText("HH", {20, 10}, 32, kGreen, TextAlign::Left);
    EXPECT_GT(Brightest(*r, 20, 10, 20 + iw, 50), 0.9f);
}

TEST(Renderer2D, SavedPngReloadsAsTextureAndDrawsTurnedAndTinted) {
    const auto dir = TempDir();
    const std::string png = (dir / "halves.png").string();
    {
        // The two rectangles cover the whole 40 by 20 target, so it needs no Clear. The block
        // destroys this renderer before loading, so the picture can only come from the PNG.
        auto src = Offscreen(40, 20);
        src->FillRect({0, 0, 20, 20}, kRed);
        src->FillRect({20, 0, 20, 20}, kBlue);
        ASSERT_TRUE(src->SavePng(png));
    }

    auto r = Offscreen(60, 60);
    auto tex = r->LoadTexture(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 40);
    EXPECT_EQ(tex->Height(), 20);

    r->Clear(kBlack);
    // The texture fills x 10 to 50 and y 20 to 40, with the colours meeting at x = 30.
    r->DrawTexture(*tex, {10, 20, 40, 20}, kWhite, 0);
    ExpectPixels(*r, {{15, 30, kRed}, {45, 30, kBlue}, {30, 10, kBlack}});

    // A quarter turn counter-clockwise brings the right (blue) half to the top.
    r->Clear(kBlack);
    // The turn is about the rectangle's centre (30, 30), so the picture now covers x 20 to 40 and
    // y 10 to 50. (15, 30), red before, is therefore black.
    r->DrawTexture(*tex, {10, 20, 40, 20}, kWhite, 90);
    ExpectPixels(*r, {{30, 15, kBlue}, {30, 45, kRed}, {15, 30, kBlack}});

    r->Clear(kBlack);
    // The tint's alpha scales the texture, so red over black comes out at half strength.
    r->DrawTexture(*tex, {10, 20, 40, 20}, Color{1, 1, 1, 0.5f}, 0);
    ExpectPixels(*r, {{15, 30, Color{0.5f, 0, 0, 1}}});
    std::filesystem::remove_all(dir);
}

TEST(Renderer2D, BadFilesAndForeignTexturesFailQuietly) {
    const auto dir = TempDir();
    std::ofstream(dir / "not_an_image.png") << "plain text";
    auto r = Offscreen(10, 10);
    EXPECT_EQ(r->LoadTexture((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(r->LoadTexture((dir / "not_an_image.png").string()), nullptr);
    EXPECT_FALSE(r->SavePng((dir / "no_such_dir" / "out.png").string()));

    const std::string png = (dir / "dot.png").string();
    ASSERT_TRUE(r->SavePng(png));
    // Declared outside the block so that the texture outlives the renderer that loaded it.
    std::shared_ptr<engine::Texture> survivor;
    {
        auto other = Offscreen(10, 10);
        survivor = other->LoadTexture(png);
        ASSERT_NE(survivor, nullptr);
        r->Clear(kBlack);
        r->DrawTexture(*survivor, {0, 0, 10, 10}, kRed, 0); // not ours: skipped
        EXPECT_TRUE(Near(r->PixelAt(5, 5), kBlack));
    }
    // The owning renderer is gone by now, so r has to recognise the texture as foreign without
    // reaching through to its owner.
    r->DrawTexture(*survivor, {0, 0, 10, 10}, kRed, 0);
    survivor.reset(); // outlives its renderer without touching freed memory
    std::filesystem::remove_all(dir);
}
