/*
 * Checks the climbing race from the choice of its levels to the race end, on a record held by a
 * DataManager and with a small level database. The fixture pins the clock and makes steps 4 and 9
 * the one-shot steps; step 10 is the top. Wins and losses move climbers on the record, simulated
 * climbers play whatever is due at the time handed in, and the winners list tells who earned a
 * reward. Where saving matters, the stored text is compared before and after the call.
 */
#include "events/treasureclimb/TreasureClimb.h"

#include "common/level/GameMode.h"
#include "engine/Random.h"
#include "events/treasureclimb/TreasureClimbMenuSystems.h"
#include "events/treasureclimb/TreasureClimbSave.h"
#include "events/treasureclimb/TreasureClimbSystems.h"
#include "support/GameEventSupport.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::TreasureClimb::TreasureClimb;
using Ravi::DateTime;
using Ravi::TreasureClimbData;
using User = Ravi::TreasureClimbData::EventUsersData;

namespace {

// Every call makes a new object, so a candidate "M1" and the database's "M1" are different
// pointers. Finding a candidate among the regular levels therefore depends on what the levels
// hold, not on their address.
std::shared_ptr<board::Level> Scene(const std::string& name) {
    auto level = std::make_shared<board::SceneLevel>();
    level->name = name;
    level->sceneName = name;
    return level;
}

// The player has no profile (-1); everyone else gets profile 0 unless a test changes it. The join
// time is left unset, so tests that play on the clock have to fill it in.
User Climber(int id, int step, bool eliminated = false) {
    User u;
    u.userId = id;
    u.profileIndex = id == Ravi::kPlayerUserId ? -1 : 0;
    u.levelIndex = step;
    u.isEliminated = eliminated;
    return u;
}

class TreasureClimbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is pinned before the world and the data manager are made, so nothing they do
        // sees the real time.
        gametest::PinGameClock(kJoin);
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        climb.oneShotLevelIndexes = {4, 9};
        // Main M1..M5, loop P1..P3: the combined list is M1..M5 P1 P2 P3 P1 P2 P3.
        for (int i = 1; i <= 5; ++i)
            db.levelList.push_back(Scene("M" + std::to_string(i)));
        for (int i = 1; i <= 3; ++i)
            db.levelLoopList.push_back(Scene("P" + std::to_string(i)));
    }
    void TearDown() override {
        // The data manager was built on the world, so it has to go first.
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    TreasureClimbData& Record() { return data->GameData.treasureClimbData; }
    // The raw saved text. Comparing it before and after a call shows whether the call saved a
    // change.
    std::string Stored() { return engine::CurrentPreferenceStore().GetString(Ravi::DataManager::Key); }

    // One session from the join: `levels` levels over an hour, winning regular levels with
    // `percent` and one-shot levels with `oneShotPercent`.
    static Ravi::SimulatedOpponents::WeightedProfile Profile(int levels, float percent,
                                                             float oneShotPercent) {
        // The session opens at the join itself, so over its hour a profile of 6 levels has one due
        // every 10 minutes and a profile of 12 every 5.
        Ravi::SimulatedOpponents::PlaySession s;
        s.startTime = gametest::Span(0, 0);
        s.duration = gametest::Span(0, 1);
        s.levelCount = levels;
        s.sessionWinPercentage = percent;
        s.sessionOneShotWinPercentage = oneShotPercent;
        Ravi::SimulatedOpponents::WeightedProfile p;
        p.profile.playSessions = {s};
        return p;
    }

    const DateTime kJoin = gametest::At(2026, 3, 2, 10);
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    TreasureClimb climb;
    board::LevelDatabase db;
};

std::vector<std::string> Names(const TreasureClimb::LevelList& list) {
    std::vector<std::string> names;
    // An empty place is shown as "-" instead of being dropped, so that gaps in a list stay visible
    // in the comparison.
    for (const auto* level : list)
        names.push_back(level ? level->name : "-");
    return names;
}

TEST_F(TreasureClimbTest, TheCombinedListIsTheMainSequenceThenTheLoopTwice) {
    EXPECT_EQ(Names(TreasureClimb::GetCombinedLevelList(db)),
              (std::vector<std::string>{"M1", "M2", "M3", "M4", "M5", "P1", "P2", "P3", "P1", "P2", "P3"}));
    // An id order takes its levels from the id table; a missing id keeps its place empty.
    for (int i = 0; i < 5; ++i)
        static_cast<board::SceneLevel&>(*db.levelList[i]).id = i + 1;
    // The id table is built only after the ids are assigned, since the orders below are looked up
    // in it.
    db.CreateLevelDictionary();
    db.orderById = true;
    // Only M1 to M5 were given ids, 1 to 5. Id 9 matches none of them, and its place is kept so
    // that later levels do not shift.
    db.levelOrderList = {3, 1, 9};
    db.loopOrderById = true;
    db.levelLoopOrderList = {2};
    EXPECT_EQ(Names(TreasureClimb::GetCombinedLevelList(db)),
              (std::vector<std::string>{"M3", "M1", "-", "M2", "M2"}));
}

TEST_F(TreasureClimbTest, TheOneShotChoiceSkipsTheRegularLevelsAroundThePlayer) {
    struct Case {
        const char* name;
        // The window covers the places from level - 1 - distance to level - 1 + distance in the
        // combined list. The cursor picks the candidate at cursor % count and moves on by one for
        // each candidate found in the window.
        int playerLevel, distance, cursor;
        std::vector<std::string> candidates;
        std::string chosen;
        int cursorAfter;
        bool saved;
    };
    // The list has 11 places and a loop of 3, so level 14 becomes 11 and level 12 becomes 9. At
    // level 11 with distance 1 the places are 9, 10 and 11, that is P2, P3 and, wrapped to the
    // start of the loop, P1. So P3, P2 and P1 are skipped, M5 is taken and the cursor ends at 3.
    // In the last case all three candidates are skipped, and 3 % 3 = 0 leads back to M2, which is
    // then taken regardless.
    const Case cases[] = {
        {"a level of its own is taken at once", 1, 2, 0, {"X", "M1"}, "X", 0, false},
        {"at level 1 positions below 0 are skipped, M3 is in", 1, 2, 0, {"M3", "X"}, "X", 1, true},
        {"M4 lies just past the window at level 1", 1, 2, 0, {"M4"}, "M4", 0, false},
        {"the cursor wraps by the remainder", 1, 2, 5, {"A", "B", "C"}, "C", 5, false},
        {"level 14 folds back to 11, whose window wraps past the end to the first P1",
         14,
         1,
         0,
         {"P1", "Y"},
         "Y",
         1,
         true},
        {"level 12 folds back to 9, the second copy of P1, next to P3", 12, 1, 0, {"P3", "Z"}, "Z", 1, true},
        {"a window past the end looks at exactly 2d + 1 places",
         11,
         1,
         0,
         {"P3", "P2", "P1", "M5"},
         "M5",
         3,
         true},
        {"every candidate in the window: one pass, then the plain next",
         3,
         2,
         0,
         {"M2", "M3", "M4"},
         "M2",
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = {};
        Record().oneShotLevelIndex = c.cursor;
        data->GameData.level = c.playerLevel;
        // Saving first makes the stored text match the record as set up, so a later difference can
        // only come from the choice itself.
        data->Save();
        const std::string before = Stored();
        climb.oneShotLevelIndexDistanceCheck = c.distance;
        // The candidate list holds raw pointers; this vector keeps the levels alive until the
        // checks are done.
        std::vector<std::shared_ptr<board::Level>> owned;
        TreasureClimb::LevelList candidates;
        for (const auto& name : c.candidates) {
            owned.push_back(Scene(name));
            candidates.push_back(owned.back().get());
        }
        const board::Level* chosen = climb.GetOneShotLevel(candidates, *data, db);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->name, c.chosen);
        EXPECT_EQ(Record().oneShotLevelIndex, c.cursorAfter);
        // The save follows the cursor: a candidate taken at once leaves the stored text untouched,
        // even with a cursor of 5 over three candidates.
        EXPECT_EQ(Stored() != before, c.saved);
    }
    // Without candidates there is nothing to take a remainder by, and the answer is null.
    EXPECT_EQ(climb.GetOneShotLevel({}, *data, db), nullptr);
}

TEST_F(TreasureClimbTest, TheCandidatesGrowAtTheLevelThreshold) {
    climb.oneShotLevels = {Scene("A")};
    climb.oneShotLevelsAfterLevelThreshold = {Scene("B")};
    climb.levelThreshold = 40;
    EXPECT_EQ(Names(climb.GetOneShotCandidates(39)), (std::vector<std::string>{"A"}));
    // The threshold itself already counts, and the extra levels come after the base ones, so
    // indexes into the base list keep their meaning.
    EXPECT_EQ(Names(climb.GetOneShotCandidates(40)), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TreasureClimbTest, StepRulesClimbEliminateAndListThreeWinners) {
    struct Case {
        const char* name;
        int step;
        bool eliminated;
        std::vector<int> winners;
        bool win, oneShot; // a win, else a loss on a one-shot step or not
        int stepAfter;
        bool eliminatedAfter, menuFlag;
    };
    // The menu flag is set exactly in the rows where the climber moves or is eliminated. The third
    // and fourth rows differ only in the winners: with three listed, the last step from 9 to 10 is
    // closed, with two it is still open.
    const Case cases[] = {
        {"a win climbs one step", 3, false, {}, true, false, 4, false, true},
        {"at the top a win changes nothing", 10, false, {}, true, false, 10, false, false},
        {"at 9 with three winners a win changes nothing", 9, false, {1, 2, 3}, true, false, 9, false, false},
        {"at 9 with two winners a win reaches the top", 9, false, {1, 2}, true, false, 10, false, true},
        {"an eliminated climber's win is ignored", 4, true, {}, true, false, 4, true, false},
        {"a regular loss changes nothing", 4, false, {}, false, false, 4, false, false},
        {"a one-shot loss eliminates", 4, false, {}, false, true, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = {};
        Record().usersData = {Climber(-1, c.step, c.eliminated)};
        Record().rewardWinnerIds = c.winners;
        if (c.win)
            data->TreasureClimb().UpdatePlayerDataWin(-1);
        else
            data->TreasureClimb().UpdatePlayerDataLose(-1, c.oneShot);
        EXPECT_EQ(Record().usersData[0].levelIndex, c.stepAfter);
        EXPECT_EQ(Record().usersData[0].isEliminated, c.eliminatedAfter);
        EXPECT_EQ(Record().openMenuWhenReturnedToHomeScreen, c.menuFlag);
    }
    // Unknown climbers change nothing; the winners list holds each id once and at most three.
    Record() = {};
    data->TreasureClimb().UpdatePlayerDataWin(77);
    // The second 5 is ignored as a duplicate. After 5, -1 and 6 the list is full, so 7 is turned
    // away.
    for (const int id : {5, 5, -1, 6, 7})
        data->TreasureClimb().PlayerEventCompleteHandler(id);
    EXPECT_EQ(Record().rewardWinnerIds, (std::vector<int>{5, -1, 6}));
    EXPECT_TRUE(Ravi::DidEarnReward(Record()));
    // The rank is the place in the winners list counted from 1, and the player's id -1 stands
    // second.
    EXPECT_EQ(Ravi::UserRank(Record()), 2);
    Record().rewardWinnerIds = {5, 6};
    EXPECT_FALSE(Ravi::DidEarnReward(Record()));
    EXPECT_EQ(Ravi::UserRank(Record()), 1) << "a player not among the winners reads as rank 1";
}

TEST_F(TreasureClimbTest, TheRankPrizesAreByRankFromOne) {
    climb.rankRewards.resize(3);
    climb.rankRewards[0] = {"Rainbow", {{Ravi::ItemType::Coin, 300}}};
    climb.rankRewards[1] = {"Silver", {}}; // pays nothing: no prize
    // The reverse of the entry above: no chest name but something to pay, so it counts as a prize.
    // The rewards decide, not the name.
    climb.rankRewards[2] = {"", {{Ravi::ItemType::Hammer, 1}}};
    EXPECT_EQ(climb.GetRankRewardData(1).chest, "Rainbow");
    EXPECT_TRUE(climb.GetRankRewardData(2).IsEmpty());
    EXPECT_EQ(climb.GetRankRewardData(3).rewards.size(), 1u);
    // Rank 1 reads entry 0, so ranks 0 and 4 fall outside the three entries and get an empty prize
    // instead of a read past the ends.
    EXPECT_TRUE(climb.GetRankRewardData(0).IsEmpty());
    EXPECT_TRUE(climb.GetRankRewardData(4).IsEmpty());
}

TEST_F(TreasureClimbTest, ClimbersPlayTheirDueLevelsOnTheClock) {
    // Profile 0 always wins regular levels and never a one-shot level; profile 1 always wins.
    climb.playerProfiles = {Profile(6, 100, 0), Profile(12, 100, 100)};
    auto& r = Record();
    r.isStarted = r.isJoined = true;
    r.usersData = {Climber(-1, 2), Climber(11, 2), Climber(12, 0), Climber(13, 9, true)};
    // Climber 12 is the only one moved to profile 1; climbers 11 and 13 keep the profile 0 that
    // Climber() gives them.
    r.usersData[2].profileIndex = 1;
    for (auto& u : r.usersData)
        u.joinTime = kJoin.ToInvariantString();
    // Ten minutes in: one level of profile 0 (due every ten minutes), two of profile 1 (every five).
    GameEvents::TreasureClimb::PlayDueClimbers(*data, climb, kJoin + Ravi::TimeSpan::FromMinutes(10));
    // Climber 11 won its level due at 10 minutes, going from 2 to 3. Climber 12 won those due at 5
    // and 10, going from 0 to 2.
    EXPECT_EQ(r.usersData[1].levelIndex, 3);
    EXPECT_EQ(r.usersData[2].levelIndex, 2);
    EXPECT_EQ(r.usersData[3].levelIndex, 9) << "an eliminated climber plays no more";
    // An hour in, everything due is played in one go: climber 11 stops eliminated at step 4, the
    // one-shot step; climber 12 climbs twelve levels, reaching the top and moving to the front
    // with the player right behind.
    GameEvents::TreasureClimb::PlayDueClimbers(*data, climb, kJoin + Ravi::TimeSpan::FromHours(1));
    ASSERT_EQ(r.usersData.size(), 4u);
    EXPECT_EQ(r.usersData[0].userId, 12);
    // Ten of the twelve wins are enough to reach step 10; the remaining ones change nothing there.
    EXPECT_EQ(r.usersData[0].levelIndex, 10);
    EXPECT_EQ(r.usersData[1].userId, -1);
    EXPECT_EQ(r.rewardWinnerIds, (std::vector<int>{12}));
    // Looked up by id, because the move to the front has changed the positions in the list.
    const auto* eleven = r.GetUserData(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->levelIndex, 4);
    EXPECT_TRUE(eleven->isEliminated);
    // Its first two wins led to step 4, and the third level, played there, was lost. The counter
    // points to the next level, so it stops at 4 although six were due.
    EXPECT_EQ(eleven->sessionLevel, 4) << "the level that eliminated it was its last";
}

TEST_F(TreasureClimbTest, JoiningFillsTheRaceWithDistinctClimbers) {
    climb.playerProfiles = {Profile(6, 50, 50)};
    climb.maxUserCount = 10;
    engine::Random::InitState(3);
    Record().eventTryCount = 1;
    const std::string before = Stored();
    // Both trailing pointers are null, so joining has to manage without them.
    GameEvents::TreasureClimb::JoinClimb(*data, climb, nullptr, nullptr);
    const auto& r = Record();
    EXPECT_TRUE(r.isJoined);
    EXPECT_EQ(r.eventTryCount, 2);
    // The maximum includes the player, which leaves nine simulated climbers.
    ASSERT_EQ(r.usersData.size(), 10u);
    EXPECT_EQ(r.usersData[0].userId, -1);
    for (std::size_t i = 0; i < r.usersData.size(); ++i) {
        EXPECT_EQ(r.usersData[i].slotIndex, static_cast<int>(i));
        // Session levels count from 1; a start at 0 would put every due time one level out.
        EXPECT_EQ(r.usersData[i].sessionLevel, 1);
    }
    EXPECT_NE(Stored(), before);
}

TEST_F(TreasureClimbTest, TheNextSceneStaysInOneShotModeOnlyOnALiveOneShotStep) {
    struct Case {
        const char* name;
        bool joined;
        int step;
        bool eliminated, stays;
    };
    // Each of the later rows breaks one condition of the first: the step is not in {4, 9}, the
    // player is eliminated, or the race is not joined.
    const Case cases[] = {
        {"joined on a one-shot step", true, 4, false, true},
        {"on a regular step", true, 5, false, false},
        {"eliminated", true, 4, true, false},
        {"not joined", false, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreasureClimbData r;
        r.isStarted = true;
        r.isJoined = c.joined;
        r.usersData = {Climber(-1, c.step, c.eliminated)};
        EXPECT_EQ(GameEvents::TreasureClimb::StaysOnOneShotStep(r, climb), c.stays);
    }
}

TEST_F(TreasureClimbTest, TheRaceEndKeepsTheEventAndTheClearStartsAgain) {
    auto& r = Record();
    // These fields are given values other than their defaults, so that one reset by mistake at the
    // race end would be noticed.
    r.isStarted = r.isJoined = r.didShowReadyPopup = true;
    r.eventTryCount = 2;
    r.oneShotLevelIndex = 3;
    r.usersData = {Climber(-1, 10)};
    r.rewardWinnerIds = {-1};
    data->TreasureClimb().ClearTreasureClimbDataAfterStepComplete();
    EXPECT_FALSE(r.isJoined);
    EXPECT_TRUE(r.usersData.empty() && r.rewardWinnerIds.empty());
    EXPECT_TRUE(r.isStarted && r.didShowReadyPopup);
    EXPECT_EQ(r.eventTryCount, 2);
    EXPECT_EQ(r.oneShotLevelIndex, 3);
    data->TreasureClimb().ClearTreasureClimbData();
    // Comparing whole records also covers the fields not set above.
    EXPECT_EQ(r, TreasureClimbData{});
}

TEST_F(TreasureClimbTest, TheRaceEndReportsThePlayersPlaceByStep) {
    using GameEvents::TreasureClimb::TreasureClimbResultType;
    struct Case {
        const char* name;
        std::vector<int> steps; // the player first, then the others
        int rank;
    };
    // The rank is one more than the number of climbers on a higher step. For steps 6, 10, 10, 2
    // two stand above the player, giving 3; with everybody on 10 nobody does, giving 1.
    const Case cases[] = {
        {"alone at the top", {10, 9, 4}, 1},
        {"two above", {6, 10, 10, 2}, 3},
        {"tied with the first at the top counts only those above", {10, 10, 10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreasureClimbData r;
        // The join time is kept as text, so the 90 minutes checked below also depend on reading it
        // back correctly.
        r.joinTime = kJoin.ToInvariantString();
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            r.usersData.push_back(Climber(i == 0 ? -1 : static_cast<int>(i), c.steps[i]));
        const auto e = GameEvents::TreasureClimb::RaceEnded(r, TreasureClimbResultType::RankFail,
                                                            kJoin + Ravi::TimeSpan::FromMinutes(90));
        EXPECT_EQ(e.rank, c.rank);
        EXPECT_EQ(e.levelIndex, c.steps[0]);
        // The result type is passed through as given, even in the rows where the player is ranked
        // first.
        EXPECT_EQ(e.resultType, TreasureClimbResultType::RankFail);
        EXPECT_FLOAT_EQ(e.minutesPassedAfterJoin, 90.f);
    }
}

} // namespace
