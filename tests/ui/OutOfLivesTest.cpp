/*
 * Runs whole game and home scenes with no lives left and checks when the out-of-lives popup opens,
 * what its buttons do and what closes it. A test seeds the save through StartOnLastLife, presses a
 * button or changes the player's data, then reads back the save, the lives shown and the open
 * popups. Launch options and remote settings are written before the scene starts, but money that
 * depends on the price is written after it, because the price comes from the running world.
 * Presses and events act over later frames, so their results are checked after some steps or
 * polled up to a limit.
 */
#include "ui/outoflives/OutOfLivesSystems.h"

#include "common/items/ItemsSave.h"
#include "common/level/LevelEvents.h"
#include "common/prices/PriceList.h"
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/PopupComponents.h"
#include "services/shop/ShopEvents.h"
#include "support/LivesSceneSupport.h"
#include "ui/outoflives/OutOfLivesEvents.h"

#include <string>

using Ravi::ItemType;

namespace {

class OutOfLives : public LivesSceneTest {
protected:
    // The game scene of a player whose last life goes at this start.
    void StartOnLastLife(int money, const std::string& scene = "game") {
        // For "game" the save holds 1 life with healthUsed set, and the start brings it to 0. For
        // another scene, such as "home", it already holds 0 and no life is marked as used.
        Seed([&](Ravi::Data& d) {
            d.currentHealth = scene == "game" ? 1 : 0;
            d.healthUsed = scene == "game";
            d.money = money;
            d.initMoneyReceived = true;
        });
        StartScene(scene, 30);
    }
    // Needs a running world, since the price is read from the PriceList injected into it. Call it
    // after StartOnLastLife.
    int Cost() { return Ravi::Ecs::RaviInject::GetInjection<common::PriceList>(*world).lifeRefillCost; }
    // Frames until the event is readable, at most limit.
    template <class E> bool SeenWithin(int limit) {
        // Steps before each look, so an event readable only before the call is missed. With a
        // limit of 3 it looks after the first, second and third step.
        for (int i = 0; i < limit; ++i) {
            Step();
            if (Ravi::Ecs::HasEvent<E>(*world)) return true;
        }
        return false;
    }
    // The bursts of lives on their way, and the lives they carry.
    int HealthBursts(int& worth) {
        worth = 0;
        int n = 0;
        // Commits before the query so that particles added since the last commit are counted too.
        // Bursts of other item types are passed over, so coins in flight change neither number.
        world->Commit();
        Ravi::Ecs::Query<Reward::RewardParticleComponent>(*world).ForEach(
            [&](ecs::Entity, Reward::RewardParticleComponent& p) {
                if (p.type != ItemType::Health) return;
                ++n;
                worth += p.totalRewardAmount;
            });
        return n;
    }
};

} // namespace

TEST_F(OutOfLives, AtNoLivesThePopupOpensInTheGameSceneByItselfOnceWithTheRefillPrice) {
    StartOnLastLife(0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(OpenPopups(), 1);
    for (int i = 0; i < 120; ++i) {
        Step();
        // Adds waiting requests to open popups: a second request fails the test even before it has
        // become a popup, and so does a popup that closes by itself.
        ASSERT_EQ(OpenPopups() + Count<ui::OutOfLivesPopUpRequestComponent>(), 1) << "frame " << i;
    }
    EXPECT_EQ(Popup().refillCostText.Get()->text, std::to_string(Cost()));
    EXPECT_EQ(ReadWidget().countdown, "30:00");
}

TEST_F(OutOfLives, ARefillTakesThePriceAndFillsEveryLifeOrOpensTheShopWhenCoinsFallShort) {
    const struct {
        const char* name;
        int short_; // coins missing from the price
        bool bought;
    } cases[] = {{"exactly the price", 0, true}, {"one coin short", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnLastLife(0);
        // The price is known only once the world runs, so the scene starts with 0 coins and the
        // money is set here. For a price P the cases hold P, which leaves 0, and P - 1, which must
        // stay untouched.
        const int money = Cost() - c.short_;
        Data().GameData.money = money;
        Press(Popup().refillButton.Get());
        Step();
        if (c.bought) {
            EXPECT_EQ(Data().GameData.money, 0);
            EXPECT_EQ(Data().GameData.currentHealth, 5);
            EXPECT_EQ(Shown(), 5);
            int worth = 0;
            // Lives go from 0 to 5, and they must travel as a single burst worth 5, not as five
            // bursts worth 1.
            EXPECT_EQ(HealthBursts(worth), 1);
            EXPECT_EQ(worth, 5) << "every missing life flies from the popup";
            EXPECT_EQ(OpenPopups(), 0) << "lives are back: the popup goes";
            // A closed popup stops counting as open at once, but its component may stay for a
            // while, so its removal gets up to 60 frames.
            EXPECT_TRUE(StepUntil(60, [&] { return Count<ui::OutOfLivesPopUpComponent>() == 0; }));
        } else {
            EXPECT_EQ(Data().GameData.money, money);
            EXPECT_EQ(Shown(), 0);
            EXPECT_EQ(OpenPopups(), 1);
        }
    }
}

TEST_F(OutOfLives, RefillRefusedSendsTheShopToItsCoins) {
    StartOnLastLife(0);
    Press(Popup().refillButton.Get());
    // The press is read the frame after it; the shop request is readable the frame after that.
    bool coins = false;
    // Looks before it steps, so that an event readable right now is not stepped past. The |= keeps
    // a coin request that was found when another shop event follows it in the same frame.
    for (int i = 0; i < 3 && !coins; ++i) {
        for (const auto& e : Ravi::Ecs::ListenEvent<services::OpenShopEvent>(*world))
            coins |= e.command == services::ShopOpenCommands::Coin;
        if (!coins) Step();
    }
    EXPECT_TRUE(coins);
}

TEST_F(OutOfLives, OneMoreLifeComesOnlyForAWatchedVideo) {
    const struct {
        const char* name;
        common::RewardedAdAnswer answer;
        int lives;
        // Read only when the popup stays open, so the value in the "watched" row is not checked.
        bool buttonsBack;
    } cases[] = {
        {"watched", common::RewardedAdAnswer::Watched, 1, false},
        {"skipped", common::RewardedAdAnswer::Skipped, 0, true},
        {"no video", common::RewardedAdAnswer::None, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the launch options are written, so it cannot undo them, and both
        // come before the scene starts.
        ResetProcessWideServices(); // each case is a run of its own
        common::LaunchOptions::Current().rewardedAd = c.answer;
        common::LaunchOptions::Current().adLoadSeconds = 0; // the video is ready at once
        StartOnLastLife(0);
        Press(Popup().oneMoreLifeButton.Get());
        Step(90); // the fake video ends by itself
        EXPECT_EQ(Data().GameData.currentHealth, c.lives);
        EXPECT_EQ(Shown(), c.lives);
        if (c.lives > 0) {
            EXPECT_EQ(OpenPopups(), 0) << "the life is shown: the popup goes";
        } else {
            ASSERT_EQ(OpenPopups(), 1);
            EXPECT_EQ(Popup().refillButton.Get()->interactable, c.buttonsBack);
            EXPECT_EQ(Popup().oneMoreLifeButton.Get()->interactable, c.buttonsBack);
        }
    }
}

TEST_F(OutOfLives, InfiniteLivesGrantedWhileItIsOpenCloseIt) {
    StartOnLastLife(0);
    ASSERT_EQ(OpenPopups(), 1);
    Data().Items().AddItem(ItemType::InfiniteHealth, 30, "");
    Step(3);
    EXPECT_EQ(OpenPopups(), 0);
    EXPECT_TRUE(Infinite());
}

TEST_F(OutOfLives, ClosingItInTheGameSceneLeavesForTheHomeScreen) {
    StartOnLastLife(0);
    engine::GameObject* close = scene->Find("OutOfLivesPopUp/Content/Panel/CloseButton");
    if (!close) { // the popup is a root of the active scene
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        close = active ? active->Find("OutOfLivesPopUp/Content/Panel/CloseButton") : nullptr;
    }
    ASSERT_NE(close, nullptr);
    Press(close->GetComponent<engine::Button>());
    EXPECT_TRUE(SeenWithin<Game::ManagerSystem::GoHomeEvent>(3));
}

TEST_F(OutOfLives, WithoutTheHomeScreenThereIsNoCloseButton) {
    // Loaded before the scene starts, so the popup is already built under this setting.
    Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
    StartOnLastLife(0);
    ASSERT_EQ(OpenPopups(), 1);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    engine::GameObject* close = active->Find("OutOfLivesPopUp/Content/Panel/CloseButton");
    // The button must still exist in the popup and only be inactive, so a failed lookup does not
    // pass for a hidden button.
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
}

TEST_F(OutOfLives, AtHomeItOpensOnlyForAPlayPressAndClosingKeepsTheHomeScreen) {
    StartOnLastLife(0, "home");
    EXPECT_EQ(OpenPopups(), 0) << "no play press yet";
    // Puts on the health entity the mark that a play press at no lives leaves there, without going
    // through the home screen's button.
    world->GetPool<ui::OutOfLifeCheckComponent>().Add(Health());
    Step(30);
    ASSERT_EQ(OpenPopups(), 1);
    Ravi::Ecs::SendEvent(*world, ui::CloseOOLPUEvent{});
    Step(2);
    EXPECT_EQ(OpenPopups(), 0);
    EXPECT_FALSE(world->GetPool<ui::OutOfLifeCheckComponent>().Has(Health())) << "the press is dropped";
    // Waits until the old popup is gone altogether, so the steps after it would show a popup that
    // opens again by itself.
    EXPECT_TRUE(StepUntil(60, [&] { return Count<ui::OutOfLivesPopUpComponent>() == 0; }));
    Step(10);
    EXPECT_EQ(OpenPopups(), 0) << "it waits for the next press";
    world->GetPool<ui::OutOfLifeCheckComponent>().Add(Health());
    Step(30);
    EXPECT_EQ(OpenPopups(), 1) << "the next press opens it again";
    // The second way out: a life gained closes the popup without a close event. The mark must go
    // here as well, or the old press would still be pending.
    Data().Items().AddItem(ItemType::Health, 1, "");
    Step(3);
    EXPECT_EQ(OpenPopups(), 0) << "a life is back";
    EXPECT_FALSE(world->GetPool<ui::OutOfLifeCheckComponent>().Has(Health()))
        << "the player presses play again";
}
