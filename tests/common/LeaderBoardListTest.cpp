#include "common/ui/LeaderBoardList.h"

#include "common/ui/LoopedAnchoredMovement.h"
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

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
        EXPECT_EQ(b.data.GetData(0), nullptr);
        EXPECT_EQ(b.data.GetData(count + 1), nullptr);
        if (count > 0) {
            EXPECT_EQ(b.data.GetData(count), b.list.back());
        }
        EXPECT_EQ(kLayout.ViewsFor(count), std::min(count, 20)) << "one view per row up to the pool";
        EXPECT_FLOAT_EQ(kLayout.Length(count), count == 0 ? 0.f : 100.f * count + 10.f * (count - 1));
    }
}

TEST(LeaderBoardList, ContentComesBackByWholeSpansAndNeverAboveTheFirst) {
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
        EXPECT_EQ(jump.viewIndexOffset % kLayout.contentPosResetCount, 0);
        EXPECT_GE(jump.contentOffset, 0);
        EXPECT_LE(jump.contentOffset, kLayout.Span());
        if (c.placement == ui::PlacementType::Center) {
            EXPECT_FLOAT_EQ(kLayout.CentreTarget(c.index, c.count), c.absolute);
        }
    }
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(1000, 1000, 0.2f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(-300, 1000, 0.2f, 0.6f), 0.3f);
    EXPECT_FLOAT_EQ(ui::LeaderBoardLayout::Duration(10, 1000, 0.2f, 0.6f), 0.2f);
}

TEST(LeaderBoardList, APlayerMovingUpPushesThePassedRowsDownAPlace) {
    struct Case {
        int count, from, to;
        bool moved;
    };
    const Case cases[] = {{50, 30, 25, true}, {50, 3, 8, true},   {50, 0, 49, true}, {50, 4, 4, false},
                          {50, 4, 50, false}, {50, -1, 2, false}, {1, 0, 0, false},  {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Board b(c.count);
        EXPECT_EQ(ui::MovePlayerRow(b.data, c.from, c.to), c.moved);
        ASSERT_EQ(b.data.GetCount(), c.count);
        if (!c.moved) {
            for (int i = 0; i < c.count; ++i)
                EXPECT_EQ(b.list[static_cast<std::size_t>(i)]->id, i + 1);
            continue;
        }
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
    while (!done && frames < 100) {
        y += move.Step(0.25f, done);
        if (frames == 1) y -= 1100; // the list recentres by a span in the middle of the move
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, 5) << "0, 0.25 ... 1: the last step lands on the target";
    EXPECT_FLOAT_EQ(y, 500 - 1100) << "the whole distance, on top of the jump";
}
