/*
 * Checks the win streak at three depths: the record's own operations through DataManager, the
 * updater system running in a world, and the pure queries and validation of the ladder asset. The
 * tests start from the same two-ladder asset and a fresh DataManager, and change the record
 * directly to set up a situation. Where saving matters, the stored text is deleted first and then
 * looked at again, or read by a second DataManager. Tests that need the updater call StartScene
 * once the record is prepared, and only then WinLevel, which relies on the probe created there.
 */
#include "events/winstreak/WinStreak.h"

#include "board/level/LevelFlowComponents.h"
#include "common/events/GameEventHolderSO.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "events/winstreak/WinStreakSave.h"
#include "events/winstreak/WinStreakSystems.h"
#include "support/GameEventSupport.h"
#include "support/ProbeSystem.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::WinStreak::WinStreak;
using GameEvents::WinStreak::WinStreakFailEvent;
using GameEvents::WinStreak::WinStreakRewards;
using GameEvents::WinStreak::WinStreakSuccessEvent;
using Ravi::WinStreakData;

namespace {

GameEvents::WinStreak::WinStreakPrizeData Chest(const char* look, int coins) {
    return {look, {{Ravi::ItemType::Coin, coins}}};
}

// Two ladders: 5 steps with chests at 2 and 4, then 3 steps with one at 3.
std::shared_ptr<WinStreak> TwoLadders() {
    auto asset = std::make_shared<WinStreak>();
    asset->eventType = Ravi::GameEventType::WinStreak;
    asset->permanent = true; // no windows to check here
    WinStreakRewards first;
    first.stepCount = 5;
    // Reward levels have to rise strictly and stay within stepCount; Validate refuses the asset
    // otherwise, as the spoilt copies further down show.
    first.winStreakStepDataList = {{2, Chest("Green", 10)}, {4, Chest("Silver", 20)}};
    first.endReward = Chest("Pink", 100);
    WinStreakRewards second;
    second.stepCount = 3;
    second.winStreakStepDataList = {{3, Chest("Blue", 30)}};
    second.endReward = Chest("Rainbow", 300);
    asset->winStreakRewardList = {first, second};
    return asset;
}

class WinStreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::PinGameClock(gametest::At(2026, 3, 2, 10));
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        asset = TwoLadders();
        holder.gameEvents = {asset};
    }
    void TearDown() override {
        // After StartScene the group has moved into the world and this pointer is null; in tests
        // without a scene it was never set. Either way the reset has nothing left to destroy.
        group.reset();
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    WinStreakData& Record() { return data->GameData.winStreakData; }
    std::string Stored() { return engine::CurrentPreferenceStore().GetString(Ravi::DataManager::Key); }
    // Deleting the save before an operation means that whatever is found afterwards was written by
    // that operation and not by an earlier one.
    void Forget() { engine::CurrentPreferenceStore().DeleteKey(Ravi::DataManager::Key); }

    // The updater in a world of its own, as a scene runs it: its start step, then frames.
    void StartScene(int giveUps) {
        // The give-ups enter the world before the updater does, so they are already there when its
        // start step runs in the first frame.
        for (int i = 0; i < giveUps; ++i)
            world->GetPool<Game::ManagerSystem::LastLevelGiveUpComponent>().Set(world->CreateEntity(), {});
        world->Commit();
        group = world->CreateSystemsGroup();
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<GameEvents::WinStreak::WinStreakDataUpdaterSystem>();
        for (Ravi::Ecs::Injectable* o : std::initializer_list<Ravi::Ecs::Injectable*>{data.get(), &holder})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        // The first frame is part of starting the scene: a caller can check the effect of the
        // give-ups as soon as StartScene returns.
        Frame();
    }
    void Frame() {
        world->Update(0.25f);
        world->LateUpdate(0.25f);
    }
    void WinLevel() {
        // The probe sends the event in the first frame, and the second leaves the updater time to
        // act on it. The tests expect one more win per call, so the callback must not fire again
        // in the second frame.
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
        Frame();
        Frame();
    }

    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    std::shared_ptr<WinStreak> asset;
    Ravi::GameEventHolderSO holder;
    std::unique_ptr<ecs::SystemsGroup> group;
    gametest::ProbeSystem* probe = nullptr;
};

TEST_F(WinStreakTest, WinsClimbAndLossesDropToTheBottom) {
    struct Case {
        const char* name;
        int winCount;
        bool fallPending;
        bool win;
        int after, failCount, failedWinCount;
        bool showFailFall, particle;
        int sentCount; // the event's winStreakCount
    };
    // A win adds one up to the top: 2 becomes 3, while 5 of 5 stays 5 and still asks for the
    // particles. A loss resets the count to 0 but reports the count it fell from. The rows for 4
    // and 5 mark the border at which a fall is shown and failedWinCount is filled in.
    const Case cases[] = {
        {"a win climbs one", 2, false, true, 3, 0, 0, false, true, 3},
        {"a win at the top stays at the top and still counts", 5, false, true, 5, 0, 0, false, true, 5},
        {"a win cancels a pending fall", 0, true, true, 1, 0, 7, false, true, 1},
        {"a loss at 4 falls without the animation", 4, false, false, 0, 1, 0, false, false, 4},
        {"a loss at 5 is shown falling", 5, false, false, 0, 1, 5, true, false, 5},
        {"a loss at 0 still counts a loss", 0, false, false, 0, 1, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is wiped for each row, since the same DataManager serves them all and flags
        // from the row before would otherwise carry over.
        Record() = {};
        Record().isStarted = true;
        Record().winCount = c.winCount;
        // 2 differs from every expected winCount in the table, so an operation that also moved the
        // displayed count would be noticed.
        Record().lastDisplayedWinCount = 2;
        if (c.fallPending) {
            // 7 lies above the ladder's five steps. The win must clear showFailFall but leave this
            // number as it was, which is why the row expects 7 afterwards.
            Record().failedWinCount = 7;
            Record().showFailFall = true;
        }
        Forget();
        // Win needs the ladder's step count, here 5, as the cap for the new count; Loss needs no
        // ladder because it always lands on 0.
        const auto sent = c.win ? data->WinStreak().Win(asset->GetStepCount(0)) : data->WinStreak().Loss();
        EXPECT_EQ(Record().winCount, c.after);
        EXPECT_EQ(Record().failCountInCurrentLadder, c.failCount);
        EXPECT_EQ(Record().failedWinCount, c.failedWinCount);
        EXPECT_EQ(Record().showFailFall, c.showFailFall);
        EXPECT_EQ(Record().spawnParticleWhenReturnedToHomeScreen, c.particle);
        EXPECT_EQ(Record().lastDisplayedWinCount, 2); // only the menu moves it
        EXPECT_EQ(sent.winStreakCount, c.sentCount);
        EXPECT_FALSE(Stored().empty());
    }
}

TEST_F(WinStreakTest, TheGameSceneCountsAWinAndTheNextSceneCountsAGiveUpOnce) {
    Record().isStarted = true;
    Record().winCount = 3;
    StartScene(1); // the level before was started and not won
    // The give-up takes the streak from 3 to 0 and counts one failure. The two wins then climb
    // from 0 to 2, and the failure count must still be 1 at the end, so the same give-up is not
    // counted in later frames.
    EXPECT_EQ(Record().winCount, 0);
    EXPECT_EQ(Record().failCountInCurrentLadder, 1);
    WinLevel();
    EXPECT_EQ(Record().winCount, 1);
    EXPECT_TRUE(Record().spawnParticleWhenReturnedToHomeScreen);
    WinLevel();
    EXPECT_EQ(Record().winCount, 2);
    Frame(); // no new level event: nothing more counts
    EXPECT_EQ(Record().winCount, 2);
    EXPECT_EQ(Record().failCountInCurrentLadder, 1);
}

TEST_F(WinStreakTest, NothingCountsBeforeTheEventStarts) {
    Record().winCount = 2;
    StartScene(1);
    WinLevel();
    // Comparing the whole record, not just winCount, also shows that neither the give-up nor the
    // win touched the failure count or a display flag while isStarted was false.
    EXPECT_EQ(Record(), (WinStreakData{.winCount = 2}));
}

TEST_F(WinStreakTest, TheLadderQueries) {
    EXPECT_EQ(asset->GetStepCount(1), 3);
    EXPECT_EQ(asset->GetRewardLevel(0, 1), 4);
    // Reward indexes count from 0 and the first ladder has two, so index 2 is past the end and
    // gives -1 instead of a level.
    EXPECT_EQ(asset->GetRewardLevel(0, 2), -1);
    EXPECT_EQ(asset->GetReward(4, 0).chest, "Silver");
    // Step 3 has no chest, and the answer is an empty reward rather than the nearest one below it.
    EXPECT_TRUE(asset->GetReward(3, 0).rewards.empty());
    EXPECT_TRUE(asset->HasRewardAtWinCount(2, 0, 0));
    EXPECT_FALSE(asset->HasRewardAtWinCount(1, 0, 0));
    // The count need not match the reward's level exactly: 5 is past the second chest at 4 and
    // still qualifies.
    EXPECT_TRUE(asset->HasRewardAtWinCount(5, 0, 1));
    EXPECT_FALSE(asset->HasRewardAtWinCount(5, 0, 2)); // past the list whatever the count
    WinStreakData d;
    d.winCount = 5;
    d.unlockedLevels = {2};
    // A ladder is complete only with the count at its top and each of its reward levels unlocked.
    // Here 4 is missing from the unlocked levels; further down the levels are all there but the
    // count is 4 of 5.
    EXPECT_FALSE(asset->IsComplete(d)); // at the top with a step still locked
    d.unlockedLevels = {2, 4};
    EXPECT_TRUE(asset->IsComplete(d));
    d.winCount = 4;
    EXPECT_FALSE(asset->IsComplete(d));
    EXPECT_EQ(asset->GetStepCount(7), 0); // past the ladders: an empty ladder, no crash
    EXPECT_FALSE(asset->IsComplete(WinStreakData{.winStreakIndex = 7}));
}

TEST_F(WinStreakTest, AnUnlockAndALadderChangeAreSavedWithTheirRewardPending) {
    Record().isStarted = true;
    Record().winCount = 2;
    Forget();
    const std::string id = data->WinStreak().UnlockReward(2, {{Ravi::ItemType::Coin, 10}});
    EXPECT_FALSE(id.empty());
    {
        // A second DataManager fills itself from the store, so it sees only what was really saved.
        // Finding the unlocked level and the pending reward together shows that neither can be
        // kept without the other.
        Ravi::DataManager reread(*world, false); // what a kill leaves
        EXPECT_EQ(reread.GameData.winStreakData.unlockedLevels, std::vector<int>{2});
        ASSERT_EQ(reread.GameData.pendingRewards.size(), 1u);
        EXPECT_EQ(reread.GameData.pendingRewards[0].id, id);
    }
    struct Case {
        int index, real, nextIndex;
    };
    // With two ladders, index 0 moves on to 1 and index 1 stays at 1, while the real index keeps
    // counting, from 4 to 5 in the second case.
    for (const Case c : {Case{0, 0, 1}, Case{1, 4, 1}}) { // past the last ladder the last repeats
        Record().winStreakIndex = c.index;
        Record().winStreakRealLadderIndex = c.real;
        Record().winCount = 5;
        Record().lastDisplayedWinCount = 5;
        Record().failCountInCurrentLadder = 3;
        Record().unlockedLevels = {2, 4};
        Forget();
        data->WinStreak().CompleteLadder(asset->LadderCount(), {{Ravi::ItemType::Coin, 100}});
        Ravi::DataManager reread(*world, false);
        const auto& r = reread.GameData.winStreakData;
        EXPECT_EQ(r.winStreakIndex, c.nextIndex);
        EXPECT_EQ(r.winStreakRealLadderIndex, c.real + 1);
        EXPECT_EQ(r.winCount, 0);
        EXPECT_EQ(r.lastDisplayedWinCount, 0);
        EXPECT_EQ(r.failCountInCurrentLadder, 0);
        EXPECT_TRUE(r.unlockedLevels.empty());
        EXPECT_FALSE(reread.GameData.pendingRewards.empty());
    }
}

TEST_F(WinStreakTest, TheClampKeepsTheCountsOnTheLadder) {
    Record().winCount = 9;
    Record().lastDisplayedWinCount = -2;
    // Both counts are held between 0 and the given step count: 9 comes down to 5 and -2 comes up
    // to 0.
    data->WinStreak().ClampWinCount(5);
    EXPECT_EQ(Record().winCount, 5);
    EXPECT_EQ(Record().lastDisplayedWinCount, 0);
}

TEST_F(WinStreakTest, AnAssetTheLadderCannotUseIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(WinStreak&);
        const char* field;
    };
    // Each row breaks one rule and names the field the refusal must mention. The second ladder has
    // 3 steps, so a reward at 4 is past its top. Setting the second reward of the first ladder to
    // 2 gives levels 2 and 2, which shows that equal levels count as out of order too.
    const Case cases[] = {
        {"no ladders", [](WinStreak& a) { a.winStreakRewardList.clear(); }, "winStreakRewardList"},
        {"a ladder of no steps", [](WinStreak& a) { a.winStreakRewardList[0].stepCount = 0; }, "stepCount"},
        {"a reward past the top",
         [](WinStreak& a) { a.winStreakRewardList[1].winStreakStepDataList[0].rewardLevel = 4; },
         "rewardLevel"},
        {"rewards out of order",
         [](WinStreak& a) { a.winStreakRewardList[0].winStreakStepDataList[1].rewardLevel = 2; },
         "rewardLevel"},
        {"a reward at 0",
         [](WinStreak& a) { a.winStreakRewardList[0].winStreakStepDataList[0].rewardLevel = 0; },
         "rewardLevel"},
        {"no chest look", [](WinStreak& a) { a.winStreakRewardList[0].endReward.chest = "Wooden"; }, "chest"},
    };
    // The untouched asset has to pass first; only then can a refusal below be put down to the
    // change its row made.
    Ravi::GameEventValidation fine("winStreak");
    TwoLadders()->Validate(fine, Ravi::TimeSpan::FromDays(7));
    EXPECT_TRUE(fine.ok()) << (fine.refusals().empty() ? "" : fine.refusals()[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TwoLadders builds a new asset on each call, so a change made for one row cannot reach
        // the next.
        auto spoilt = TwoLadders();
        c.spoil(*spoilt);
        Ravi::GameEventValidation v("winStreak");
        spoilt->Validate(v, Ravi::TimeSpan::FromDays(7));
        // This has to stop the test on failure, because the next line reads the first refusal and
        // there would be none.
        ASSERT_FALSE(v.ok());
        EXPECT_NE(v.refusals()[0].find(c.field), std::string::npos) << v.refusals()[0];
    }
}

TEST_F(WinStreakTest, TheMenuCentresTheStepItShows) {
    using GameEvents::WinStreak::CenteredContentY;
    // A view of 700 over content of 1000, steps of 84 and a padding of 10.
    EXPECT_FLOAT_EQ(CenteredContentY(0, 700, 1000, 84, 10), 0);     // the bottom is as low as it goes
    // The half step in 5.5 aims at the middle of the step, and half the view, 350, brings that
    // point to the centre. Results are held between -300, which is 700 less 1000, and 0; step 0
    // would give 298 and ends at 0.
    EXPECT_FLOAT_EQ(CenteredContentY(5, 700, 1000, 84, 10), -122);  // 350 - 5.5 * 84 - 10
    EXPECT_FLOAT_EQ(CenteredContentY(20, 700, 1000, 84, 10), -300); // clamped at the top end
    EXPECT_FLOAT_EQ(CenteredContentY(3, 700, 500, 84, 10), 0);      // content shorter than the view
    GameEvents::WinStreak::WinStreakMenuOpening o;
    o.winCount = 4;
    o.lastDisplayedWinCount = 2;
    o.failedWinCount = 6;
    // Without animation the menu shows the current count. With it, the menu starts from the last
    // displayed count, and a fall to be shown takes precedence over that with failedWinCount.
    EXPECT_EQ(DisplayedLevel(o), 4);
    o.willAnimate = true;
    EXPECT_EQ(DisplayedLevel(o), 2);
    o.showFailFall = true;
    EXPECT_EQ(DisplayedLevel(o), 6);
}

} // namespace
