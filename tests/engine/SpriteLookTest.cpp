// A sprite's look draws its depth in its own draw call: the shadow under it, the bold rim inside
// the outline, the face, and the light band along the upper edges only.
#include "EngineTestSupport.h"

#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/SdlRenderer2D.h"
#include "engine/TextureCache.h"
#include "engine/WorldRenderers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

::testing::AssertionResult Near(Color got, Color want) {
    // About 0.016 per channel leaves room for rounding to 8 bits. Alpha is not compared.
    const float tol = 4.0f / 255;
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

} // namespace

TEST(SpriteLook, ShadowRimFaceAndTopHighlightInOneDraw) {
    auto engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("look");
    GameObject* cameraObject = scene->CreateObject("Camera");
    auto& camera = cameraObject->AddComponent<Camera>();
    // An orthographic size is half the visible height, so 960 / (2 * 4.8) gives the 100 px a unit
    // on which all the probe positions rest.
    camera.orthographicSize = 4.8f; // 100 px a unit on the 540 x 960 screen
    GameObject* plate = scene->CreateObject("Plate");
    auto& sprite = plate->AddComponent<SpriteRenderer>();
    sprite.shape = SpriteShape::Rect;
    sprite.size = {2, 1}; // x 170..370, y 430..530 on screen
    sprite.color = {0.8f, 0.2f, 0.2f, 1};
    // World y points up and screen y down, so this moves the shadow 10 px right and 10 px down, to
    // x 180..380 and y 440..540. The probe at (376, 536) lies in that part but outside the plate.
    sprite.look.shadowOffset = {0.1f, -0.1f};
    sprite.look.shadowColor = {0, 0, 0, 1};
    // The rim is 5 px wide and takes half the face colour: 0.8 becomes 0.4 and 0.2 becomes 0.1.
    sprite.look.rim = 0.05f;
    sprite.look.rimShade = 0.5f;
    // The band is 5 px high and starts below the rim, at y 435..440. It mixes white into the face:
    // 0.8 + 0.2 * 0.4 = 0.88 and 0.2 + 0.8 * 0.4 = 0.52.
    sprite.look.highlight = 0.05f;
    sprite.look.highlightAlpha = 0.4f;

    auto out = SdlRenderer2D::CreateSoftware(540, 960);
    ASSERT_TRUE(out);
    const Color back{0.2f, 0.3f, 0.6f, 1};
    out->Clear(back);
    TextureCache textures;
    DrawContext ctx{*out, textures, &camera, 1};
    sprite.Draw(ctx);

    const Color face = sprite.color, rim{0.4f, 0.1f, 0.1f, 1}, lit{0.88f, 0.52f, 0.52f, 1};
    // The points sit a few pixels to either side of each border. (178, 480) is just inside the
    // left rim, where a band running all the way round would show; it must still have the plain
    // face colour.
    const struct {
        const char* where;
        int x, y;
        Color want;
    } probes[] = {
        {"the face", 270, 480, face},
        {"the face under the band", 270, 447, face},
        {"the top rim", 270, 432, rim},
        {"the bottom rim", 270, 527, rim},
        {"the left rim", 172, 480, rim},
        {"the band under the top rim", 270, 437, lit},
        {"no band down the side", 178, 480, face},
        {"the shadow", 376, 536, {0, 0, 0, 1}},
        {"the background", 100, 100, back},
    };
    // PixelAt reads back the finished image, so a layer painted in the wrong order shows up as a
    // wrong colour at its probe.
    for (const auto& p : probes)
        EXPECT_TRUE(Near(out->PixelAt(p.x, p.y), p.want)) << p.where;
}
