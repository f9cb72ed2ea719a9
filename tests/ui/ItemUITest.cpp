/*
 * Tests the counters that appear while some view needs to show an item's amount. Views are
 * entities naming the kinds they want; the system opens a shared counter for them and closes it
 * when no visible view is left. The tests add and hide such views in the game scene, then count
 * counters and read their text.
 */
#include "ui/itemui/ItemUISystems.h"

#include "common/items/ItemsSave.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/PopupComponents.h"
#include "support/GameSceneSupport.h"

#include <string>

using namespace Ravi;

namespace {

class ItemCounters : public GameSceneTest {
protected:
    ecs::Entity View(ItemRequiredType kind) {
        const ecs::Entity view = world->CreateEntity();
        world->GetPool<ItemUIRequiredComponent>().Set(view, {{kind}});
        return view;
    }
    // Open counters of a kind (the scene's own lives widget is a static one).
    int Open(ItemRequiredType kind = ItemRequiredType::Coin) {
        // Commits first, so that counters and close tags made in the last step are counted.
        world->Commit();
        Ecs::Query<ItemUIComponent> q(*world);
        q.Without<ItemUICloseTag>();
        int n = 0;
        q.ForEach([&](ecs::Entity, ItemUIComponent& c) { n += c.itemType == kind; });
        return n;
    }
    // Counters of a kind, open or closing.
    int Counters(ItemRequiredType kind) {
        world->Commit();
        int n = 0;
        Ecs::Query<ItemUIComponent>(*world).ForEach(
            [&](ecs::Entity, ItemUIComponent& c) { n += c.itemType == kind; });
        return n;
    }
    // Drops the scene's static counters, so that a wanted kind has none.
    void DropStaticCounters() {
        Ecs::Query<ItemUIStaticTag>(*world).RemoveAllEntities();
        world->Commit();
    }
    std::string CoinText() {
        std::string text;
        world->Commit();
        Ecs::Query<ui::MoneyTextComponent>(*world).ForEach(
            [&](ecs::Entity, ui::MoneyTextComponent& m) { text = m.moneyText.Get()->text; });
        return text;
    }
};

} // namespace

// Hides the two views one at a time, then holds the counter open with a blocker after neither is
// visible. Once the blocker is gone the counter is tagged as closing within two steps, but its
// entity stays for a while, which is why Open and Counters are asked separately.
TEST_F(ItemCounters, ViewsThatWantTheCoinCounterShareOneWhichClosesOnceNoneIsVisible) {
    const ecs::Entity a = View(ItemRequiredType::Coin), b = View(ItemRequiredType::Coin);
    Step(3);
    EXPECT_EQ(Open(), 1);
    world->GetPool<Ecs::PopupHiddenComponent>().Add(a);
    Step(3);
    EXPECT_EQ(Open(), 1) << "the other view still wants it";
    world->GetPool<Ecs::PopupHiddenComponent>().Add(b);
    const ecs::Entity blocker = world->CreateEntity();
    world->GetPool<Ecs::PopupBlockerComponent>().Add(blocker);
    Step(3);
    EXPECT_EQ(Open(), 1) << "a popup blocker holds it open";
    world->RemoveEntity(blocker);
    Step(2);
    EXPECT_EQ(Open(), 0);
    EXPECT_TRUE(StepUntil(60, [&] { return Counters(ItemRequiredType::Coin) == 0; }))
        << "gone 0.4 s after it closed";
    EXPECT_EQ(Open(ItemRequiredType::Health), 1) << "the scene's static lives counter never closes";
}

TEST_F(ItemCounters, AKindWithoutACounterTemplateIsLoggedOnce) {
    enginetest::LogCapture log;
    DropStaticCounters();           // the scene's lives widget
    View(ItemRequiredType::Health); // no lives counter template has been made
    // The view keeps asking through five frames, so a line logged per frame would be counted five
    // times.
    Step(5);
    EXPECT_EQ(Count<ItemUIComponent>(), 0);
    int lines = 0;
    for (const auto& l : log.lines)
        lines += l.find("ItemUIPrefab for Health is not found") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// While the blocker entity exists the balance may grow without the text moving. After its removal
// the text is compared with the full balance, so the 30 coins added meanwhile have to show up
// along with the last one.
TEST_F(ItemCounters, TheCoinTextFollowsTheBalanceExceptWhileCoinsAreFlying) {
    View(ItemRequiredType::Coin);
    Step(3);
    EXPECT_EQ(CoinText(), std::to_string(Data().GameData.money));
    const ecs::Entity flying = world->CreateEntity();
    world->GetPool<Reward::ItemTextBlockerComponent>().Set(flying, {ItemType::Coin});
    const std::string before = CoinText();
    Data().Items().AddItem(ItemType::Coin, 30, "");
    Step(3);
    EXPECT_EQ(CoinText(), before);
    world->RemoveEntity(flying);
    Data().Items().AddItem(ItemType::Coin, 1, "");
    Step(3);
    EXPECT_EQ(CoinText(), std::to_string(Data().GameData.money));
}
