/*
 * Checks the rules of two linked offers and their path from a delivered purchase to the save. The
 * rule functions are tested on small tables; the fixture then reads both events from their asset
 * files and feeds purchases through the registered handlers. A purchase raises a count or sets a
 * flag in the game data and adds a pending reward. The second offer's start condition reads the
 * first offer's counts, so the order of purchases matters.
 */
#include "events/choseone/ChoseOneOffer.h"
#include "events/cityoffer/CityOffer.h"

#include "common/data/DataManager.h"
#include "events/choseone/ChoseOneOfferSave.h"
#include "events/cityoffer/CityOfferSave.h"
#include "services/shop/PurchaseHandlerTypes.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GameEvents::Offers;
using Ravi::ItemType;
using Ravi::TimeSpan;

namespace {

// Returns the items of the first pending reward with this id. An empty list also stands for not
// found, so a missing reward fails a comparison with a list that has items.
std::vector<Ravi::PendingItem> Pending(const Ravi::Data& data, const std::string& id) {
    for (const auto& r : data.pendingRewards)
        if (r.id == id) return r.items;
    return {};
}

class OffersTest : public ::testing::Test {
protected:
    // Both offer types are registered before their assets are read. The tests later cast the two
    // events to their concrete classes, so the reader has to produce those.
    void SetUp() override {
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        RegisterCityOfferTypes();
        RegisterChoseOneOfferTypes();
        city = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/cityOffer.json",
                                        "cityOffer", TimeSpan::FromDays(7));
        choseOne = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/choseOneOffer.json",
                                            "choseOneOffer", TimeSpan::FromDays(7));
    }
    void TearDown() override {
        data.reset();
        world.reset();
    }
    // Sends a purchase through the handler registered for the product. The transaction string ends
    // up in the id of the pending reward, so "c1" is found again as "cityoffer-c1". A failed
    // ASSERT_NE returns from this helper, not from the test that called it.
    void Deliver(IAPProductID product, const std::string& transaction) {
        const services::PurchaseHandler* handler = services::FindPurchaseHandler(product);
        ASSERT_NE(handler, nullptr) << static_cast<int>(product);
        (*handler)(data->GameData, {transaction, static_cast<int>(product), true, "USD", 1, true});
    }
    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    std::unique_ptr<Ravi::GameEventSO> city, choseOne;
};

} // namespace

// An offer sells out at two purchases and leaves the list. Offers 0 and 1 show side by side; later
// ones come one at a time once both are gone: {2, 2, 0, 0} shows 2 but not 3. A count missing from
// the list is taken as 0, so {} shows the first pair.
TEST(CityOfferRules, WhichOffersShowForTheirPurchaseCounts) {
    struct Case {
        std::vector<int> counts;
        int offers;
        std::vector<int> shown;
    } cases[] = {
        {{0, 0, 0}, 3, {0, 1}}, {{2, 0, 0}, 3, {1}},    {{2, 2, 0}, 3, {2}}, {{2, 2, 2}, 3, {}},
        {{2, 2, 0, 0}, 4, {2}}, {{1, 1, 0}, 3, {0, 1}}, {{}, 3, {0, 1}},     {{2, 2, 2, 0}, 4, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownOffers(c.counts, c.offers), c.shown) << ::testing::PrintToString(c.counts);
    // The number left is 2 minus the count at that index.
    EXPECT_EQ(AvailableText({1}, 0), "1/2 Available");
    EXPECT_EQ(AvailableText({}, 2), "2/2 Available");
    EXPECT_EQ(AvailableText({2}, 0), "0/2 Available");
}

// One of the first two counts has to reach 2 by itself: {1, 1} adds up to 2 and does not unlock,
// nor does a 2 at index 2. A purchase overrides the counts, as in the {2, 2} case.
TEST(ChoseOneRules, ItUnlocksWhenCityOfferZeroOrOneIsSoldOutAndNeverAfterAPurchase) {
    struct Case {
        std::vector<int> counts;
        bool purchased, canStart;
    } cases[] = {
        {{2, 0}, false, true},     {{0, 2}, false, true}, {{1, 1}, false, false},
        {{0, 0, 2}, false, false}, {{}, false, false},    {{2, 2}, true, false},
    };
    for (const Case& c : cases) {
        Ravi::Data data;
        data.cityOfferData.purchasedList = c.counts;
        data.choseOneOfferData.isPurchased = c.purchased;
        EXPECT_EQ(ChoseOneCanStart(data), c.canStart) << ::testing::PrintToString(c.counts) << c.purchased;
    }
}

TEST(ChoseOneRules, TheAllInOneBundleMergesTheOptionsByKindInFirstSeenOrder) {
    const std::vector<EventIAPOfferSO> options{
        {IAPProductID::choose_one1, {{ItemType::Coin, 100}, {ItemType::Hammer, 1}}},
        {IAPProductID::choose_one2, {{ItemType::Coin, 200}}},
    };
    const std::vector<Ravi::PendingItem> all{{ItemType::Coin, 300}, {ItemType::Hammer, 1}};
    EXPECT_EQ(ChoseOneGrant(options, IAPProductID::choose_one4, IAPProductID::choose_one4), all);
    EXPECT_EQ(ChoseOneGrant(options, IAPProductID::choose_one4, IAPProductID::choose_one2),
              options[1].rewardDataList)
        << "an option grants its own list unmerged";
    // choose_one3 is neither an option in this list nor the all-in-one product, so nothing is
    // granted.
    EXPECT_TRUE(ChoseOneGrant(options, IAPProductID::choose_one4, IAPProductID::choose_one3).empty());
}

TEST_F(OffersTest, ACityOfferBoughtTwiceSellsOutAndUnlocksTheChoseOne) {
    ASSERT_TRUE(city && city->valid);
    ASSERT_TRUE(choseOne && choseOne->valid);
    auto& offer = dynamic_cast<CityOfferEvent&>(*city);
    const IAPProductID first = offer.cityOfferPrefabs[0].eventIAPOfferSo.iapProductID;
    EXPECT_TRUE(offer.CanStarted(*data));
    EXPECT_FALSE(choseOne->CanStarted(*data));
    Deliver(first, "c1");
    EXPECT_EQ(data->GameData.cityOfferData.purchasedList, std::vector<int>{1});
    EXPECT_EQ(Pending(data->GameData, "cityoffer-c1"),
              offer.cityOfferPrefabs[0].eventIAPOfferSo.rewardDataList);
    EXPECT_FALSE(choseOne->CanStarted(*data));
    Deliver(first, "c2");
    EXPECT_EQ(data->GameData.cityOfferData.purchasedList, std::vector<int>{2});
    EXPECT_TRUE(choseOne->CanStarted(*data)) << "selling out offer 0 unlocks the Chose-One";
    // Clearing the record keeps the counts.
    data->CityOffer().CityOfferDataClear();
    EXPECT_EQ(data->GameData.cityOfferData.purchasedList, std::vector<int>{2});

    auto& chose = dynamic_cast<ChoseOneOfferEvent&>(*choseOne);
    Deliver(chose.allIAPProductID, "a1");
    EXPECT_TRUE(data->GameData.choseOneOfferData.isPurchased);
    EXPECT_EQ(Pending(data->GameData, "choseone-a1"), RewardSimplification(chose.choseOneOfferSOList));
    EXPECT_FALSE(choseOne->CanStarted(*data)) << "one purchase ends it for the life of the save";
    data->ChoseOneOffer().ChoseOneOfferDataClear();
    EXPECT_TRUE(data->GameData.choseOneOfferData.isPurchased) << "a clear keeps the purchase";
}

TEST_F(OffersTest, BadDesignerValuesSwitchTheOffersOff) {
    CityOfferEvent offer;
    offer.permanent = true;
    offer.cityOfferPrefabs.push_back({nullptr, nullptr, {IAPProductID::cat_fest1, {{ItemType::Coin, 1}}}});
    Ravi::GameEventValidation v1("CityOffer");
    offer.Validate(v1, TimeSpan::FromDays(7));
    EXPECT_FALSE(v1.ok()) << "a product that is not the City Offer's";
    ChoseOneOfferEvent chose;
    chose.permanent = true;
    // The option and the all-in-one share a product here, so a delivered purchase could not tell
    // which of them was bought.
    chose.choseOneOfferSOList = {{IAPProductID::choose_one4, {{ItemType::Coin, 1}}}};
    chose.allIAPProductID = IAPProductID::choose_one4;
    Ravi::GameEventValidation v2("ChoseOneOffer");
    chose.Validate(v2, TimeSpan::FromDays(7));
    EXPECT_FALSE(v2.ok()) << "an option sold as the all-in-one product";
}
