/*
 * Tests the rules of a timed battle for points between the player and a simulated opponent, from
 * the fee at its start to the payout at its end. The rule functions change a battle record inside
 * the data manager, and the tests read that record afterwards. One test also runs an ECS world, so
 * that level events reach the same record through the updater system. A battle goes through start,
 * play, finish and collect in that order, with the status in the record marking the step. The rest
 * covers the score display helpers and the checks on the event's asset file.
 */
#include "events/tugofwar/TugOfWar.h"

#include "common/data/DataEvents.h"
#include "common/events/GameEventHolderSO.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "events/tugofwar/TugOfWarComponents.h"
#include "events/tugofwar/TugOfWarSave.h"
#include "events/tugofwar/TugOfWarSystems.h"
#include "support/GameEventSupport.h"
#include "support/ProbeSystem.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using GameEvents::TugOfWar::TugOfWar;
using Ravi::DateTime;
using Ravi::TimeSpan;
using Ravi::TugOfWarBattleStatus;
using Ravi::TugOfWarData;
using Result = Ravi::TugOfWarData::BattleResult;

namespace {

// Gives a test a data manager on a fresh world and an event config with round numbers: a battle of
// one hour, 10, 5 and 2 points for the first three attempts, a fee of 50 and a prize of 120.
class TugOfWarTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::PinGameClock(kStart);
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        tug.battleDuration = gametest::Span(0, 1);
        tug.scores = {10, 5, 2};
        tug.entryFee = 50;
        tug.prize = 120;
        tug.playerProfiles = {Profile(4, 100)};
    }
    // The data manager was built on a reference to the world, so it goes first. The clock is
    // initialised again because SetUp and one of the tests pin it.
    void TearDown() override {
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    // The percentage is the chance to pass at one attempt, so 100 and 0 leave nothing to luck in
    // the tests.
    static Ravi::SimulatedOpponents::WeightedProfile Profile(int levels, float percent) {
        Ravi::SimulatedOpponents::WeightedProfile p;
        p.profile.levelCount = levels;
        p.profile.winPercentage = percent;
        return p;
    }
    TugOfWarData& Record() { return data->GameData.tugOfWarData; }
    // A battle started at kStart against an opponent of profile 0.
    void StartedBattle() {
        Record().isStarted = true;
        ASSERT_TRUE(GameEvents::TugOfWar::StartBattle(*data, tug, {.avatarId = 3, .userId = 4}));
    }

    const DateTime kStart = gametest::At(2026, 3, 4, 10);
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    TugOfWar tug;
};

// Attempts count from 1, so attempt n takes scores[n - 1]: attempt 3 takes 2 points. Zero,
// negative attempts and those past the table give 0 and do not earn.
TEST(TugOfWarRules, PointsByAttemptAndOrdinals) {
    const std::vector<int> scores = {10, 5, 2};
    struct Case {
        int attempt, points;
        bool earns;
    };
    for (const Case c :
         {Case{1, 10, true}, {2, 5, true}, {3, 2, true}, {4, 0, false}, {0, 0, false}, {-1, 0, false}}) {
        SCOPED_TRACE(c.attempt);
        EXPECT_EQ(GameEvents::TugOfWar::PointsForAttempt(scores, c.attempt), c.points);
        EXPECT_EQ(GameEvents::TugOfWar::AttemptEarns(scores, c.attempt), c.earns);
    }
    EXPECT_FALSE(GameEvents::TugOfWar::AttemptEarns({}, 1)) << "an empty table earns nothing";
    // The last two digits decide before the last one: 11, 12, 13 and 111 take "th", while 21, 22,
    // 23 and 101 follow their last digit.
    const std::pair<int, const char*> ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [n, text] : ordinals)
        EXPECT_EQ(GameEvents::TugOfWar::Ordinal(n), text);
}

TEST_F(TugOfWarTest, TheFirstBattleIsFreeAndTheNextChargesTheFeeOrIsRefused) {
    // An empty purse could not pay the fee of 50, so a start that succeeds proves it was waived.
    data->GameData.money = 0;
    StartedBattle();
    EXPECT_EQ(data->GameData.money, 0) << "the first battle is free";
    EXPECT_FALSE(Record().isFirstPlay);
    EXPECT_EQ(Record().battleStatus, TugOfWarBattleStatus::Started);
    EXPECT_EQ(Record().battleCount, 1);
    EXPECT_EQ(Record().battleStartTime, kStart.ToInvariantString());
    ASSERT_TRUE(Record().opponentData);
    EXPECT_EQ(Record().opponentData->currentLevel, 1);
    EXPECT_EQ(Record().opponentData->tryCount, 1);

    // Puts the record back to Ready, so that the next refusal comes from the fee and not from a
    // battle still running.
    data->TugOfWar().ClearBattleData();
    data->GameData.money = 49;
    EXPECT_FALSE(GameEvents::TugOfWar::StartBattle(*data, tug, {.avatarId = 1, .userId = 2}))
        << "49 coins do not pay 50";
    EXPECT_EQ(Record().battleStatus, TugOfWarBattleStatus::Ready);
    EXPECT_EQ(data->GameData.money, 49);
    data->GameData.money = 60;
    EXPECT_TRUE(GameEvents::TugOfWar::StartBattle(*data, tug, {.avatarId = 1, .userId = 2}));
    EXPECT_EQ(data->GameData.money, 10);
    // The refused start was not counted, and clearing the battle kept the earlier 1.
    EXPECT_EQ(Record().battleCount, 2);
    EXPECT_FALSE(GameEvents::TugOfWar::StartBattle(*data, tug, {.avatarId = 1, .userId = 2}))
        << "one battle at a time";
}

TEST_F(TugOfWarTest, TheOpponentPlaysOnTheClockEvenlyOverTheBattle) {
    // Four levels in an hour: due at 15, 30, 45 and 60 minutes; it always wins at the first try.
    StartedBattle();
    struct Case {
        int minutes, seconds;
        int level, score;
    };
    const Case cases[] = {{0, 0, 1, 0},   {14, 59, 1, 0}, {15, 0, 2, 10},
                          {44, 0, 3, 20}, {60, 0, 5, 40}, {90, 0, 5, 40}};
    // The cases share one record and time moves forward, so a call adds what fell due since the
    // last one. Between 15 and 44 minutes that is the level due at 30, which takes the score from
    // 10 to 20. The call at 60 adds the levels due at 45 and 60. A currentLevel of 5 means that
    // all four are done, so 90 minutes adds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        GameEvents::TugOfWar::PlayDueOpponentLevels(
            *data, tug, kStart + TimeSpan::FromMinutes(c.minutes) + TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(Record().opponentData->currentLevel, c.level);
        EXPECT_EQ(Record().opponentData->score, c.score);
    }
}

TEST_F(TugOfWarTest, AnOpponentThatFailsScoresTheLaterAttemptAndANoLevelProfileNeverPlays) {
    tug.playerProfiles = {Profile(4, 0), Profile(0, 100)};
    StartedBattle();
    // With four levels in the hour an attempt falls due every 15 minutes. A failed one uses up its
    // slot, so two are gone by now.
    GameEvents::TugOfWar::PlayDueOpponentLevels(*data, tug, kStart + TimeSpan::FromMinutes(30));
    EXPECT_EQ(Record().opponentData->tryCount, 3) << "two fails";
    EXPECT_EQ(Record().opponentData->score, 0);
    // The chance is read from the config at the time of play, so the change applies to the attempt
    // due at 45 minutes. That is the third one at this level, hence scores[2] = 2 points, and the
    // pass sets tryCount back to 1.
    tug.playerProfiles[0].profile.winPercentage = 100;
    GameEvents::TugOfWar::PlayDueOpponentLevels(*data, tug, kStart + TimeSpan::FromMinutes(45));
    EXPECT_EQ(Record().opponentData->score, 2) << "a pass at the third attempt";
    EXPECT_EQ(Record().opponentData->tryCount, 1);

    // Moves the running opponent to the profile without levels. Spreading the battle time over 0
    // levels has no answer, so even three days later the call has to return 0.
    Record().opponentData->playerProfileIndex = 1;
    Record().opponentData->currentLevel = 1;
    EXPECT_EQ(GameEvents::TugOfWar::PlayDueOpponentLevels(*data, tug, kStart + TimeSpan::FromDays(3)), 0);
    EXPECT_EQ(Record().opponentData->currentLevel, 1) << "no levels: nothing due, no division";
}

TEST_F(TugOfWarTest, TheEndCountsWhatFellDueByTheEndAndOnlyLevelsStartedBeforeIt) {
    // The opponent's last level is due at the very end; the player passes a level started one
    // second before the end, and one started at the end is not counted.
    tug.playerProfiles = {Profile(2, 100)};
    StartedBattle();
    const DateTime end = kStart + TimeSpan::FromHours(1);
    EXPECT_FALSE(GameEvents::TugOfWar::FinishBattleIfOver(*data, tug, end - TimeSpan::FromSeconds(1)));

    // The level scene's points: an attempt starts at its first touch, its pass comes later.
    world->GetPool<GameEvents::TugOfWar::TugOfWarComponent>().Set(world->CreateEntity(), {&tug});
    world->Commit();
    auto group = world->CreateSystemsGroup();
    auto* probe = group->Add<gametest::ProbeSystem>();
    group->Add<GameEvents::TugOfWar::TugOfWarDataUpdaterSystem>();
    // The data manager is registered before WorldInject runs, so that the updater writes to the
    // record this test reads.
    Ravi::Ecs::RaviInject::AddInjection(data.get(), *world);
    world->AddSystemsGroup(2, std::move(group));
    Ravi::Ecs::RaviInject::WorldInject(*world);
    auto frame = [&] {
        world->Update(0.016f);
        world->LateUpdate(0.016f);
    };
    frame();
    auto send = [&](auto event) {
        probe->run = [event](ecs::World& w) { Ravi::Ecs::SendEvent(w, event); };
        frame(); // sent here, read in the next frame
        frame();
    };
    // The test puts no time in the events and pins the clock before sending them. The updater
    // therefore has to note when the level started and judge the pass by that, not by the later
    // time of the pass.
    auto pass = [&](DateTime started, DateTime passed, int attempt) {
        gametest::PinGameClock(started);
        send(Game::ManagerSystem::LevelStartedEvent{});
        gametest::PinGameClock(passed);
        send(Game::ManagerSystem::LevelPassedEvent{{}, attempt});
    };
    pass(end - TimeSpan::FromSeconds(1), end + TimeSpan::FromMinutes(5), 1);
    EXPECT_EQ(Record().score, 10) << "started before the end: it counts";
    pass(end, end + TimeSpan::FromMinutes(6), 1);
    EXPECT_EQ(Record().score, 10) << "started at the end: not part of the battle";

    // The opponent's levels fell due at 30 and 60 minutes, and both have to be counted before the
    // scores are compared: 20 against the player's 10 is a loss. Without the level due at the very
    // end it would be 10 to 10, a draw.
    const auto result = GameEvents::TugOfWar::FinishBattleIfOver(*data, tug, end + TimeSpan::FromMinutes(10));
    ASSERT_TRUE(result);
    EXPECT_EQ(Record().opponentData->score, 20) << "both opponent levels played before the result";
    EXPECT_EQ(*result, Result::Lose);
    EXPECT_EQ(Record().battleStatus, TugOfWarBattleStatus::Finished);
    EXPECT_EQ(*result, Ravi::GetBattleResult(Record())) << "the ended event and the paid result agree";
}

TEST_F(TugOfWarTest, WinLossAndDrawPayOnceWithFreeAndPaidBattles) {
    struct Case {
        const char* name;
        int battleCount; // 1: the free first battle
        int player, opponent;
        Result result;
        int paid;
    };
    // A win pays the prize whether or not the battle cost a fee. A draw gives the fee back, so it
    // depends on battleCount: 1 was the free battle and returns nothing, 3 cost 50 and returns 50.
    const Case cases[] = {
        {"a won free battle", 1, 30, 10, Result::Win, 120},
        {"a won paid battle", 2, 30, 10, Result::Win, 120},
        {"a lost battle", 2, 5, 10, Result::Lose, 0},
        {"a draw after a free battle", 1, 0, 0, Result::Draw, 0},
        {"a draw after a paid battle", 3, 12, 12, Result::Draw, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = {};
        Record().battleStatus = TugOfWarBattleStatus::Finished;
        Record().isBattleStarted = true;
        Record().battleCount = c.battleCount;
        Record().isFirstPlay = false;
        Record().score = c.player;
        Record().opponentData = TugOfWarData::OpponentData{.avatarId = 1, .userId = 2};
        Record().opponentData->score = c.opponent;
        data->GameData.pendingRewards.clear();
        EXPECT_EQ(Ravi::GetBattleResult(Record()), c.result);
        // Returns the id of the reward it put on the pending list, or an empty string when nothing
        // is due. The record is reset in both cases, so a second call finds no battle to pay.
        const std::string id = GameEvents::TugOfWar::CollectBattle(*data, tug);
        EXPECT_EQ(Record().battleStatus, TugOfWarBattleStatus::Ready);
        EXPECT_FALSE(Record().opponentData);
        EXPECT_EQ(Record().score, 0);
        EXPECT_EQ(Record().battleCount, c.battleCount) << "the count stays for the fee";
        if (c.paid == 0) {
            EXPECT_TRUE(id.empty());
            EXPECT_TRUE(data->GameData.pendingRewards.empty());
        } else {
            ASSERT_EQ(data->GameData.pendingRewards.size(), 1u);
            EXPECT_EQ(data->GameData.pendingRewards[0].id, id);
            EXPECT_EQ(data->GameData.pendingRewards[0].items[0].amount, c.paid);
        }
        EXPECT_TRUE(GameEvents::TugOfWar::CollectBattle(*data, tug).empty())
            << "a second collect pays nothing";
    }
    Record() = {};
    EXPECT_EQ(Ravi::GetBattleResult(Record()), Result::Draw) << "no opponent";
}

TEST(TugOfWarViews, DigitsFlagAndRolls) {
    using GameEvents::TugOfWar::ScoreDigits;
    EXPECT_EQ(ScoreDigits(7), (std::array<int, 3>{0, 0, 7}));
    EXPECT_EQ(ScoreDigits(1234), (std::array<int, 3>{1, 2, 3})) << "the first three characters";
    // The fill is the second score's share of the sum: 10 / (30 + 10) = 0.25. A sum of 0 has no
    // share and gives the middle.
    EXPECT_FLOAT_EQ(GameEvents::TugOfWar::FlagFill(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(GameEvents::TugOfWar::FlagFill(30, 10), 0.25f);
    std::array<GameEvents::TugOfWar::DigitRoll, 3> rolls{};
    // The scores are compared as 007 and 012. The places that change are packed at the front of
    // the array and the result counts them, so rolls[0] is place 1, the tens, and rolls[1] is
    // place 2, the units.
    ASSERT_EQ(GameEvents::TugOfWar::ScoreRolls(7, 12, rolls), 2) << "0->0 does not roll";
    EXPECT_EQ(rolls[0].digit, 1);
    // The direction follows the single digit and not the whole score: 0 to 1 sets reverse, while 7
    // to 2 leaves it clear although the score rises.
    EXPECT_TRUE(rolls[0].anim.reverse);
    EXPECT_EQ(rolls[0].anim.targetDigit, 1);
    EXPECT_EQ(rolls[1].digit, 2);
    EXPECT_FALSE(rolls[1].anim.reverse) << "7 -> 2 rolls down";
    EXPECT_FLOAT_EQ(rolls[0].anim.duration, 0.5f);
    EXPECT_FLOAT_EQ(rolls[1].anim.duration, 0.5f);
    EXPECT_EQ(GameEvents::TugOfWar::ScoreRolls(12, 12, rolls), 0);
}

TEST(TugOfWarAsset, TheShippedFileReadsAndBadValuesSwitchTheEventOff) {
    gametest::WorldTestEnvironment env;
    GameEvents::TugOfWar::RegisterTugOfWarTypes();
    auto asset = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/tugOfWar.json",
                                          "tugOfWar", TimeSpan::FromDays(7));
    ASSERT_TRUE(asset);
    auto* shipped = dynamic_cast<TugOfWar*>(asset.get());
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->valid);
    EXPECT_FALSE(shipped->scores.empty());
    EXPECT_FALSE(shipped->playerProfiles.empty());
    for (int i = 0; i < 50; ++i) {
        const int t = shipped->GetRandomSearchTime();
        EXPECT_TRUE(t >= shipped->randomSearchTimeInterval[0] && t < shipped->randomSearchTimeInterval[1]);
    }
    struct Case {
        const char* what;
        void (*spoil)(TugOfWar&);
        const char* field;
    };
    const Case cases[] = {
        {"no battle time", [](TugOfWar& t) { t.battleDuration = {}; }, "battleDuration"},
        {"a negative fee", [](TugOfWar& t) { t.entryFee = -1; }, "entryFee"},
        {"an empty search",
         [](TugOfWar& t) {
             // The upper bound is excluded from the draw, so an interval from 3 to 3 holds no
             // value.
             t.randomSearchTimeInterval = {3, 3};
         },
         "randomSearchTimeInterval"},
        {"an opponent of no levels", [](TugOfWar& t) { t.playerProfiles[0].profile.levelCount = 0; },
         "levelCount"},
        {"a win chance above 100", [](TugOfWar& t) { t.playerProfiles[0].profile.winPercentage = 101; },
         "winPercentage"},
        {"negative points", [](TugOfWar& t) { t.scores[0] = -2; }, "scores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the spoiled value the only change from the shipped
        // config.
        TugOfWar copy = *shipped;
        c.spoil(copy);
        Ravi::GameEventValidation validation("tugOfWar");
        copy.Validate(validation, TimeSpan::FromDays(7));
        ASSERT_FALSE(validation.ok());
        EXPECT_TRUE(std::any_of(validation.refusals().begin(), validation.refusals().end(),
                                [&](const std::string& r) { return r.find(c.field) != std::string::npos; }))
            << validation.refusals()[0];
    }
}

} // namespace
