/*
 * Checks the score boards of two round-based events, Bullseye and Leagues, which share the
 * functions in SB. A flag starts a round, the first win that scores joins the player and seeds
 * simulated users, later calls add users and play their levels up to a given time, and clearing
 * ends the round. The fixture gives both events small fixed settings, and the tests work directly
 * on the records in the save, where the player is the row with userId -1. The last tests cover
 * validation of designer values and the Simulate tuning runs.
 */
#include "events/bullseye/Bullseye.h"
#include "events/bullseye/BullseyeSave.h"
#include "events/framework/ScoreBoardKit.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesSave.h"

#include "common/data/DataEvents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Random.h"
#include "support/GameEventSupport.h"
#include "support/LogCapture.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::Bullseye::Bullseye;
using GameEvents::Leagues::LeagueDataSo;
using GameEvents::Leagues::Leagues;
using GameEvents::Leagues::LeagueType;
using Ravi::BullseyeData;
using Ravi::DateTime;
using Ravi::LeaguesData;
using Ravi::TimeSpan;
namespace SB = Ravi::ScoreBoard;

namespace {

// Builds a profile with one play session that starts at zero and lasts the given hours, with its
// levels spread over them: 5 levels in 5 hours fall due hourly. A win percentage of 100 or 0 makes
// each result certain, which lets tests name exact scores. The optional scores are the interval
// for a user's starting score.
Ravi::SimulatedOpponents::WeightedProfile Profile(int levels, int hours, float percent,
                                                  std::vector<int> scores = {}) {
    Ravi::SimulatedOpponents::PlaySession s;
    s.startTime = gametest::Span(0, 0);
    s.duration = gametest::Span(0, hours);
    s.levelCount = levels;
    s.sessionWinPercentage = percent;
    Ravi::SimulatedOpponents::WeightedProfile p;
    p.profile.playSessions = {s};
    p.profile.initialUserScoreRandomInterval = std::move(scores);
    return p;
}

// With 0 coins the chest name is kept but the reward list is empty, which gives an entry that pays
// nothing.
Ravi::BalloonRacePrizeData Prize(const char* chest, int coins) {
    if (coins == 0) return {chest, {}};
    return {chest, {{Ravi::ItemType::Coin, coins}}};
}

class ScoreBoardTest : public ::testing::Test {
protected:
    // The clock is pinned first so that records made in a test carry kNow. The count and score
    // intervals are one wide and their upper end is not drawn: {5, 6} gives 5 users and {3, 4} a
    // score of 3, so these results are fixed without a seed. The arrival gaps, 10 to 20 s, do
    // vary.
    void SetUp() override {
        gametest::PinGameClock(kNow);
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        data->GameData.playerData.name = "Me";
        bullseye.multipliers = {1, 2, 4};
        bullseye.maxUserCount = 50;
        bullseye.initialUserCountRandomInterval = {5, 6};
        bullseye.initialUserScoreRandomInterval = {3, 4};
        bullseye.newUserAdditionRandomSecondsInterval = {10, 20};
        bullseye.playerProfiles = {Profile(4, 4, 100)};
        leagues.multipliers = {1, 2, 4};
        leagues.initialUserCountRandomInterval = {5, 6};
        leagues.newUserAdditionRandomSecondsInterval = {10, 20};
        for (int i = 0; i < 5; ++i) {
            LeagueDataSo league;
            league.leagueType = static_cast<LeagueType>(i);
            // League i starts its users at 100 times i, so a score shows which league's profile
            // was used: 200 means Gold.
            league.profiles = {Profile(4, 4, 100, {100 * i, 100 * i + 1})};
            league.rankRewards = {Prize("Blue", 100), Prize("Green", 50), Prize("", 0)};
            league.promotionCount = 5;
            league.demotionCount = 10;
            leagues.leagueDataList.push_back(league);
        }
    }
    // The data manager was built on the world and has to go before it.
    void TearDown() override {
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    // A reference into the live save data, so B() = {} in a test resets the real record, and the
    // next call works on whatever the test wrote there.
    BullseyeData& B() { return data->GameData.bullseyeData; }
    LeaguesData& L() { return data->GameData.leaguesData; }
    // A won level as the data updater applies it while the round runs.
    template <class Asset, class Record> bool Win(const Asset& asset, Record& record) {
        // The callback joins the player with a finish time ten hours after kNow, which is where
        // the 10 in hoursLeftWhenJoined comes from. The result tells whether the win scored: a won
        // level can still return false.
        return SB::ApplyWin(
            *data, asset, record, [&] { SB::JoinRecord(record, kNow + TimeSpan::FromHours(10)); }, nullptr,
            nullptr);
    }

    const DateTime kNow = gametest::At(2026, 3, 2, 10);
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    Bullseye bullseye;
    Leagues leagues;
};

// An index outside the list is clamped to the nearest end: -1 gives 1 and 9 gives 4. Ranks count
// from 1, so 0 and 3 miss a list of two. Rank 2 has an entry with a chest name but no items, and
// its chest is then reported as empty too.
TEST_F(ScoreBoardTest, MultipliersClampAndRankPrizesNeedAnEntryThatPays) {
    for (auto [index, points] : std::vector<std::pair<int, int>>{{-1, 1}, {0, 1}, {1, 2}, {2, 4}, {9, 4}})
        EXPECT_EQ(bullseye.GetMultiplier(index), points) << index;
    bullseye.rankRewards = {Prize("Blue", 100), Prize("Green", 0)};
    struct Case {
        int rank;
        const char* chest;
        std::size_t lines;
    };
    for (const Case& c : {Case{0, "", 0}, Case{1, "Blue", 1}, Case{2, "", 0}, Case{3, "", 0}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(bullseye.GetRankChest(c.rank), c.chest);
        EXPECT_EQ(bullseye.GetRankRewards(c.rank).size(), c.lines);
    }
}

// Equal scores are ordered by character code, capitals before small letters, so Bob, Me and bob
// follow zed. The player is in the third row, hence rank 3. With no player row the rank falls back
// to 1 and the score to -1. Sorting also sets the flag that updates the rank on the return home.
TEST_F(ScoreBoardTest, TheBoardSortsByScoreThenByCharacterCodeAndRanksThePlayer) {
    EXPECT_EQ(B().UserRank(), 1) << "no player row";
    EXPECT_EQ(B().UserScore(), -1);
    B().userScores = {{.userId = 1, .score = 5, .username = "bob"},
                      {.userId = -1, .score = 5, .username = "Me"},
                      {.userId = 2, .score = 9, .username = "zed"},
                      {.userId = 3, .score = 5, .username = "Bob"}};
    data->Bullseye().SortScores();
    std::vector<std::string> order;
    for (const auto& row : B().userScores)
        order.push_back(row.username);
    EXPECT_EQ(order, (std::vector<std::string>{"zed", "Bob", "Me", "bob"}));
    EXPECT_EQ(B().UserRank(), 3);
    EXPECT_EQ(B().UserScore(), 5);
    EXPECT_TRUE(B().updateRankWhenReturnedToHome);
}

// Points come from the streak before the win: streak 0 pays 1, streak 1 pays 2. After a loss the
// next win pays nothing and leaves the streak at 0, but makes the win after it count again.
// earnedScore holds the points of the last win that scored and a loss does not clear it, so it
// stays 2 until the final win makes it 1.
TEST_F(ScoreBoardTest, BullseyeScoresFirstTriesOnlyAndAWinAfterALossReArms) {
    B().isStarted = true;
    // win, win, loss, win, win with multipliers 1, 2, 4: 1 + 2, nothing, then 1.
    struct Step {
        bool win;
        bool scored;
        int total, streak, earned;
    };
    const Step steps[] = {{true, true, 1, 1, 1},
                          {true, true, 3, 2, 2},
                          {false, false, 3, 0, 2},
                          {true, false, 3, 0, 2},
                          {true, true, 4, 1, 1}};
    for (const Step& s : steps) {
        if (s.win)
            EXPECT_EQ(Win(bullseye, B()), s.scored);
        else
            SB::ApplyLoss(B());
        EXPECT_EQ(B().UserScore(), s.total);
        EXPECT_EQ(B().firstTryWinStreak, s.streak);
        EXPECT_EQ(B().earnedScore, s.earned);
    }
    EXPECT_TRUE(B().spawnParticleWhenReturnedToHomeScreen);
    EXPECT_EQ(B().previousWinStreak, 0);
}

// No re-arming win is needed here: the total is 1 + 2 + 1 = 4 with the streak at 1. The four wins
// after that pay 2, 4, 4 and 4, because the streak stops at 2, the last index of the three
// multipliers. A loss keeps the streak it ended in previousWinStreak.
TEST_F(ScoreBoardTest, LeaguesScoreEveryWinAndAStreakAtTheLastMultiplierStaysThere) {
    L().isStarted = true;
    // win, win, loss, win: 1, 2, then 1 after the loss.
    Win(leagues, L());
    Win(leagues, L());
    SB::ApplyLoss(L());
    EXPECT_EQ(L().previousWinStreak, 2);
    EXPECT_TRUE(Win(leagues, L()));
    EXPECT_EQ(L().UserScore(), 4);
    for (int i = 0; i < 4; ++i)
        Win(leagues, L());
    EXPECT_EQ(L().winStreak, 2);
    EXPECT_EQ(L().UserScore(), 4 + 2 + 4 + 4 + 4);
}

// The loss is applied while isStarted is still false. Joining hangs on the first win that scores,
// not on the first win, so the re-arming win leaves isJoined false and the next one sets it.
TEST_F(ScoreBoardTest, ALossBeforeTheStartStillClearsTheFirstTry) {
    SB::ApplyLoss(B());
    EXPECT_FALSE(B().isFirstTry);
    B().isStarted = true;
    EXPECT_FALSE(Win(bullseye, B())) << "the first win after the start only re-arms";
    EXPECT_FALSE(B().isJoined);
    EXPECT_TRUE(Win(bullseye, B()));
    EXPECT_TRUE(B().isJoined);
}

// The drawn number counts simulated users and the player's row comes on top: 5 gives 6 rows and 0
// gives 1. The cap includes the player, so a draw of 80 ends at 50 rows.
TEST_F(ScoreBoardTest, JoiningSeedsDistinctUsersCappedByTheBoardAndKeepsTheHoursLeft) {
    struct Case {
        std::array<int, 2> count;
        int maxUserCount;
        std::size_t rows;
    };
    for (const Case& c : {Case{{5, 6}, 50, 6}, Case{{80, 81}, 50, 50}, Case{{0, 1}, 50, 1}}) {
        // Each case starts from an empty record, so the row count comes from this join alone.
        B() = {};
        B().isStarted = true;
        bullseye.initialUserCountRandomInterval = c.count;
        bullseye.maxUserCount = c.maxUserCount;
        Win(bullseye, B());
        ASSERT_EQ(B().userScores.size(), c.rows);
        std::set<int> ids;
        for (const auto& row : B().userScores) {
            ids.insert(row.userId);
            if (row.userId != -1) {
                EXPECT_EQ(row.score, 3);
            }
        }
        EXPECT_EQ(ids.size(), c.rows) << "nickname ids are distinct";
        EXPECT_FLOAT_EQ(B().hoursLeftWhenJoined, 10.f);
        EXPECT_EQ(B().lastUserAddedTime, kNow.ToInvariantString());
        EXPECT_FALSE(B().nextUserAddedTime.empty());
    }
    // Joining after the finish time: no negative hours.
    B() = {};
    // With the finish three hours in the past the difference would be -3; it is held at 0.
    SB::JoinRecord(B(), kNow - TimeSpan::FromHours(3));
    EXPECT_EQ(B().hoursLeftWhenJoined, 0.f);
}

// userLeague is set before the joining win because it picks the entry of leagueDataList whose
// profiles seed the board. Five drawn users and the player make the six rows.
TEST_F(ScoreBoardTest, LeaguesSeedUsersFromThePlayersLeague) {
    L().isStarted = true;
    L().userLeague = LeagueType::Gold;
    Win(leagues, L());
    ASSERT_EQ(L().userScores.size(), 6u);
    for (const auto& row : L().userScores)
        if (row.userId != -1) {
            EXPECT_EQ(row.score, 200) << "the Gold profile's starting score";
        }
}

// The cases share one record and go forward in time, so each call adds the users that came due
// since the last one. With gaps of 60 s, arrivals fall at 60, 120 and so on; by 601 s ten have
// passed, which makes 11 rows with the player. An arrival due exactly now still waits, as the 60 s
// case shows.
TEST_F(ScoreBoardTest, UsersArriveOnePerSavedGapUntilTheCap) {
    B().isJoined = true;
    B().userScores = {{.userId = -1, .username = "Me"}};
    B().lastUserAddedTime = kNow.ToInvariantString();
    B().nextUserAddedTime = (kNow + TimeSpan::FromSeconds(60)).ToInvariantString();
    bullseye.newUserAdditionRandomSecondsInterval = {60, 60};
    struct Case {
        int seconds;
        std::size_t rows;
    };
    // Gaps of a minute: at 60 s nobody (the arrival is after it), at 61 s one, at 10 min ten.
    for (const Case& c : {Case{30, 1}, Case{60, 1}, Case{61, 2}, Case{601, 11}}) {
        SB::AddDueUsers(*data, bullseye, B(), kNow + TimeSpan::FromSeconds(c.seconds), nullptr, nullptr);
        EXPECT_EQ(B().userScores.size(), c.rows) << c.seconds;
    }
    EXPECT_EQ(B().nextUserAddedTime, (kNow + TimeSpan::FromSeconds(660)).ToInvariantString())
        << "the next arrival is the drawn one, not redrawn each frame";
    // Two hours away with gaps of 10 to 20 s: the board fills to its cap, and no further.
    bullseye.newUserAdditionRandomSecondsInterval = {10, 20};
    bullseye.maxUserCount = 50;
    // The next arrival was left at 660 s. Even at the longest gap of 20 s, more than 300 users
    // come due by two hours, far over the 39 free rows, so the cap is what stops the filling. The
    // call after it returns false because a full board takes nobody.
    SB::AddDueUsers(*data, bullseye, B(), kNow + TimeSpan::FromHours(2), nullptr, nullptr);
    EXPECT_EQ(B().userScores.size(), 50u);
    EXPECT_FALSE(SB::AddDueUsers(*data, bullseye, B(), kNow + TimeSpan::FromHours(3), nullptr, nullptr));
}

TEST_F(ScoreBoardTest, SimulatedUsersPlayEveryDueLevelAndScoreByTheirStreak) {
    // Five levels over five hours: due hourly from the join. All won: 1 + 2 + 4 + 4 + 4.
    bullseye.playerProfiles = {Profile(5, 5, 100), Profile(5, 5, 0)};
    // Both simulated users joined at kNow, so after five hours all five levels are due for each.
    // User 1 climbs to streak 2 and stays there; user 2 loses its streak of 2 but keeps its 7
    // points, since a loss takes no score away. The player's profileIndex of -1 matches no
    // profile.
    const std::string join = kNow.ToInvariantString();
    B().userScores = {
        {.profileIndex = -1, .userId = -1, .username = "Me"},
        {.profileIndex = 0, .userId = 1, .username = "a", .joinTime = join},
        {.profileIndex = 1, .userId = 2, .score = 7, .username = "b", .winStreak = 2, .joinTime = join}};
    EXPECT_TRUE(SB::PlayDueUsers(*data, bullseye, B(), kNow + TimeSpan::FromHours(5)));
    const auto* winner = Ravi::FindUser(B().userScores, 1);
    const auto* loser = Ravi::FindUser(B().userScores, 2);
    EXPECT_EQ(winner->score, 15);
    EXPECT_EQ(winner->winStreak, 2);
    EXPECT_EQ(winner->sessionIndex, 1) << "the session is played out";
    EXPECT_EQ(loser->score, 7);
    EXPECT_EQ(loser->winStreak, 0);
    EXPECT_EQ(B().userScores.front().userId, 1) << "re-sorted";
    // The result is true when a call played something and false once the sessions are used up.
    EXPECT_FALSE(SB::PlayDueUsers(*data, bullseye, B(), kNow + TimeSpan::FromHours(9))) << "idle after";
}

// The zone edges are tried from both sides: in Gold, rank 5 goes up and 40 stays, while in Silver
// 41 goes down. The ends of the ladder hold: Bronze at 45 cannot go lower and Diamond at 1 cannot
// go higher.
TEST_F(ScoreBoardTest, PromotionAndDemotionFromEveryLeague) {
    // 50 rows, promotionCount 5, demotionCount 10: ranks 1-5 go up, 41-50 down.
    struct Case {
        LeagueType from;
        int rank;
        LeagueType to;
    };
    const Case cases[] = {
        {LeagueType::Bronze, 1, LeagueType::Silver},     {LeagueType::Bronze, 45, LeagueType::Bronze},
        {LeagueType::Silver, 3, LeagueType::Gold},       {LeagueType::Silver, 41, LeagueType::Bronze},
        {LeagueType::Gold, 5, LeagueType::Platinum},     {LeagueType::Gold, 40, LeagueType::Gold},
        {LeagueType::Platinum, 6, LeagueType::Platinum}, {LeagueType::Platinum, 50, LeagueType::Gold},
        {LeagueType::Diamond, 1, LeagueType::Diamond},   {LeagueType::Diamond, 45, LeagueType::Platinum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " rank " + std::to_string(c.rank));
        L() = {};
        L().userLeague = c.from;
        // Builds a board that is already sorted, with scores from 100 down to 51, and puts the
        // player's -1 at index rank - 1. The other rows take i + 1 as a distinct id.
        for (int i = 0; i < 50; ++i)
            L().userScores.push_back({.userId = i == c.rank - 1 ? -1 : i + 1, .score = 100 - i});
        const auto outcome = GameEvents::Leagues::GetRoundOutcome(leagues, L());
        EXPECT_EQ(outcome.to, c.to);
        EXPECT_EQ(outcome.from, c.from);
    }
    EXPECT_EQ(GameEvents::Leagues::GetPromotedLeague(LeagueType::Diamond), LeagueType::Diamond);
    EXPECT_EQ(GameEvents::Leagues::GetDemotedLeague(LeagueType::Bronze), LeagueType::Bronze);
    // The demotion zone counts from the board's own length: on 30 rows it is 21-30.
    EXPECT_FALSE(leagues.ShouldDemote(20, LeagueType::Gold, 30));
    // The last rank that stays is 30 - 10 = 20, so 21 is the first to fall.
    EXPECT_TRUE(leagues.ShouldDemote(21, LeagueType::Gold, 30));
}

// The text depends on the move between leagues and on whether the rank's entry pays. With prizes
// for ranks 1 and 2, Silver at rank 1 gets both parts and at rank 4 the promotion alone. Staying
// in Diamond has its own wording.
TEST_F(ScoreBoardTest, TheFinishedTextFitsTheCase) {
    struct Case {
        const char* name;
        LeagueType league;
        int rank;
        const char* text;
    };
    const Case cases[] = {
        {"promoted with a chest", LeagueType::Silver, 1,
         "You moved to the higher league and \n won a chest!"},
        {"promoted without one", LeagueType::Silver, 4, "You moved to the higher league!"},
        {"demoted", LeagueType::Gold, 48, "You moved to the lower league!"},
        {"top league, rank with a chest", LeagueType::Diamond, 2,
         "You managed to stay in the top \n league and won a chest!"},
        {"top league, no chest", LeagueType::Diamond, 7, "You managed to stay in the top league!"},
        {"middle with a chest", LeagueType::Bronze, 47, "You stayed in the same league!"},
        {"middle without", LeagueType::Gold, 20, "You stayed in the same league!"},
    };
    leagues.leagueDataList[1].promotionCount = 5;
    for (auto& league : leagues.leagueDataList)
        league.rankRewards = {Prize("Blue", 100), Prize("Green", 50)};
    // Bronze gets an entry for each of 50 ranks, the added ones without a prize, so rank 47 finds
    // an entry and still earns nothing. That rank lies in the demotion zone, but Bronze has no
    // lower league, so the text says the player stayed.
    leagues.leagueDataList[0].rankRewards.resize(50, Prize("", 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L() = {};
        L().userLeague = c.league;
        for (int i = 0; i < 50; ++i)
            L().userScores.push_back({.userId = i == c.rank - 1 ? -1 : i + 1, .score = 100 - i});
        EXPECT_EQ(GameEvents::Leagues::GetRoundOutcome(leagues, L()).text, c.text);
    }
    // A middle rank with a prize outside the top league.
    leagues.leagueDataList[2].rankRewards.resize(20, Prize("Green", 10));
    // Gold now pays for ranks 3 to 20 as well. The player goes in at index 9, which is rank 10:
    // past the five promotion ranks and ahead of the demotion zone that begins at 41, so the
    // league stays and the chest is won.
    L() = {};
    L().userLeague = LeagueType::Gold;
    for (int i = 0; i < 50; ++i)
        L().userScores.push_back({.userId = i == 9 ? -1 : i + 1, .score = 100 - i});
    const auto stay = GameEvents::Leagues::GetRoundOutcome(leagues, L());
    EXPECT_TRUE(stay.earned);
    EXPECT_EQ(stay.text, "You stayed in the same league and \n won a chest!");
}

TEST_F(ScoreBoardTest, ClearingEndsTheRoundWithItsEventAndLeaguesKeepTheLeague) {
    B().hoursLeftWhenJoined = 20.5f;
    B().userScores = {{.userId = 3, .score = 40}, {.userId = -1, .score = 25}};
    // The argument picks the event that is sent: true gives the ended event with the final result,
    // false the not-joined event. The score of 25 and rank 2 reach the event although the record
    // is empty afterwards, so they have to be read before the reset.
    data->Bullseye().ClearBullseyeDataWithAnalytics(true);
    data->Bullseye().ClearBullseyeDataWithAnalytics(false);
    // Dispatching makes the queued events visible to the ListenEvent calls below.
    Ravi::Ecs::WorldExtensions::EventHub(*world).DispatchEvents();
    const auto endedSpan = Ravi::Ecs::ListenEvent<Ravi::BullseyeEndedEvent>(*world);
    const std::vector<Ravi::BullseyeEndedEvent> ended(endedSpan.begin(), endedSpan.end());
    const auto notJoined = Ravi::Ecs::ListenEvent<Ravi::BullseyeNotJoinedEvent>(*world).size();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].score, 25);
    EXPECT_EQ(ended[0].rank, 2);
    EXPECT_EQ(notJoined, 1u);
    EXPECT_EQ(B(), BullseyeData{});

    L().userLeague = LeagueType::Platinum;
    L().isJoined = true;
    data->Leagues().ClearLeaguesData();
    // The expected record is a default one apart from userLeague, so the league is the one field
    // that outlives a round; isJoined goes back to false.
    LeaguesData expected;
    expected.userLeague = LeagueType::Platinum;
    EXPECT_EQ(L(), expected);
}

TEST_F(ScoreBoardTest, BadDesignerValuesAreRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each of them changes one field.
        void (*spoil)(Bullseye&);
        const char* field;
    };
    const Case cases[] = {
        {"no multipliers", [](Bullseye& b) { b.multipliers.clear(); }, "multipliers"},
        {"a zero multiplier",
         [](Bullseye& b) {
             b.multipliers = {1, 0};
         },
         "multipliers"},
        {"users interval reversed",
         [](Bullseye& b) {
             b.initialUserCountRandomInterval = {9, 2};
         },
         "initialUserCountRandomInterval"},
        {"arrivals without a gap",
         [](Bullseye& b) {
             b.newUserAdditionRandomSecondsInterval = {0, 0};
         },
         "newUserAdditionRandomSecondsInterval"},
        {"a board of one", [](Bullseye& b) { b.maxUserCount = 1; }, "maxUserCount"},
        {"an unknown chest", [](Bullseye& b) { b.rankRewards = {Prize("Golden", 5)}; },
         "rankRewards[0].chest"},
    };
    // The unspoiled asset is checked first. It may be refused for other reasons, but no refusal
    // may name a field from the table; that ties a refusal found below to the value its case
    // changed.
    Ravi::GameEventValidation sound("Bullseye");
    bullseye.Validate(sound, TimeSpan::FromDays(7));
    for (const Case& c : cases)
        for (const auto& r : sound.refusals())
            EXPECT_EQ(r.find(c.field), std::string::npos) << "the sound asset: " << r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy per case keeps one bad value from reaching the next case.
        Bullseye b = bullseye;
        c.spoil(b);
        Ravi::GameEventValidation v("Bullseye");
        b.Validate(v, TimeSpan::FromDays(7));
        const auto& all = v.refusals();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const std::string& r) {
            return r.find(c.field) != std::string::npos;
        })) << (all.empty() ? "no refusal" : all.front());
    }
    // Leagues: a league without settings, and zones that overlap on the smallest board.
    Leagues l = leagues;
    // Drops the Diamond entry and leaves four settings for five leagues.
    l.leagueDataList.pop_back();
    Ravi::GameEventValidation missing("Leagues");
    l.Validate(missing, TimeSpan::FromDays(7));
    EXPECT_FALSE(missing.ok());
    // Goes back to the full list so that the missing league plays no part. With 15 zone ranks on 6
    // rows, one rank would be due to go both up and down.
    l = leagues;
    Ravi::GameEventValidation overlap("Leagues");
    l.Validate(overlap, TimeSpan::FromDays(7)); // 5 + 10 zones on a board of at least 6 rows
    EXPECT_FALSE(overlap.ok());
}

} // namespace

namespace {

// Three sessions in order: two sure wins, a sure loss, three sure wins.
Ravi::SimulatedOpponents::WeightedProfile WinWinLossWinWinWin() {
    // Start time and duration stay at their defaults: Simulate takes the sessions in list order
    // and needs no clock.
    Ravi::SimulatedOpponents::WeightedProfile p;
    for (const auto& [levels, percent] : {std::pair{2, 100.f}, std::pair{1, 0.f}, std::pair{3, 100.f}}) {
        Ravi::SimulatedOpponents::PlaySession s;
        s.levelCount = levels;
        s.sessionWinPercentage = percent;
        p.profile.playSessions.push_back(s);
    }
    return p;
}

// The edit-time tuning aid: every user's final score, best first, by the event's own scoring.
TEST_F(ScoreBoardTest, SimulatePlaysEveryProfileLevelInOrderAndSortsTheScores) {
    // Fixes the random draws. This matters for the run with 40 users, where both profiles have to
    // turn up for the first and last scores to hold.
    engine::Random::InitState(7);
    // Bullseye: 1 + 2, the loss spends the first try, the next win only re-arms it, then 1 + 2.
    bullseye.playerProfiles = {WinWinLossWinWinWin()};
    bullseye.userCount = 3;
    // A leftover value that the run has to replace; if results were appended, 99 would still be in
    // the list.
    bullseye.dummyUsers = {99};
    bullseye.Simulate();
    // The six levels pay 1, 2, 0, 0, 1 and 2. With a single profile to draw from, the three users
    // end equal.
    EXPECT_EQ(bullseye.dummyUsers, (std::vector<int>{6, 6, 6}));
    // Leagues: every win scores: 1 + 2, the loss, then 1 + 2 + 4.
    LeagueDataSo& bronze = leagues.leagueDataList[0];
    bronze.profiles = {WinWinLossWinWinWin()};
    bronze.userCount = 2;
    bronze.Simulate();
    // The same six levels pay 1, 2, 0, 1, 2 and 4 here, because the win after the loss scores at
    // once.
    EXPECT_EQ(bronze.dummyUsers, (std::vector<int>{10, 10}));
    // A long streak stays at the last points (10); a profile that never wins scores nothing.
    bronze.profiles = {Profile(7, 1, 100), Profile(4, 1, 0)};
    bronze.userCount = 40;
    bronze.Simulate();
    ASSERT_EQ(bronze.dummyUsers.size(), 40u);
    // Ascending from the back means best score first. Ties pass, as they must when 40 users share
    // two possible scores.
    EXPECT_TRUE(std::is_sorted(bronze.dummyUsers.rbegin(), bronze.dummyUsers.rend()));
    // Seven wins pay 1, 2, 4 and 6 and then stay at 10, which makes 43. This ladder is not the {1,
    // 2, 4} that the fixture gave to leagues, so changing that list does not change a league's own
    // Simulate.
    EXPECT_EQ(bronze.dummyUsers.front(), 1 + 2 + 4 + 6 + 10 + 10 + 10);
    EXPECT_EQ(bronze.dummyUsers.back(), 0) << "both profiles are drawn";
    // A run with zero users also empties the list left by the run before.
    bullseye.userCount = 0;
    bullseye.Simulate();
    EXPECT_TRUE(bullseye.dummyUsers.empty());
}

} // namespace
