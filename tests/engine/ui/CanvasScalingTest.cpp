/*
 * Checks how a 540 x 960 logical screen is fitted into windows of other shapes, first as plain
 * arithmetic and then on drawn pixels. The pixel test loads a small scene into an engine with a
 * software renderer, steps one frame, and uses the renderer's own letterbox to work out where each
 * probe must land. Colours go through a shared comparison that forgives small rounding.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SdlRenderer2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(Letterbox, FitsTheLogicalScreenCentredAtTheLargestUniformScale) {
    struct Case {
        float outW, outH;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {540, 960, 1, {0, 0}},
        {720, 1280, 4.f / 3, {0, 0}},
        {1600, 900, 0.9375f, {546.875f, 0}}, // wide: bars left and right
        {540, 1200, 1, {0, 120}},            // tall: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        // The smaller of the two ratios wins. For 1600 x 900 they are 2.963 and 0.9375, so the
        // screen becomes 506.25 px wide and each side bar takes (1600 - 506.25) / 2 = 546.875.
        const Letterbox l = Letterbox::Fit(540, 960, c.outW, c.outH);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_NEAR(l.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(l.offset.y, c.offset.y, 1e-3);
        // Going out and back must give the same point, so both mappings have to use the same scale
        // and offset.
        const Vec2 back = l.ToLogical(l.ToOutput({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

::testing::AssertionResult Near(Color got, Color want) {
    // Two steps of an 8-bit channel are allowed for rounding; alpha is not compared.
    const float tol = 2.0f / 255;
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// A 100 x 50 red rect anchored to the canvas's top-right corner, over a green world disc at the
// middle of the screen, on a blue camera background.
const char* kCorner = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": [0, 0, 1]}]},
  {"name": "Disc", "components": [{"type": "SpriteRenderer", "shape": "Circle", "color": [0, 1, 0]}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Badge", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                           "sizeDelta": [100, 50]},
                 "components": [{"type": "Image", "color": [1, 0, 0]}]}]}
]})";

TEST(CanvasScaling, AnAnchoredRectLandsAtTheGameAreasCornerAtAnyWindowSize) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        int w, h;
    };
    // The first two sizes have the screen's own 9:16 shape and so no bars; 1600 x 900 gets bars at
    // the sides, 600 x 1400 above and below.
    for (const Case c : {Case{540, 960}, Case{720, 1280}, Case{1600, 900}, Case{600, 1400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto owned = SdlRenderer2D::CreateSoftware(Screen::width, Screen::height, c.w, c.h);
        ASSERT_NE(owned, nullptr);
        // Taken before the move: from then on the engine owns the renderer, so the reference holds
        // only as long as this pass's engine.
        SdlRenderer2D& out = *owned;
        Engine engine(EngineOptions{}, std::move(owned));
        Document::Parse(kCorner, "corner.json")->InstantiateInScene(*SceneManager::CreateScene("ui"));
        engine.StepFrame();

        const Letterbox view = out.view();
        const Vec2 corner = view.ToOutput({540, 0}); // the game area's top-right, on the output
        const float s = view.scale;
        // Offsets are output pixels from the corner, x right and y down, so logical lengths are
        // multiplied by s first. Floor picks the pixel holding the point, since the corner can be
        // fractional (x 1053.125 at 1600 x 900).
        auto at = [&](float dx, float dy) {
            return out.PixelAt(static_cast<int>(std::floor(corner.x + dx)),
                               static_cast<int>(std::floor(corner.y + dy)));
        };
        EXPECT_TRUE(Near(at(-2, 2), red)) << "just inside the corner";
        EXPECT_TRUE(Near(at(-100 * s + 2, 50 * s - 2), red)) << "the rect's far corner, scaled";
        EXPECT_TRUE(Near(at(-100 * s - 2, 2), blue)) << "left of the rect";
        EXPECT_TRUE(Near(at(-2, 50 * s + 2), blue)) << "below the rect";
        // Without side bars the corner is the window's own edge, and a probe 2 px further right
        // would fall outside the output.
        if (corner.x + 2 < static_cast<float>(c.w)) {
            EXPECT_TRUE(Near(at(2, 2), SdlRenderer2D::kLetterboxColor)) << "the bar beside the game area";
        }
        if (view.offset.y >= 3) {
            EXPECT_TRUE(Near(at(-2, -3), SdlRenderer2D::kLetterboxColor)) << "the bar above";
        }
        // The world camera goes through the same fit: the disc (100 logical px across) is centred.
        const Vec2 middle = view.ToOutput({270, 480});
        EXPECT_TRUE(Near(out.PixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y)), green));
        EXPECT_TRUE(
            Near(out.PixelAt(static_cast<int>(middle.x + 48 * s), static_cast<int>(middle.y)), green));
        // The radius is 50 logical px, so 48 is still disc and 52 is already background.
        EXPECT_TRUE(Near(out.PixelAt(static_cast<int>(middle.x + 52 * s), static_cast<int>(middle.y)), blue));
    }
}

} // namespace
