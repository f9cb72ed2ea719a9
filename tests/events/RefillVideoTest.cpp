/*
 * Runs a refill request against a fake rewarded-ad back end, once with the video watched and once
 * with it skipped. The wrapper is built anew for each answer, the engine is stepped until a
 * callback reports, and then the count and the reported result are checked.
 */
#include "events/framework/GameEventKit.h"
#include "support/FakeAdsSupport.h"

#include "ecs/ravi/EventHub.h"
#include "engine/Template.h"
#include "services/ads/FakeAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A start popup's refill button on the fake advertisement back end, answered by the run's option.
class RefillVideo : public FakeAdsSceneTest {};

} // namespace

TEST_F(RefillVideo, AWatchedVideoRefillsASkippedOneLeavesTheCount) {
    for (const auto answer : {common::RewardedAdAnswer::Watched, common::RewardedAdAnswer::Skipped}) {
        SCOPED_TRACE(static_cast<int>(answer));
        common::LaunchOptions::Current().rewardedAd = answer;
        wrapper = Make(false); // it reads the answer
        int tries = 3;
        std::vector<std::string> calls;
        ASSERT_TRUE(Ravi::GameEventKit::RequestRefillVideo(
            *wrapper, services::RewardImpressionType::rw_balloon_race,
            [&] {
                tries = 0;
                calls.push_back("watched");
            },
            [&] { calls.push_back("skipped"); }));
        // Steps at most 600 frames and stops at the first callback, so a request without an answer
        // fails the size check instead of hanging.
        for (int i = 0; i < 600 && calls.empty(); ++i)
            engine->StepFrame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(tries, answer == common::RewardedAdAnswer::Watched ? 0 : 3);
        // With a limit of three tries, 0 used shows the start button again and 3 used does not.
        EXPECT_EQ(Ravi::GameEventKit::GetAvailability(3, tries).showStart,
                  answer == common::RewardedAdAnswer::Watched);
        world->Update(0);
        world->LateUpdate(0);
        bool reported = false;
        for (const auto& e : Ravi::Ecs::ListenEvent<services::BKRewardedAdResultEvent>(*world))
            reported = reported || e.impressionType == services::RewardImpressionType::rw_balloon_race;
        EXPECT_TRUE(reported) << "the result names the event's placement";
    }
}
