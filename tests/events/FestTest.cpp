/*
 * Checks the fest rules without a scene, from the ladder arithmetic up to purchases and asset
 * validation. TakeRung moves the counters in a fest record and leaves rewards pending in the save
 * under names built from a key; claiming them later pays them out. The fixture reads both shipped
 * fests and delivers transactions through the registered purchase handlers, to show that the twins
 * share code but not records. The last tests build small assets by hand to check validation and
 * the choice of ladder by remote index.
 */
#include "events/fest/FestLadder.h"

#include "common/data/DataManager.h"
#include "common/items/ItemsSave.h"
#include "common/remote/RemoteManager.h"
#include "events/fest/burgerfest/BurgerFest.h"
#include "events/fest/burgerfest/BurgerFestSave.h"
#include "events/fest/catfest/CatFest.h"
#include "events/fest/catfest/CatFestSave.h"
#include "services/shop/PurchaseHandlerTypes.h"
#include "support/GameEventSupport.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace GameEvents::Fest;
using Ravi::ItemType;
using Ravi::TimeSpan;

namespace {

// Each pair is a chest's cost and its bar position. The cost is a running total of rungs, not the
// number since the chest before. The derived fields are filled only by the calculation at the end,
// so it must follow the last push.
CatFestChestRewardHolder Track(std::vector<std::pair<int, float>> chests) {
    CatFestChestRewardHolder track;
    for (const auto& [cost, rate] : chests)
        track.chestDataList.push_back({Reward::ChestType::Green, cost, rate, {{ItemType::Coin, 10}}});
    track.CalculateProgressBarDifferance();
    return track;
}

// free, paid cat_fest1, free, paid cat_fest2, free
CatFestRewardHolder Ladder() {
    // Five rungs, which matches the last cost of 5 in the tracks used with it. A free rung also
    // carries a product id, so the flag and not the id tells whether it is sold.
    CatFestRewardHolder ladder;
    ladder.rewardDataList = {{true, IAPProductID::cat_fest1, {{ItemType::Coin, 50}}},
                             {false, IAPProductID::cat_fest1, {{ItemType::Coin, 300}, {ItemType::Hammer, 1}}},
                             {true, IAPProductID::cat_fest1, {{ItemType::BonusSlot, 1}}},
                             {false, IAPProductID::cat_fest2, {{ItemType::Coin, 600}}},
                             {true, IAPProductID::cat_fest1, {{ItemType::Coin, 100}}}};
    return ladder;
}

const PendingNames kNames{"catfest-"};

// Counts the entries instead of looking for one, so an expected 1 rules out both a missing reward
// and a double grant.
int PendingCount(const Ravi::Data& data, const std::string& id) {
    int n = 0;
    for (const auto& r : data.pendingRewards)
        n += r.id == id;
    return n;
}

} // namespace

TEST(FestLadder, TheChestTrackIsDerivedFromTheChestBeforeEach) {
    const auto track = Track({{2, 0.3f}, {5, 1.0f}});
    struct Row {
        int local;
        float diff, start;
    } rows[] = {{2, 0.3f, 0}, {3, 0.7f, 0.3f}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(track.chestDataList[i].localRewardCount, rows[i].local) << i;
        EXPECT_FLOAT_EQ(track.chestDataList[i].progressRateDiff, rows[i].diff) << i;
        EXPECT_FLOAT_EQ(track.chestDataList[i].progressStartRate, rows[i].start) << i;
    }
    // The bar: the previous chest at 0 rungs, the chest itself once its rungs are taken.
    EXPECT_FLOAT_EQ(GetRewardProgressBarRate(track, 1, 0), 0.3f);
    // The second chest covers 5 - 2 = 3 rungs and 0.7 of the bar, so one rung taken gives 0.3 +
    // 0.7 / 3, about 0.533.
    EXPECT_FLOAT_EQ(GetRewardProgressBarRate(track, 1, 1), 0.3f + 0.7f / 3);
    EXPECT_FLOAT_EQ(GetRewardProgressBarRate(track, 1, 3), 1.0f);
    EXPECT_FLOAT_EQ(GetRewardProgressBarRate(track, 2, 0), 1.0f) << "past the last chest the bar is full";
}

TEST(FestLadder, RungsAreTakenInOrderAndFillTheChestTrack) {
    const auto track = Track({{2, 0.3f}, {5, 1.0f}});
    const auto ladder = Ladder();
    Ravi::Data data;
    Ravi::FestEventData record;
    // One row per attempt, all on the same record, so each row starts from the counters the row
    // before left. Reaching a chest raises chestIndex and sets local back to 0. The from and to of
    // a row that takes nothing are not compared.
    struct Step {
        const char* what;
        std::optional<IAPProductID> paid;
        bool taken, chest;
        int purchase, chestIndex, local;
        float from, to;
    } steps[] = {
        {"free rung 0", std::nullopt, true, false, 1, 0, 1, 0, 0.15f},
        {"a paid rung out of turn moves nothing", IAPProductID::cat_fest2, false, false, 1, 0, 1, 0, 0},
        {"paid rung 1 reaches chest 0", IAPProductID::cat_fest1, true, true, 2, 1, 0, 0.15f, 0.3f},
        {"free rung 2", std::nullopt, true, false, 3, 1, 1, 0.3f, 0.3f + 0.7f / 3},
        {"a free take while a paid rung is next moves nothing", std::nullopt, false, false, 3, 1, 1, 0, 0},
        {"paid rung 3", IAPProductID::cat_fest2, true, false, 4, 1, 2, 0.3f + 0.7f / 3, 0.3f + 1.4f / 3},
        {"free rung 4 reaches chest 1", std::nullopt, true, true, 5, 2, 0, 0.3f + 1.4f / 3, 1.0f},
        {"after the last rung nothing moves", IAPProductID::cat_fest1, false, false, 5, 2, 0, 0, 0},
    };
    int key = 0;
    for (const Step& s : steps) {
        // The key grows on refused attempts too, so it equals the row's position counted from 1.
        // The pending checks below depend on that: key 5 is the refused free take and key 8 the
        // purchase after the last rung.
        const auto outcome = TakeRung(record, data, ladder, track, s.paid, kNames, std::to_string(++key));
        EXPECT_EQ(outcome.taken, s.taken) << s.what;
        EXPECT_EQ(outcome.chestReached, s.chest) << s.what;
        EXPECT_EQ(record.purchaseIndex, s.purchase) << s.what;
        EXPECT_EQ(record.chestIndex, s.chestIndex) << s.what;
        EXPECT_EQ(record.chestLocalIndex, s.local) << s.what;
        if (s.taken) {
            EXPECT_FLOAT_EQ(outcome.from, s.from) << s.what;
            EXPECT_FLOAT_EQ(outcome.to, s.to) << s.what;
            // Reads the last move back from the record alone. When a chest was just reached the
            // local count is already 0, as in row 3 with chestIndex 1, yet the bar must still end
            // at that chest's 0.3.
            const auto bar = LastRungBar(record, track);
            EXPECT_FLOAT_EQ(bar.to, s.to) << s.what << ": the bar read back from the counters";
            EXPECT_EQ(bar.chestReached, s.chest) << s.what;
        }
    }
    // Every rung taken left its rewards pending under its key; the reached chest under its own.
    EXPECT_EQ(PendingCount(data, kNames.Rung("1")), 1);
    EXPECT_EQ(PendingCount(data, kNames.Rung("2")), 1) << "a paid rung out of turn still gives what was paid";
    // The chest's key joins its index and the key of the take that reached it: chest 0 on the
    // third attempt, chest 1 on the seventh.
    EXPECT_EQ(PendingCount(data, kNames.Chest("0-3")), 1);
    EXPECT_EQ(PendingCount(data, kNames.Chest("1-7")), 1);
    EXPECT_EQ(PendingCount(data, kNames.Rung("5")), 0) << "a free take out of turn grants nothing";
    EXPECT_EQ(PendingCount(data, kNames.Rung("8")), 1)
        << "a paid rung after the last one still gives its rewards";
}

class FestFulfilment : public ::testing::Test {
protected:
    // The fest types are registered before the files are read, so that the reader can make each
    // fest's own class. The data manager is built on the world and therefore comes after it.
    void SetUp() override {
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        RegisterCatFestTypes();
        RegisterBurgerFestTypes();
        cat = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/catFest.json", "catFest",
                                       TimeSpan::FromDays(7));
        burger = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/burgerFest.json",
                                          "burgerFest", TimeSpan::FromDays(7));
    }
    void TearDown() override {
        // The data manager was given a reference to the world, so it is destroyed first.
        data.reset();
        world.reset();
    }
    // What the fulfilment does with a delivered transaction, in the save write that grants it.
    bool Deliver(IAPProductID product, const std::string& transaction) {
        // False means only that no handler is registered for the product. True says that the
        // handler ran, not that a rung moved, so tests read the counters for that.
        const services::PurchaseHandler* handler = services::FindPurchaseHandler(product);
        if (!handler) return false;
        (*handler)(data->GameData, {transaction, static_cast<int>(product), true, "USD", 1, true});
        return true;
    }
    // Declared first, so it is constructed before the other members and destroyed after them.
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    std::unique_ptr<Ravi::GameEventSO> cat, burger;
};

TEST_F(FestFulfilment, TheShippedFestsReadAndSellTheirOwnProducts) {
    ASSERT_TRUE(cat && burger);
    auto* c = dynamic_cast<CatFest*>(cat.get());
    auto* b = dynamic_cast<BurgerFest*>(burger.get());
    // The casts give null for another class, so this must hold before the fields are read.
    ASSERT_TRUE(c && b) << "each file makes its fest's own asset";
    EXPECT_TRUE(c->valid);
    EXPECT_TRUE(b->valid);
    // The twins' differences.
    EXPECT_EQ(c->popupSettings.maxShowCount, 3);
    EXPECT_EQ(b->popupSettings.maxShowCount, 6);
    EXPECT_STREQ(CatFestTraits::kSource, "CatFest");
    EXPECT_STREQ(BurgerFestTraits::kSource, "GiftFrenzy");
    EXPECT_STREQ(CatFestTraits::kAppendedFreeText, "Free");
    EXPECT_STREQ(BurgerFestTraits::kAppendedFreeText, "FREE");
    // The five products of each fest are reached by adding 0 to 4 to the first one, which relies
    // on their enum values being consecutive.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(services::FindPurchaseHandler(
                      static_cast<IAPProductID>(static_cast<int>(IAPProductID::cat_fest1) + i)),
                  nullptr);
        EXPECT_NE(services::FindPurchaseHandler(
                      static_cast<IAPProductID>(static_cast<int>(IAPProductID::burger_fest1) + i)),
                  nullptr);
    }
}

TEST_F(FestFulfilment, ATwinsPurchaseNeverMovesTheOtherFest) {
    ASSERT_TRUE(cat && burger);
    auto& catRecord = data->GameData.CatFestEventData;
    auto& burgerRecord = data->GameData.BurgerFestEventData;
    // Both ladders open with a free rung, then a paid one.
    const auto& catLadder = dynamic_cast<CatFest&>(*cat).GetRewardHolder();
    const auto& burgerLadder = dynamic_cast<BurgerFest&>(*burger).GetRewardHolder();
    ::GameEvents::Fest::FestSaveOps<CatFestTraits>(*data).TakeFreeRung(
        catLadder, dynamic_cast<CatFest&>(*cat).chestRewardHolder);
    ::GameEvents::Fest::FestSaveOps<BurgerFestTraits>(*data).TakeFreeRung(
        burgerLadder, dynamic_cast<BurgerFest&>(*burger).chestRewardHolder);
    // The free takes above have moved both fests to rung 1, the paid one, so this purchase is in
    // turn and takes Cat Fest from 1 to 2. The transaction name becomes the key in the pending id
    // checked below.
    ASSERT_TRUE(Deliver(catLadder.rewardDataList[1].iAPProductID, "t-cat"));
    EXPECT_EQ(catRecord.purchaseIndex, 2);
    EXPECT_EQ(burgerRecord.purchaseIndex, 1) << "a Cat Fest product never moves Burger Fest";
    ASSERT_TRUE(Deliver(burgerLadder.rewardDataList[1].iAPProductID, "t-burger"));
    EXPECT_EQ(catRecord.purchaseIndex, 2);
    EXPECT_EQ(burgerRecord.purchaseIndex, 2);
    EXPECT_EQ(PendingCount(data->GameData, "catfest-rung-t-cat"), 1);
    EXPECT_EQ(PendingCount(data->GameData, "burgerfest-rung-t-burger"), 1);
    // The rung's rewards are granted once, under the twin's source; a second claim grants nothing.
    const int coins = data->GameData.money;
    EXPECT_TRUE(data->Items().ClaimPending("catfest-rung-t-cat", CatFestTraits::kSource));
    // Claiming must raise the money, so the shipped Cat Fest rung 1 has to include coins for this
    // to hold.
    EXPECT_GT(data->GameData.money, coins);
    EXPECT_FALSE(data->Items().ClaimPending("catfest-rung-t-cat", CatFestTraits::kSource));
}

TEST_F(FestFulfilment, TheSavePartsKeepTheirOwnRecords) {
    // The two records are given different counters on purpose: a write that landed in the twin's
    // record would show up as a wrong 0 or 1 below.
    data->CatFest().CatFestPurchaseIndexIncrement();
    data->CatFest().CatFestChestLocalIndexIncrement();
    data->BurgerFest().GiftBurgerFestLocalIndexIncrement();
    EXPECT_EQ(data->CatFest().GetCatFestPurchaseIndex(), 1);
    EXPECT_EQ(data->CatFest().GetCatFestChestLocalIndex(), 1);
    EXPECT_EQ(data->BurgerFest().GetBurgerFestPurchaseIndex(), 0);
    EXPECT_EQ(data->BurgerFest().GetBurgerFestChestLocalIndex(), 1);
    data->CatFest().ClearCatFestData();
    EXPECT_EQ(data->GameData.CatFestEventData, Ravi::CatFestEventData{});
    EXPECT_EQ(data->BurgerFest().GetBurgerFestChestLocalIndex(), 1);
}

TEST(FestAsset, BadDesignerValuesSwitchTheFestOff) {
    gametest::WorldTestEnvironment env;
    // The first track ends at 3 while the ladder has 5 rungs. In the second the costs are 2 and 2,
    // which leaves 2 - 2 = 0 rungs for the last chest although the total matches the ladder.
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> chests;
        int rungs;
    } cases[] = {
        {"a chest track shorter than the ladder", {{2, 0.5f}, {3, 1.0f}}, 5},
        {"a chest that needs no rung", {{2, 0.5f}, {2, 1.0f}}, 2},
        {"no chests", {}, 1},
    };
    for (const Case& c : cases) {
        CatFest fest;
        fest.permanent = true;
        fest.chestRewardHolder = Track(c.chests);
        CatFestRewardHolder ladder;
        for (int i = 0; i < c.rungs; ++i)
            ladder.rewardDataList.push_back({true, IAPProductID::cat_fest1, {{ItemType::Coin, 5}}});
        fest.rewardHolders = {ladder};
        Ravi::GameEventValidation validation("CatFest");
        fest.Validate(validation, TimeSpan::FromDays(7));
        EXPECT_FALSE(validation.ok()) << c.what;
    }
    CatFest fest;
    fest.permanent = true;
    // One chest at cost 1 fits the single rung, so the track gives no cause for rejection and the
    // foreign product is what must fail.
    fest.chestRewardHolder = Track({{1, 1.0f}});
    fest.rewardHolders = {CatFestRewardHolder{{{false, IAPProductID::burger_fest1, {{ItemType::Coin, 5}}}}}};
    Ravi::GameEventValidation validation("CatFest");
    fest.Validate(validation, TimeSpan::FromDays(7));
    EXPECT_FALSE(validation.ok()) << "a rung sold as the twin's product";
}

TEST(FestAsset, ARemoteLadderIndexOutsideTheListIsClamped) {
    CatFest fest;
    // The ladders hold 5 rungs and 1 rung, so the count alone tells which one was chosen. Both
    // loads are read through the same asset, so the remote index has to be looked up on each call.
    fest.rewardHolders = {Ladder(),
                          CatFestRewardHolder{{{true, IAPProductID::cat_fest1, {{ItemType::Coin, 1}}}}}};
    ASSERT_TRUE(Ravi::RemoteManager::LoadFromJsonText(R"({"cat_fest_reward_index": 7})"));
    EXPECT_EQ(fest.GetRewardHolder().RewardCount(), 1) << "clamped to the last ladder";
    ASSERT_TRUE(Ravi::RemoteManager::LoadFromJsonText(R"({"cat_fest_reward_index": -3})"));
    EXPECT_EQ(fest.GetRewardHolder().RewardCount(), 5) << "clamped to the first";
    // The remote values are shared by the whole process, so an empty set is loaded to keep the
    // index from reaching later tests.
    ASSERT_TRUE(Ravi::RemoteManager::LoadFromJsonText("{}"));
}
