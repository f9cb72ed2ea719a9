/*
 * Checks how difficulty caps turn a level's tier and the player's level into a hard level, and
 * what the game scene then shows. The first tests work on the setting alone: the rule itself, the
 * remote text laid over it, and the shipped files. The scene tests start real levels with a remote
 * configuration and look at the resulting components, the badge, the clock and the order of the
 * intro menus. Being timed matters throughout the scene tests, because a timed hard level shows
 * its hardness on the clock and not by the badge.
 */
#include "board/hardlevel/HardLevelSystems.h"

#include "common/removal/Removal.h"
#include "support/GameSceneSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace board;
using Game::ManagerSystem::LevelDataComponent;

namespace {

// Index 0 holds the cap of tier 1, so each index is one below its tier's number.
DifficultySetting Caps(std::array<int, 6> caps) {
    DifficultySetting s;
    s.level1MaxLevel = caps[0];
    s.level2MaxLevel = caps[1];
    s.level3MaxLevel = caps[2];
    s.level4MaxLevel = caps[3];
    s.level5MaxLevel = caps[4];
    s.level6MaxLevel = caps[5];
    return s;
}

TEST(DifficultySetting, ATiersCapDecidesUpToWhichPlayerLevelItIsHard) {
    // Covers each kind of cap. 0 is never hard, -1 is hard at every player level, and a positive
    // cap is included in its range: 40 is hard at 40 and not at 41. Another negative number such
    // as -2 does not act like -1 but is never hard.
    const DifficultySetting caps = Caps({0, 10, 40, -1, -2, 1});
    struct Case {
        LevelDifficulty tier;
        int playerLevel;
        bool hard;
    };
    const Case cases[] = {
        {LevelDifficulty::Level3, 1, true},    {LevelDifficulty::Level3, 40, true},
        {LevelDifficulty::Level3, 41, false},  {LevelDifficulty::Level2, 10, true},
        {LevelDifficulty::Level2, 11, false},  {LevelDifficulty::Level4, 1, true},
        {LevelDifficulty::Level4, 5000, true}, {LevelDifficulty::Level1, 1, false},
        {LevelDifficulty::Level5, 1, false},   {LevelDifficulty::Level6, 1, true},
        {LevelDifficulty::Level6, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caps.IsHard(c.tier, c.playerLevel), c.hard)
            << "tier " << static_cast<int>(c.tier) << ", player level " << c.playerLevel;
    // The tiers have the values 0 to 5, so 6 and -1 lie just outside on either side. They get the
    // cap 0, the one that means never hard.
    EXPECT_EQ(caps.GetMaxLevel(static_cast<LevelDifficulty>(6)), 0) << "outside the six tiers";
    EXPECT_EQ(caps.GetMaxLevel(static_cast<LevelDifficulty>(-1)), 0);
}

// The remote document overwrites the caps it names and keeps the others; a text that is not a
// JSON object changes nothing and is logged.
TEST(DifficultySetting, TheRemoteDocumentOverwritesOnlyTheCapsItNames) {
    struct Case {
        const char* text;
        std::array<int, 6> after;
        bool logged;
    };
    // An empty text counts as no document and is not logged, and an unknown key is passed over
    // silently. A cap of the wrong type keeps its old value and is logged, although the text
    // itself is a valid object.
    const Case cases[] = {
        {"", {0, 10, 40, 80, 150, -1}, false},
        {R"({"level2MaxLevel": 25})", {0, 25, 40, 80, 150, -1}, false},
        {R"({"level1MaxLevel": -1, "level6MaxLevel": 0, "other": 3})", {-1, 10, 40, 80, 150, 0}, false},
        {R"({"level3MaxLevel": "many"})", {0, 10, 40, 80, 150, -1}, true},
        {"{not json", {0, 10, 40, 80, 150, -1}, true},
        {"[1, 2]", {0, 10, 40, 80, 150, -1}, true},
    };
    for (const Case& c : cases) {
        // Fresh caps for each case, so that one document's changes do not carry over to the next.
        // The log capture has to exist before Prepare runs.
        DifficultySetting caps = Caps({0, 10, 40, 80, 150, -1});
        LogCapture log;
        caps.Prepare(c.text);
        const std::array<int, 6> got{caps.level1MaxLevel, caps.level2MaxLevel, caps.level3MaxLevel,
                                     caps.level4MaxLevel, caps.level5MaxLevel, caps.level6MaxLevel};
        EXPECT_EQ(got, c.after) << c.text;
        EXPECT_EQ(!log.lines.empty(), c.logged) << c.text;
        if (std::string(c.text).starts_with("{not")) {
            EXPECT_TRUE(log.Contains("Json Error = ")) << c.text;
        }
    }
}

TEST(DifficultySetting, TheShippedCapsAndTiersMakeHardLevels) {
    DifficultySetting caps;
    ASSERT_TRUE(caps.LoadFromFile(KNOT_TEST_ASSETS_DIR "/settings/difficultySetting.json"));
    LevelDatabase db;
    ASSERT_TRUE(db.LoadFromFile(KNOT_TEST_ASSETS_DIR "/levels/database.json"));
    int hard = 0;
    // Takes the player level to be the position in the sequence, so index 0 is tested at player
    // level 1. Entries that are not scene levels have no tier here and are skipped.
    for (int i = 0; i < db.LevelCount(); ++i)
        if (const auto* scene = dynamic_cast<const SceneLevel*>(db.GetLevelDirect(i)))
            hard += caps.IsHard(scene->difficulty, i + 1);
    EXPECT_GT(hard, 0) << "the main sequence has hard levels";
    EXPECT_TRUE(db.TimedLevelProblems().empty());
}

// ---- the shipped game scene ----

class HardLevelScene : public GameSceneTest {
protected:
    // The default remote text turns the home screen off; a case that passes its own text has to
    // repeat that setting.
    void Play(int level, const std::string& remote = R"({"home_enabled": false})") {
        PlayLevel(level, remote);
    }
    ecs::Entity Level() { return LevelEntity(); }
    bool BadgeShown() {
        const ecs::Entity e = Ravi::Ecs::Query<HardLevelIndicatorComponent>(*world).First();
        return world->GetPool<HardLevelIndicatorComponent>().Get(e).image.Get()->gameObject().activeSelf();
    }
    // Returns the source path of the clock's skeleton, or an empty text when there is no clock or
    // no skeleton, which then fails the checks on its ending.
    std::string ClockSkin() {
        const ecs::Entity e = Ravi::Ecs::Query<TimerLevelIndicatorComponent>(*world).First();
        const auto* clock = world->GetPool<TimerLevelIndicatorComponent>().Get(e).clockGraph.Get();
        return clock && clock->skeletonData() ? clock->skeletonData()->source() : "";
    }
};

// Level 10 is of tier 3 (hard up to player level 30), level 83 (Loop_1) of tier 2 (never hard),
// level 86 (Loop_4) of tier 4 (hard up to 100) and timed.
TEST_F(HardLevelScene, TheCapsDecideAndAHardLevelShowsItsBadgeUnlessTimed) {
    struct Case {
        int level;
        const char* remote;
        bool hard, badge, timed;
    };
    // The difficulty setting is a JSON text inside a JSON string, hence the escaped quotes.
    // Lowering the tier 3 cap to 9 makes level 10 no longer hard, and a tier 2 cap of -1 makes
    // level 83 hard, yet without a badge because it is timed.
    const Case cases[] = {
        {10, R"({"home_enabled": false})", true, true, false},
        {10, R"({"home_enabled": false, "difficulty_setting": "{\"level3MaxLevel\": 9}"})", false, false,
         false},
        {83, R"({"home_enabled": false})", false, false, true},
        {83, R"({"home_enabled": false, "difficulty_setting": "{\"level2MaxLevel\": -1}"})", true, false,
         true},
        {86, R"({"home_enabled": false})", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.remote);
        Play(c.level, c.remote);
        EXPECT_EQ(world->GetPool<HardLevelComponent>().Has(Level()), c.hard);
        EXPECT_EQ(world->GetPool<TimerLevelComponent>().Has(Level()), c.timed);
        EXPECT_EQ(BadgeShown(), c.badge);
        if (c.timed) {
            // The two endings exclude each other: a path ending in timerClockHard.json does not
            // end in timerClock.json.
            EXPECT_TRUE(ClockSkin().ends_with(c.hard ? "timerClockHard.json" : "timerClock.json"))
                << ClockSkin();
        }
    }
}

// The hard intro comes first and goes by itself two seconds after it shows; the timed intro
// waits for it.
TEST_F(HardLevelScene, TheHardIntroGoesAfterTwoSecondsAndTheTimedIntroFollows) {
    Play(86);
    ASSERT_TRUE(StepUntil(30, [&] { return Count<HardLevelMenuComponent>() == 1; }));
    EXPECT_EQ(Count<TimerLevelMenuComponent>(), 0) << "the timed intro waits";
    const ecs::Entity menu = Ravi::Ecs::Query<HardLevelMenuComponent>(*world).First();
    auto& destroy = world->GetPool<Game::ManagerSystem::DestroyComponent>();
    ASSERT_TRUE(destroy.Has(menu));
    // Copied by value, because the menu and its component are gone by the time the number is
    // compared.
    const float left = destroy.Get(menu).time; // the scene has run half a second already
    EXPECT_GT(left, 1.f);
    EXPECT_LE(left, kHardLevelMenuSeconds);
    int frames = 0;
    // The condition counts its own calls as frames of a sixtieth of a second, so 1.5 s left should
    // give about 90. The tolerance of 0.05 s is three frames.
    ASSERT_TRUE(StepUntil(200, [&] { return ++frames, Count<HardLevelMenuComponent>() == 0; }));
    EXPECT_NEAR(frames / 60.0, left, 0.05) << "it goes without a tap";
    // The timed intro has to follow within a few frames once the hard one has gone.
    EXPECT_TRUE(StepUntil(10, [&] { return Count<TimerLevelMenuComponent>() == 1; }));
}

} // namespace
