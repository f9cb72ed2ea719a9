/*
 * Tests the race's rules without its scene: how levels change the counts, who has won, how
 * opponents play by the clock, what joining and ending a run leave behind, and which asset values
 * are refused. The fixture builds a DataManager in a bare world with the clock pinned at the join
 * time, and a small race in code. Its tests fill Record, call the function under test, then
 * compare Record or the text that reached the preference store. The asset, countdown and banner
 * tests do without the fixture.
 */
#include "events/balloonrace/BalloonRace.h"

#include "common/data/DataEvents.h"
#include "common/events/GameEventHolderSO.h"
#include "engine/Random.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "events/balloonrace/BalloonRaceSystems.h"
#include "support/GameEventSupport.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::BalloonRace::BalloonRace;
using Ravi::BalloonRaceData;
using Ravi::DateTime;
using Ravi::TimeSpan;
using User = Ravi::BalloonRaceData::EventUsersData;

namespace {

class BalloonRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::PinGameClock(kJoin);
        world = ecs::World::Create("Default World");
        // DataManager is built on a reference to the world, so the world is made first here and
        // released last in TearDown.
        data = std::make_unique<Ravi::DataManager>(*world, false);
        race.levelCount = 6;
        race.maxUserCount = 3;
    }
    void TearDown() override {
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    BalloonRaceData& Record() { return data->GameData.balloonRaceData; }
    std::string Stored() { return engine::CurrentPreferenceStore().GetString(Ravi::DataManager::Key); }

    // A session from the join of `levels` levels over `hours`, winning with `percent`.
    static Ravi::SimulatedOpponents::WeightedProfile Profile(int levels, int hours, float percent) {
        // startTime is a zero span, so the session begins at the join itself. A percent of 100 or
        // 0 makes the result of a level certain, which lets tests expect exact counts. As the
        // profile has one session, sessionIndex 1 means it is used up.
        Ravi::SimulatedOpponents::PlaySession s;
        s.startTime = gametest::Span(0, 0);
        s.duration = gametest::Span(0, hours);
        s.levelCount = levels;
        s.sessionWinPercentage = percent;
        Ravi::SimulatedOpponents::WeightedProfile p;
        p.profile.playSessions = {s};
        return p;
    }

    const DateTime kJoin = gametest::At(2026, 3, 2, 10);
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    BalloonRace race;
};

TEST_F(BalloonRaceTest, AWinLiftsOneALossDropsToTheGroundAndTheFirstAtSixWins) {
    struct Case {
        const char* name;
        int player, other; // counts before
        bool win;          // the player's level
        int playerAfter, lastWinCount;
        bool failed, menuFlag, saved;
    };
    // lastWinCount takes the count from before the level: a win at 2 gives 3 and keeps 2, a loss
    // at 3 gives 0 and keeps 3. The menu flag is set when the count changed. In two rows the level
    // is ignored and nothing is saved, because a racer, the player or another, already stands at
    // 6.
    const Case cases[] = {
        {"a win lifts one", 2, 0, true, 3, 2, false, true, true},
        {"a loss from 3 drops to 0", 3, 0, false, 0, 3, true, true, true},
        {"a loss at 0 changes nothing but saves", 0, 0, false, 0, 0, false, false, true},
        {"at 5 with a racer at 6 the win is ignored", 5, 6, true, 5, 0, false, false, false},
        {"at 5 with nobody at 6 the win finishes", 5, 4, true, 6, 5, false, true, true},
        {"at 6 nothing more counts", 6, 0, true, 6, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = {};
        Record().usersData = {{.userId = -1, .winCount = c.player}, {.userId = 7, .winCount = c.other}};
        // Without this, the save of the row before would still be in the store, and the saved
        // column would read true for a call that wrote nothing.
        engine::CurrentPreferenceStore().DeleteKey(Ravi::DataManager::Key);
        if (c.win)
            data->BalloonRace().UpdatePlayerDataWin(-1);
        else
            data->BalloonRace().UpdatePlayerDataLose(-1);
        const User& p = *Record().GetPlayerData();
        EXPECT_EQ(p.winCount, c.playerAfter);
        EXPECT_EQ(p.failed, c.failed);
        EXPECT_EQ(Record().lastWinCount, c.lastWinCount);
        EXPECT_EQ(Record().openMenuWhenReturnedToHomeScreen, c.menuFlag);
        EXPECT_EQ(!Stored().empty(), c.saved);
    }
}

TEST_F(BalloonRaceTest, WinnerTestsAndTheFailWarning) {
    struct Case {
        int player, other;
        bool earned, othersWon, failContent;
    };
    // In these rows the warning goes with the player having wins to lose, whoever leads: a count
    // of 0 gives none, while 1 against a winner at 6 still does.
    const Case cases[] = {{0, 0, false, false, false},
                          {3, 5, false, false, true},
                          {6, 2, true, false, true},
                          {1, 6, false, true, true}};
    for (const Case& c : cases) {
        Record().usersData = {{.userId = -1, .winCount = c.player}, {.userId = 3, .winCount = c.other}};
        EXPECT_EQ(Ravi::DidEarnReward(Record()), c.earned);
        EXPECT_EQ(Ravi::DidOthersWinReward(Record()), c.othersWon);
        EXPECT_EQ(Ravi::HasAWinner(Record()), c.earned || c.othersWon);
        EXPECT_EQ(race.IsShowFailContent(*data), c.failContent);
    }
    Record().usersData.clear();
    EXPECT_FALSE(Ravi::HasAWinner(Record()));
    EXPECT_FALSE(race.IsShowFailContent(*data)) << "not in a race";
}

TEST_F(BalloonRaceTest, TheEndOfARunKeepsTheEventStartedAndItsJoinCount) {
    Record().isStarted = true;
    Record().startTime = "x";
    Record().isJoined = true;
    Record().eventTryCount = 2;
    Record().lastWinCount = 5;
    Record().rewardData = {"Silver", {{Ravi::ItemType::Coin, 100}}};
    Record().usersData = {{.userId = -1, .winCount = 6}};
    Record().maxWinCount = 6;
    data->BalloonRace().ClearBalloonRaceDataAfterStepComplete();
    EXPECT_TRUE(Record().isStarted);
    EXPECT_FALSE(Record().isJoined);
    EXPECT_TRUE(Record().usersData.empty());
    // JoinRace adds to this count, so it has to outlive the run; cleared here, the next join would
    // count from zero again.
    EXPECT_EQ(Record().eventTryCount, 2);
    EXPECT_EQ(Record().lastWinCount, 5);
    EXPECT_FALSE(Record().rewardData.IsEmpty());
    EXPECT_EQ(Record().maxWinCount, 0);
    data->BalloonRace().ClearBalloonRaceData();
    EXPECT_EQ(Record(), BalloonRaceData{});
}

TEST_F(BalloonRaceTest, RacersPlayTheirDueLevelsOnTheClock) {
    // Four levels over four hours: due at 1 h, 2 h, 3 h and 4 h after the join.
    race.playerProfiles = {Profile(4, 4, 100), Profile(4, 4, 0)};
    const std::string join = kJoin.ToInvariantString();
    struct Case {
        int hours;
        int winner, loser; // counts after
        int session, level;
    };
    // At 3 h the winner has played three levels, so it has 3 wins and level 4 is next. At 4 h its
    // only session is used up and it stands at session 1, level 1. Going back to session 0 is not
    // expected in the call that plays the last level.
    const Case cases[] = {{0, 0, 0, 0, 1}, {1, 1, 0, 0, 2}, {3, 3, 0, 0, 4}, {4, 4, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // The record is built anew for each row, so a row is one catch-up from the join and not a
        // continuation of the row before: at 3 h a single call plays three levels.
        Record().isJoined = true;
        Record().usersData = {{.profileIndex = -1, .userId = -1},
                              {.profileIndex = 0, .userId = 1, .joinTime = join},
                              {.profileIndex = 1, .userId = 2, .winCount = 2, .joinTime = join}};
        GameEvents::BalloonRace::PlayDueRacers(*data, race, kJoin + TimeSpan::FromHours(c.hours));
        const auto& u = Record().usersData;
        EXPECT_EQ(u[1].winCount, c.winner);
        EXPECT_EQ(u[2].winCount, c.hours >= 1 ? 0 : 2);
        EXPECT_EQ(u[2].failed, c.hours >= 1);
        EXPECT_EQ(u[1].sessionIndex, c.session);
        EXPECT_EQ(u[1].sessionLevel, c.level);
        EXPECT_EQ(u[0].winCount, 0) << "the player is never played for";
    }
}

TEST_F(BalloonRaceTest, ACatchUpStopsAtTheFinishAndSpentRacersStartOver) {
    race.playerProfiles = {Profile(8, 8, 100)};
    const std::string longAgo = (kJoin - TimeSpan::FromHours(10)).ToInvariantString();
    Record().usersData = {{.profileIndex = -1, .userId = -1},
                          {.profileIndex = 0, .userId = 1, .joinTime = longAgo}};
    GameEvents::BalloonRace::PlayDueRacers(*data, race, kJoin);
    // Joined ten hours ago with a level an hour, the racer has all 8 levels due. The sixth win
    // reaches levelCount, so levels 7 and 8 stay unplayed and the next level remains 7.
    EXPECT_EQ(Record().usersData[1].winCount, 6) << "stops at the finish within the catch-up";
    EXPECT_EQ(Record().usersData[1].sessionLevel, 7);

    // Every racer past its last session and nobody at the finish: all start again from now.
    race.playerProfiles = {Profile(2, 2, 0)};
    Record().usersData = {{.profileIndex = -1, .userId = -1, .winCount = 3},
                          {.profileIndex = 0, .userId = 1, .sessionIndex = 1, .joinTime = longAgo},
                          {.profileIndex = 0, .userId = 2, .sessionIndex = 1, .joinTime = longAgo}};
    // sessionIndex 1 is past the profile's single session, so neither racer has a level left.
    // Nobody is at 6 yet, and without a restart of their schedules no opponent would move again.
    GameEvents::BalloonRace::PlayDueRacers(*data, race, kJoin);
    for (int i : {1, 2}) {
        EXPECT_EQ(Record().usersData[i].sessionIndex, 0);
        EXPECT_EQ(Record().usersData[i].sessionLevel, 1);
        EXPECT_EQ(Record().usersData[i].joinTime, kJoin.ToInvariantString());
    }
    EXPECT_EQ(Record().usersData[0].winCount, 3);

    // A racer at the finish keeps the others from starting over.
    Record().usersData[1] = {
        .profileIndex = 0, .userId = 1, .winCount = 6, .sessionIndex = 1, .joinTime = longAgo};
    // The call above rewrote both racers, so they are set as used up once more. The difference
    // that matters is racer 1's 6 wins, which decide the race.
    Record().usersData[2] = {.profileIndex = 0, .userId = 2, .sessionIndex = 1, .joinTime = longAgo};
    GameEvents::BalloonRace::PlayDueRacers(*data, race, kJoin);
    EXPECT_EQ(Record().usersData[2].sessionIndex, 1);
    EXPECT_EQ(Record().usersData[2].joinTime, longAgo);
}

TEST_F(BalloonRaceTest, JoiningMakesTheFieldWithDistinctNamesAndDrawsAPrize) {
    race.maxUserCount = 10;
    race.playerProfiles = {Profile(4, 4, 50)};
    race.randomRewards = {{"Silver", {{Ravi::ItemType::Coin, 150}}}};
    common::NicknameDatabaseSO names;
    for (int i = 0; i < 12; ++i)
        names.nicknames.push_back({"Racer" + std::to_string(i)});
    common::AvatarDatabaseSO avatars;
    avatars.avatarSpriteList.resize(12);
    data->GameData.playerData.avatarID = 4;
    Record().isStarted = true;
    Record().eventTryCount = 1;
    // The fixed seed makes the draws repeat from run to run. The prize does not depend on it, as
    // the list holds just one.
    engine::Random::InitState(3);
    GameEvents::BalloonRace::JoinRace(*data, race, &names, &avatars);
    EXPECT_TRUE(Record().isJoined);
    EXPECT_EQ(Record().eventTryCount, 2);
    ASSERT_EQ(Record().usersData.size(), 10u);
    EXPECT_EQ(Record().usersData[0].userId, -1);
    EXPECT_EQ(Record().usersData[0].avatarId, 4);
    std::set<int> ids;
    for (const User& u : Record().usersData) {
        ids.insert(u.userId);
        EXPECT_EQ(u.winCount, 0);
        EXPECT_EQ(u.sessionLevel, 1);
        EXPECT_EQ(u.joinTime, kJoin.ToInvariantString());
    }
    EXPECT_EQ(ids.size(), 10u) << "no two racers share a name, none is the player's id";
    EXPECT_EQ(Record().rewardData, race.randomRewards[0]);
    // The save keeps the chest's name and the item's number, Coin being 5, rather than a place in
    // the reward list. Renumbering the item types would change what a stored prize pays.
    EXPECT_NE(Stored().find(R"("rewardData":{"chest":"Silver","rewards":[{"type":5,"amount":150}]})"),
              std::string::npos)
        << "the prize is saved by what it pays: " << Stored().substr(0, 400);
}

TEST(BalloonRaceAsset, TheShippedFileReadsAndBadValuesSwitchTheEventOff) {
    gametest::WorldTestEnvironment env;
    GameEvents::BalloonRace::RegisterBalloonRaceTypes();
    auto asset = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/balloonRace.json",
                                          "balloonRace", TimeSpan::FromDays(7));
    ASSERT_TRUE(asset);
    auto* shipped = dynamic_cast<BalloonRace*>(asset.get());
    ASSERT_TRUE(shipped) << "the file makes the race's own asset";
    EXPECT_TRUE(shipped->valid);
    EXPECT_EQ(shipped->maxAvailable, 3);
    EXPECT_EQ(shipped->maxUserCount, 10);
    EXPECT_FALSE(shipped->playerProfiles.empty());
    EXPECT_FALSE(shipped->randomRewards.empty());
    for (int i = 0; i < 50; ++i) {
        const int t = shipped->GetRandomSearchInterval();
        // The upper bound is excluded, which is why {4, 4} below is an empty range.
        EXPECT_TRUE(t >= shipped->opponentSearchInterval[0] && t < shipped->opponentSearchInterval[1]);
    }

    struct Case {
        const char* what;
        void (*spoil)(BalloonRace&);
        const char* field;
    };
    // Each row spoils one value and names its path, index included. maxUserCount is bounded on
    // both sides: 1 leaves nobody to race against, and 11 exceeds the ten roads.
    const Case cases[] = {
        {"no prizes", [](BalloonRace& r) { r.randomRewards.clear(); }, "randomRewards"},
        {"an unknown chest", [](BalloonRace& r) { r.randomRewards[0].chest = "Golden"; },
         "randomRewards[0].chest"},
        {"a prize of nothing", [](BalloonRace& r) { r.randomRewards[0].rewards[0].amount = 0; },
         "randomRewards[0].rewards"},
        {"an empty search",
         [](BalloonRace& r) {
             r.opponentSearchInterval = {4, 4};
         },
         "opponentSearchInterval"},
        {"one racer", [](BalloonRace& r) { r.maxUserCount = 1; }, "maxUserCount"},
        {"more racers than roads", [](BalloonRace& r) { r.maxUserCount = 11; }, "maxUserCount"},
        {"no joins", [](BalloonRace& r) { r.maxAvailable = 0; }, "maxAvailable"},
    };
    gametest::ExpectEachSpoilRefused(*shipped, cases, "balloonRace");
}

} // namespace

TEST(BalloonRaceFailWarning, CountsDownEveryHalfSecondThenStartsOverAfterASecond) {
    // Frames of 0.25 s: 3 shows first (set at creation), then 2, 1, 0 at 0.5 s steps, 3 again at
    // the next step and 2 a second after that.
    GameEvents::BalloonRace::BalloonRaceFailContentAnimComponent anim{3, 3, 0.5f};
    std::vector<int> shown;
    // Sixteen frames are 4 s: 2, 1, 0 come at 0.5, 1 and 1.5 s, 3 at 2 s, then 2, 1, 0 at 3, 3.5
    // and 4 s. The last change falls on the last frame, so a shorter loop would miss it.
    for (int frame = 0; frame < 16; ++frame)
        if (const auto n = anim.Advance(0.25f)) shown.push_back(*n);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 3, 2, 1, 0}));
    GameEvents::BalloonRace::BalloonRaceFailContentAnimComponent zero{0, 0, 0.5f};
    // An empty result means no step this frame, which differs from a result holding 0: the first
    // 0.25 s gives none, the second completes the half second and gives 0, not -1.
    EXPECT_FALSE(zero.Advance(0.25f));
    EXPECT_EQ(zero.Advance(0.25f), 0) << "a count of 0 stays 0";
}

TEST(BalloonRaceBanner, RacersOfOneStepStandInACentredRow) {
    // Ten racers, three at step 2, one at the finish (shown on the last step), the player first.
    const std::vector<int> counts = {2, 0, 2, 6, 1, 2, 0, 0, 0, 0};
    // Spots come back in the order of counts, so spots[i] belongs to racer i. Racers 0, 2 and 5
    // share step 2 and stand 15 apart around 0. With 6 levels the steps run from 0 to 5, so racer
    // 3's six wins are held at 5.
    const auto spots = GameEvents::BalloonRace::BannerSpots(counts, 6);
    ASSERT_EQ(spots.size(), counts.size());
    EXPECT_EQ(spots[3].step, 5) << "a racer with six wins stands at the last point";
    EXPECT_FLOAT_EQ(spots[3].x, 0);
    EXPECT_FLOAT_EQ(spots[4].x, 0) << "alone on its step: centred";
    // Walked from the last racer to the first: 5 is placed first, then 2, then the player.
    EXPECT_FLOAT_EQ(spots[5].x, -15);
    EXPECT_FLOAT_EQ(spots[2].x, 0);
    EXPECT_FLOAT_EQ(spots[0].x, 15);
    EXPECT_TRUE(GameEvents::BalloonRace::BannerSpots({}, 6).empty());
}
