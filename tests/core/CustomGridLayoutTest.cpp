/*
 * Checks a grid layout whose rows are filled in alternating directions, and the animation that
 * removes its first child. The fixture builds a canvas with a grid of two rows and three columns,
 * and its own cell formula supplies the expected positions independently of the layout code. Items
 * are added as children, placed by an explicit call, and then followed frame by frame while the
 * removal animation runs.
 */
#include "engine/EngineTestSupport.h"

#include "core/CustomGridLayout.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vec3;

namespace {

class SnakeGrid : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("ui");
    Ravi::CustomGridLayout* grid = nullptr;
    // Plain pointers in child order, not owned here. The first entry must not be dereferenced once
    // the removal has finished.
    std::vector<engine::GameObject*> items;

    void SetUp() override {
        engine::GameObject* canvas = scene->CreateObject("Canvas", engine::TransformKind::Rect);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* root =
            engine::GameObject::Create("Grid", &canvas->transform(), engine::TransformKind::Rect);
        grid = &root->AddComponent<Ravi::CustomGridLayout>();
        grid->rowCount = 2;
        grid->colCount = 3;
        grid->elementWidth = 100;
        grid->elementHeight = 50;
        grid->spacingX = 10;
        grid->spacingY = 5;
        grid->offsetX = 7;
        grid->offsetY = 3;
    }
    void AddItems(int n) {
        for (int i = 0; i < n; ++i)
            items.push_back(engine::GameObject::Create(
                "Item" + std::to_string(i), &grid->gameObject().transform(), engine::TransformKind::Rect));
        engine->StepFrame();
    }
    // Neighbouring cells are 100 + 10 = 110 apart in x and 50 + 5 = 55 in y, shifted by the
    // offsets 7 and 3. Rows go down as y falls, so column 2 of row 1 is at (227, -58).
    Vec3 Cell(int col, int row, float extra = 0) const {
        return {extra + 7 + 110.f * static_cast<float>(col), -55.f * static_cast<float>(row) - 3, 0};
    }
};

void ExpectAt(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(SnakeGrid, CellsRunLeftToRightOnEvenRowsAndBackOnOddOnesThenPastTheLastRow) {
    struct Case {
        int index, col, row;
        float extra;
    };
    // With three columns, index 3 starts row 1 at the right edge and index 5 ends it at the left.
    // Index 6 would belong to a third row, so it stays beside the turning cell at x = 237.
    const Case cases[] = {
        {0, 0, 0, 0},   {1, 1, 0, 0}, {2, 2, 0, 0},  {3, 2, 1, 0},
        {4, 1, 1, 0},   {5, 0, 1, 0}, {6, 2, 1, 10}, // beyond the grid: last row, one spacing further right
        {-3, 0, -1, 0}, // one row above the grid, where a removed first item goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ExpectAt(grid->CellPosition(c.index), Cell(c.col, c.row, c.extra), "cell");
    }
    AddItems(6);
    grid->ChildPosFix();
    ExpectAt(items[3]->transform().localPosition(), Cell(2, 1), "placed in its cell");
}

TEST_F(SnakeGrid, RemovingTheFirstSendsItUpMovesTheRestBackOneCellInTurnThenDestroysItOnce) {
    AddItems(5);
    grid->ChildPosFix();
    std::vector<Vec3> start;
    for (auto* item : items)
        start.push_back(item->transform().localPosition());
    int ended = 0;
    const float delay = 0.1f, inter = 0.05f, duration = 0.2f;
    grid->DeleteFirstElement(engine::AnimationCurve({{0, 0}, {1, 1}}), duration, delay, inter,
                             [&] { ++ended; });

    // When each item first leaves its place: its delay, i x inter + delay, after the start.
    std::vector<float> firstMove(items.size(), -1);
    float t = 0;
    // A handle can be asked whether its object still exists, which the plain pointer in items
    // cannot.
    engine::Handle<engine::GameObject> first(items[0]);
    // The last item starts after 0.3 s and moves for 0.2 s, about 30 frames in all. The limit of
    // 120 ends the loop even if the animation does not.
    for (int frame = 0; frame < 120 && grid->animating(); ++frame) {
        engine->StepFrame();
        t += 1.f / 60;
        for (std::size_t i = 1; i < items.size(); ++i)
            if (const Vec3 at = items[i]->transform().localPosition();
                firstMove[i] < 0 && (at.x != start[i].x || at.y != start[i].y))
                firstMove[i] = t;
    }
    // Starts are only seen on whole frames, hence a tolerance of one and a half frames, 0.025 s.
    // That is half the stagger, so items leaving together would still fail.
    for (std::size_t i = 2; i < items.size(); ++i)
        EXPECT_NEAR(firstMove[i] - firstMove[i - 1], inter, 1.5f / 60)
            << "item " << i << " starts after the one before";
    EXPECT_NEAR(firstMove[1], delay + inter, 1.5f / 60);
    // One more frame lets the end action and the destruction take effect before they are checked.
    engine->StepFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(first.Get()) << "the first item is destroyed at the end";
    ASSERT_EQ(grid->childCount(), 4u);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Vec3 target = grid->CellPosition(static_cast<int>(i) - 1),
                   at = items[i]->transform().localPosition();
        // The slack is 15% of each item's own path, since a move may stop slightly short of its
        // target. Item 3 goes straight up 55 from cell 3 to cell 2 and may be 8.25 off.
        const float way = std::abs(target.x - start[i].x) + std::abs(target.y - start[i].y);
        EXPECT_LT(std::abs(target.x - at.x) + std::abs(target.y - at.y), 0.15f * way)
            << "item " << i << " went one cell back";
    }
    engine->StepFrame();
    EXPECT_EQ(ended, 1) << "the end action runs once";
}

} // namespace
