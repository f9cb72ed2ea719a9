/*
 * Checks the leaderboard demo, first the rows built from a text of names, then the shipped scene
 * with its cards and its submit button. The row tests need no engine; the scene tests find the
 * DemoScript on the Canvas, follow it to the list manager, and compare the script's rows with what
 * the list shows. Indexes count from 0 and ranks from 1, so a player at index 3 has rank 4.
 */
#include "debug/console/DemoScript.h"
#include "support/SceneStartSupport.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using debugtools::DemoScript;
using debugtools::InfoCard;
using debugtools::InfoCardData;

TEST(DemoScriptRows, RanksInOrderNamedByLineWithThePlayerAtItsIndexOnly) {
    struct Case {
        int userIndex;
        int playerRow; // -1: none
    };
    // Indexes -1 and 4 lie outside the four rows, so no row is the player's. Index 3 is past the
    // three names but still a row, and counts.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{3, 3}, Case{-1, -1}, Case{4, -1}}) {
        SCOPED_TRACE(c.userIndex);
        const std::vector<InfoCardData> rows = DemoScript::BuildRows("Ada\nBo\nCy", 4, c.userIndex);
        ASSERT_EQ(rows.size(), 4u);
        const char* names[] = {"Ada", "Bo", "Cy", ""}; // a row past the last line has no name
        for (int i = 0; i < 4; ++i) {
            const InfoCardData& row = rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.rank, i + 1);
            EXPECT_EQ(row.isUser, i == c.playerRow);
            // The player takes over the row and its name rather than pushing the others down: at
            // index 1 Bo is gone and Cy keeps rank 3.
            EXPECT_EQ(row.name, i == c.playerRow ? std::string("Olvar") : std::string(names[i]));
        }
    }
}

TEST(DemoScriptRows, TheCopyKeepsAllThreeFields) {
    const InfoCardData user("Olvar", 7, true);
    const InfoCardData copy(user);
    EXPECT_EQ(copy.name, "Olvar");
    EXPECT_EQ(copy.GetRank(), 7);
    EXPECT_TRUE(copy.IsUser());
}

// The shipped demo scene, opened as `--scene demo` opens it.
class DemoScene : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("demo");
        // The load is asynchronous, so a few frames must run before the active scene can be the
        // demo.
        for (int i = 0; i < 3; ++i)
            engine->StepFrame();
        scene = engine::SceneManager::GetActiveScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->name(), "demo");
        demo = scene->Find("Canvas")->GetComponent<DemoScript>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use demo
        // without checking it.
        ASSERT_NE(demo, nullptr);
        list = demo->leaderBoardManager.Get()->GetComponent<ui::LeaderBoardManager>();
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    const InfoCardData& Player() const {
        for (const InfoCardData& row : demo->rows())
            if (row.isUser) return row;
        // Static because a reference is returned; with no player in the rows the caller gets an
        // empty row, and its checks on the rank fail.
        static const InfoCardData none;
        return none;
    }

    engine::Scene* scene = nullptr;
    DemoScript* demo = nullptr;
    ui::LeaderBoardManager* list = nullptr;
};

TEST_F(DemoScene, BuildsTheBoardWithThePlayersRowInRed) {
    ASSERT_EQ(demo->rows().size(), 50u);
    EXPECT_EQ(demo->rows()[0].name, "Brannoc");
    EXPECT_EQ(Player().rank, 25);
    ASSERT_FALSE(list->infoCardViews().empty());
    auto* first = dynamic_cast<InfoCard*>(list->infoCardViews()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rankTMP.Get()->text, "1.");
    EXPECT_EQ(first->nameTMP.Get()->text, "Brannoc");
    const engine::Color dark = first->background.Get()->color;
    EXPECT_FLOAT_EQ(dark.r, 0.1f);
    // Row 25 is out of sight: its pinned copy shows the player's colour.
    auto* pinned = dynamic_cast<InfoCard*>(list->stickyBottomItem());
    ASSERT_NE(pinned, nullptr);
    EXPECT_TRUE(pinned->gameObject().activeSelf());
    EXPECT_EQ(pinned->nameTMP.Get()->text, "Olvar");
    // The player's background has 0.8 of red, against 0.1 on the ordinary first row above.
    EXPECT_FLOAT_EQ(pinned->background.Get()->color.r, 0.8f);
}

TEST_F(DemoScene, SubmitMovesThePlayerWithTheButtonOffWhileItRuns) {
    engine::Button* submit = demo->submitButton.Get();
    demo->inputField.Get()->text = "not a number";
    demo->Submit();
    EXPECT_FALSE(list->hasActiveAnim()) << "a text that is no index moves nothing";

    demo->inputField.Get()->text = "3";
    demo->Submit();
    EXPECT_TRUE(list->hasActiveAnim());
    EXPECT_FALSE(submit->interactable);
    // The limit of 600 frames ends the wait if the animation never does, and the check after the
    // loop then fails instead of the test hanging.
    for (int i = 0; i < 600 && list->hasActiveAnim(); ++i)
        engine->StepFrame();
    EXPECT_FALSE(list->hasActiveAnim());
    EXPECT_TRUE(submit->interactable);
    EXPECT_EQ(list->currentUserIndex(), 3);
    EXPECT_EQ(Player().rank, 4);
}

} // namespace
