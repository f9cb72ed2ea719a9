#include "events/battlepass/BattlePassComponents.h"

#include "support/GameEventSupport.h"
#include "support/HomeSceneSupport.h"

#include "common/remote/RemoteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using GameEvents::BattlePass::RewardItemComponent;
using GameEvents::BattlePass::RewardType;

// The shipped home scene and battle pass with a run saved as an earlier session left it.
class BattlePassMenu : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // The battle pass alone: other events' popups would open over its menu.
        Ravi::RemoteManager::LoadFromJsonText(
            R"({"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "0"})");
    }
    void SaveRun(Ravi::DateTime gameTime, const Ravi::BattlePassData& run) {
        gametest::PinGameClock(gameTime);
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        data.GameData.level = 20;
        data.GameData.playerData.name = "User1234";
        data.GameData.playerData.initialized = true;
        data.GameData.playerData.openedPopup = true;
        data.GameData.battlePassData = run;
        data.Save();
    }
    void TearDown() override {
        HomeSceneTest::TearDown();
        Ravi::RaviDateTime::Initialise();
    }
    // The cell of that track and step in the open menu.
    ecs::Entity Cell(RewardType track, int step) {
        ecs::Entity found;
        world->Commit();
        Ravi::Ecs::Query<RewardItemComponent>(*world).ForEach([&](ecs::Entity e, RewardItemComponent& c) {
            if (c.rewardType == track && c.battlePassLevel == step) found = e;
        });
        return found;
    }
    void Collect(RewardType track, int step, bool all = false) {
        const ecs::Entity e = Cell(track, step);
        ASSERT_FALSE(e.IsNull());
        world->GetPool<GameEvents::BattlePass::BattlePassRewardCollectComponent>().Set(e, {all});
        Step(2);
    }
    void OpenMenu() {
        Ravi::Ecs::SendEvent(*world, GameEvents::BattlePass::BattlePassIconClickEvent{});
        ASSERT_TRUE(StepUntil(240, [&] { return Count<RewardItemComponent>() == 20; }));
    }
    Ravi::BattlePassData& Run() { return Data().GameData.battlePassData; }
    // The run as the save on disk holds it (what a kill now would leave).
    static Ravi::BattlePassData StoredRun() {
        auto scratch = ecs::World::Create("stored");
        Ravi::DataManager stored(*scratch, false);
        stored.Load();
        return stored.GameData.battlePassData;
    }
    // Whether the free cell of a step shows as ready to collect.
    bool ShowsUnlocked(int step) {
        const ecs::Entity e = Cell(RewardType::Free, step);
        if (e.IsNull()) return false;
        const engine::GameObject* label = world->GetPool<RewardItemComponent>().Get(e).collectLabel.Get();
        return label && label->activeSelf();
    }
    bool MenuInteractable() {
        const auto& menu = world->GetPool<GameEvents::BattlePass::BattlePassMenuComponent>().Get(Menu());
        return !menu.canvasGroup.Get() || menu.canvasGroup.Get()->interactable;
    }
    ecs::Entity Menu() {
        world->Commit();
        return Ravi::Ecs::Query<GameEvents::BattlePass::BattlePassMenuComponent>(*world).FirstOrDefault();
    }
    const Ravi::DateTime kMonday = gametest::At(2026, 3, 2, 12);
    const Ravi::DateTime kSunday = gametest::At(2026, 3, 8, 12); // the window is over
};

TEST_F(BattlePassMenu, ATapCollectsAnUnlockedCellOnceAndLockedCellsGrantNothing) {
    SaveRun(kMonday, {.isStarted = true,
                      .startTime = "03/02/2026 11:00:00",
                      .shownBattlePassInfo = true,
                      .lastUnlockedBattlePassLevel = 3,
                      .lastAnimatedLevel = 3});
    StartScene();
    OpenMenu();
    const int money = Data().GameData.money;
    Collect(RewardType::Free, 1);   // 40 coins
    Collect(RewardType::Free, 1);   // already taken
    Collect(RewardType::Free, 5);   // not unlocked: a tooltip only
    Collect(RewardType::Golden, 0); // no gold pass: a tooltip only
    EXPECT_EQ(Run().collectedFreePassLevelIndexes, std::vector<int>{1});
    EXPECT_TRUE(Run().collectedGoldenPassLevelIndexes.empty());
    EXPECT_EQ(Data().GameData.money, money + 40);

    // Collect-all takes the rest of the unlocked free cells (step 2's is a slot) and no gold cell.
    world->GetPool<GameEvents::BattlePass::BattlePassCollectAllComponent>().Set(Menu(), {});
    Step(3);
    auto free = Run().collectedFreePassLevelIndexes;
    std::sort(free.begin(), free.end());
    EXPECT_EQ(free, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Run().collectedGoldenPassLevelIndexes.empty());
    EXPECT_EQ(Data().GameData.money, money + 40 + 25);
    EXPECT_TRUE(Run().isStarted) << "collect-all during the event keeps the run";
}

TEST_F(BattlePassMenu, TheFinalScreenCannotCloseWhileAnythingIsLeftAndOnlyCollectAllCollects) {
    SaveRun(kSunday, {.isStarted = true,
                      .startTime = "03/02/2026 11:00:00",
                      .shownBattlePassInfo = true,
                      .lastUnlockedBattlePassLevel = 2,
                      .hasGoldenPass = true,
                      .lastAnimatedLevel = 2});
    StartScene();
    ASSERT_TRUE(StepUntil(240, [&] { return Count<RewardItemComponent>() == 20; }))
        << "the final screen opens";
    const auto& menu = world->GetPool<GameEvents::BattlePass::BattlePassMenuComponent>().Get(Menu());
    ASSERT_NE(menu.closeButton.Get(), nullptr);
    EXPECT_FALSE(menu.closeButton.Get()->gameObject().activeSelf()) << "cells are left: no way out";
    const int money = Data().GameData.money;
    Collect(RewardType::Free, 0);
    EXPECT_TRUE(Run().collectedFreePassLevelIndexes.empty()) << "a single tap does nothing at the end";

    world->GetPool<GameEvents::BattlePass::BattlePassCollectAllComponent>().Set(Menu(), {});
    Step(3);
    // Gold 100 + 1 hammer, free 25 + 40 coins.
    EXPECT_EQ(Data().GameData.money, money + 165);
    // With the gold pass the menu and the event close 0.2 s later.
    ASSERT_TRUE(StepUntil(60, [&] { return !Run().isStarted; }));
    EXPECT_EQ(Run(), (Ravi::BattlePassData{.shownBattlePassInfo = true}));
}

// Three steps unlocked since the menu was last seen: they open locked and unlock one by one, each
// saved as it shows; a kill midway keeps what was shown and the next opening goes on from there;
// a tap ends the animation with every cell in its final state.
TEST_F(BattlePassMenu, TheUnlockAnimationShowsTheNewStepsOneByOneSavedAsItGoes) {
    const Ravi::BattlePassData run{.isStarted = true,
                                   .startTime = "03/02/2026 11:00:00",
                                   .shownBattlePassInfo = true,
                                   .lastUnlockedBattlePassLevel = 4,
                                   .collectedFreePassLevelIndexes = {0},
                                   .lastAnimatedLevel = 1};
    SaveRun(kMonday, run);
    StartScene();
    OpenMenu();
    EXPECT_FALSE(MenuInteractable()) << "the menu waits for the animation";
    for (int step = 1; step <= 3; ++step)
        EXPECT_FALSE(ShowsUnlocked(step)) << "step " << step << " opens as last shown";
    // The first new step shows after the delay, and is in the save at once.
    ASSERT_TRUE(StepUntil(120, [&] { return Run().lastAnimatedLevel == 2; }));
    EXPECT_TRUE(ShowsUnlocked(1));
    EXPECT_FALSE(ShowsUnlocked(2));
    EXPECT_EQ(StoredRun().lastAnimatedLevel, 2);

    // Killed here: the save keeps the shown step and every reward as it was.
    const Ravi::BattlePassData killed = StoredRun();
    EXPECT_EQ(killed.lastUnlockedBattlePassLevel, 4);
    EXPECT_EQ(killed.collectedFreePassLevelIndexes, std::vector<int>{0});
    StartScene();
    OpenMenu();
    EXPECT_TRUE(ShowsUnlocked(1)) << "what was shown before the kill is not shown again";
    EXPECT_FALSE(ShowsUnlocked(2));
    EXPECT_FALSE(ShowsUnlocked(3));
    ASSERT_TRUE(StepUntil(120, [&] { return Run().lastAnimatedLevel == 3; }));
    EXPECT_EQ(StoredRun().lastAnimatedLevel, 3);

    // A tap ends it: the last step shows, the menu takes taps again, the save holds L.
    Tap({270, 200});
    EXPECT_EQ(Run().lastAnimatedLevel, 4);
    EXPECT_EQ(StoredRun().lastAnimatedLevel, 4);
    for (int step = 1; step <= 3; ++step)
        EXPECT_TRUE(ShowsUnlocked(step)) << "step " << step;
    EXPECT_FALSE(ShowsUnlocked(4)) << "step 4 is not reached";
    EXPECT_TRUE(MenuInteractable());
    EXPECT_EQ(Run().collectedFreePassLevelIndexes, std::vector<int>{0}) << "the tap collected nothing";
}

// Left alone, the animation runs to L by itself and the menu takes taps again.
TEST_F(BattlePassMenu, TheUnlockAnimationEndsAtTheLastUnlockedStep) {
    SaveRun(kMonday, {.isStarted = true,
                      .startTime = "03/02/2026 11:00:00",
                      .shownBattlePassInfo = true,
                      .lastUnlockedBattlePassLevel = 3,
                      .lastAnimatedLevel = 1});
    StartScene();
    OpenMenu();
    // 0.5 s of delay and 2 x 0.3 s of steps.
    ASSERT_TRUE(StepUntil(180, [&] { return MenuInteractable(); }));
    EXPECT_EQ(StoredRun().lastAnimatedLevel, 3);
    EXPECT_TRUE(ShowsUnlocked(1));
    EXPECT_TRUE(ShowsUnlocked(2));
    EXPECT_FALSE(ShowsUnlocked(3));
}

} // namespace
