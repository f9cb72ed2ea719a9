/*
 * Checks when lifetime revenue thresholds are reported, how the revenue sum persists, and how many
 * event parameters of each kind are accepted. The Ltv fixture puts an in-memory preference store
 * in place and reloads the manager around each test, so its tests start without saved revenue. The
 * parameter test touches no store and stands outside the fixture.
 */
#include "services/analytics/Walrus.h"
#include "services/ltv/LtvManager.h"

#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Ltv : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        // Must follow the swap: the manager then starts from the empty store instead of keeping
        // values read earlier.
        BrekkGames::Utils::LtvManager::Reload();
    }
    void TearDown() override {
        BrekkGames::Utils::LtvManager::Reload();
        engine::SetCurrentPreferenceStore(std::move(previous_));
    }
    std::unique_ptr<engine::PreferenceStore> previous_;
};

TEST_F(Ltv, ThresholdsAreReportedOnceInOrderAndTheFirstWindowOnce) {
    Ravi::Data data;
    struct Step {
        float ltv;
        std::vector<int> thresholds;
        int interval;
    };
    // All rows share one Data, so their order matters: 0.65 yields only 3 to 7 because 0.16
    // already used up 0 to 2. An interval of -1 means that no window is reported.
    const Step steps[] = {
        {0.04f, {}, -1},       // nothing before 0.05
        {0.16f, {0, 1, 2}, 0}, // 0.05, 0.1, 0.15 and the window [0.15, 0.2]
        {0.18f, {}, -1},       // the window is reported once
        {0.65f, {3, 4, 5, 6, 7}, 1},
        {10.5f, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, -1},
        {12.f, {}, -1}, // index 22: nothing more
    };
    for (const Step& s : steps) {
        const auto got = services::EvaluateLtv(data, s.ltv);
        EXPECT_EQ(got.thresholds, s.thresholds) << s.ltv;
        EXPECT_EQ(got.interval, s.interval) << s.ltv;
    }
    // A save reset keeps the index beside the sum: the passed thresholds are not reported again.
    Ravi::Data fresh;
    EXPECT_TRUE(services::EvaluateLtv(fresh, 12.f).thresholds.empty());
}

TEST_F(Ltv, TheSumAndConversionValueLiveInThePreferenceStore) {
    auto& ltv = BrekkGames::Utils::LtvManager::GetInstance();
    EXPECT_EQ(ltv.LifeTimeRevenue, 0.f);
    EXPECT_EQ(ltv.ConversionValue, -1);
    ltv.UpdateRevenue(0.25f);
    ltv.UpdateRevenue(0.5f);
    ltv.UpdateConversionValue(3);
    // Reloading forces the next reads to come from the store, where 0.25 + 0.5 was saved as 0.75.
    BrekkGames::Utils::LtvManager::Reload();
    EXPECT_FLOAT_EQ(BrekkGames::Utils::LtvManager::GetInstance().LifeTimeRevenue, 0.75f);
    EXPECT_EQ(BrekkGames::Utils::LtvManager::GetInstance().ConversionValue, 3);
    EXPECT_FLOAT_EQ(services::LtvData::GetLTV(), 0.75f);
}

TEST(WalrusParams, EachKindHoldsAtMostFourValuesAndRefusesTheFifthEvenForAKnownKey) {
    LogCapture log;
    auto params = WalrusSDK::Params::New();
    for (int i = 0; i < 4; ++i)
        params.Set("t" + std::to_string(i), "v").Set("i" + std::to_string(i), i);
    // The limit is checked before the key is looked up, so even t0 cannot be overwritten once four
    // texts are held.
    params.Set("t4", "refused").Set("t0", "also refused").Set("d0", 1.5);
    ASSERT_EQ(params.texts().size(), 4u);
    EXPECT_EQ(params.texts()[0].second, "v");
    EXPECT_TRUE(log.Contains("You cannot set more than 4 string values for event parameters."));
    params.Set("i4", 4);
    EXPECT_EQ(params.ints().size(), 4u);
    EXPECT_TRUE(log.Contains("You cannot set more than 4 int values for event parameters."));
    EXPECT_EQ(params.doubles().size(), 1u) << "the kinds count apart";
}

} // namespace
