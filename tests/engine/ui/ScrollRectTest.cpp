/*
 * Checks how a scroll view answers pointer input by driving a whole engine with synthetic events.
 * The fixture loads the scene below and keeps raw pointers into it; a test queues pointer events,
 * steps frames and reads the content's anchored y, the normalized position and the velocity.
 * Pointer y grows downwards and anchored y upwards, so a pointer going from 600 to 500 raises the
 * content by 100. With 900 px of content in a 300 px view, 600 px of travel map to normalized 1 at
 * the top and 0 at the bottom.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/UiComponents.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using Kind = PlatformEvent::Kind;

namespace {

// A 200 x 300 view (screen x 170..370, y 330..630) on a 900 px column of three 300 px items,
// hung from the view's top; the first item is a button.
const char* kList = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "View", "rect": {"sizeDelta": [200, 300]},
                 "components": [{"type": "Image"}, {"type": "RectMask"},
                                {"type": "ScrollRect", "content": {"ref": "content"}, "horizontal": false}],
                 "children": [{"id": "content", "name": "Content",
                               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 900]},
                               "children": [
                                 {"name": "Item0", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                            "sizeDelta": [0, 300]},
                                  "components": [{"type": "Image"}, {"type": "Button"}]},
                                 {"name": "Item1", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                            "anchoredPosition": [0, -300], "sizeDelta": [0, 300]}},
                                 {"name": "Item2", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                            "anchoredPosition": [0, -600], "sizeDelta": [0, 300]}}]}]}]}
]})";

class ScrollTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("ui");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        Document::Parse(kList, "list.json")->InstantiateInScene(*scene);
        scroll = scene->Find("Canvas/View")->GetComponent<ScrollRect>();
        content = scene->Find("Canvas/View/Content")->rectTransform();
        scene->Find("Canvas/View/Content/Item0")->GetComponent<Button>()->onClick.AddListener([this] {
            ++clicks;
        });
        engine->StepFrame();
    }
    // Events of one call are queued for the same frame; a press, a move and a release that need
    // frames between them go in separate calls.
    void Frame(std::initializer_list<std::tuple<Kind, float, float>> events = {}) {
        for (const auto& [kind, x, y] : events)
            engine->PushEvent({kind, {x, y}, 0});
        engine->StepFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    float y() const { return content->anchoredPosition.y; }
};

TEST_F(ScrollTest, DraggingMovesTheContentAndAButtonUnderTheDragIsNotClicked) {
    ASSERT_NE(scroll->content.Get(), nullptr);
    std::vector<Vec2> seen;
    scroll->onValueChanged.AddListener([&seen](Vec2 v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
    // 600 lies in Item0, which fills the view at the start, so the press lands on the button that
    // must not click.
    Frame({{Kind::PointerDown, 270, 600}});
    Frame({{Kind::PointerMove, 270, 550}});
    Frame({{Kind::PointerMove, 270, 500}});
    EXPECT_FLOAT_EQ(y(), 100) << "the content follows the pointer from where it went down";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.f / 600, 1e-4);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 1 - 100.f / 600, 1e-4);
    Frame({{Kind::PointerUp, 270, 500}});
    EXPECT_EQ(clicks, 0);

    // Speed left over from the drag would move the button under the tap. At y 100 Item0 spans
    // 230..530 on screen, so 400 still hits it, and the 2 px of travel must not count as a drag.
    scroll->StopMovement();
    Frame({{Kind::PointerDown, 270, 400}, {Kind::PointerUp, 272, 402}});
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(ScrollTest, PastTheEndTheMovementTypeDecides) {
    struct Case {
        const char* what;
        MovementType type;
        float whileDragged; // content y with the pointer 100 px down from the top position
        float settled;
    };
    const Case cases[] = {
        {"elastic gives less and less, then springs back", MovementType::Elastic, -46.48f, 0},
        {"clamped stops at the edge", MovementType::Clamped, 0, 0},
        {"unrestricted goes along", MovementType::Unrestricted, -100, -100},
    };
    scroll->inertia = false; // released content stays put, unless the edge pulls it back
    // The cases share one view, so speed and position are reset before the press; the drag then
    // starts at the top edge, where pulling down by 100 px leads out of the range at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->movementType = c.type;
        scroll->StopMovement();
        content->anchoredPosition = {};
        Frame({{Kind::PointerDown, 270, 400}});
        Frame({{Kind::PointerMove, 270, 500}});
        EXPECT_NEAR(y(), c.whileDragged, 0.05f);
        Frame({{Kind::PointerUp, 270, 500}});
        Frames(90);
        EXPECT_NEAR(y(), c.settled, 0.5f);
    }
}

TEST_F(ScrollTest, ReleasedContentGlidesOnAndSlowsDown) {
    // Four frames of 30 px build up a steady speed; the release comes at the last move's place, so
    // it adds no travel of its own.
    Frame({{Kind::PointerDown, 270, 600}});
    for (float at : {570.f, 540.f, 510.f, 480.f})
        Frame({{Kind::PointerMove, 270, at}});
    Frame({{Kind::PointerUp, 270, 480}});
    const float released = y();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 300) << "the pointer's speed was kept";
    Frames(10);
    EXPECT_GT(y(), released + 20);
    EXPECT_LT(scroll->velocity().y, speed);
    Frames(300);
    // Exactly 0, not just small: the glide has to end, not fade for ever.
    EXPECT_EQ(scroll->velocity().y, 0);

    // The same drag again without inertia: 600 - 480 leaves y at 120, and ten further frames must
    // not change it.
    scroll->inertia = false;
    scroll->StopMovement();
    content->anchoredPosition = {};
    Frame({{Kind::PointerDown, 270, 600}});
    for (float at : {570.f, 540.f, 510.f, 480.f})
        Frame({{Kind::PointerMove, 270, at}});
    Frame({{Kind::PointerUp, 270, 480}});
    Frames(10);
    EXPECT_FLOAT_EQ(y(), 120) << "without inertia it stops where it was let go";
}

TEST_F(ScrollTest, AReleaseSnapsToTheNearestPositionWhereTheGlideWouldTakeIt) {
    struct Case {
        const char* what;
        bool children;
        bool flick;
        float normalized;
    };
    // Three 300 px items in a 300 px view are centred at y 0, 300 and 600, so snapping to children
    // gives the same 1, 0.5 and 0 as the explicit list. The flick is let go at 120 px, normalized
    // 0.8, where 1 is nearest; ending at 0 shows that the choice is made from where the glide
    // would stop, below 0.25.
    const Case cases[] = {
        {"let go still, nearest to where it is", false, false, 0.5f},
        {"flicked on, nearest to where the glide would stop", false, true, 0},
        {"one position per item, centring it", true, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->snapPositions = c.children ? std::vector<float>{} : std::vector<float>{0, 0.5f, 1};
        scroll->snapToChildren = c.children;
        scroll->StopMovement();
        content->anchoredPosition = {};
        Frame({{Kind::PointerDown, 270, 600}});
        if (c.flick) {
            for (float at : {560.f, 520.f, 480.f})
                Frame({{Kind::PointerMove, 270, at}});
        } else {
            Frame({{Kind::PointerMove, 270, 400}}); // 200 px: normalized 2/3, nearer 0.5 than 1
            // Held still so that the speed of the 200 px jump is gone by the release; otherwise
            // the glide would shift the choice.
            Frames(40);
        }
        Frame({{Kind::PointerUp, 270, c.flick ? 480.f : 400.f}});
        EXPECT_TRUE(scroll->isSnapping());
        Frames(30);
        EXPECT_FALSE(scroll->isSnapping());
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-3);
    }
}

} // namespace
