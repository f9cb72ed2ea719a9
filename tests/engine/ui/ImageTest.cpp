/*
 * Checks the geometry of sliced, filled and aspect-keeping images at three levels. The mesh and
 * fill functions are called directly with plain numbers, then a scene of images is drawn through a
 * fake renderer that records its calls, and last a real PNG is drawn by the software renderer and
 * probed pixel by pixel. The direct tests measure y upwards from the bottom-left corner, while the
 * recorded calls and pixel probes measure it down the screen.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SdlRenderer2D.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/ImageMesh.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>

using namespace engine;

namespace {

// Relies on the mesh storing each quad as four consecutive points, so quad 4 owns points 16 to 19.
RectF QuadBounds(const ImageMesh& mesh, std::size_t quad) {
    return BoundsOf(std::span<const Vec2>(mesh.points).subspan(quad * 4, 4));
}

void ExpectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

TEST(ImageMesh, SlicedKeepsTheCornersAndStretchesTheRest) {
    struct Case {
        const char* what;
        RectF rect;
        SliceBorder border;
        float scale;
        std::size_t quads;
        RectF bottomLeft, topRight;
    };
    // Quads run from the bottom-left to the top-right, so the first and the last are the two
    // corners checked. With borderScale 2 a 16 px border becomes 32, and the top-right corner
    // starts at 200 - 32 = 168 across and 100 - 32 = 68 up.
    const Case cases[] = {
        {"borders at their size",
         {0, 0, 200, 100},
         {16, 16, 16, 16},
         1,
         9,
         {0, 0, 16, 16},
         {184, 84, 16, 16}},
        {"borderScale doubles them",
         {0, 0, 200, 100},
         {16, 16, 16, 16},
         2,
         9,
         {0, 0, 32, 32},
         {168, 68, 32, 32}},
        // 32 of border in 24: both shrink to 12 and the middle column (no width) is left out.
        {"a rect narrower than two borders shrinks them alike",
         {0, 0, 24, 100},
         {16, 8, 16, 8},
         1,
         6,
         {0, 0, 12, 8},
         {12, 92, 12, 8}},
        {"no border is one stretched quad",
         {10, 20, 50, 50},
         {0, 0, 0, 0},
         1,
         1,
         {10, 20, 50, 50},
         {10, 20, 50, 50}},
    };
    // One mesh serves every row, so each build has to replace the earlier points and indices;
    // adding to them would break the size checks from the second row on.
    ImageMesh mesh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildSliced(mesh, c.rect, {64, 64}, c.border, c.scale);
        ASSERT_EQ(mesh.points.size(), c.quads * 4);
        // Two triangles a quad, three indices each.
        ASSERT_EQ(mesh.indices.size(), c.quads * 6);
        ExpectRect(QuadBounds(mesh, 0), c.bottomLeft, "bottom left");
        ExpectRect(QuadBounds(mesh, c.quads - 1), c.topRight, "top right");
    }
    // The corners show the picture's corners: 16 of 64 pixels, v down.
    BuildSliced(mesh, {0, 0, 200, 100}, {64, 64}, {16, 16, 16, 16}, 1);
    // Quad 4 is the middle of nine. It gets what the borders leave: 200 - 2 * 16 = 168 wide and
    // 100 - 2 * 16 = 68 high.
    ExpectRect(QuadBounds(mesh, 4), {16, 16, 168, 68}, "the centre stretches both ways");
    // Since v runs down, the bottom-left corner of the picture has v from 0.75 to 1, although its
    // points have the lowest y.
    ExpectRect(BoundsOf(std::span<const Vec2>(mesh.uvs).subspan(0, 4)), {0, 0.75f, 0.25f, 0.25f},
               "corner uv");
    ExpectRect(BoundsOf(std::span<const Vec2>(mesh.uvs).subspan(16, 4)), {0.25f, 0.25f, 0.5f, 0.5f},
               "centre uv");
}

TEST(ImageMesh, FillsShowTheirPartFromTheirOrigin) {
    using H = Image::OriginHorizontal;
    using V = Image::OriginVertical;
    const RectF r{0, 0, 200, 100};
    // The origin is passed as a plain int because its meaning depends on the fill method: the same
    // parameter takes a horizontal, vertical or radial origin. With y up, a fill from the top
    // keeps the upper part, 100 - 30 = 70 to 100.
    ExpectRect(FilledRect(r, FillMethod::Horizontal, static_cast<int>(H::Left), 0.25f), {0, 0, 50, 100},
               "left");
    ExpectRect(FilledRect(r, FillMethod::Horizontal, static_cast<int>(H::Right), 0.25f), {150, 0, 50, 100},
               "right");
    ExpectRect(FilledRect(r, FillMethod::Vertical, static_cast<int>(V::Bottom), 0.3f), {0, 0, 200, 30},
               "bottom");
    ExpectRect(FilledRect(r, FillMethod::Vertical, static_cast<int>(V::Top), 0.3f), {0, 70, 200, 30}, "top");
    // An amount above 1 counts as 1, so the rect never grows past its own size.
    ExpectRect(FilledRect(r, FillMethod::Horizontal, 0, 7), r, "clamped to the whole");

    // A square around the origin, swept clockwise.
    const std::array<Vec2, 4> square = {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}};
    using R = Image::Origin360;
    struct Case {
        const char* what;
        R origin;
        float amount;
        std::vector<Vec2> want;
    };
    // A partial sweep is a fan: the centre first, then the point where the sweep starts, each
    // corner it passes, and the point where it stops. An eighth from the right turns 45 degrees
    // and stops exactly on the corner (50, -50), which must appear once. The two ends differ:
    // nothing gives no points, and the full amount gives the outline back without the centre.
    const Case cases[] = {
        {"a quarter from the bottom: the bottom-left quarter",
         R::Bottom,
         0.25f,
         {{0, 0}, {0, -50}, {-50, -50}, {-50, 0}}},
        {"half from the top: the right half", R::Top, 0.5f, {{0, 0}, {0, 50}, {50, 50}, {50, -50}, {0, -50}}},
        {"an eighth from the right", R::Right, 0.125f, {{0, 0}, {50, 0}, {50, -50}}},
        {"nothing", R::Left, 0, {}},
        {"all of it", R::Left, 1, {square.begin(), square.end()}},
    };
    // Shared by the rows as well: the row for nothing follows one that left three points and
    // expects none, so the fill has to clear the list.
    std::vector<Vec2> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadialFill(square, {0, 0}, static_cast<int>(c.origin), c.amount, out);
        ASSERT_EQ(out.size(), c.want.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.want[i].x, 1e-3) << i;
            EXPECT_NEAR(out[i].y, c.want[i].y, 1e-3) << i;
        }
    }
}

// Images of each type on a canvas, a 200 x 100 rect centred at (270, 480) each.
const char* kImages = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Radial", "rect": {"sizeDelta": [200, 100]},
      "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": "Top",
                      "fillAmount": 0.5}]},
     {"name": "Bar", "rect": {"sizeDelta": [200, 100]},
      "components": [{"type": "Image", "fillMethod": "Vertical", "fillOrigin": "Top", "fillAmount": 0.25}]},
     {"name": "Panel", "rect": {"sizeDelta": [200, 100]},
      "components": [{"type": "Image", "image": "panel.png", "imageType": "Sliced", "border": [8, 8, 8, 8]}]},
     {"name": "Gauge", "rect": {"sizeDelta": [200, 100]},
      "components": [{"type": "Image", "image": "panel.png", "fillMethod": "Radial360", "fillAmount": 0.3}]},
     {"name": "Icon", "rect": {"sizeDelta": [200, 100]},
      "components": [{"type": "Image", "image": "panel.png", "preserveAspect": true}]}]}
]})";

TEST(ImageDrawing, EachTypeDrawsItsGeometry) {
    enginetest::FakeRenderer* out = nullptr;
    auto engine = enginetest::MakeEngine(&out);
    // Set before the frame, as the fake has no real picture to measure. The square size is what
    // makes the preserveAspect icon 100 x 100 in its 200 x 100 rect, moved in by (200 - 100) / 2 =
    // 50 px to x 220.
    out->textureSize = {40, 40};
    Document::Parse(kImages, "images.json")->InstantiateInScene(*SceneManager::CreateScene("ui"));
    engine->StepFrame();
    // The calls come in the order of the canvas's children. The gauge turns 0.3 * 360 = 108
    // degrees from the bottom, passes the bottom-left corner at about 63 and stops on the left
    // edge, hence centre, start, corner and stop: 4 points.
    const std::vector<std::string> want = {
        "clear",
        "polygon 5",                   // the right half of the rect, swept from the top
        "rect 170,430 200x25",         // the top quarter (a fill amount alone makes a filled image)
        "mesh 36 points 18 triangles", // nine slices
        "mesh 4 points 2 triangles",   // the gauge's 30 % sweep from the bottom, past one corner
        "texture 220,430 100x100",     // a square picture kept square, centred by the pivot
    };
    EXPECT_EQ(out->calls, want);
}

// Writes a 30 x 30 PNG: a 10 px red border round a green centre.
std::string BorderedPicture(const enginetest::TempDir& dir) {
    // RGBA32 names the byte order in memory, so the pixels are laid out alike on either
    // endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const SDL_Rect centre{10, 10, 10, 10};
    SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const std::string path = (dir.path() / "bordered.png").string();
    // IMG_SavePNG returns 0 on success. The file lives in the caller's temporary directory, which
    // has to outlast the drawing.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

TEST(ImageDrawing, ASlicedPictureKeepsItsBorderWidthOnScreen) {
    enginetest::TempDir dir;
    const std::string picture = BorderedPicture(dir);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        float borderScale;
        std::vector<std::pair<Vec2, Color>> probes; // the 200 x 100 rect spans x 170..370, y 430..530
    };
    // At scale 1 the border is 10 px, so x 170 to 180 is red and 185 is green; at 2 it reaches x
    // 190, and 185 turns red. Stretching the whole picture would widen the border to 200 / 3 = 67
    // px and make 185 red at scale 1 too, so that probe tells slicing from stretching.
    const Case cases[] = {
        {1,
         {{{175, 480}, red}, {{185, 480}, green}, {{270, 435}, red}, {{270, 445}, green}, {{365, 525}, red}}},
        {2, {{{185, 480}, red}, {{195, 480}, green}, {{270, 445}, red}, {{270, 455}, green}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("borderScale " + std::to_string(c.borderScale));
        auto owned = SdlRenderer2D::CreateSoftware(Screen::width, Screen::height);
        // The renderer is moved into the engine on the next line; this reference is how the pixels
        // are read afterwards.
        SdlRenderer2D& out = *owned;
        Engine engine(EngineOptions{}, std::move(owned));
        Scene* scene = SceneManager::CreateScene("ui");
        GameObject* canvas = scene->CreateObject("Canvas", TransformKind::Rect);
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", &canvas->transform(), TransformKind::Rect);
        panel->rectTransform()->sizeDelta = {200, 100};
        auto& image = panel->AddComponent<Image>();
        image.image = picture;
        image.type = ImageType::Sliced;
        image.border = {10, 10, 10, 10};
        image.borderScale = c.borderScale;
        engine.StepFrame();
        for (const auto& [at, want] : c.probes)
            EXPECT_EQ(out.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), want)
                << at.x << "," << at.y;
    }
}

} // namespace
