/*
 * Plays the game scene as a player would, by taps on the screen rectangles of buttons, and checks
 * the power-up HUD against the save data. Each test begins with Restart, which writes a level, the
 * power-ups already offered and an empty stock before the scene starts, because the start itself
 * offers gifts and records them. After a press the test steps some frames, then reads the outcome
 * from components, label texts and the live data. Target levels, gift amounts and prices come from
 * the injected data, so retuning those values does not by itself break the expectations.
 */
#include "board/boxes/BoxComponents.h"
#include "board/hammer/HammerComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/powerups/PowerUpSave.h"
#include "common/prices/PriceComponents.h"
#include "common/prices/PriceList.h"
#include "common/removal/Removal.h"
#include "engine/UiComponents.h"
#include "services/shop/ShopEvents.h"
#include "support/GameSceneSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using board::PowerUpButtonComponent;
using board::PowerUpPurchasePanelComponent;
using Ravi::ItemType;

namespace {

// The shipped game scene with its HUD: the power-up buttons, their labels and panels.
class PowerUpHud : public GameSceneTest {
protected:
    const board::PowerUpDataList& List() {
        return Ravi::Ecs::RaviInject::GetInjection<board::PowerUpDataList>(*world);
    }
    // The commit comes first so that changes still pending in the world are seen by the query. If
    // two buttons had the same type, the last one visited would be returned. The tests ask for the
    // button again after stepping frames instead of keeping the reference.
    const PowerUpButtonComponent& Button(ItemType type) {
        const PowerUpButtonComponent* found = nullptr;
        world->Commit();
        Ravi::Ecs::Query<PowerUpButtonComponent>(*world).ForEach([&](ecs::Entity, PowerUpButtonComponent& b) {
            if (b.type == type) found = &b;
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Returns null when no panel is open. A panel already marked with DestroyComponent is left
    // out, so one that is on its way out counts as closed even while its entity exists.
    const PowerUpPurchasePanelComponent* Panel() {
        const PowerUpPurchasePanelComponent* found = nullptr;
        world->Commit();
        Ravi::Ecs::Query<PowerUpPurchasePanelComponent>(*world)
            .Without<Game::ManagerSystem::DestroyComponent>()
            .ForEach([&](ecs::Entity, PowerUpPurchasePanelComponent& p) { found = &p; });
        return found;
    }
    // A press in the middle of a button, as a player's finger.
    void Press(const engine::Button* button) {
        // A fatal assertion returns from this helper alone. The calling test runs on, and a null
        // button just gets no tap.
        ASSERT_NE(button, nullptr);
        const engine::RectF r = button->gameObject().rectTransform()->ScreenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // A panel counts as open once its purchase button can be pressed, not as soon as it exists, so
    // a press made after this returns true can take effect. Where a test expects false, the full
    // wait of 90 steps is used up to show that no panel turns up late.
    bool PanelOpen() {
        return StepUntil(90, [&] {
            const auto* p = Panel();
            return p && p->purchaseButton.Get() && p->purchaseButton.Get()->IsInteractable();
        });
    }
    // The order matters: Load follows SaveLevel so that the data in memory has the new level, and
    // the fields are set after Load because loading would replace them. The scene starts last and
    // so finds the complete save.
    void Restart(int level, const std::vector<ItemType>& offered) {
        SaveLevel(level);
        Data().Load();
        Data().GameData.unlockedPowerUps = offered;
        // An empty stock makes the amounts checked later count from zero, whatever an earlier case
        // left behind.
        Data().GameData.powerUpData = {};
        Data().Save();
        StartScene();
    }
    std::vector<ItemType>& Offered() { return Data().GameData.unlockedPowerUps; }
};

} // namespace

// Runs five saves through a start and compares button locks, the offered record and the queue of
// gift panels. What is unlocked follows from the level; what is given follows from the level and
// the record together.
TEST_F(PowerUpHud, ButtonsUnlockAtTheirLevelAndEachGiftIsOfferedOnce) {
    struct Case {
        const char* name;
        int level;                     // 0: one below the hammer's level
        std::vector<ItemType> offered; // recorded before the scene starts
        std::vector<ItemType> unlocked;
        std::vector<ItemType> gifts; // offered by this start
    };
    // Taken from the data so that two rows sit on either side of the threshold: one level below
    // keeps the hammer locked, the exact level opens it and offers its gift.
    const int hammerLevel = List().hammer.targetLevel;
    const Case cases[] = {
        {"a new player", 1, {}, {}, {}},
        {"just below the hammer", hammerLevel - 1, {ItemType::BonusSlot}, {ItemType::BonusSlot}, {}},
        {"at the hammer's level",
         hammerLevel,
         {ItemType::BonusSlot},
         {ItemType::BonusSlot, ItemType::Hammer},
         {ItemType::Hammer}},
        {"far on, nothing offered yet",
         99,
         {},
         {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule},
         {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule}},
        {"far on, all offered",
         99,
         {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule},
         {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(c.level, c.offered);
        for (ItemType t : {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule}) {
            const bool open = std::find(c.unlocked.begin(), c.unlocked.end(), t) != c.unlocked.end();
            const PowerUpButtonComponent& b = Button(t);
            EXPECT_EQ(b.button.Get()->interactable, open) << Ravi::ItemTypeName(t);
            EXPECT_EQ(b.lockedParent.Get()->activeSelf(), !open);
            if (!open) {
                // The target level is checked just for locked buttons, since the label sits with
                // the locked state.
                EXPECT_EQ(b.unlockTargetText.Get()->text,
                          "Level " + std::to_string(List().Get(t).targetLevel));
            }
        }
        // Order counts in this comparison: earlier offers come first, new gifts after them. At the
        // hammer's level, {BonusSlot} plus the gift {Hammer} gives {BonusSlot, Hammer}. The record
        // is complete before any gift panel has been closed.
        std::vector<ItemType> expected = c.offered;
        expected.insert(expected.end(), c.gifts.begin(), c.gifts.end());
        EXPECT_EQ(Offered(), expected) << "recorded as offered";
        // The gift panels come one after another through the queue; closing each takes it away.
        for (std::size_t i = 0; i < c.gifts.size(); ++i) {
            ASSERT_TRUE(PanelOpen()) << "gift " << i;
            EXPECT_FALSE(Panel()->priceParent.Get()->activeSelf()) << "a gift shows no price";
            EXPECT_EQ(Panel()->purchaseLabel.Get()->text, "Claim");
            Press(Panel()->closeButton.Get());
            // Gives the closed panel time to go, so that the next PanelOpen answers for the next
            // gift and not for this one.
            Step(50);
        }
        EXPECT_FALSE(PanelOpen()) << "no further gift";
        for (ItemType t : c.gifts)
            EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(t), 0) << "closing a gift panel gives nothing";
    }
    // Started again on the same save: nothing is offered twice.
    StartScene();
    // The last row left all three power-ups recorded as offered, so this start has no gift left.
    EXPECT_FALSE(PanelOpen());
}

// Starts exactly at the bonus slot's target level with nothing offered, the lowest level at which
// its gift appears, and takes the gift with the purchase button instead of closing it.
TEST_F(PowerUpHud, ClaimingTheGiftAddsItsUnitsForNoCoins) {
    Restart(List().bonusSlot.targetLevel, {});
    // Read after the start, so that coins granted by the start itself cannot disturb the
    // comparison.
    const int coins = Data().GameData.money;
    ASSERT_TRUE(PanelOpen());
    Press(Panel()->purchaseButton.Get());
    Step(45);
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::BonusSlot), List().bonusSlot.initAmount);
    EXPECT_EQ(Data().GameData.money, coins);
    EXPECT_EQ(Panel(), nullptr) << "the claim closes the panel";
    EXPECT_EQ(Button(ItemType::BonusSlot).amountText.Get()->text,
              std::to_string(List().bonusSlot.initAmount));
    // The two badges exclude each other: a stock above zero shows the amount, while an empty one
    // shows the add badge, as the next test checks.
    EXPECT_TRUE(Button(ItemType::BonusSlot).amountParent.Get()->activeSelf());
    EXPECT_FALSE(Button(ItemType::BonusSlot).addParent.Get()->activeSelf());
}

// Checks both sides of the price. With exactly the price the balance drops to 0 and three hammers
// arrive; with one coin less, neither coins nor stock change.
TEST_F(PowerUpHud, AnEmptyStockOpensTheBuyPanelThatSellsThreeUnitsForCoins) {
    const int price =
        Ravi::Ecs::RaviInject::GetInjection<common::PriceList>(*world).Get(common::PriceType::Hammer3X);
    struct Case {
        const char* name;
        int coins;
        bool bought;
    } cases[] = {{"exactly the price", price, true}, {"one coin short", price - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hammer is recorded as already offered, so no gift panel gets in front of the buy
        // panel.
        Restart(List().hammer.targetLevel, {ItemType::BonusSlot, ItemType::Hammer});
        // Set on the live data after the start, which overwrites whatever balance the start
        // produced.
        Data().GameData.money = c.coins;
        EXPECT_TRUE(Button(ItemType::Hammer).addParent.Get()->activeSelf())
            << "the add badge of an empty stock";
        Press(Button(ItemType::Hammer).button.Get());
        ASSERT_TRUE(PanelOpen());
        EXPECT_EQ(Panel()->priceText.Get()->text, std::to_string(price));
        EXPECT_EQ(Panel()->purchaseLabel.Get()->text, "Buy");
        EXPECT_EQ(Panel()->labelText.Get()->text,
                  Ravi::Ecs::RaviInject::GetInjection<board::PowerUpPurchaseData>(*world).hammerData.label);
        Press(Panel()->purchaseButton.Get());
        Step(45);
        EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::Hammer), c.bought ? 3 : 0);
        EXPECT_EQ(Data().GameData.money, c.bought ? 0 : c.coins);
        EXPECT_EQ(Panel() == nullptr, c.bought) << "a purchase closes the panel; a refusal leaves it open";
        EXPECT_EQ(Button(ItemType::Hammer).amountText.Get()->text, c.bought ? "3" : "0");
    }
}

// Two components are followed: HammerOnComponent for the mode being shown and HammerReadyComponent
// for the hammer being armed. Both must be gone after a cancel.
TEST_F(PowerUpHud, HammerModeShowsWhileArmedAndItsCancelDisarmsAtNoCost) {
    Restart(99, {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule});
    Data().PowerUps().AddPowerUp(ItemType::Hammer, 1);
    const auto hammerOn = [&] { return Count<board::HammerOnComponent>() == 1; };
    Press(Button(ItemType::Hammer).button.Get());
    ASSERT_TRUE(StepUntil(10, hammerOn)) << "hammer mode shows once the hammer is armed";
    EXPECT_EQ(Count<board::HammerReadyComponent>(), 1);

    // A press on the interface is no strike: the hammer stays armed.
    const board::PanelBreakUiComponent* ui = nullptr;
    Ravi::Ecs::Query<board::PanelBreakUiComponent>(*world).ForEach(
        [&](ecs::Entity, board::PanelBreakUiComponent& p) { ui = &p; });
    ASSERT_NE(ui, nullptr);
    Step(20); // its opening animation
    const engine::RectF banner = ui->buttonAnimator.Get()->gameObject().rectTransform()->ScreenRect();
    // Taps inside the banner, left of its middle: with x 100 and width 200 the tap lands at 180.
    Tap({banner.x + banner.w * 0.4f, banner.y + banner.h / 2});
    Step(3);
    EXPECT_EQ(Count<board::HammerReadyComponent>(), 1);

    Press(ui->cancelButton.Get());
    Step(4);
    EXPECT_EQ(Count<board::HammerReadyComponent>(), 0) << "disarmed";
    EXPECT_EQ(Count<board::HammerOnComponent>(), 0) << "hammer mode has left";
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::Hammer), 1) << "at no cost";
}

TEST_F(PowerUpHud, AButtonCannotBePressedWhileItsPowerUpCannotWork) {
    Restart(99, {ItemType::BonusSlot, ItemType::Hammer, ItemType::BonusModule});
    // Three units for two presses leave one in stock, so the button is shown to be off because of
    // the slot limit and not because the stock ran out.
    Data().PowerUps().AddPowerUp(ItemType::BonusSlot, 3);
    Data().PowerUps().AddPowerUp(ItemType::BonusModule, 1);
    // A function and not a stored number, because the count is taken again after the presses.
    const auto slots = [&] { return Count<board::GenericSlotComponent>(); };
    ASSERT_EQ(slots(), 5);
    // Two extra slots make seven: the slot button is off for the rest of the level.
    for (int i = 0; i < 2; ++i) {
        Press(Button(ItemType::BonusSlot).button.Get());
        Step(3);
    }
    EXPECT_EQ(slots(), 7);
    EXPECT_FALSE(Button(ItemType::BonusSlot).button.Get()->interactable);
    EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(ItemType::BonusSlot), 1);

    // The box button is off while the extra box is open.
    EXPECT_TRUE(Button(ItemType::BonusModule).button.Get()->interactable);
    Press(Button(ItemType::BonusModule).button.Get());
    Step(3);
    EXPECT_EQ(Count<board::BonusModuleComponent>(), 1);
    // The single unit is used up as well, but an empty stock alone leaves a button pressable, as
    // the buy panel test shows with the hammer. The open box is what turns this one off.
    EXPECT_FALSE(Button(ItemType::BonusModule).button.Get()->interactable);
}
