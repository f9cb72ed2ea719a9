/*
 * Runs the tutorial overlay in a real scene, from the call that points it at a button to the tap
 * that closes it. The call shows the panel and shrinks a highlight onto the button, and the hand
 * appears once the highlight has closed in. A tap then lands on the highlight, which passes it to
 * the button, and the button's click listeners both do its own work and end the tutorial.
 */
#include "engine/EngineTestSupport.h"

#include "common/ui/Tutorial.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <gtest/gtest.h>

namespace {

// A play button, and the tutorial's see-through overlay with its highlight and hand.
const char* kScene = R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Play", "rect": {"anchoredPosition": [100, -200], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "shape": "RoundedRect", "cornerRadius": 20}, {"type": "Button"}]},
    {"name": "Tutorial", "components": [{"type": "Tutorial", "tutorialPanel": {"ref": "panel"}, "mask": {"ref": "mask"},
                                         "handle": {"ref": "hand"}}]},
    {"id": "panel", "name": "Panel", "active": false,
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "color": [0, 0, 0, 0]}],
     "children": [{"id": "mask", "name": "Mask", "rect": {"sizeDelta": [10, 10]},
                   "components": [{"type": "CutoutMask"}, {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Button"}]}]},
    {"id": "hand", "name": "Hand", "active": false, "rect": {"sizeDelta": [40, 40]},
     "components": [{"type": "Image", "raycastTarget": false}]}]}]})";

// Panel and hand start inactive in the scene, so a test can tell that it was the tutorial that
// switched them on.
class TutorialTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("ui");
    Ravi::Tutorial* tutorial = nullptr;
    engine::Button* play = nullptr;
    engine::GameObject *panel = nullptr, *mask = nullptr, *hand = nullptr;
    int plays = 0, completions = 0;

    void SetUp() override {
        common::RegisterUiHelperTypes();
        engine::Document::Parse(kScene, "tutorial.json")->InstantiateInScene(*scene);
        tutorial = scene->Find("Canvas/Tutorial")->GetComponent<Ravi::Tutorial>();
        play = scene->Find("Canvas/Play")->GetComponent<engine::Button>();
        panel = scene->Find("Canvas/Panel");
        mask = scene->Find("Canvas/Panel/Mask");
        hand = scene->Find("Canvas/Hand");
        // This counter is the button's first listener, which the listener count in the last test
        // includes.
        play->onClick.AddListener([this] { ++plays; });
    }
    // Press and release go in separate frames, and the click's effects are in place when this
    // returns. Positions are in screen pixels with y running down.
    void Tap(engine::Vec2 at) {
        engine->PushEvent({engine::PlatformEvent::Kind::PointerDown, at, 0});
        engine->StepFrame();
        engine->PushEvent({engine::PlatformEvent::Kind::PointerUp, at, 0});
        engine->StepFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
};

TEST_F(TutorialTest, TheHighlightClosesInOnTheButtonThenATapOnItDoesWhatTheButtonDoes) {
    tutorial->ActiveTutorialButton(*play, [this] { ++completions; });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(mask->transform().localScale().x, 10);
    EXPECT_EQ(mask->GetComponent<engine::Image>()->shape, engine::ImageShape::RoundedRect)
        << "the button's look";
    EXPECT_EQ(mask->GetComponent<engine::Image>()->cornerRadius, 20);

    Frames(6); // 0.1 s of the 0.2 s ease-in: the scale has come down a quarter of the way
    // Half the time of a quadratic ease-in covers 0.5 * 0.5 = 0.25 of the way from 10 to 1, so the
    // scale is near 7.75. The wide tolerance leaves room for the animation being a frame off.
    EXPECT_NEAR(mask->transform().localScale().x, 10 - 9 * 0.25f, 0.3f);
    EXPECT_FALSE(hand->activeSelf());
    // Makes 13 frames in all, about 0.217 s, just past the 0.2 s of the shrinking.
    Frames(7);
    EXPECT_EQ(mask->transform().localScale().x, 1);
    const engine::RectF hole = mask->rectTransform()->ScreenRect(),
                        button = play->gameObject().rectTransform()->ScreenRect();
    EXPECT_NEAR(hole.x, button.x, 1e-3f);
    EXPECT_NEAR(hole.y, button.y, 1e-3f);
    EXPECT_NEAR(hole.w, button.w, 1e-3f);
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_NEAR(hand->transform().position().x, play->transform().position().x, 1e-3f);
    EXPECT_NEAR(hand->transform().position().y, play->transform().position().y, 1e-3f);

    // The button is anchored 100 right of and 200 below the screen's centre at (270, 480), which
    // puts its middle at (370, 680).
    Tap({370, 680}); // the centre of the play button, under the highlight
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
}

// Three listeners are the fixture's counter plus one from each call. The completions add 1 and 10,
// so 11 can only mean that both ran, once each. The button itself still gets a single click.
TEST_F(TutorialTest, CallingItTwiceAddsASecondClosingListenerAndBothRun) {
    tutorial->ActiveTutorialButton(*play, [this] { ++completions; });
    tutorial->ActiveTutorialButton(*play, [this] { completions += 10; });
    EXPECT_EQ(play->onClick.listenerCount(), 3u);
    Frames(13);
    Tap({370, 680});
    EXPECT_EQ(plays, 1) << "the highlight passes the tap on once";
    EXPECT_EQ(completions, 11);
}

} // namespace
