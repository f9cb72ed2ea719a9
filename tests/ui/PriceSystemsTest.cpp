/*
 * Runs the price systems in a bare world without a scene. A probe system creates checkout entities
 * during the update; an ordinary one asks for an affordability check, while a gift arrives already
 * marked affordable. The outcome is either units added and coins taken, or an unchanged balance
 * and a request to open the shop. Tests prepare the save and any extra system before Start, which
 * hands the system group to the world, and then advance it with Frame.
 */
#include "ui/prices/PriceSystems.h"

#include "common/data/DataEvents.h"
#include "common/haptics/HapticSystem.h"
#include "common/items/ItemRequests.h"
#include "common/level/LevelEvents.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "services/shop/ShopEvents.h"
#include "support/WorldTestEnvironment.h"

#include "common/powerups/PowerUpSave.h"
#include "support/ProbeSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace common;
using Ravi::ItemType;

namespace {

using Probe = gametest::ProbeSystem;

// The order of the fields is part of the setup: the data manager and the group are built from the
// world, and the probe from the group. Destruction runs in reverse, so the data manager goes
// before its world. The probe pointer is not owned here.
class PriceSystems : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;
    std::unique_ptr<ecs::World> world = ecs::World::Create("Default World");
    std::unique_ptr<Ravi::DataManager> dataManager = std::make_unique<Ravi::DataManager>(*world, false);
    PriceList prices;
    std::unique_ptr<ecs::SystemsGroup> group = world->CreateSystemsGroup();
    Probe* probe = group->Add<Probe>();

    // Injections are registered before WorldInject, which needs them for the systems of the group
    // just added. The group is moved into the world, so afterwards the field is null and a test
    // can no longer add systems through it.
    void Start() {
        prices.prices = {{PriceType::Hammer3X, false, 90, {}}, {PriceType::Gift, false, 0, {}}};
        prices.Prepare("");
        group->Add<ui::AffordableCheckSystem>();
        group->Add<ui::PurchaseSystem>();
        group->Add<ui::PriceDisplaySystem>();
        group->Add<ui::MoneyInitSystem>();
        // Added after the systems that work on the requests, so that they come first in the group.
        group->Add<Game::ManagerSystem::DestroySystem>();
        Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        Ravi::Ecs::RaviInject::AddInjection(&prices, *world);
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    void Frame() {
        world->Update(0.1f);
        world->LateUpdate(0.1f);
    }
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    template <class E> std::size_t Sent() { return Ravi::Ecs::ListenEvent<E>(*world).size(); }
    // Creates nothing yet: it stores a function that the probe runs in the next Frame. The
    // arguments are captured by copy because this call has returned by then. A gift skips the
    // check by carrying AffordableComponent from the start.
    void Checkout(ItemType type, int amount, PriceType priceType, bool giftTagged = false) {
        probe->run = [=](ecs::World& w) {
            const ecs::Entity e = w.CreateEntity();
            w.GetPool<PowerUpCheckOutComponent>().Set(e, {type, amount});
            w.GetPool<PriceTagComponent>().Set(e, PriceTagComponent{0, {}, priceType});
            if (giftTagged)
                w.GetPool<AffordableComponent>().Add(e);
            else
                w.GetPool<CheckAffordableComponent>().Add(e);
        };
    }
};

} // namespace

// The grant is tied to a flag in the save. The first frame adds 120 coins and sets the flag, and a
// single event names the source.
TEST_F(PriceSystems, TheStartingCoinsArriveOncePerSave) {
    prices.initialMoney = 120;
    Start();
    Frame();
    EXPECT_EQ(dataManager->GameData.money, 120);
    EXPECT_TRUE(dataManager->GameData.initMoneyReceived);
    const auto money = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].source, "StartedMoney");

    // A second instance is wired by hand and awakened on the same data, which stands for a later
    // start. If the flag were ignored the balance would be 240.
    ui::MoneyInitSystem again;
    again.dataManager.Set(dataManager.get());
    again.priceList.Set(&prices);
    again.OnAwake();
    EXPECT_EQ(dataManager->GameData.money, 120) << "a later start grants nothing";
}

// The price is 90 in both cases: a balance of 90 buys and leaves 0, while 89 is refused and stays
// 89.
TEST_F(PriceSystems, ACheckoutSpendsWhenTheBalanceReachesThePriceAndOpensTheShopWhenItFallsShort) {
    const struct {
        const char* name;
        int balance;
        bool bought;
    } cases[] = {{"exactly the price", 90, true}, {"one coin short", 89, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world of its own. The data manager goes before the world it was built
        // on, the injections are cleared because they point to the old objects, and a new
        // preference store keeps the last case's save out.
        dataManager.reset();
        world.reset();
        Ravi::Ecs::RaviInject::Clear();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        // Marks the starting coins as received, so the money system adds nothing to the balance
        // from the table.
        dataManager->GameData.initMoneyReceived = true;
        dataManager->GameData.money = c.balance;
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>();
        Start();
        Checkout(ItemType::Hammer, 3, PriceType::Hammer3X);
        Frame();
        EXPECT_EQ(dataManager->GameData.money, c.bought ? 0 : c.balance);
        EXPECT_EQ(dataManager->PowerUps().GetPowerUpAmount(ItemType::Hammer), c.bought ? 3 : 0);
        EXPECT_EQ(Count<Reward::SpawnRewardParticleComponent>(), c.bought ? 1 : 0);
        EXPECT_EQ(Count<Ravi::PowerUpDisplayUpdateComponent>(), c.bought ? 1 : 0);
        // The haptic belongs to the refusal, the particle and the display update to the purchase.
        EXPECT_EQ(Count<Game::ManagerSystem::HapticComponent>(), c.bought ? 0 : 1);
        if (c.bought) {
            Ravi::Ecs::Query<Reward::SpawnRewardParticleComponent>(*world).ForEach(
                [](ecs::Entity, Reward::SpawnRewardParticleComponent& s) {
                    EXPECT_EQ(s.particleAmount, 3) << "one particle per unit bought";
                    EXPECT_EQ(s.rewardAmount, 3);
                    EXPECT_EQ(s.type, ItemType::Hammer);
                });
        }
        EXPECT_EQ(Count<PowerUpCheckOutComponent>(), 0) << "removed at the end of the frame";
        EXPECT_EQ(Sent<PowerUpPurchasedEvent>(), c.bought ? 1u : 0u);
        EXPECT_EQ(Sent<PowerUpCantAffordEvent>(), c.bought ? 0u : 1u);
        const auto shop = Ravi::Ecs::ListenEvent<services::OpenShopEvent>(*world);
        ASSERT_EQ(shop.size(), c.bought ? 0u : 1u);
        if (!c.bought) {
            EXPECT_EQ(shop[0].command, services::ShopOpenCommands::Coin);
        }
        const auto money = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
        ASSERT_EQ(money.size(), c.bought ? 1u : 0u);
        if (c.bought) {
            EXPECT_EQ(money[0].source, "Hammer");
        }
    }
}

// A price of zero still sends a coin event, with amount 0. The units are announced one by one: two
// units give two item events.
TEST_F(PriceSystems, AGiftArrivesAffordableAtPriceZeroAndStillAnnouncesTheCoinChange) {
    dataManager->GameData.initMoneyReceived = true;
    Start();
    Checkout(ItemType::BonusSlot, 2, PriceType::Gift, true);
    Frame();
    EXPECT_EQ(dataManager->PowerUps().GetPowerUpAmount(ItemType::BonusSlot), 2);
    const auto money = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].amount, 0);
    EXPECT_EQ(Sent<Ravi::ItemAddedEvent>(), 2u);
}

// A label is filled once and marked with PriceInitComponent. After the list changes from 90 to 95
// it keeps 90 until an update is requested.
TEST_F(PriceSystems, LabelsShowTheirPriceOnceAndAgainOnRequest) {
    dataManager->GameData.initMoneyReceived = true;
    Start();
    const ecs::Entity label = world->CreateEntity();
    world->GetPool<ItemComponent>().Set(label, {ItemType::Hammer});
    world->GetPool<PriceTagComponent>().Set(label, PriceTagComponent{0, {}, PriceType::Hammer3X});
    Frame();
    EXPECT_EQ(world->GetPool<PriceTagComponent>().Get(label).price, 90);
    EXPECT_TRUE(world->GetPool<PriceInitComponent>().Has(label));
    // Start puts the hammer entry first in the list, so index 0 is the price this label shows.
    prices.prices[0].price = 95;
    Frame();
    EXPECT_EQ(world->GetPool<PriceTagComponent>().Get(label).price, 90) << "filled once";
    // The request sits on an entity of its own, not on the label, and is used up within the frame.
    world->GetPool<UpdatePricesComponent>().Add(world->CreateEntity());
    Frame();
    EXPECT_EQ(world->GetPool<PriceTagComponent>().Get(label).price, 95);
    EXPECT_EQ(Count<UpdatePricesComponent>(), 0);
}

// The first frame, without a win, must leave the value at -40, so the later zero is the work of
// the win event.
TEST_F(PriceSystems, AWinClearsTheCoinsSpentInTheLevelWithoutSaving) {
    dataManager->GameData.moneySpentCurrentlevel = -40;
    // Has to come before Start, which moves the group away.
    group->Add<ui::ResetMoneySpentInLevelSystem>();
    Start();
    Frame();
    EXPECT_EQ(dataManager->GameData.moneySpentCurrentlevel, -40);
    probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
    // The probe sends the event during the first frame; the second gives the system a further
    // update in which to receive it.
    Frame();
    Frame();
    EXPECT_EQ(dataManager->GameData.moneySpentCurrentlevel, 0);
}
