/*
 * Checks the texts shown for rewards, the merging of reward lines, the lookup of reward assets by
 * kind, and the number of particles an amount gives. RewardData points to its RewardSO and does
 * not hold one, so the assets here are named locals that outlive the lines using them.
 * RewardHolder answers after Init or LoadFromFile, with null for a kind it does not list.
 */
#include "common/rewards/RewardParticles.h"
#include "common/rewards/RewardTypes.h"
#include "common/rewards/RewardUtility.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Ravi::ItemType;
using namespace Reward;

namespace {

RewardSO Asset(ItemType type) {
    RewardSO so;
    so.type = type;
    return so;
}

} // namespace

// At most two units are shown and a zero part is left out, so 120 is "2h". From a day on the
// minutes are dropped: 2950 is 2 days (2880) and 70 minutes, which gives "2d 1h".
TEST(RewardUtilityTest, TimeTexts) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{45, "45m"},  {59, "59m"},     {60, "1h"},      {90, "1h 30m"}, {1439, "23h 59m"},
                 {1440, "1d"}, {1500, "1d 1h"}, {2950, "2d 1h"}, {120, "2h"},    {0, "0m"}};
    for (const auto& c : cases)
        EXPECT_EQ(RewardUtility::GetTimeString(c.minutes), c.text) << c.minutes;
}

TEST(RewardUtilityTest, RewardTextsByKind) {
    const RewardSO hammer = Asset(ItemType::Hammer), coin = Asset(ItemType::Coin),
                   infinite = Asset(ItemType::InfiniteHealth), noAds = Asset(ItemType::NoAds),
                   lives = Asset(ItemType::Health);
    // The amount is read by kind: a count with an x, a bare number for coins, minutes for infinite
    // health, and nothing for no-ads or a missing asset. Excluding ones blanks "x1" but leaves a
    // single coin as "1".
    const struct {
        RewardData data;
        const char* text;
        const char* excludingOnes;
    } cases[] = {
        {{&hammer, 1}, "x1", ""},
        {{&hammer, 3}, "x3", "x3"},
        {{&coin, 1}, "1", "1"},
        {{&coin, 1000}, "1000", "1000"},
        {{&infinite, 90}, "1h 30m", "1h 30m"},
        {{&noAds, 1}, "", ""},
        {{&lives, 5}, "x5", "x5"},
        {{nullptr, 5}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewardUtility::GetRewardText(c.data), c.text) << c.text;
        EXPECT_EQ(RewardUtility::GetRewardTextExcludingOnes(c.data), c.excludingOnes) << c.text;
    }
}

TEST(RewardUtilityTest, SimplificationMergesLinesOfOneAssetInFirstSeenOrder) {
    const RewardSO coin = Asset(ItemType::Coin), hammer = Asset(ItemType::Hammer);
    std::vector<RewardData> rewards{{&coin, 50}, {&hammer, 1}, {&coin, 25}};
    // Works in place: 50 and 25 coins become 75 at the position of the first coin line, ahead of
    // the hammer.
    RewardUtility::RewardSimplification(rewards);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].reward, &coin);
    EXPECT_EQ(rewards[0].rewardAmount, 75);
    EXPECT_EQ(rewards[1].reward, &hammer);
    EXPECT_EQ(rewards[1].rewardAmount, 1);
}

TEST(RewardHolderTest, FindsEachKindOnceAndNothingForAKindNotListed) {
    RewardHolder holder;
    holder.rewardList = {Asset(ItemType::Coin), Asset(ItemType::Hammer), Asset(ItemType::Coin)};
    // Marks the second coin entry, so the lookup below can tell which of the two it returned. It
    // is set before Init, which builds on the finished list.
    holder.rewardList[2].icon = "second";
    LogCapture log;
    holder.Init();
    EXPECT_TRUE(log.Contains("RewardHolder: Coin is listed twice; the first entry counts"));
    ASSERT_NE(holder.Get(ItemType::Coin), nullptr);
    EXPECT_EQ(holder.Get(ItemType::Coin)->icon, "");
    EXPECT_EQ(holder.Get(ItemType::Hammer)->type, ItemType::Hammer);
    EXPECT_EQ(holder.Get(ItemType::NoAds), nullptr);

    RewardSO so = Asset(ItemType::Coin);
    so.iconSize = {200, 100};
    so.iconBorder = {20, 10, 20, 10};
    EXPECT_FLOAT_EQ(so.IconAspectRatio(), 2.f);
    EXPECT_EQ(so.GetParticleProvider(ParticleType::Normal), nullptr);
}

TEST(RewardHolderTest, TheShippedAssetsListEveryKindWithItsIconAndANormalBurst) {
    RewardHolder holder;
    ASSERT_TRUE(holder.LoadFromFile(std::string(KNOT_TEST_ASSETS_DIR) + "/rewards/rewardHolder.json"));
    // The index is cast to ItemType, so the names must stand in the order of the enum. A new kind
    // needs an entry with an icon and a normal burst in the shipped file before this passes.
    for (std::size_t i = 0; i < Ravi::kItemTypeNames.size(); ++i) {
        const RewardSO* so = holder.Get(static_cast<ItemType>(i));
        ASSERT_NE(so, nullptr) << Ravi::kItemTypeNames[i];
        EXPECT_FALSE(so->icon.empty()) << Ravi::kItemTypeNames[i];
        EXPECT_NE(so->GetParticleProvider(ParticleType::Normal), nullptr) << Ravi::kItemTypeNames[i];
    }
}

// Up to 10 coins give one particle each; 10 to 5000 are spread over 10 to 20 and cut down. 508 is
// 10 + 498 * 10 / 4990, just under 11, and 509 reaches it. Hammers are counted singly up to 20,
// and infinite health gives 1 whatever its minutes. INT_MAX is included because scaling it in int
// before clamping would overflow.
TEST(RewardParticleAmountTest, CountsStayWithinZeroToTwenty) {
    const struct {
        int amount;
        ItemType type;
        int count;
    } cases[] = {
        {9, ItemType::Coin, 9},           {10, ItemType::Coin, 10},     {508, ItemType::Coin, 10},
        {509, ItemType::Coin, 11},        {1000, ItemType::Coin, 11},   {4999, ItemType::Coin, 19},
        {5000, ItemType::Coin, 20},       {100000, ItemType::Coin, 20}, {INT_MAX, ItemType::Coin, 20},
        {0, ItemType::Coin, 0},           {-50, ItemType::Coin, 0},     {30, ItemType::Hammer, 20},
        {3, ItemType::Hammer, 3},         {7, ItemType::Health, 7},     {100000, ItemType::InfiniteHealth, 1},
        {0, ItemType::InfiniteHealth, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewardParticleAmount::Get(c.amount, c.type), c.count)
            << c.amount << " " << Ravi::ItemTypeName(c.type);
    // Screws reach the cap at 60 instead of 5000: 35 is halfway from 10 to 60 and gives 15.
    const struct {
        int screws, count;
    } screws[] = {{9, 9}, {10, 10}, {35, 15}, {60, 20}, {INT_MAX, 20}, {-3, 0}};
    for (const auto& c : screws)
        EXPECT_EQ(RewardParticleAmount::GetScrew(c.screws), c.count) << c.screws;
    // A source range from 3 to 3 has zero width to divide by, so the lower end of the target range
    // is returned.
    EXPECT_EQ(RewardParticleAmount::Remap(5, 3, 3, 7, 9), 7) << "an empty source range";
}
