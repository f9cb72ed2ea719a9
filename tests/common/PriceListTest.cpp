#include "common/prices/PriceList.h"
#include "common/prices/ProgressionModel.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using common::PriceList;
using common::PriceType;
using common::TableBasedProgression;

namespace {

// Get answers from a lookup that Prepare brings up to date, so prices put straight into the field
// need this call before they can be found. The result is returned by value, so the caller owns a
// list that outlives the local one.
PriceList ListWith(std::vector<PriceList::PriceModule> prices) {
    PriceList list;
    list.prices = std::move(prices);
    return list.Prepare("");
}

TableBasedProgression Table(std::vector<float> values) {
    TableBasedProgression t;
    t.valueForLevel = std::move(values);
    return t;
}

} // namespace

// Levels count from 1 and the vector from 0, so level 2 reads index 1 and gives 20. Level 7 is
// held at the last entry, 30, and levels 0 and -4 at the first, 10.
TEST(ProgressionModelTest, EachLevelTakesItsEntryPastTheEndTheLastAndBelowOneTheFirst) {
    const TableBasedProgression table = Table({10, 20, 30});
    const struct {
        int level;
        float value;
    } cases[] = {{1, 10}, {2, 20}, {3, 30}, {7, 30}, {0, 10}, {-4, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(table.GetValueForLevel(c.level), c.value) << "level " << c.level;
    EXPECT_EQ(table.GetMaxLevel(), 3);
    EXPECT_EQ(Table({}).GetValueForLevel(1), 0.f) << "an empty table answers 0";
}

TEST(PriceListTest, PricesByTypeAndContinueCostsByAttempt) {
    PriceList list = ListWith({{PriceType::Hammer3X, false, 90, {}}, {PriceType::Gift, false, 0, {}}});
    EXPECT_EQ(list.Get(PriceType::Hammer3X), 90);
    EXPECT_EQ(list.Get(PriceType::Gift), 0);
    EXPECT_EQ(list.Get(PriceType::BonusSlot3X), 0) << "a type that is not listed costs 0";

    list.levelContinueCost = {250, 500};
    list.levelContinueBombCost = {100, 200, 300};
    // The count starts at 0, unlike the levels above, and each list is clamped by its own length:
    // count 3 is past both ends and gives 500, the second of two, and 300, the third of three.
    const struct {
        int count;
        int slots, bomb;
    } costs[] = {{0, 250, 100}, {1, 500, 200}, {3, 500, 300}, {5, 500, 300}, {-1, 250, 100}};
    for (const auto& c : costs) {
        EXPECT_EQ(list.GetLevelContinueCost(c.count), c.slots) << c.count;
        EXPECT_EQ(list.GetLevelContinueBombCost(c.count), c.bomb) << c.count;
    }
}

// With the flag on, the table is read for level - 1: level 4 takes the third value, 30, and level
// 1 asks for level 0, which clamps to the first. The float is then cut to an int. 2147483520 is
// the largest float below 2 to the power 31; converting 1e20 straight to int is undefined in C++,
// so the value has to be limited first.
TEST(PriceListTest, TheLevelRewardIsPlainOrTheModelsValueForTheLevelWon) {
    // Data.level has already been raised for the won level: winning level L passes L + 1.
    const struct {
        const char* name;
        bool flag;
        std::vector<float> table;
        int level;
        int reward;
    } cases[] = {
        {"flag off pays the plain reward", false, {1, 2, 3}, 9, 50},
        {"winning level 3 pays the third value", true, {10, 20, 30, 40, 50}, 4, 30},
        {"winning level 9 pays the fifth", true, {10, 20, 30, 40, 50}, 10, 50},
        {"before any win the first value", true, {10, 20}, 1, 10},
        {"fractions are cut toward zero", true, {37.9f}, 2, 37},
        {"negative fractions too", true, {-2.5f}, 2, -2},
        {"past the int range it saturates", true, {1e20f}, 2, 2147483520},
    };
    for (const auto& c : cases) {
        PriceList list;
        list.progressionModel = c.flag;
        list.levelEndRewardModel = Table(c.table);
        EXPECT_EQ(list.GetLevelReward(c.level), c.reward) << c.name;
    }
}

// Checking after the overwrite lets a rule that spans fields, such as the flag needing a model
// with values, see the final list. In the row with a type listed twice, the number 0 and the name
// Hammer3X mean the same type, so doubles are found by type and not by spelling.
TEST(PriceListTest, TheRemoteDocumentIsCheckedAfterTheOverwriteAndRefusedWhole) {
    const struct {
        const char* name;
        const char* remote;
        bool accepted;
        const char* logged; // part of the refusal line
    } cases[] = {
        {"a good document overwrites what it names",
         R"({"levelEndReward": 75, "prices": [{"type": "Hammer3X", "price": 120}], "levelContinueCost": [60]})",
         true, ""},
        {"a zero price is a price", R"({"prices": [{"type": "Gift", "price": 0}]})", true, ""},
        {"a model when the flag asks for one", R"({"progressionModel": true, "levelEndRewardModel":
          {"valueForLevel": [5]}})",
         true, ""},
        {"a negative price", R"({"levelEndReward": 75, "prices": [{"type": "Hammer3X", "price": -1}]})",
         false, "prices[0] (Hammer3X) costs -1"},
        {"a negative continue cost", R"({"levelContinueBombCost": [100, -5]})", false,
         "levelContinueBombCost[1] is -5"},
        {"a negative refill", R"({"lifeRefillCost": -500})", false, "lifeRefillCost is -500"},
        {"an empty continue list", R"({"levelContinueCost": []})", false, "levelContinueCost is empty"},
        {"a price type twice",
         R"({"prices": [{"type": "Hammer3X", "price": 1}, {"type": "BonusSlot3X", "price": 2}, {"type": 0, "price": 3}]})",
         false, "price type Hammer3X is listed twice"},
        {"the flag without a model", R"({"progressionModel": true})", false,
         "progressionModel is on but levelEndRewardModel has no values"},
        {"the flag with an empty model",
         R"({"progressionModel": true, "levelEndRewardModel": {"valueForLevel": []}})", false,
         "progressionModel is on but levelEndRewardModel has no values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PriceList list = ListWith({{PriceType::Hammer3X, false, 90, {}}});
        LogCapture log;
        list.Prepare(c.remote);
        if (c.accepted) {
            // gtest evaluates the streamed message when the check has failed, so front() is not
            // reached on an empty vector.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            EXPECT_TRUE(PriceList::Problems(list).empty());
        } else {
            EXPECT_TRUE(log.Contains("PriceList: the remote price list is refused (")) << log.lines.size();
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_EQ(list.Get(PriceType::Hammer3X), 90) << "the asset's values stay";
            // The negative-price row also carries a valid levelEndReward of 75; 50 here shows that
            // good values are dropped together with the bad one.
            EXPECT_EQ(list.levelEndReward, 50);
            EXPECT_FALSE(list.progressionModel);
            EXPECT_EQ(list.levelContinueCost, PriceList::kDefaultContinueCost);
        }
    }
    PriceList list = ListWith({{PriceType::Hammer3X, false, 90, {}}});
    list.Prepare(
        R"({"levelEndReward": 75, "prices": [{"type": "Hammer3X", "price": 120}], "levelContinueCost": [60]})");
    EXPECT_EQ(list.Get(PriceType::Hammer3X), 120) << "the lookup follows the new prices";
    EXPECT_EQ(list.GetLevelReward(3), 75);
    EXPECT_EQ(list.GetLevelContinueCost(2), 60);
}

TEST(PriceListTest, AnUnreadableRemoteTextKeepsTheAssetAndAnEmptyOneSaysNothing) {
    PriceList list = ListWith({{PriceType::Hammer3X, false, 90, {}}});
    {
        LogCapture log;
        // The text stops after a key, so parsing fails. The inner block ends this capture before
        // the next one starts, which keeps the two calls' log lines apart.
        list.Prepare("{\"levelEndReward\": ");
        EXPECT_TRUE(log.Contains("Json Error = "));
    }
    LogCapture quiet;
    list.Prepare("");
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_EQ(list.Get(PriceType::Hammer3X), 90);
}

TEST(PriceListTest, TheAssetsOwnEmptyContinueListTakesTheCodeDefaultAndATwiceListedTypeItsFirstEntry) {
    const auto file =
        std::filesystem::temp_directory_path() / ("knot-prices-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << R"({"prices": [{"type": "Hammer3X", "price": 7}, {"type": "Hammer3X", "price": 8}],
        "levelContinueCost": [], "levelContinueBombCost": []})";
    PriceList list;
    LogCapture log;
    // Loading succeeds although either mistake would refuse a remote text: the empty lists take
    // the built-in costs, and of the two Hammer3X entries the first, 7, wins over 8.
    EXPECT_TRUE(list.LoadFromFile(file.string()));
    std::filesystem::remove(file);
    EXPECT_TRUE(log.Contains("levelContinueCost is empty"));
    EXPECT_TRUE(log.Contains("price type Hammer3X is listed twice"));
    EXPECT_EQ(list.levelContinueCost, PriceList::kDefaultContinueCost);
    EXPECT_EQ(list.levelContinueBombCost, PriceList::kDefaultContinueBombCost);
    EXPECT_EQ(list.GetLevelContinueCost(0), 250);
    EXPECT_EQ(list.Get(PriceType::Hammer3X), 7);
}

TEST(PriceListTest, TheShippedAssetIsUsable) {
    PriceList list;
    LogCapture log;
    ASSERT_TRUE(list.LoadFromFile(std::string(KNOT_TEST_ASSETS_DIR) + "/settings/priceList.json"));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_TRUE(PriceList::Problems(list).empty());
    EXPECT_GT(list.GetLevelReward(2), 0);
}
