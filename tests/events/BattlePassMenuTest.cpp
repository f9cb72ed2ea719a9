#include "events/battlepass/BattlePassComponents.h"

#include "support/GameEventSupport.h"
#include "support/HomeSceneSupport.h"

#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EntityProvider.h"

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

// The line between the shown steps and the rest, with its car, sits in the gap under the last
// shown step's row; the unlocked background ends there and the locked one starts there. With the
// gold pass and every step shown, the whole ladder is unlocked and the line is gone.
TEST_F(BattlePassMenu, TheBackgroundsAndTheCarFollowTheLastShownStep) {
    SaveRun(kMonday, {.isStarted = true,
                      .startTime = "03/02/2026 11:00:00",
                      .shownBattlePassInfo = true,
                      .lastUnlockedBattlePassLevel = 3,
                      .lastAnimatedLevel = 1});
    StartScene();
    OpenMenu();
    using GameEvents::BattlePass::BattlePassScrollItemComponent;
    const auto& menu = world->GetPool<GameEvents::BattlePass::BattlePassMenuComponent>().Get(Menu());
    ASSERT_NE(menu.car.Get(), nullptr);
    ASSERT_NE(menu.unlockedBackground.Get(), nullptr);
    ASSERT_NE(menu.lockedBackground.Get(), nullptr);
    // Between the bottom of step a - 1's row and the top of step a's, in world units (y up).
    const auto rowRect = [&](int row) {
        auto& links = world->GetPool<Ravi::Ecs::ObjectLink>();
        return links.Get(menu.rows[static_cast<std::size_t>(row)]).object.Get()->rectTransform();
    };
    const auto between = [&](int a) {
        const engine::RectTransform* upper = rowRect(a - 1);
        const engine::RectTransform* lower = rowRect(a);
        const float y = menu.car.Get()->position().y;
        const float k = upper->lossyScale().y; // the canvas's scale to the screen
        return y <= upper->position().y - k * upper->size().y / 2 + 0.5f &&
               y >= lower->position().y + k * lower->size().y / 2 - 0.5f;
    };
    const auto track = [&](int row) {
        const ecs::Entity e = menu.rows[static_cast<std::size_t>(row)];
        return world->GetPool<BattlePassScrollItemComponent>().Get(e).separatorInside.Get();
    };
    EXPECT_TRUE(between(1)) << "the car waits under step 0";
    const float content = menu.scrollContent.Get()->size().y;
    EXPECT_NEAR(menu.unlockedBackground.Get()->size().y + menu.lockedBackground.Get()->size().y,
                content + 1400, 0.5f)
        << "the two backgrounds meet at the line and reach past both ends";

    Tap({270, 200}); // ends the animation
    EXPECT_TRUE(between(3)) << "the car has driven to the gap under step 2";
    EXPECT_NEAR(menu.unlockedBackground.Get()->size().y + menu.lockedBackground.Get()->size().y,
                content + 1400, 0.5f);
    EXPECT_NEAR(menu.lockedUnlockedBackgroundSeparator.Get()->position().y, menu.car.Get()->position().y,
                0.5f);
    for (int row = 0; row < 4; ++row) {
        ASSERT_NE(track(row), nullptr);
        EXPECT_FLOAT_EQ(track(row)->fillAmount, 1) << "row " << row;
        EXPECT_EQ(track(row)->image, row < 3 ? "art/pass_track_gold.png" : "art/pass_track.png")
            << "row " << row;
    }

    // The gold pass and every step shown: no line, nothing locked.
    Run().hasGoldenPass = true;
    Run().lastUnlockedBattlePassLevel = Run().lastAnimatedLevel = 10;
    world->GetPool<GameEvents::BattlePass::BattlePassPurchaseDataUpdatedComponent>().Set(Menu(), {});
    Step(2);
    EXPECT_FALSE(menu.lockedUnlockedBackgroundSeparator.Get()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(menu.lockedBackground.Get()->size().y, 0);
    EXPECT_EQ(track(9)->image, "art/pass_track_gold.png");
}

// The icon's badge after a win that unlocked a step: one already showing swings elastically to
// both sides of its size and settles; one about to appear grows in past its size and back.
TEST_F(BattlePassMenu, TheBadgePunchesElasticallyOrGrowsInAfterAnUnlockingWin) {
    struct Case {
        int shownCount;
        const char* what;
    };
    for (const Case c : {Case{1, "shown badge"}, Case{0, "new badge"}}) {
        SCOPED_TRACE(c.what);
        // Step 1 just unlocked by the pending win: two cells of step 0 and 1 to collect.
        SaveRun(kMonday, {.isStarted = true,
                          .startTime = "03/02/2026 11:00:00",
                          .shownBattlePassInfo = true,
                          .lastUnlockedBattlePassLevel = 2,
                          .lastAnimatedLevel = 2,
                          .spawnParticleWhenReturnedToHomeScreen = true,
                          .collectableDisplayCount = c.shownCount});
        StartScene();
        engine::GameObject* badge = nullptr;
        world->Commit();
        Ravi::Ecs::Query<GameEvents::BattlePass::BattlePassIconComponent>(*world).ForEach(
            [&](ecs::Entity, GameEvents::BattlePass::BattlePassIconComponent& icon) {
                badge = icon.collectableNotificationParent.Get();
            });
        ASSERT_NE(badge, nullptr);
        // The flight lands, then the badge moves for 0.3 s.
        float least = 1, most = 1;
        bool moved = false;
        for (int frame = 0; frame < 400; ++frame) {
            Step(1);
            const float scale = badge->transform().localScale().x;
            if (scale != 1) moved = true;
            if (moved) {
                least = std::min(least, scale);
                most = std::max(most, scale);
            }
            if (moved && scale == 1) break;
        }
        ASSERT_TRUE(moved) << "the badge never moved";
        EXPECT_GT(most, 1.02f) << "past its size";
        if (c.shownCount > 0) {
            EXPECT_LT(least, 0.98f) << "an elastic punch swings back past its size too";
            EXPECT_GT(least, 0.75f);
        } else {
            EXPECT_LT(least, 0.5f) << "it grew in from nothing";
        }
        EXPECT_LT(most, 1.3f);
        Step(30);
        EXPECT_FLOAT_EQ(badge->transform().localScale().x, 1) << "it settles at its size";
        EXPECT_TRUE(badge->activeSelf());
        EXPECT_EQ(Run().collectableDisplayCount, 2);
    }
}

// The info window of the first opening brings its elements in one after another.
TEST_F(BattlePassMenu, TheInfoWindowsElementsScaleInOneByOne) {
    SaveRun(kMonday, {.isStarted = true, .startTime = "03/02/2026 11:00:00"});
    StartScene();
    using GameEvents::BattlePass::FullScreenInfoWindowComponent;
    ASSERT_TRUE(StepUntil(240, [&] { return Count<FullScreenInfoWindowComponent>() == 1; }));
    const auto& window = world->GetPool<FullScreenInfoWindowComponent>().Get(
        Ravi::Ecs::Query<FullScreenInfoWindowComponent>(*world).FirstOrDefault());
    ASSERT_GE(window.elements.size(), 3u);
    const auto scale = [&](std::size_t i) { return window.elements[i].Get()->localScale().x; };
    Step(6); // 0.1 s: the first one is on its way, the last has not started
    EXPECT_GT(scale(0), 0);
    EXPECT_EQ(scale(window.elements.size() - 1), 0);
    for (std::size_t i = 1; i < window.elements.size(); ++i)
        EXPECT_LE(scale(i), scale(i - 1) + 0.2f) << "element " << i << " comes after " << i - 1;
    Step(90);
    for (std::size_t i = 0; i < window.elements.size(); ++i)
        EXPECT_FLOAT_EQ(scale(i), 1) << "element " << i;
}

} // namespace
