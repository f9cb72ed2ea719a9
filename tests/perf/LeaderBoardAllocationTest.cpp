// The pooled ranked list allocates nothing while it is dragged across its recentring spans: the
// views are rebound and the content moved back, never made or grown.
#include "perf/AllocationCounter.h"
#include "support/UiWorldSupport.h"

#include "common/ui/LeaderBoardManager.h"
#include "common/ui/LoopedAnchoredMovement.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The rank lives in the row itself, so UpdateRank is a plain write and renumbering a row needs no
// memory.
struct Row final : ui::IScrollItemData {
    int rank = 0;
    int GetRank() const override { return rank; }
    void UpdateRank(int newRank) override { rank = newRank; }
};

// The smallest view the list can bind: it remembers its data and switches its object off for null,
// and the other calls do nothing. A bind changes no text or image, so the count reflects the
// list's own work and not the filling of a card.
struct PlainRow final : ui::ScrollItem {
    ui::IScrollItemData* data = nullptr;
    void UpdateCardView(ui::IScrollItemData* d) override {
        data = d;
        if (!d) gameObject().SetActive(false);
    }
    void UpdateElevatedCard(int) override {}
    void HideView() override {}
    void ShowView() override {}
    void BindButton(std::function<void()>) override {}
    void EnableTouch() override {}
    void DisableTouch() override {}
};

class LeaderBoardAllocationTest : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        // The headless frame driver as the game runs it (the test renderer writes each call down).
        engine.reset();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = false;
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        // The row template given to Init names this type, so it has to be registered before that
        // template is made into objects.
        engine::TypeRegistry::Register(
            "PerfLeaderBoardRow",
            [](engine::GameObject& o, const engine::Fields& f) { engine::AddComponentFrom<PlainRow>(o, f); });
        common::RegisterUiHelperTypes();
        group->Add<ui::LoopedAnchoredMovementSystem>();
        Start();
        // A row of 100 and a spacing of 10 give a pitch of 110, so a contentPosResetCount of 10
        // makes a span of 1100. Inertia is off, so the content does not glide on after the pointer
        // is released.
        engine::Scene* scene =
            LoadScene("home", R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
          "children": [{"name": "List", "rect": {"sizeDelta": [300, 800]},
            "components": [{"type": "Image"},
                           {"type": "CustomScrollRect", "content": {"ref": "content"}, "viewport": {"ref": "viewport"},
                            "horizontal": false, "inertia": false},
                           {"type": "LeaderBoardManager", "contentPosResetCount": 10, "viewCount": 20}],
            "children": [{"id": "viewport", "name": "Viewport",
                          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "RectMask"}],
                          "children": [{"id": "content", "name": "Content",
                                        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                                        "components": [{"type": "VerticalLayoutGroup", "spacing": 10}]}]}]}]})");
        // The rows are held by pointer, so list_ can borrow their addresses while rows_ grows.
        // Ranks run from 1 to 50.
        for (int i = 0; i < 50; ++i) {
            rows_.push_back(std::make_unique<Row>());
            rows_.back()->rank = i + 1;
            list_.push_back(rows_.back().get());
        }
        manager_ = scene->Find("Canvas/List")->GetComponent<ui::LeaderBoardManager>();
        content_ = scene->Find("Canvas/List/Viewport/Content")->rectTransform();
        manager_->Init(30, &data_,
                       engine::Template::Parse(R"({"objects": [{"name": "Row",
            "rect": {"sizeDelta": [300, 100]}, "components": [{"type": "PerfLeaderBoardRow"}]}]})",
                                               "row.json"));
        Frame();
    }
    void Frame() {
        UiWorldTest::Frame(1.f / 60);
        engine->StepFrame();
    }
    // From 1000 down the board: a drag up the screen, 10 px a frame, past the span's end at 1100.
    void Drag() {
        // Starts at the same place on the board whatever offset the last drag left: offset 0 gives
        // 1000, offset 10 gives 1000 - 1100 = -100, the same rows counted from one span later.
        // Without the correction each drag would begin deeper in the board than the one before.
        content_->anchoredPosition.y = 1000 - 110.f * static_cast<float>(manager_->viewIndexOffset());
        Frame();
        using Kind = engine::PlatformEvent::Kind;
        engine->PushEvent({Kind::PointerDown, {270, 860}, 0});
        Frame();
        // 75 moves, from 850 down to 110, each with a frame of its own so that the scrolling is
        // spread out as in a real drag.
        for (float y = 850; y > 100; y -= 10) {
            engine->PushEvent({Kind::PointerMove, {270, y}, 0});
            Frame();
        }
        engine->PushEvent({Kind::PointerUp, {270, 100}, 0});
        Frame();
    }

    std::vector<std::unique_ptr<Row>> rows_;
    // list_ stands before data_ because members are built in the order they are declared, and
    // data_ is built from it.
    std::vector<Row*> list_;
    ui::LeaderBoardData<Row> data_{list_};
    ui::LeaderBoardManager* manager_ = nullptr;
    engine::RectTransform* content_ = nullptr;
};

TEST_F(LeaderBoardAllocationTest, DraggingAcrossSpansRebindsWithoutAllocating) {
    Drag(); // warm: every view has been rebound, the pinned copies shown and hidden
    Drag();
    perf::AllocationScope counting;
    Drag();
    // The scope ends before the expectations, so whatever they allocate is not counted.
    const long n = counting.End();
    // Without this check a drag that moved nothing would pass with a count of zero.
    EXPECT_EQ(manager_->viewIndexOffset(), 10) << "the drag crossed into the next span";
    EXPECT_EQ(n, 0) << perf::AllocationCounter::Report();
}

} // namespace
