/*
 * Checks that the mask can be laid exactly over a rect elsewhere in the canvas tree, and that it
 * paints the screen around that rect and leaves the rect itself open. Mask and target sit under
 * different parents, and a fake renderer records what is drawn.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/CutoutMask.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A full-screen overlay holding the mask, and a target inside a half-size holder.
const char* kScene = R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Holder", "rect": {"anchoredPosition": [40, 100], "sizeDelta": [400, 400], "scale": 0.5},
     "children": [{"name": "Target", "rect": {"pivot": [0, 0], "anchoredPosition": [20, 60], "sizeDelta": [200, 100]}}]},
    {"name": "Overlay", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "children": [{"name": "Mask", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "CutoutMask"}]}]}]}]})";

TEST(CutoutMask, FitsOntoItsTargetAndDarkensAllAroundIt) {
    enginetest::FakeRenderer* out = nullptr;
    auto engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    Document::Parse(kScene, "cutout.json")->InstantiateInScene(*scene);
    auto* mask = scene->Find("Canvas/Overlay/Mask")->GetComponent<CutoutMask>();
    const RectTransform& target = *scene->Find("Canvas/Holder/Target")->rectTransform();

    // Only the target's parent is scaled, so copying its 200 x 100 size would make the hole twice
    // too large. The holder's centre is at (270 + 40, 480 - 100) = (310, 380); the target's
    // bottom-left corner lies (20, 60) from it, halved to 10 right and 30 up, which gives (320,
    // 350).
    mask->FitTo(target);
    const RectF want = target.ScreenRect(), got = mask->gameObject().rectTransform()->ScreenRect();
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, 100, 1e-3f); // the holder halves the target
    EXPECT_NEAR(got.h, 50, 1e-3f);

    // Drops what was recorded so far, so the list compared below holds this one render only.
    out->calls.clear();
    engine->Render();
    // The target spans x 320..420 and y 300..350 on screen: four bands leave it clear.
    EXPECT_EQ(out->calls, (std::vector<std::string>{"clear", "rect 0,0 540x300 a70", "rect 0,350 540x610 a70",
                                                    "rect 0,300 320x50 a70", "rect 420,300 120x50 a70"}));
}

} // namespace
