/*
 * Checks a leaderboard that shows many rows through a small pool of views, first as plain
 * arithmetic on LeaderBoardLayout and then as widgets in a running UI world. The key quantity is
 * the absolute position: the content offset plus the pitch times the view index offset. When the
 * content passes a span, the list takes off the span's height and adds its rows to the view index
 * offset, so the picture stays still. Board supplies rows whose ids never change while their ranks
 * do, which lets a test follow one player. The widget tests build on that with scrolling, pinned
 * copies, centring and rank moves.
 */
#include "common/ui/LeaderBoardList.h"

#include "common/ui/LeaderBoardManager.h"
#include "common/ui/LoopedAnchoredMovement.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "engine/ui/CustomScrollRect.h"
#include "support/UiWorldSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// id keeps the starting rank and is not touched by UpdateRank, so it shows which row is where
// after a move.
struct Row final : ui::IScrollItemData {
    int rank = 0;
    int id = 0;
    int GetRank() const override { return rank; }
    void UpdateRank(int newRank) override { rank = newRank; }
};

// A board of count rows ranked 1 .. count, row ids equal to their first rank.
struct Board {
    explicit Board(int count) {
        for (int i = 0; i < count; ++i) {
            rows.push_back(std::make_unique<Row>());
            rows.back()->rank = rows.back()->id = i + 1;
            list.push_back(rows.back().get());
        }
    }
    // Order matters: rows owns the objects, list points into them, and data is built on list
    // before the constructor has filled it. The data follows list rather than a copy of it, so a
    // Board has to stay where it was made.
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<Row*> list;
    ui::LeaderBoardData<Row> data{list};
};

// h 100, s 10 (pitch 110), spans of 10 rows (1100), 20 views, 800 high.
const ui::LeaderBoardLayout kLayout{};

} // namespace

TEST(LeaderBoardList, RowsByRankForEmptySingleAndFullBoards) {
    for (int count : {0, 1, 50}) {
        SCOPED_TRACE(count);
        Board b(count);
        EXPECT_EQ(b.data.GetCount(), count);
        // Ranks start at 1, so 0 and count + 1 are the first values outside the board and give
        // null.
        EXPECT_EQ(b.data.GetData(0), nullptr);
        EXPECT_EQ(b.data.GetData(count + 1), nullptr);
        if (count > 0) {
            EXPECT_EQ(b.data.GetData(count), b.list.back());
        }
        EXPECT_EQ(kLayout.ViewsFor(count), std::min(count, 20)) << "one view per row up to the pool";
        // There is one gap fewer than there are rows: 50 rows take 5000 + 490 = 5490. An empty
        // board needs its own case, as the formula would give -10.
        EXPECT_FLOAT_EQ(kLayout.Length(count), count == 0 ? 0.f : 100.f * count + 10.f * (count - 1));
    }
}

TEST(LeaderBoardList, ContentComesBackByWholeSpansAndNeverAboveTheFirst) {
    // Offsets are content positions within a span; index offsets count the rows skipped before the
    // first view. moved tells whether a recentring was needed.
    struct Case {
        float offset;
        int viewIndexOffset;
        bool moved;
        int newViewIndexOffset;
        float newOffset;
    };
    const Case cases[] = {
        {500, 0, false, 0, 500},   // inside the first span
        {1100, 0, false, 0, 1100}, // at its end
        {1150, 0, true, 10, 50},   // past one span: back by ten rows
        {3400, 0, true, 30, 100},  // a long flick: three spans at once
        {-40, 10, true, 0, 1060},  // above the span while scrolled down
        {-40, 0, false, 0, -40},   // above the first row: the scroll view's own limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto r = kLayout.RecentreFor(c.offset, c.viewIndexOffset);
        EXPECT_EQ(r.moved, c.moved);
        EXPECT_EQ(r.viewIndexOffset, c.newViewIndexOffset);
        EXPECT_FLOAT_EQ(r.contentOffset, c.newOffset);
        // What shows does not change.
        EXPECT_FLOAT_EQ(kLayout.AbsolutePosition(r.contentOffset, r.viewIndexOffset),
                        kLayout.AbsolutePosition(c.offset, c.viewIndexOffset));
    }
}

TEST(LeaderBoardList, PinnedCopiesJumpsAndCentring) {
    // The player at index 20 (2200 .. 2300): above the viewport at 2500 the top copy shows it;
    // below it at 1000 the bottom copy does; in view neither.
    EXPECT_TRUE(kLayout.ShowTopCopy(2500, 20));
    // The viewport is 800 high, so from 2500 it starts below the row, from 1000 it ends at 1800,
    // short of it, and from 2000 it holds the row completely.
    EXPECT_FALSE(kLayout.ShowBottomCopy(2500, 20));
    EXPECT_TRUE(kLayout.ShowBottomCopy(1000, 20));
    EXPECT_FALSE(kLayout.ShowTopCopy(1000, 20));
    EXPECT_FALSE(kLayout.ShowTopCopy(2000, 20));
    EXPECT_FALSE(kLayout.ShowBottomCopy(2000, 20));

    struct Case {
        int count, index;
        ui::PlacementType placement;
        float absolute;
    };
    // Top puts the row's start at the viewport's start. Center adds half a row and takes off half
    // a viewport, giving 1850; Bottom aligns the two ends, giving 1500. Index 49 would start at
    // 5390, but the last full screen begins at 4690.
    const Case cases[] = {
        {50, 20, ui::PlacementType::Top, 2200},
        {50, 20, ui::PlacementType::Center, 2200 + 50 - 400},
        {50, 20, ui::PlacementType::Bottom, 2200 + 100 - 800},
        {50, 49, ui::PlacementType::Top, 5490 - 800}, // clamped to the end of the board
        {50, 0, ui::PlacementType::Center, 0},        // and to its top
        {1, 0, ui::PlacementType::Center, 0},
        {0, 0, ui::PlacementType::Center, 0},
    };
    for (const Case& c : cases) {
        const auto jump = kLayout.JumpTo(c.index, c.placement, c.count, kLayout.viewHeight);
        EXPECT_FLOAT_EQ(kLayout.AbsolutePosition(jump.contentOffset, jump.viewIndexOffset), c.absolute);
        // A jump has to land in a state that scrolling could also reach: whole spans in the index
        // offset and the rest within one span. Position 1850 is ten rows (1100) plus 750.
        EXPECT_EQ(jump.viewIndexOffset % kLayout.contentPosResetCount, 0);
        EXPECT_GE(jump.contentOffset, 0);
        EXPECT_LE(jump.contentOffset, kLayout.Span());
        if (c.placement == ui::PlacementType::Center) {
            EXPECT_FLOAT_EQ(kLayout.CentreTarget(c.index, c.count), c.absolute);
        }
    }
    // Distance over speed, held between the two limits: 1000 / 1000 = 1 is cut to 0.6, 300 / 1000
    // = 0.3 passes whatever its sign, and 0.01 is raised to 0.2.
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(1000, 1000, 0.2f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(-300, 1000, 0.2f, 0.6f), 0.3f);
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(10, 1000, 0.2f, 0.6f), 0.2f);
}

TEST(LeaderBoardList, APlayerMovingUpPushesThePassedRowsDownAPlace) {
    struct Case {
        int count, from, to;
        bool moved;
    };
    // Moves work in both directions. Refused are the same place, a target past the end, a negative
    // start, and boards with nowhere to go.
    const Case cases[] = {{50, 30, 25, true}, {50, 3, 8, true},   {50, 0, 49, true}, {50, 4, 4, false},
                          {50, 4, 50, false}, {50, -1, 2, false}, {1, 0, 0, false},  {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Board b(c.count);
        EXPECT_EQ(ui::MovePlayerRow(b.data, c.from, c.to), c.moved);
        // Fatal, because the loops below index the list by the expected count.
        ASSERT_EQ(b.data.GetCount(), c.count);
        // A refused move must leave the list as it was.
        if (!c.moved) {
            for (int i = 0; i < c.count; ++i)
                EXPECT_EQ(b.list[static_cast<std::size_t>(i)]->id, i + 1);
            continue;
        }
        // Ids count from 1 and indices from 0, so the row that started at index 30 has id 31.
        EXPECT_EQ(b.list[static_cast<std::size_t>(c.to)]->id, c.from + 1) << "the player's row moved";
        // Ranks stay 1 .. count in list order.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(b.list[static_cast<std::size_t>(i)]->rank, i + 1);
    }
}

TEST(LeaderBoardList, TheEasedScrollMovesByDifferencesSoAJumpDuringItIsKept) {
    ui::MoveAnchoredPosComponent move;
    move.curve = engine::AnimationCurveDatabase::Linear();
    move.startPos = move.prevPos = {0, 100};
    move.targetPos = {0, 500};
    move.duration = 1;
    float y = 100;
    bool done = false;
    int frames = 0;
    // The limit of 100 turns a move that never ends into a failure instead of a hang.
    while (!done && frames < 100) {
        // Step returns only the change since its last call. The first call is at time 0 and adds
        // nothing, and the next four add 100 each. The jump made from outside therefore survives:
        // 100 + 400 - 1100 = -600.
        y += move.Step(0.25f, done);
        if (frames == 1) y -= 1100; // the list recentres by a span in the middle of the move
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, 5) << "0, 0.25 ... 1: the last step lands on the target";
    EXPECT_FLOAT_EQ(y, 500 - 1100) << "the whole distance, on top of the jump";
}

// The list on a scroll view: a 300 x 800 list (h 100, s 10, spans of 10 rows, 20 views), its
// viewport filling it, the content hung from its top, the eased moves run by their system.
namespace {

constexpr float kDt = 1.f / 60;

// Stands in for a row's card and stores what the list asks of it, so tests can read the requests
// back.
struct TestRow final : ui::ScrollItem {
    ui::IScrollItemData* data = nullptr;
    int elevatedRank = 0;
    bool hidden = false;
    bool touch = true;
    std::function<void()> tap;
    void UpdateCardView(ui::IScrollItemData* d) override {
        data = d;
        // The list passes null to a view that has no row, as happens past the end of the board;
        // the view then switches itself off.
        if (!d) gameObject().SetActive(false);
    }
    void UpdateElevatedCard(int rank) override { elevatedRank = rank; }
    void HideView() override { hidden = true; }
    void ShowView() override { hidden = false; }
    void BindButton(std::function<void()> action) override { tap = std::move(action); }
    void EnableTouch() override { touch = true; }
    void DisableTouch() override { touch = false; }
    int Rank() const { return data ? data->GetRank() : 0; }
    // The cast holds because Board hands out nothing but Row objects. 0 means no row, as real ids
    // start at 1.
    int Id() const { return data ? static_cast<const Row*>(data)->id : 0; }
};

// contentPosResetCount, viewCount, the spacing and the 800 high list have to agree with kLayout,
// since the tests compute their expectations from it. Inertia is off so that the content stays
// where a test puts it. Each "ref" is tied to the object with the same "id".
const char* kListScene = R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [{"name": "List", "rect": {"sizeDelta": [300, 800]},
    "components": [{"type": "Image"},
                   {"type": "CustomScrollRect", "content": {"ref": "content"}, "viewport": {"ref": "viewport"},
                    "horizontal": false, "inertia": false},
                   {"type": "LeaderBoardManager", "animEase": "Linear", "animSpeed": 1000,
                    "minMaxAnimDuration": [0.2, 1], "contentPosResetCount": 10, "viewCount": 20}],
    "children": [{"id": "viewport", "name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "components": [{"type": "RectMask"}],
                  "children": [{"id": "content", "name": "Content",
                                "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                                "components": [{"type": "VerticalLayoutGroup", "spacing": 10}]}]}]}]})";

// The component type must match the name registered in SetUp, and the height of 100 is the row
// height in kLayout.
const char* kRowTemplate = R"({"objects": [{"name": "Row", "rect": {"sizeDelta": [300, 100]},
  "components": [{"type": "TestLeaderBoardRow"}]}]})";

class LeaderBoardWidget : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        // The row type and the UI helpers have to be known before the scene and the row template
        // that name them are used, and the movement system joins the group before Start.
        engine::TypeRegistry::Register(
            "TestLeaderBoardRow",
            [](engine::GameObject& o, const engine::Fields& f) { engine::AddComponentFrom<TestRow>(o, f); });
        common::RegisterUiHelperTypes();
        group->Add<ui::LoopedAnchoredMovementSystem>();
        Start();
        scene = LoadScene("home", kListScene);
        list = scene->Find("Canvas/List")->GetComponent<ui::LeaderBoardManager>();
        scroll = scene->Find("Canvas/List")->GetComponent<engine::CustomScrollRect>();
        content = scene->Find("Canvas/List/Viewport/Content")->rectTransform();
        engine->StepFrame();
    }
    void Build(int count, int userIndex) {
        // The list receives a pointer to the data inside board, so the board is kept as a member
        // for as long as the list may read it. userIndex counts from 0, unlike ranks.
        board = std::make_unique<Board>(count);
        list->Init(userIndex, &board->data, engine::Template::Parse(kRowTemplate, "row.json"));
        Frame();
    }
    void Frame() {
        // A frame here is two steps: the world's, which runs the eased moves, then the engine's,
        // which handles the scroll view and queued events.
        UiWorldTest::Frame(kDt);
        engine->StepFrame();
    }
    void Run(float seconds) {
        // Stopping half a frame early keeps rounding in the sum from adding a frame: 0.5 s is 30
        // frames.
        for (float t = 0; t < seconds - kDt / 2; t += kDt)
            Frame();
    }
    TestRow* View(std::size_t i) const { return static_cast<TestRow*>(list->infoCardViews()[i]); }
    TestRow* Top() const { return static_cast<TestRow*>(list->stickyTopItem()); }
    TestRow* Bottom() const { return static_cast<TestRow*>(list->stickyBottomItem()); }
    // A pinned copy may not exist at all, so null counts as not shown.
    static bool Shown(const ui::ScrollItem* item) { return item && item->gameObject().activeSelf(); }
    // Puts absolute position p on the list as a drag would, then lets the list see it.
    void ScrollTo(float p) {
        // Converts to the content's own coordinate, which leaves out the rows already skipped:
        // 4360 with an index offset of 40 becomes 4360 - 4400 = -40. The frame after it may
        // recentre the list.
        content->anchoredPosition.y = p - kLayout.Pitch() * static_cast<float>(list->viewIndexOffset());
        Frame();
    }
    // The board's ids in list order.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (Row* r : board->list)
            ids.push_back(r->id);
        return ids;
    }

    engine::Scene* scene = nullptr;
    ui::LeaderBoardManager* list = nullptr;
    engine::CustomScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::unique_ptr<Board> board;
};

TEST_F(LeaderBoardWidget, OneViewPerRowUpToThePoolAndAPinnedCopyOnlyForABoardWithRows) {
    struct Case {
        int count, user;
        std::size_t views;
        float contentHeight;
    };
    // The height follows the views and not the rows: 5 views take 5 * 110 - 10 = 540, and 50 rows
    // are capped at 20 views, 20 * 110 - 10 = 2190.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 100}, Case{5, 2, 5, 540}, Case{50, 30, 20, 2190}}) {
        SCOPED_TRACE(c.count);
        // Each case starts from a new world and scene, so no views of the board before are left
        // over.
        TearDown();
        SetUp();
        Build(c.count, c.user);
        ASSERT_EQ(list->infoCardViews().size(), c.views);
        for (std::size_t i = 0; i < c.views; ++i) {
            EXPECT_EQ(View(i)->gameObject().name(), std::to_string(i + 1));
            EXPECT_EQ(View(i)->Rank(), static_cast<int>(i) + 1);
            // The interface's y grows upwards here, so lower rows have more negative positions.
            EXPECT_FLOAT_EQ(View(i)->gameObject().rectTransform()->anchoredPosition.y, -110.f * i);
        }
        EXPECT_FLOAT_EQ(content->sizeDelta.y, c.contentHeight) << "the content is the pool, not the board";
        EXPECT_EQ(list->stickyTopItem() != nullptr, c.count > 0);
        EXPECT_EQ(list->stickyBottomItem() != nullptr, c.count > 0);
        if (c.count == 0) {
            bool called = false;
            // The two calls take their callbacks in opposite order: the start callback comes first
            // in CenterUserCard and second in PlacementChangeAnim. Both lines pass the start
            // callback.
            list->CenterUserCard(false, [&called] { called = true; });
            list->PlacementChangeAnim(0, {}, [&called] { called = true; });
            Frame();
            EXPECT_FALSE(called) << "an empty board takes no centring or rank request";
            EXPECT_FALSE(list->hasActiveAnim());
        }
    }
}

TEST_F(LeaderBoardWidget, ScrollingPastASpanRebindsTheViewsAndKeepsTheDragAndTheSpeed) {
    Build(50, 30);
    ScrollTo(1000);
    // Switched on for this part because it checks the scroll speed; the scene has it off.
    scroll->inertia = true;
    using Kind = engine::PlatformEvent::Kind;
    // x = 270 is the middle of the list. Screen y grows downwards, so a falling y drags the
    // content up and the absolute position rises.
    const auto pointer = [this](Kind kind, float y) {
        engine->PushEvent({kind, {270, y}, 0});
        Frame();
    };
    // A drag upwards 60 px a frame that crosses the end of the first span at 1100.
    pointer(Kind::PointerDown, 700);
    pointer(Kind::PointerMove, 640);
    const float speedBefore = scroll->velocity().y;
    ASSERT_GT(speedBefore, 0);
    EXPECT_EQ(list->viewIndexOffset(), 0);
    pointer(Kind::PointerMove, 580);
    // From 1000 the two moves reach 1120, which is 20 past the span. The content goes to 20 and
    // the first view now shows rank 11.
    ASSERT_EQ(list->viewIndexOffset(), 10) << "past 1100: back by ten rows";
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(list->AbsolutePosition(), 1120) << "what shows does not move";
    EXPECT_EQ(View(0)->Rank(), 11);
    EXPECT_EQ(View(19)->Rank(), 30);
    pointer(Kind::PointerMove, 520);
    EXPECT_FLOAT_EQ(list->AbsolutePosition(), 1180) << "the drag carries on from the moved content";
    EXPECT_GE(scroll->velocity().y, speedBefore) << "the speed from before the jump, still growing";
    // 60 px a frame at 60 frames a second is 3600, which a smoothed speed approaches from below.
    // If the jump of 1100 were taken for movement, the speed would leave this range.
    EXPECT_LT(scroll->velocity().y, 3600);
    pointer(Kind::PointerUp, 520);
    // Ends the glide so that it does not shift the positions set next.
    scroll->inertia = false;
    scroll->StopMovement();
    Frame();

    // The end of the board: the views past it switch off and the content ends at the last row.
    ScrollTo(4700);
    // 4700 is 40 rows (4400) plus 300. Ten rows are left for twenty views, so the tenth shows rank
    // 50, the rest are off, and the content is 10 * 110 - 10 = 1090 high.
    EXPECT_EQ(list->viewIndexOffset(), 40);
    EXPECT_EQ(View(9)->Rank(), 50);
    EXPECT_FALSE(View(10)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 1090);
    // Back above the first span, and above the first row with no span to go back to.
    ScrollTo(-40 + 4400);
    // From an index offset of 30 this puts the content at 1000 - 3300 = -2300, and three spans are
    // given back in one frame.
    ScrollTo(1000);
    EXPECT_EQ(list->viewIndexOffset(), 0);
    EXPECT_EQ(View(0)->Rank(), 1);
    // Written directly, since the list is already at its first span and there is nothing to give
    // back.
    content->anchoredPosition.y = -40;
    Frame();
    EXPECT_EQ(list->viewIndexOffset(), 0) << "no recentring above the top";
}

TEST_F(LeaderBoardWidget, ThePinnedCopiesShowThePlayerOutOfSightAndATapCentresIt) {
    Build(50, 30); // the player's row at 3300 .. 3400
    EXPECT_FALSE(Shown(Top()));
    ASSERT_TRUE(Shown(Bottom())) << "below the viewport at the top of the board";
    EXPECT_EQ(Bottom()->Id(), 31);
    ScrollTo(3000);
    EXPECT_FALSE(Shown(Top()));
    EXPECT_FALSE(Shown(Bottom())) << "in sight";
    // The viewport's top edge now cuts through the row, and a partly hidden row already counts as
    // out of sight.
    ScrollTo(3350);
    ASSERT_TRUE(Shown(Top()));
    EXPECT_EQ(Top()->Id(), 31);
    // The tap jumps: one frame later the list is at its centred position, with no easing.
    Top()->tap();
    Frame();
    EXPECT_FLOAT_EQ(list->AbsolutePosition(), 3300 + 50 - 400);
    EXPECT_FALSE(Shown(Top()));
    EXPECT_FALSE(Shown(Bottom()));
    const float p = list->AbsolutePosition();
    // A view's number is the row's index less the rows skipped; with 20 skipped, index 30 sits in
    // view 10.
    const std::size_t userView = static_cast<std::size_t>(30 - list->viewIndexOffset());
    EXPECT_EQ(View(userView)->Id(), 31);
    EXPECT_FLOAT_EQ(p, 2950);
}

// What of an object is drawn: its screen rectangle cut by every mask above it (top to bottom, y
// growing down); empty (h <= 0) when nothing is.
engine::RectF Drawn(const engine::GameObject& o) {
    // Only the vertical extent is cut; x and width stay as they were.
    engine::RectF r = o.rectTransform()->ScreenRect();
    for (const engine::GameObject* up = o.parent(); up; up = up->parent()) {
        const engine::RectMask* mask = up->GetComponent<engine::RectMask>();
        // A disabled mask clips nothing, so it is left out.
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const engine::RectF m = up->rectTransform()->ScreenRect();
        const float top = std::max(r.y, m.y), bottom = std::min(r.y + r.h, m.y + m.h);
        r.y = top;
        r.h = bottom - top;
    }
    return r;
}

TEST_F(LeaderBoardWidget, ThePinnedCopySitsASpacingClearOfTheRowsWhichKeepTheirPlaces) {
    Build(50, 30); // rows 100 high, 10 apart; the player's row at 3300 .. 3400
    const engine::RectF view = scene->Find("Canvas/List")->rectTransform()->ScreenRect();
    const float k = view.h / kLayout.viewHeight; // list units to screen pixels
    // band is the room a pinned copy takes from the rows: its own height plus one spacing.
    const float band = k * kLayout.Pitch(), gap = k * kLayout.rowSpacing;
    struct Case {
        const char* what;
        float at;
        // A pointer to the accessor of the copy expected at this position, or null when there
        // should be none.
        ui::ScrollItem* (ui::LeaderBoardManager::*copy)() const;
    };
    for (const Case& c :
         {Case{"the player below: the bottom copy", 0, &ui::LeaderBoardManager::stickyBottomItem},
          Case{"the player above: the top copy", 3350, &ui::LeaderBoardManager::stickyTopItem},
          Case{"the player in sight: no copy", 3000, nullptr}}) {
        SCOPED_TRACE(c.what);
        ScrollTo(c.at);
        const ui::ScrollItem* copy = c.copy ? (list->*c.copy)() : nullptr;
        if (copy) {
            ASSERT_TRUE(Shown(copy));
        }
        const engine::RectF pinned =
            copy ? copy->gameObject().rectTransform()->ScreenRect() : engine::RectF{};
        // Begins with the two edges swapped, so that the first drawn row sets both of them.
        float drawnTop = view.y + view.h, drawnBottom = view.y;
        for (std::size_t i = 0; i < list->infoCardViews().size(); ++i) {
            const engine::GameObject& row = View(i)->gameObject();
            if (!row.activeInHierarchy()) continue;
            // Where the board puts the row in the viewport, whatever clips it.
            const float top =
                view.y + k * (kLayout.Pitch() * static_cast<float>(list->viewIndexOffset() + i) - c.at);
            // Checked before clipping: making room for the copy must hide parts of rows, not move
            // the rows.
            EXPECT_NEAR(row.rectTransform()->ScreenRect().y, top, 0.01f) << "row " << View(i)->Rank();
            const engine::RectF drawn = Drawn(row);
            if (drawn.h <= 0) continue;
            drawnTop = std::min(drawnTop, drawn.y);
            drawnBottom = std::max(drawnBottom, drawn.y + drawn.h);
            if (!copy) continue;
            // A row has to end one spacing above the copy or begin one spacing below it; the 0.01
            // allows for float rounding.
            EXPECT_TRUE(drawn.y + drawn.h <= pinned.y - gap + 0.01f ||
                        drawn.y >= pinned.y + pinned.h + gap - 0.01f)
                << "row " << View(i)->Rank() << " drawn at " << drawn.y << " .. " << drawn.y + drawn.h
                << " under the copy at " << pinned.y << " .. " << pinned.y + pinned.h;
        }
        // The rows show up to the copy's spacing, and to the viewport's edges where no copy is.
        const bool top = c.copy == &ui::LeaderBoardManager::stickyTopItem;
        const bool bottom = c.copy == &ui::LeaderBoardManager::stickyBottomItem;
        // This works because a row reaches each edge checked. At position 0 the bottom edge lies
        // 690 down, inside the row from 660 to 760, so the last drawn row ends exactly there.
        EXPECT_NEAR(drawnTop, top ? view.y + band : view.y, 0.01f);
        EXPECT_NEAR(drawnBottom, bottom ? view.y + view.h - band : view.y + view.h, 0.01f);
    }
}

TEST_F(LeaderBoardWidget, CentringEasesTheListOnceAndLocksInputMeanwhile) {
    Build(50, 30);
    int starts = 0, ends = 0;
    list->CenterUserCard(
        false, [&starts] { ++starts; }, [&ends] { ++ends; });
    // The first call locks the list until its move ends, so this one must not reach either
    // callback, which the counts of 1 below confirm.
    list->CenterUserCard(
        false, [&starts] { ++starts; }, [&ends] { ++ends; }); // during it: ignored
    EXPECT_TRUE(list->hasActiveAnim());
    // While the move runs, neither a drag nor a tap on a copy may interfere; both are given back
    // when it ends.
    EXPECT_FALSE(scroll->vertical);
    EXPECT_FALSE(Bottom()->touch);
    // The distance of 2950 at speed 1000 would take 2.95 s but is capped at 1 s. Half a second is
    // thus in the middle, and 1.2 s in total is past the end.
    Run(0.5f);
    EXPECT_GT(list->AbsolutePosition(), 0);
    EXPECT_LT(list->AbsolutePosition(), 2950) << "eased, not a jump (the 1 s longest move)";
    Run(0.7f);
    EXPECT_NEAR(list->AbsolutePosition(), 2950, 0.01f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(list->hasActiveAnim());
    EXPECT_TRUE(scroll->vertical);
    EXPECT_TRUE(Bottom()->touch);
}

TEST_F(LeaderBoardWidget, ARankMoveShiftsThePassedRowsAndLandsThePlayerInItsNewSlot) {
    struct Case {
        const char* what;
        int count, from, to;
        float startAt;
        float raisedTravel; // how far the raised row moves on screen (up positive)
    };
    // In the first two cases the list scrolls under the raised card, which stays still on screen.
    // Where the list cannot scroll, the card has to travel the rows itself: 3 * 110 = 330 and 4 *
    // 110 = 440.
    const Case cases[] = {
        {"up in sight", 50, 30, 25, 2950, 0},
        {"down in sight", 50, 10, 14, 800, 0},
        {"to the top, where the list cannot scroll", 50, 3, 0, 0, 330},
        {"a short board", 5, 4, 0, 0, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Build(c.count, c.from);
        list->BringIndexToTop(0);
        ScrollTo(c.startAt);
        int starts = 0, ends = 0;
        // The end callback comes before the start callback here, and the start has already been
        // reported when the call returns.
        list->PlacementChangeAnim(
            c.to, [&ends] { ++ends; }, [&starts] { ++starts; });
        EXPECT_EQ(starts, 1);
        ASSERT_NE(list->elevatedUserCard(), nullptr);
        EXPECT_EQ(list->elevatedUserCard()->gameObject().name(), "ElevatedUserCard");
        const float raisedStart = list->elevatedUserCard()->gameObject().rectTransform()->anchoredPosition.y;
        float raisedEnd = raisedStart;
        // At most 120 frames, or 2 s, so a stuck move fails instead of hanging. The position is
        // sampled on each frame because the raised card is gone once the move is over.
        for (int i = 0; i < 120 && list->isMovingRank(); ++i) {
            Frame();
            if (list->elevatedUserCard())
                raisedEnd = list->elevatedUserCard()->gameObject().rectTransform()->anchoredPosition.y;
        }
        EXPECT_NEAR(raisedEnd - raisedStart, c.raisedTravel, 1);
        Run(0.5f);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(list->elevatedUserCard(), nullptr) << "the raised copy is gone";
        EXPECT_EQ(list->currentUserIndex(), c.to);
        std::vector<int> ids = Ids();
        EXPECT_EQ(ids[static_cast<std::size_t>(c.to)], c.from + 1);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(board->list[static_cast<std::size_t>(i)]->rank, i + 1);
        // The list may have recentred during the move, so the view is worked out from the present
        // index offset.
        const std::size_t landed = static_cast<std::size_t>(c.to - list->viewIndexOffset());
        EXPECT_EQ(View(landed)->Id(), c.from + 1);
        // The row's own view may be hidden while the raised copy stands for it; it has to be
        // visible again after landing.
        EXPECT_FALSE(View(landed)->hidden);
        EXPECT_TRUE(scroll->vertical);
        EXPECT_FALSE(list->hasActiveAnim());
    }
}

TEST_F(LeaderBoardWidget, ARankMoveWithThePlayerPinnedCentresFirst) {
    Build(50, 30);
    ASSERT_TRUE(Shown(Bottom()));
    // Row 30 is below the viewport, so the list first eases to it for up to 1 s. The raised card
    // therefore exists at 1.1 s but not right after the call.
    list->PlacementChangeAnim(27);
    list->PlacementChangeAnim(20); // during it: ignored
    EXPECT_EQ(list->elevatedUserCard(), nullptr) << "centring first";
    Run(1.1f);
    EXPECT_NE(list->elevatedUserCard(), nullptr);
    EXPECT_FALSE(Shown(Bottom()));
    Run(2);
    // 27 and not 20 proves that the second request was dropped rather than queued.
    EXPECT_EQ(list->currentUserIndex(), 27);
    EXPECT_EQ(Ids()[27], 31);
    EXPECT_FALSE(list->hasActiveAnim());
    list->PlacementChangeAnim(27);
    list->PlacementChangeAnim(50);
    list->PlacementChangeAnim(-1);
    EXPECT_FALSE(list->hasActiveAnim()) << "the same, past the end or before the start: ignored";
}

} // namespace
