/*
 * Drives the ads wrapper against a fake ad back end, with tests pressing the fake screen's buttons
 * in place of a player. A video is asked for through the wrapper; its two callbacks write into a
 * shared list, and the result event is read back from the world after a frame. Launch options that
 * change the back end's answer are set before the wrapper is made.
 */
#include "services/ads/AdsWrapper.h"
#include "support/FakeAdsSupport.h"

#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

#include <memory>
#include <string>
#include <vector>

using services::AdsWrapper;
using services::BKRewardedAdResult;
using services::BKRewardedAdResultEvent;

namespace {

class AdsWrapperTest : public FakeAdsSceneTest {
protected:
    // The cast is unchecked, so this holds only while the wrapper's manager is the fake one. It
    // also goes through the wrapper, so it can't be called once the wrapper is reset.
    Ads::FakeAdsMenu& Menu() const {
        auto& backEnd = static_cast<Ads::FakeAdManager&>(wrapper->adsManager());
        return *backEnd.menu();
    }
    // Asks for a video that writes what happened into calls.
    bool Ask() {
        return wrapper->ShowRewarded(
            [this] { calls.push_back("watched"); }, [this] { calls.push_back("skipped"); },
            BrekkRewardedAd::RewardedAdCategory::Income, BrekkRewardedAd::RewardedAdSource::Other,
            services::RewardImpressionType::rw_claim_3x);
    }
    // Runs a zero-length frame as a side effect, then copies the events out, so the returned list
    // stays usable after later frames.
    std::vector<BKRewardedAdResultEvent> Results() {
        world->Update(0);
        world->LateUpdate(0); // the hub hands the events over
        const auto events = Ravi::Ecs::ListenEvent<BKRewardedAdResultEvent>(*world);
        return {events.begin(), events.end()};
    }

    // A fixture lives for one whole test, so tests that ask more than once clear this before each
    // round.
    std::vector<std::string> calls;
};

} // namespace

TEST_F(AdsWrapperTest, EachButtonOfTheRewardedScreenRunsOnlyItsActionThenTheResultEvent) {
    const struct {
        bool watched;
        const char* call;
        BKRewardedAdResult result;
    } cases[] = {{true, "watched", BKRewardedAdResult::Finished},
                 {false, "skipped", BKRewardedAdResult::Skipped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        calls.clear();
        wrapper = Make();
        ASSERT_TRUE(Ask());
        Ads::FakeRewarded& screen = *Menu().fakeRewarded.Get();
        EXPECT_TRUE(screen.isOpen());
        EXPECT_TRUE(calls.empty()) << "nothing runs before a button";
        c.watched ? screen.WatchedButton() : screen.SkippedButton();
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        const auto results = Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].result, c.result);
        EXPECT_EQ(results[0].impressionType, services::RewardImpressionType::rw_claim_3x);
        // The late press is Watched in both cases: after a skip it would add "watched" as a second
        // entry if the closed screen still held its actions.
        screen.WatchedButton();
        EXPECT_EQ(calls.size(), 1u) << "a closed screen answers no more";
    }
}

TEST_F(AdsWrapperTest, AScreenShownTwiceBeforeAPressKeepsTheSecondPairOfActions) {
    wrapper = Make();
    Ads::FakeRewarded& screen = *Menu().fakeRewarded.Get();
    screen.ActivateFakeRewardedScreen([this] { calls.push_back("first watched"); },
                                      [this] { calls.push_back("first skipped"); });
    screen.ActivateFakeRewardedScreen([this] { calls.push_back("second watched"); },
                                      [this] { calls.push_back("second skipped"); });
    screen.SkippedButton();
    // Comparing the whole list also proves that the first pair didn't run alongside the second.
    EXPECT_EQ(calls, std::vector<std::string>{"second skipped"});
}

TEST_F(AdsWrapperTest, WithNoVideoAvailableNothingShowsRunsOrIsSent) {
    common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::None;
    wrapper = Make();
    EXPECT_FALSE(wrapper->RewardedIsReady());
    // A refusal is told by the return value alone; the skipped callback doesn't run for it.
    EXPECT_FALSE(Ask());
    EXPECT_FALSE(Menu().fakeRewarded->isOpen());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Results().empty());
}

TEST_F(AdsWrapperTest, TheRunsAnswerEndsTheVideoByItselfAfterItsDelay) {
    for (const auto answer : {common::RewardedAdAnswer::Watched, common::RewardedAdAnswer::Skipped}) {
        calls.clear();
        common::LaunchOptions::Current().rewardedAd = answer;
        common::LaunchOptions::Current().adsBackEnd = common::AdsBackEnd::Fake;
        wrapper = Make();
        ASSERT_TRUE(Ask());
        const float delay = Menu().fakeRewarded->answerDelay;
        // Counts a stepped frame as 1/60 s and stops 0.05 s short of the delay. With a delay of 1
        // s, this loop checks silence to about 0.95 s, and the ten frames after it reach about
        // 1.12 s.
        for (float t = 0; t < delay - 0.05f; t += 1.f / 60) {
            engine->StepFrame();
            ASSERT_TRUE(calls.empty()) << "answered early, at " << t;
        }
        for (int i = 0; i < 10; ++i)
            engine->StepFrame();
        EXPECT_EQ(calls, std::vector<std::string>{answer == common::RewardedAdAnswer::Watched ? "watched"
                                                                                              : "skipped"});
    }
}

TEST_F(AdsWrapperTest, AnAnswerAfterTheWrapperIsGoneRunsNothing) {
    wrapper = Make();
    ASSERT_TRUE(Ask());
    // Taken while the wrapper still exists, because the press has to come after the reset.
    Ads::FakeRewarded& screen = *Menu().fakeRewarded.Get();
    enginetest::LogCapture log;
    wrapper.reset(); // the scene that asked has ended
    screen.WatchedButton();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("AdsWrapper: a rewarded video ended after its scene; nothing is granted"));
}

TEST_F(AdsWrapperTest, TheBannerGoesInAHomeSceneAndWhenNoAdsIsGranted) {
    wrapper = Make();
    Menu().OpenBanner();
    engine::GameObject* banner = Menu().bannerImage.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    wrapper->RemoveAds();
    EXPECT_FALSE(banner->activeSelf());
    // Opened again so that the last check isn't met merely by what RemoveAds did to the banner.
    Menu().OpenBanner();
    wrapper = Make(false); // the home scene's wrapper finds the screens already there
    EXPECT_EQ(Menu().bannerImage.Get(), banner) << "one set of screens across scenes";
    EXPECT_FALSE(banner->activeSelf());
}
