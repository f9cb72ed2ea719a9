/*
 * Renders the same scene twice, once with an Image and once with a CustomImage, and compares the
 * recorded draw calls.
 */
#include "engine/EngineTestSupport.h"

#include "common/ui/CustomImage.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CustomImage, DrawsExactlyAsAnImageWithTheSameFields) {
    // The types have to be registered before the scene text naming CustomImage is parsed.
    common::RegisterUiHelperTypes();
    enginetest::FakeRenderer* out = nullptr;
    auto engine = enginetest::MakeEngine(&out);
    std::vector<std::string> drawn[2];
    const char* types[2] = {"Image", "CustomImage"};
    for (int i = 0; i < 2; ++i) {
        // Removes the first scene, which would otherwise be drawn along with the second.
        engine::SceneManager::UnloadAll();
        engine::Scene* scene = engine::SceneManager::CreateScene("ui");
        engine::Document::Parse(
            std::string(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Bar", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": ")") +
                types[i] + R"(", "shape": "RoundedRect", "cornerRadius": 8, "color": [1, 0, 0, 0.5],
                                    "fillAmount": 0.25}]}]}]})",
            "bar.json")
            ->InstantiateInScene(*scene);
        out->calls.clear();
        engine->Render();
        drawn[i] = out->calls;
        if (i == 1) {
            EXPECT_NE(scene->Find("Canvas/Bar")->GetComponent<common::CustomImage>(), nullptr);
        }
    }
    EXPECT_EQ(drawn[1], drawn[0]);
    // A quarter fill of the 200 x 40 bar leaves 50 x 40, starting at the left edge: 270 - 100 =
    // 170 across and 480 - 20 = 460 down. The alpha of 0.5 is recorded as a50.
    EXPECT_EQ(drawn[0], (std::vector<std::string>{"clear", "rounded 170,460 50x40 a50"}));
}

} // namespace
