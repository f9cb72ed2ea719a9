/*
 * Checks the battle pass rules on a ten-step ladder built in code, and in the last test on the
 * shipped JSON asset. The fixture tests change the saved record directly or through Win(), then
 * compare it with numbers worked out by hand. Step indexes count from 0 while
 * lastUnlockedBattlePassLevel counts unlocked steps, so level 3 means that cells 0 to 2 are open.
 * The purchase tests run on a plain Data; the ladder is passed to GrantGoldPass, but has to be
 * published before GoldPassPurchaseHandler is called.
 */
#include "events/battlepass/BattlePass.h"

#include "common/events/GameEventHolderSO.h"
#include "events/battlepass/BattlePassHomeSystems.h"
#include "events/battlepass/BattlePassProviders.h"
#include "events/battlepass/BattlePassSave.h"
#include "services/shop/IAPManager.h"
#include "support/GameEventSupport.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::BattlePass::BattlePass;
using GameEvents::BattlePass::BattlePassRewardData;
using GameEvents::BattlePass::BattlePassStepData;
using Ravi::BattlePassData;
using Ravi::ItemType;
using Ravi::PendingItem;
using Ravi::TimeSpan;

namespace {

BattlePassRewardData Coins(int n) {
    return {"", {{ItemType::Coin, n}}};
}

// N steps: gold coins 100 * (i + 1), free coins 10 * (i + 1); step 1's gold cell is a chest of
// coins and a hammer.
std::vector<BattlePassStepData> Steps(int n) {
    std::vector<BattlePassStepData> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back({Coins(100 * (i + 1)), Coins(10 * (i + 1))});
    // The guard keeps a ladder of one step from being indexed past its end. The chest replaces the
    // 200 coins of step 1, so a sum over the gold track gets 50 coins and 2 hammers there.
    if (n > 1) steps[1].goldPassReward = {"Green", {{ItemType::Coin, 50}, {ItemType::Hammer, 2}}};
    return steps;
}

// Fixture with a started run on an otherwise fresh record. env is declared first, so it is built
// before the other members and destroyed after them.
class BattlePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The DataManager is built on the world, so the world comes first here and TearDown
        // releases the two in the opposite order.
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        pass.battlePassDataList = Steps(10);
        // Three entries for ten steps, so most of the ladder reads past the end of the table.
        pass.winsRequiredProgression.valueForLevel = {1, 2, 3};
        Record().isStarted = true;
    }
    void TearDown() override {
        data.reset();
        world.reset();
    }
    BattlePassData& Record() { return data->GameData.battlePassData; }
    // The requirement is looked up at each call for the step after the last unlocked one, so a
    // test may swap the wins table between calls. At level 1 it asks for entry 2, which is 2 wins.
    void Win(int coinsPerWin = 10) {
        data->BattlePass().CountWin(
            pass.StepCount(), pass.GetRequiredWins(Record().lastUnlockedBattlePassLevel + 1), coinsPerWin);
    }
    Ravi::GoldPassLadder Ladder() const { return {pass.StepCount(), pass.battlePassDataList}; }

    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    BattlePass pass;
};

TEST_F(BattlePassTest, RequiredWinsReadTheTableAndItsLastEntryPastItsEnd) {
    // Entries count from 1, so level 2 reads the second value. Levels 4 and 10 lie past the three
    // entries and get the last one, 3; level 0 gets the first one, 1, instead of reading before
    // the table.
    const int expected[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {10, 3}, {0, 1}};
    for (const auto& [level, wins] : expected)
        EXPECT_EQ(pass.GetRequiredWins(level), wins) << level;
}

TEST_F(BattlePassTest, WinsUnlockStepsByTheTableAndTheCountStartsAgain) {
    // Step 1 needs entry 1 (2 wins), step 2 and later entry 2 and past the table its last (3).
    struct Expect {
        int l, count;
    };
    // The run starts at level 1 with no wins. The second win meets the requirement of 2 and gives
    // {2, 0}: the unlocking win sets the count back to 0 and is not carried into the next step.
    const Expect afterWin[] = {{1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {4, 0}};
    for (const Expect& e : afterWin) {
        Win();
        EXPECT_EQ(Record().lastUnlockedBattlePassLevel, e.l);
        EXPECT_EQ(Record().winCountAtCurrentBattlePassLevel, e.count);
        // The flag is up after the very first win already, which unlocks nothing. IconBarFill
        // takes it as the sign of a win not yet shown.
        EXPECT_TRUE(Record().spawnParticleWhenReturnedToHomeScreen);
    }
    // A requirement of 1 win unlocks a step with every win.
    pass.winsRequiredProgression.valueForLevel = {1};
    for (int l = 5; l <= 7; ++l) {
        Win();
        EXPECT_EQ(Record().lastUnlockedBattlePassLevel, l);
        EXPECT_EQ(Record().winCountAtCurrentBattlePassLevel, 0);
    }
}

TEST_F(BattlePassTest, WinsAfterTheLastStepBankCoinsAndLeaveTheLadderAlone) {
    Record().lastUnlockedBattlePassLevel = 10;
    // A count other than 0, so that a reset or an increase past the end of the ladder would show.
    Record().winCountAtCurrentBattlePassLevel = 1;
    for (int i = 0; i < 3; ++i)
        Win(10);
    EXPECT_EQ(Record().collectedCoinsAfterFinishingBattlePass, 30);
    EXPECT_EQ(Record().lastUnlockedBattlePassLevel, 10);
    EXPECT_EQ(Record().winCountAtCurrentBattlePassLevel, 1);
}

TEST_F(BattlePassTest, CollectableCountsAndUncollectedRewards) {
    struct Case {
        const char* what;
        int l;
        std::vector<int> free, gold;
        bool goldPass;
        int count;
        bool uncollected;
    };
    // A cell counts when its index is below the level and not in its track's list, and gold cells
    // count only with the pass. In "all free taken, gold left" level 3 opens gold cells 0, 1 and
    // 2, of which 1 is taken, so 2 remain. The last case lists the free cells as {1, 0}: their
    // order makes no difference.
    const Case cases[] = {
        {"fresh: step 0's free cell", 1, {}, {}, false, 1, true},
        {"fresh with the gold pass", 1, {}, {}, true, 2, true},
        {"three steps, two free taken", 3, {0, 2}, {}, false, 1, true},
        {"all free taken, no pass", 3, {0, 1, 2}, {}, false, 0, false},
        {"all free taken, gold left", 3, {0, 1, 2}, {1}, true, 2, true},
        {"everything taken", 2, {1, 0}, {0, 1}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattlePassData r;
        r.lastUnlockedBattlePassLevel = c.l;
        r.collectedFreePassLevelIndexes = c.free;
        r.collectedGoldenPassLevelIndexes = c.gold;
        r.hasGoldenPass = c.goldPass;
        EXPECT_EQ(r.GetCollectableCount(), c.count);
        EXPECT_EQ(r.BattlePassHasUncollectedRewards(), c.uncollected);
    }
}

TEST_F(BattlePassTest, CanOfferOnlyWhileARunIsStartedWithoutThePass) {
    EXPECT_FALSE(BattlePassData{}.CanOffer());
    // Members left out of a designated initializer keep their defaults, so this record differs
    // from the one above in isStarted alone.
    EXPECT_TRUE(BattlePassData{.isStarted = true}.CanOffer());
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_FALSE((BattlePassData{.isStarted = true, .hasGoldenPass = true}.CanOffer()));
}

TEST_F(BattlePassTest, ACellIsCollectedOnceAndOnlyWhenUnlocked) {
    Record().lastUnlockedBattlePassLevel = 2;
    // Level 2 opens indexes 0 and 1, so index 2 is refused, and so is a second try at index 1.
    // Golden index 1 still goes through because each track has its own list.
    EXPECT_TRUE(data->BattlePass().MarkCollected(Ravi::BattlePassTrack::Free, 1));
    EXPECT_FALSE(data->BattlePass().MarkCollected(Ravi::BattlePassTrack::Free, 1));
    EXPECT_FALSE(data->BattlePass().MarkCollected(Ravi::BattlePassTrack::Free, 2));
    EXPECT_TRUE(data->BattlePass().MarkCollected(Ravi::BattlePassTrack::Golden, 1));
    EXPECT_EQ(Record().collectedFreePassLevelIndexes, std::vector<int>{1});
    EXPECT_EQ(Record().collectedGoldenPassLevelIndexes, std::vector<int>{1});
}

TEST_F(BattlePassTest, ALoadedRecordIsKeptWithinTheLadder) {
    Record().lastUnlockedBattlePassLevel = 14;
    Record().lastAnimatedLevel = 20;
    // One repeat and one index past the ladder. With 10 steps the highest index is 9, so 12 is
    // dropped, and the two 3s become one. The two levels above count steps, so they are cut to 10
    // and not to 9.
    Record().collectedFreePassLevelIndexes = {0, 3, 3, 12};
    data->BattlePass().KeepWithin(10);
    EXPECT_EQ(Record().lastUnlockedBattlePassLevel, 10);
    EXPECT_EQ(Record().lastAnimatedLevel, 10);
    EXPECT_EQ(Record().collectedFreePassLevelIndexes, (std::vector<int>{0, 3}));
}

TEST_F(BattlePassTest, BothGradesGrantOncePerRunAndTheUltimateSkipsTwoSteps) {
    struct Case {
        const char* what;
        bool started, owned, ultimate;
        int l;
        Ravi::GoldPassGrant grant;
        int lAfter, livesAdded, stage;
    };
    // The stage is the index of the last step unlocked before the skip: an ultimate at level 3
    // reports 2, though the level ends at 5. The skip stops at the end of the ladder, so 9 becomes
    // 10 and not 11. Both grades add 3 lives. A pass bought before a run is kept on the record,
    // and a further one then gives nothing.
    const Case cases[] = {
        {"regular", true, false, false, 3, Ravi::GoldPassGrant::Pass, 3, 3, 2},
        {"ultimate at 3 of 10", true, false, true, 3, Ravi::GoldPassGrant::Pass, 5, 3, 2},
        {"ultimate at N - 1", true, false, true, 9, Ravi::GoldPassGrant::Pass, 10, 3, 8},
        {"ultimate at N", true, false, true, 10, Ravi::GoldPassGrant::Pass, 10, 3, 9},
        {"owned already: a duplicate", true, true, true, 3, Ravi::GoldPassGrant::None, 3, 0, -1},
        {"no run yet: carried over", false, false, true, 1, Ravi::GoldPassGrant::Pass, 3, 3, 0},
        {"carried already: nothing more", false, true, true, 3, Ravi::GoldPassGrant::None, 3, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ravi::Data d;
        d.currentHealth = 2;
        d.battlePassData.isStarted = c.started;
        d.battlePassData.hasGoldenPass = c.owned;
        d.battlePassData.lastUnlockedBattlePassLevel = c.l;
        d.battlePassData.winCountAtCurrentBattlePassLevel = 1;
        // A refused grant must leave this at -1, which no granted pass reports, since stages start
        // at 0.
        int stage = -1;
        EXPECT_EQ(Ravi::GrantGoldPass(d, c.ultimate, "t1", Ladder(), &stage), c.grant);
        EXPECT_EQ(d.battlePassData.lastUnlockedBattlePassLevel, c.lAfter);
        EXPECT_EQ(d.battlePassData.winCountAtCurrentBattlePassLevel, 1) << "the win count stays";
        EXPECT_EQ(d.currentHealth, 2 + c.livesAdded);
        EXPECT_TRUE(d.battlePassData.hasGoldenPass);
        EXPECT_EQ(stage, c.stage);
        EXPECT_TRUE(d.pendingRewards.empty());
    }
}

TEST_F(BattlePassTest, TheEndOfferGrantsTheGoldTrackAndTheBankedCoinsAndClearsTheRecord) {
    Ravi::Data d;
    d.currentHealth = 2;
    // A reference into d, so the checks below see the record as the grant leaves it.
    auto& r = d.battlePassData;
    r.isStarted = true;
    r.lastUnlockedBattlePassLevel = 3;
    r.collectedGoldenPassLevelIndexes = {}; // collected cells are not skipped either way
    r.collectedCoinsAfterFinishingBattlePass = 40;
    // This flag turns the same GrantGoldPass call into the end offer: it pays the rewards out at
    // once instead of leaving a pass on the record.
    r.goldPassOfferPending = true;
    EXPECT_EQ(Ravi::GrantGoldPass(d, false, "offer-1", Ladder()), Ravi::GoldPassGrant::EndOffer);
    // An ASSERT, because the checks below index entry 0 and must not run on an empty list.
    ASSERT_EQ(d.pendingRewards.size(), 1u);
    EXPECT_EQ(d.pendingRewards[0].id, "offer-1");
    // Gold cells of steps 0-2: 100 coins, a chest of 50 coins and 2 hammers, 300 coins; +40 banked.
    EXPECT_EQ(d.pendingRewards[0].items,
              (std::vector<PendingItem>{{ItemType::Coin, 490}, {ItemType::Hammer, 2}}));
    // Comparing the whole record catches any field the clearing forgets, banked coins and the
    // pending offer included. Only shownBattlePassInfo ends up set, so it outlasts the run.
    EXPECT_EQ(r, (BattlePassData{.shownBattlePassInfo = true})) << "the run ends with the offer";
    EXPECT_EQ(d.currentHealth, 2) << "no lives with the end offer";
}

TEST_F(BattlePassTest, GoldTrackTotalsMergeByKindAndTheOfferAppendsACoinLine) {
    std::vector<BattlePassStepData> steps = {
        {{"", {{ItemType::Hammer, 1}}}, Coins(1)},
        {{"Green", {{ItemType::BonusSlot, 2}, {ItemType::Hammer, 3}}}, Coins(1)},
        {Coins(500), Coins(1)}};
    // Only the first two steps are summed. The hammers, 1 + 3, merge into one line that keeps the
    // place of its first appearance, ahead of the bonus slots.
    EXPECT_EQ(GameEvents::BattlePass::GoldTrackTotals(steps, 2),
              (std::vector<PendingItem>{{ItemType::Hammer, 4}, {ItemType::BonusSlot, 2}}));
    EXPECT_EQ(
        GameEvents::BattlePass::EndOfferContents(steps, 2, 0),
        (std::vector<PendingItem>{{ItemType::Hammer, 4}, {ItemType::BonusSlot, 2}, {ItemType::Coin, 0}}))
        << "a coin line is appended, also for 0 coins";
    // The third step brings 500 coins of its own, so the 25 banked coins join that line as 525 and
    // no second coin line appears.
    EXPECT_EQ(
        GameEvents::BattlePass::EndOfferContents(steps, 3, 25),
        (std::vector<PendingItem>{{ItemType::Hammer, 4}, {ItemType::BonusSlot, 2}, {ItemType::Coin, 525}}));
}

TEST_F(BattlePassTest, TheFulfilmentRemembersTheStageOfEachGrantedPassOnce) {
    Ravi::Data d;
    d.battlePassData.isStarted = true;
    d.battlePassData.lastUnlockedBattlePassLevel = 4;
    // The purchase handler takes no ladder argument, so the ladder must be published before the
    // first purchase.
    Ravi::PublishGoldPassLadder(Ladder());
    Ravi::GoldPassPurchaseHandler(d, {"tx-9", static_cast<int>(IAPProductID::knot_gold_pass_ult)});
    EXPECT_EQ(d.battlePassData.lastUnlockedBattlePassLevel, 6);
    // Level 4 before the skip gives stage 3. Taking the stage also removes it, so the same
    // transaction id yields nothing the second time.
    EXPECT_EQ(Ravi::TakeGoldPassStage("tx-9"), 3);
    EXPECT_EQ(Ravi::TakeGoldPassStage("tx-9"), std::nullopt);
    Ravi::GoldPassPurchaseHandler(d, {"tx-10", static_cast<int>(IAPProductID::knot_gold_pass)});
    EXPECT_EQ(Ravi::TakeGoldPassStage("tx-10"), std::nullopt) << "a second pass of the run grants nothing";
}

TEST_F(BattlePassTest, ThePurchaseWindowShowsTheNextStepsAndTheUltimatesSkip) {
    struct Case {
        int l;
        int a, b, c;
        bool middle, ultimate;
        const char* skip;
    };
    // The steps are indexes: level 3 of 10 shows 2, 3 and 4. Near the end they are held within the
    // ladder, so level 9 shows 8, 9, 9 and the middle mark goes away as the last two coincide.
    // Level 10 keeps that picture and its skip text, but the ultimate is disabled with nothing
    // left to skip.
    const Case cases[] = {
        {1, 0, 1, 2, true, true, "Skip 2 Steps Instantly"},
        {3, 2, 3, 4, true, true, "Skip 2 Steps Instantly"},
        {9, 8, 9, 9, false, true, "Skip 1 Step Instantly"},
        {10, 8, 9, 9, false, false, "Skip 1 Step Instantly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        const auto s = GameEvents::BattlePass::GetPurchaseWindowSteps(c.l, 10);
        EXPECT_EQ(s.first, c.a);
        EXPECT_EQ(s.second, c.b);
        EXPECT_EQ(s.third, c.c);
        EXPECT_EQ(s.middleMark, c.middle);
        EXPECT_EQ(s.ultimateEnabled, c.ultimate);
        EXPECT_EQ(s.skipText, c.skip);
    }
}

TEST_F(BattlePassTest, TheIconBarShowsTheStateOneWinBeforeThePendingWin) {
    // Three different values, so reading the wrong entry changes the fill: level 1 works towards 4
    // wins, level 2 towards 3.
    pass.winsRequiredProgression.valueForLevel = {1, 4, 3};
    struct Case {
        const char* what;
        int l, count;
        bool pending;
        float before, after;
    };
    // When the pending win has unlocked a step, the count is already 0, so the bar has to go back
    // to the step before: level 2 with count 0 shows 3 of 4 wins, then a full bar, and not 0 of 3.
    // Without a pending win both states are the same.
    const Case cases[] = {
        {"first win of a run, needs 4", 1, 1, true, 0.f, 0.25f},
        {"no pending win", 2, 1, false, 1.f / 3, 1.f / 3},
        {"the win unlocked step 1 (it needed 4)", 2, 0, true, 0.75f, 1.f},
        {"a fresh run", 1, 0, false, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattlePassData r;
        r.lastUnlockedBattlePassLevel = c.l;
        r.winCountAtCurrentBattlePassLevel = c.count;
        r.spawnParticleWhenReturnedToHomeScreen = c.pending;
        EXPECT_FLOAT_EQ(GameEvents::BattlePass::IconBarFill(pass, r, true), c.before);
        EXPECT_FLOAT_EQ(GameEvents::BattlePass::IconBarFill(pass, r, false), c.after);
    }
}

TEST(BattlePassAsset, TheShippedFileReadsAndBadValuesSwitchTheEventOff) {
    gametest::WorldTestEnvironment env;
    // Registration comes before the read, which has to make a BattlePass out of the file.
    GameEvents::BattlePass::RegisterBattlePassTypes();
    auto asset = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/battlePass.json",
                                          "battlePass", TimeSpan::FromDays(7));
    ASSERT_TRUE(asset);
    auto* shipped = dynamic_cast<BattlePass*>(asset.get());
    ASSERT_TRUE(shipped) << "the file makes the battle pass's own asset";
    EXPECT_TRUE(shipped->valid);
    EXPECT_EQ(shipped->StepCount(), 10);
    EXPECT_EQ(Ravi::PublishedGoldPassLadder().stepCount, 10) << "the fulfilment knows the ladder";

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(BattlePass&);
        const char* field;
    };
    // Each spoil breaks one thing, and field is the path of the value at fault. An empty cell and
    // a zero amount share the path of the cell's rewards list, and a single bad entry in the wins
    // table is put down to the whole progression.
    const Case cases[] = {
        {"one step", [](BattlePass& p) { p.battlePassDataList.resize(1); }, "battlePassDataList"},
        {"an unknown chest", [](BattlePass& p) { p.battlePassDataList[0].goldPassReward.chest = "Golden"; },
         "battlePassDataList[0].goldPassReward.chest"},
        {"a cell of nothing", [](BattlePass& p) { p.battlePassDataList[2].freePassReward.rewards.clear(); },
         "battlePassDataList[2].freePassReward.rewards"},
        {"a zero amount", [](BattlePass& p) { p.battlePassDataList[1].freePassReward.rewards[0].amount = 0; },
         "battlePassDataList[1].freePassReward.rewards"},
        {"no wins table", [](BattlePass& p) { p.winsRequiredProgression.valueForLevel.clear(); },
         "winsRequiredProgression"},
        {"a step for no win", [](BattlePass& p) { p.winsRequiredProgression.valueForLevel[1] = 0; },
         "winsRequiredProgression"},
        {"no offer level", [](BattlePass& p) { p.winsRequiredToOfferGoldPass = 0; },
         "winsRequiredToOfferGoldPass"},
    };
    gametest::ExpectEachSpoilRefused(*shipped, cases, "battlePass");
}

} // namespace
