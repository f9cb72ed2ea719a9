/*
 * Runs reward popups inside the whole game scene, from the request to the grant. A test puts a
 * request component on a fresh entity, or buys through a scripted local store, then steps frames
 * until the popup carries its can-claim tag and taps. Until that tap the items sit in the save's
 * pending rewards; the claim moves them into the player's balance and asks for the particle
 * bursts. Starting the scene again stands for closing and reopening the game, which grants what is
 * still pending. The wait for the tag has to come before the tap, since an earlier tap is ignored.
 */
#include "ui/rewardpopup/RewardPopupSystems.h"

#include "common/items/ItemsSave.h"
#include "common/lives/LivesSave.h"
#include "common/powerups/PowerUpSave.h"
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/GameObject.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "services/shop/LocalStore.h"
#include "services/shop/ShopComponents.h"
#include "services/shop/ShopEvents.h"
#include "support/GameSceneSupport.h"
#include "support/LocalStoreSupport.h"
#include "support/ScreenRectSupport.h"
#include "ui/rewardpopup/RewardUIObject.h"
#include "ui/shop/ShopPopupComponents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace ui;
using layouttest::Inside;
using layouttest::Overlap;
using Ravi::ItemType;

namespace {

constexpr engine::Vec2 kTapPoint{270, 760}; // below the popup's panel: a tap anywhere claims

class RewardPopups : public GameSceneTest {
protected:
    // Looks the asset up in the holder injected into the current world, so a test that restarts
    // the scene asks again afterwards.
    const Reward::RewardSO* Asset(ItemType type) {
        return Ravi::Ecs::RaviInject::GetInjection<Reward::RewardHolder>(*world).Get(type);
    }
    // Setting the component is the whole request: the scene's own systems pick it up in later
    // frames, so nothing is on screen yet when this returns.
    ecs::Entity Ask(std::vector<Reward::RewardData> lines) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<RewardPopupRequestComponent>().Set(e, {std::move(lines)});
        return e;
    }
    // One claimable popup is enough here, hidden or not. A test that opens a second popup has to
    // wait for a count of 2 instead, because the first one already satisfies this.
    bool Claimable() {
        return StepUntil(300, [&] { return Count<RewardPopupCanClaimComponent>() > 0; });
    }
    // A widget that no longer exists yields "?" instead of being skipped, so the list keeps one
    // entry per reward line and a comparison shows which one is gone.
    std::vector<std::string> WidgetTexts() {
        std::vector<std::string> texts;
        Ravi::Ecs::Query<RewardPopupSetComponent>(*world).ForEach(
            [&](ecs::Entity, RewardPopupSetComponent& set) {
                for (const auto& w : set.rewardUIObjects)
                    texts.push_back(w.Get() ? w.Get()->rewardText.Get()->text : "?");
            });
        return texts;
    }
    // Sums over all pending records, so two bundles of 1000 coins each read as 2000. Tests that
    // care whose coins remain look at the record's id as well.
    int PendingOf(ItemType type) {
        int n = 0;
        for (const Ravi::PendingReward& reward : Data().GameData.pendingRewards)
            for (const Ravi::PendingItem& item : reward.items)
                if (item.type == type) n += item.amount;
        return n;
    }
    // The scene afresh over a local store that completes every purchase at its next answer.
    void UseLocalStore() {
        // The script is set before the scene starts, and the helper then waits for the store to
        // report itself initialized, so a test can buy as soon as this returns.
        UseLocalStoreScript(R"({"answerFrames": 0})");
        StartScene();
        ASSERT_TRUE(StepUntil(30, [&] { return IAPManager::GetInstance().IsInitialized(); }));
    }
    // The store manager is reached through a static instance and not through the scene, so it is
    // reset by hand before the base class takes the scene down.
    void TearDown() override {
        IAPManager::Reset();
        GameSceneTest::TearDown();
    }
    // Returns copies in query order, so a test can still read the bursts after later frames have
    // consumed the request components.
    std::vector<Reward::SpawnRewardParticleComponent> Requests() {
        std::vector<Reward::SpawnRewardParticleComponent> out;
        Ravi::Ecs::Query<Reward::SpawnRewardParticleComponent>(*world).ForEach(
            [&](ecs::Entity, Reward::SpawnRewardParticleComponent& s) { out.push_back(s); });
        return out;
    }
};

} // namespace

// Follows one bundle through the full chain: purchase component, pending record, popup, tap,
// grant, bursts.
TEST_F(RewardPopups, ABoughtBundleIsPendingUntilItsClaimGrantsEveryItemAndFliesIt) {
    const int money = Data().GameData.money;
    // Enters where a finished purchase would, with plain item data instead of reward assets, so
    // the step from items to popup lines is covered too.
    world->GetPool<services::BundlePurchasedComponent>().Set(
        world->CreateEntity(), {{{ItemType::Coin, 1000, false, ""}, {ItemType::Hammer, 2, false, ""}}});
    Step(3);
    EXPECT_EQ(PendingOf(ItemType::Coin), 1000);
    EXPECT_EQ(PendingOf(ItemType::Hammer), 2);
    ASSERT_TRUE(Claimable());
    // Coins show the bare amount while counted items get an "x" in front: 1000 reads "1000", 2
    // hammers read "x2".
    EXPECT_EQ(WidgetTexts(), (std::vector<std::string>{"1000", "x2"}));
    EXPECT_EQ(Data().GameData.money, money) << "nothing is granted before the claim";

    // The tap lands in one frame and is read in the next; the bursts are asked for in that frame.
    engine::PlatformEvent down;
    // Only the press is pushed, and frames are then stepped one at a time, so the test can stop at
    // the very frame in which the claim is read.
    down.kind = engine::PlatformEvent::Kind::PointerDown;
    down.position = kTapPoint;
    engine->PushEvent(down);
    // Stops at the first frame where either the money or the burst requests change. The checks
    // below then demand both, which proves that grant and bursts happen in the same frame; a
    // longer wait could miss the short-lived requests.
    ASSERT_TRUE(StepUntil(5, [&] { return !Requests().empty() || Data().GameData.money != money; }));
    EXPECT_EQ(Data().GameData.money, money + 1000);
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::Hammer), 2);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty());
    const auto bursts = Requests();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].type, ItemType::Coin);
    // The particle count is not the amount: 1000 coins become 11 particles, while 2 hammers fly as
    // 2. The full 1000 travels separately in rewardAmount.
    EXPECT_EQ(bursts[0].particleAmount, 11) << "1000 coins fly as 11";
    EXPECT_EQ(bursts[0].rewardAmount, 1000);
    EXPECT_EQ(bursts[1].type, ItemType::Hammer);
    EXPECT_EQ(bursts[1].particleAmount, 2);
    EXPECT_TRUE(StepUntil(200, [&] { return Count<RewardPopupComponent>() == 0; })) << "the popup goes";
}

TEST_F(RewardPopups, ATapBeforeTheClaimDelayDoesNothingAndTheFirstTapAfterItClaims) {
    const int money = Data().GameData.money;
    Ask({{Asset(ItemType::Coin), 40}});
    // Waits for the widgets to be set, not for the can-claim tag, so the tap below falls into the
    // time when the popup is visible but not yet claimable.
    ASSERT_TRUE(StepUntil(60, [&] { return Count<RewardPopupSetComponent>() > 0; }));
    Tap(kTapPoint);
    Step(2);
    EXPECT_EQ(Data().GameData.money, money) << "too early";
    ASSERT_TRUE(Claimable());
    Tap(kTapPoint);
    Step(2);
    // Exactly 40 more also shows that the early tap was not remembered and paid out a second time.
    EXPECT_EQ(Data().GameData.money, money + 40);
}

TEST_F(RewardPopups, OnlyThePopupOnScreenTakesTheClaimTheOneHiddenBehindItWaits) {
    const int money = Data().GameData.money;
    Ask({{Asset(ItemType::Coin), 10}});
    ASSERT_TRUE(Claimable());
    Ask({{Asset(ItemType::Coin), 20}}); // opens over the first, which the queue hides
    // The hidden popup gets its can-claim tag as well, so both are ready when the tap comes. The
    // result then depends on which one is hidden and not on which one is still in its delay.
    ASSERT_TRUE(StepUntil(300, [&] { return Count<RewardPopupCanClaimComponent>() == 2; }));
    Tap(kTapPoint);
    Step(2);
    // 20 and not 10 or 30: the tap went to the second popup alone, and the first one's 10 coins
    // are still pending.
    EXPECT_EQ(Data().GameData.money, money + 20) << "the hidden popup was not claimed";
    EXPECT_EQ(PendingOf(ItemType::Coin), 10);
    // Once the top one is gone the first comes back and takes the next tap.
    ASSERT_TRUE(StepUntil(300, [&] {
        // Commits pending entity changes first, so that the query sees the popup's current
        // components.
        world->Commit();
        Ravi::Ecs::Query<RewardPopupCanClaimComponent> q(*world);
        // The tag stays on a popup while it is hidden, so counting tags cannot tell that the first
        // one is back. Leaving out hidden popups can.
        q.Without<Ravi::Ecs::PopupHiddenComponent>();
        return !q.IsEmpty();
    }));
    Tap(kTapPoint);
    Step(2);
    EXPECT_EQ(Data().GameData.money, money + 30);
}

// Pending rewards must survive a restart unclaimed, must not be used up by unrelated grants of the
// same item, and must be paid once.
TEST_F(RewardPopups, ARestartBeforeTheClaimGrantsThePendingRewardsAtTheNextStartDespiteOtherGrants) {
    const int money = Data().GameData.money;
    Ask({{Asset(ItemType::Coin), 100}, {Asset(ItemType::Hammer), 1}});
    ASSERT_TRUE(Claimable());
    // Grants the same item kind that is pending. If pending amounts were matched by kind alone,
    // these 25 coins could be booked against the 100 that still wait.
    Data().Items().AddItem(ItemType::Coin, 25, "LevelEndReward"); // a win while the popup waits
    EXPECT_EQ(PendingOf(ItemType::Coin), 100);
    StartScene(); // the game was closed: the popup is gone unclaimed
    // 25 from the win, already in the balance, plus the 100 that the start pays out of the pending
    // record.
    EXPECT_EQ(Data().GameData.money, money + 25 + 100);
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::Hammer), 1);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty());
    // A second start finds no record left, so the sum stays at 125 instead of growing to 225.
    StartScene();
    EXPECT_EQ(Data().GameData.money, money + 125) << "granted once";
}

// Two bought bundles wait in their popups; a win and a coin pack grant coins meanwhile. The claim of
// the popup on top takes only its own coins, and the other bundle's are whole at the next start.
TEST_F(RewardPopups, TwoBoughtBundlesKeepTheirOwnPendingCoinsThroughOtherGrantsAndARestart) {
    // Starts a new scene, so it comes before the balance is read and before anything is bought.
    UseLocalStore();
    IAPManager& store = IAPManager::GetInstance();
    const int money = Data().GameData.money;
    // Buys and waits until the purchase is both recorded and granted. The list's size is taken
    // before the buy, because an earlier purchase that is already granted would otherwise end the
    // wait at once.
    const auto buy = [&](IAPProductID id) {
        const std::size_t before = Data().GameData.storePurchases.size();
        store.BuyProduct(id);
        ASSERT_TRUE(StepUntil(30, [&] {
            const auto& list = Data().GameData.storePurchases;
            return list.size() > before && list.back().granted;
        }));
    };

    buy(IAPProductID::knot_inf_life1);  // 1000 coins and 120 minutes, in a popup
    buy(IAPProductID::knot_fail_offer); // 1000 coins and 2 modules, in a second popup
    Data().Items().AddItem(ItemType::Coin, 25, "LevelEndReward"); // a win before the claims
    buy(IAPProductID::knot_coin1);                                // 500 coins at once
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 2u);
    // Two bundles of 1000 each. A grant that took from the pending coins would leave 1975, 1500 or
    // 1475 here.
    EXPECT_EQ(PendingOf(ItemType::Coin), 2000) << "neither the win nor the coin pack took any";
    EXPECT_EQ(Data().GameData.money, money + 25 + 500);

    // The popup shown last is on top and takes the tap; the first waits hidden behind it.
    ASSERT_TRUE(StepUntil(300, [&] { return Count<RewardPopupCanClaimComponent>() == 2; }));
    Tap(kTapPoint);
    Step(2);
    // 525 came in before the tap, from the win and the coin pack; the 1000 belong to the bundle on
    // top.
    EXPECT_EQ(Data().GameData.money, money + 525 + 1000);
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::BonusModule), 2);
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u);
    // A pending record carries the transaction id of the purchase it came from. Comparing ids is
    // needed here because both bundles hold 1000 coins, so the amount alone would not show which
    // one was claimed.
    EXPECT_EQ(Data().GameData.pendingRewards[0].id, Data().GameData.storePurchases[0].transactionID)
        << "the first bundle's own record is left";
    EXPECT_EQ(PendingOf(ItemType::Coin), 1000);
    EXPECT_EQ(PendingOf(ItemType::InfiniteHealth), 120);

    StartScene(); // the game was closed before the first popup's claim
    // 525 at once, 1000 by the tap and 1000 by this start make the 2525 checked again below.
    EXPECT_EQ(Data().GameData.money, money + 525 + 1000 + 1000);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty());
    // The 120 minutes run down from the moment they are granted, so the check leaves a minute of
    // slack.
    EXPECT_GT(Data().Lives().InfiniteHealthDuration().TotalMinutes(), 119.0);
    StartScene();
    EXPECT_EQ(Data().GameData.money, money + 2525) << "granted once";
}

// The burst has to start at the button that was tapped, so the test goes through the real shop and
// a real tap.
TEST_F(RewardPopups, ABoughtCoinPacksCoinsFlyFromTheBuyButtonTappedInTheShop) {
    UseLocalStore();
    Ravi::Ecs::SendEvent(*world, services::OpenShopEvent{{}, services::ShopOpenCommands::Coin});
    engine::Button* buy = nullptr;
    // The shop opens and scrolls to its coin packs (a pause, then the scroll).
    ASSERT_TRUE(StepUntil(400, [&] {
        world->Commit();
        // Cleared and looked up again in each frame, so the pointer used after the wait comes from
        // the last frame's query.
        buy = nullptr;
        Ravi::Ecs::Query<services::IapButtonComponent, services::IapButtonSetComponent>(*world).ForEach(
            [&](ecs::Entity, services::IapButtonComponent& b, services::IapButtonSetComponent&) {
                if (b.buttonId == IAPButtonID::coin1) buy = b.button.Get();
            });
        // That no focus is in progress is also true before the shop has opened. The focus data
        // shows that a scroll was set up, so both together mean that it has finished and the
        // button has stopped moving.
        return buy && Ravi::Ecs::Query<ui::ShopFocusInProgress>(*world).IsEmpty() &&
               !Ravi::Ecs::Query<ui::FocusDataSetComponent>(*world).IsEmpty();
    }));
    // Two readings of the same button, both taken before the tap: its world position, which the
    // burst must start from, and its screen rectangle, whose centre is tapped.
    const engine::Vec3 at = buy->transform().position();
    const engine::RectF r = buy->gameObject().rectTransform()->ScreenRect();
    const int money = Data().GameData.money;
    Tap({r.x + r.w / 2, r.y + r.h / 2});
    std::vector<Reward::SpawnRewardParticleComponent> bursts;
    ASSERT_TRUE(StepUntil(30,
                          [&] {
                              // Keeps the requests from the frame in which they appear, as they
                              // may be consumed in a later one.
                              bursts = Requests();
                              return !bursts.empty();
                          }))
        << "money " << Data().GameData.money - money;
    EXPECT_EQ(Data().GameData.money, money + 500);
    EXPECT_EQ(bursts[0].rewardAmount, 500);
    EXPECT_NEAR(bursts[0].position.x, at.x, 1e-3f);
    EXPECT_NEAR(bursts[0].position.y, at.y, 1e-3f);
    // A burst whose position was never filled in would sit at the origin. If the button were there
    // too, the two checks above would pass for the wrong reason.
    EXPECT_TRUE(at.x != 0 || at.y != 0) << "a button away from the origin";
}

TEST_F(RewardPopups, AChestPopupShowsItsChestAfterTheDelayAndItsRewardsKeepTheirScaleUntilClaimed) {
    const auto& chests = Ravi::Ecs::RaviInject::GetInjection<Reward::ChestHolder>(*world);
    const Reward::ChestSO* chest = chests.Get(Reward::ChestType::Green);
    ASSERT_NE(chest, nullptr);
    world->GetPool<RewardPopupRequestWithChestComponent>().Set(world->CreateEntity(),
                                                               {chest, {{Asset(ItemType::Coin), 30}}});
    ASSERT_TRUE(StepUntil(60, [&] { return Count<RewardPopupSetComponent>() > 0; }));
    // The holder component marks a chest still waiting for its delay; its removal is the sign that
    // the chest has been shown.
    EXPECT_EQ(Count<RewardPopupChestHolderComponent>(), 1);
    ASSERT_TRUE(StepUntil(60, [&] { return Count<RewardPopupChestHolderComponent>() == 0; }))
        << "the chest shows";
    ASSERT_TRUE(Claimable());
    Ravi::Ecs::Query<RewardPopupSetComponent>(*world).ForEach([&](ecs::Entity, RewardPopupSetComponent& set) {
        ASSERT_EQ(set.rewardUIObjects.size(), 1u);
        // Read once the popup is claimable but before any tap, when the widgets must stand at full
        // scale.
        EXPECT_EQ(set.rewardUIObjects[0].Get()->transform().localScale(), (engine::Vec3{1, 1, 1}));
    });
}

TEST_F(RewardPopups, TheCityPopupNamesItsCity) {
    world->GetPool<RewardPopupRequestCityCompletedComponent>().Set(
        world->CreateEntity(), {{{Asset(ItemType::Coin), 30}}, "Harbour"});
    ASSERT_TRUE(StepUntil(60, [&] { return Count<RewardPopupCityCompletedComponent>() > 0; }));
    Ravi::Ecs::Query<RewardPopupCityCompletedComponent>(*world).ForEach(
        [](ecs::Entity, RewardPopupCityCompletedComponent& city) {
            EXPECT_EQ(city.text.Get()->text, "Harbour");
        });
}

// A null asset drops that line alone; the popup still opens with the others and can be claimed.
TEST_F(RewardPopups, ALineWithoutItsAssetIsLeftOutWithALogLine) {
    enginetest::LogCapture log;
    const int money = Data().GameData.money;
    Ask({{nullptr, 5}, {Asset(ItemType::Coin), 7}});
    ASSERT_TRUE(Claimable());
    EXPECT_TRUE(log.Contains("a reward line names no reward asset; it is left out"));
    EXPECT_EQ(WidgetTexts(), std::vector<std::string>{"7"});
    Tap(kTapPoint);
    Step(2);
    // 7 and not 12: the line that was left out grants nothing either.
    EXPECT_EQ(Data().GameData.money, money + 7);
}

// However many rewards a popup holds, each one's widget and icon lie on the popup's panel (so on
// the screen) and the icons stand apart.
TEST_F(RewardPopups, EveryRewardOfALongListLiesOnThePanelAndTheIconsStandApart) {
    // Six entries from five kinds. Coin comes twice, so the longest list also checks that two
    // lines of one kind get a widget each.
    const ItemType kinds[] = {ItemType::Coin,        ItemType::Hammer,         ItemType::BonusSlot,
                              ItemType::BonusModule, ItemType::InfiniteHealth, ItemType::Coin};
    for (const bool withChest : {false, true})
        for (const std::size_t count : {3u, 4u, 6u}) {
            SCOPED_TRACE((withChest ? "chest popup, " : "popup, ") + std::to_string(count) + " rewards");
            // Each of the six combinations gets its own scene, so the unclaimed popup of the round
            // before is not on screen to be measured as well.
            StartScene();
            std::vector<Reward::RewardData> lines;
            // Amounts rise with the line, 10 for the first up to 60 for the sixth.
            for (std::size_t i = 0; i < count; ++i)
                lines.push_back({Asset(kinds[i]), 10 * static_cast<int>(i + 1)});
            const auto& chests = Ravi::Ecs::RaviInject::GetInjection<Reward::ChestHolder>(*world);
            if (withChest)
                world->GetPool<RewardPopupRequestWithChestComponent>().Set(
                    world->CreateEntity(), {chests.Get(Reward::ChestType::Green), lines});
            else
                Ask(lines);
            ASSERT_TRUE(Claimable());
            Step(60); // the panel and the widgets have grown in
            Ravi::Ecs::Query<RewardPopupSetComponent, RewardPopupComponent>(*world).ForEach(
                [&](ecs::Entity, RewardPopupSetComponent& set, RewardPopupComponent& view) {
                    ASSERT_EQ(set.rewardUIObjects.size(), count);
                    // The rewards' parent is a container inside the panel, so the panel is one
                    // level further up.
                    const engine::GameObject* panel = view.rewardParent.Get()->gameObject().parent();
                    const engine::RectF panelRect = panel->rectTransform()->ScreenRect();
                    // With the panel on the screen, a widget inside the panel is on the screen
                    // too, so the widgets need no screen check of their own.
                    ASSERT_TRUE(Inside(panelRect, layouttest::ScreenBounds()));
                    std::vector<engine::RectF> icons;
                    for (const auto& handle : set.rewardUIObjects) {
                        const RewardUIObject* widget = handle.Get();
                        ASSERT_NE(widget, nullptr);
                        EXPECT_TRUE(Inside(widget->gameObject().rectTransform()->ScreenRect(), panelRect));
                        icons.push_back(widget->icon.Get()->gameObject().rectTransform()->ScreenRect());
                        EXPECT_TRUE(Inside(icons.back(), panelRect));
                    }
                    // Starting b after a compares each pair once and no icon with itself: 15 pairs
                    // for 6 icons.
                    for (std::size_t a = 0; a < icons.size(); ++a)
                        for (std::size_t b = a + 1; b < icons.size(); ++b)
                            EXPECT_FALSE(Overlap(icons[a], icons[b])) << "icons " << a << " and " << b;
                });
        }
}
