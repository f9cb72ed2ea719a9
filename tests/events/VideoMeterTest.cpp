/*
 * Tests a meter that fills as the player watches advertisement videos and pays a reward at each
 * stop along its bar. The first tests check the bar arithmetic, the saved counters and the
 * validation of the asset file. The scene tests run the home screen: a click component set on the
 * popup starts a video, a watched video moves the saved counters, and a reached stop leads to a
 * reward popup to claim. The reward enters the save's pending list when the stop's last video is
 * counted, so a restart can still pay it.
 */
#include "events/videometer/VideoMeter.h"

#include "common/events/GameEventHolderSO.h"
#include "common/items/ItemsSave.h"
#include "common/powerups/PowerUpSave.h"
#include "events/videometer/VideoMeterComponents.h"
#include "events/videometer/VideoMeterSave.h"
#include "support/HomeSceneSupport.h"
#include "support/WorldTestEnvironment.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameEvents::VideoMeter::VideoMeter;
using Ravi::TimeSpan;

namespace {

// CalculateProgressBarDifferance has to run after the list is filled, because it derives the start
// and width of each stop from the end rates: the second stop gets 0.3 and 1.0 - 0.3 = 0.7.
VideoMeter TwoStops() {
    VideoMeter meter;
    meter.rewardDataList = {{{Ravi::ItemType::Coin, 50}, 3, 0.3f}, {{Ravi::ItemType::Hammer, 1}, 5, 1.0f}};
    meter.CalculateProgressBarDifferance();
    return meter;
}

TEST(VideoMeterBar, TheBarStandsByTheStopAndItsVideos) {
    const VideoMeter meter = TwoStops();
    EXPECT_FLOAT_EQ(meter.rewardDataList[0].progressStartRate, 0.f);
    EXPECT_FLOAT_EQ(meter.rewardDataList[0].progressRateDiff, 0.3f);
    EXPECT_FLOAT_EQ(meter.rewardDataList[1].progressStartRate, 0.3f);
    EXPECT_FLOAT_EQ(meter.rewardDataList[1].progressRateDiff, 0.7f);
    struct Case {
        int stop, local;
        float rate;
    };
    // The rate is the stop's start plus its width times the share of its videos watched: stop 1
    // with 2 of 5 gives 0.3 + 0.7 * 2 / 5 = 0.58. A full stop 0 and an empty stop 1 both give 0.3,
    // so the bar does not jump between them. Indices outside the list hold to the ends: 2 gives 1
    // and -1 gives 0.
    const Case cases[] = {{0, 0, 0.f},   {0, 1, 0.1f}, {0, 3, 0.3f}, {1, 0, 0.3f},
                          {1, 2, 0.58f}, {1, 5, 1.f},  {2, 0, 1.f},  {-1, 0, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(meter.GetRewardProgressBarRate(c.stop, c.local), c.rate, 1e-5f)
            << "stop " << c.stop << " with " << c.local << " videos";
    EXPECT_EQ(meter.StepInfo(0), 3);
    EXPECT_EQ(meter.StepInfo(1), 8) << "the second stop's piece reads 3 + 5";
}

TEST(VideoMeterSave, AWatchedAdCountsAndTheLastOneOfAStopRecordsItsRewardInTheSameSave) {
    gametest::WorldTestEnvironment env;
    auto world = ecs::World::Create("Default World");
    Ravi::DataManager data(*world, false);
    const Ravi::PendingItem coins{Ravi::ItemType::Coin, 50};
    struct Step {
        int stop, local;
        bool reached;
        int rewardCount, localAfter, total;
    };
    // With a cost of 3, the third ad reports the count it reached, 3 at stop 0, while the save
    // already stands at stop 1 with 0 videos. The total runs on across the stops.
    const Step steps[] = {
        {0, 1, false, 0, 1, 1}, {0, 2, false, 0, 2, 2}, {0, 3, true, 1, 0, 3}, {1, 1, false, 1, 1, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE("ad " + std::to_string(s.total));
        const auto w = data.VideoMeter().RecordWatchedAd(3, coins);
        EXPECT_EQ(w.stop, s.stop);
        EXPECT_EQ(w.localCount, s.local);
        EXPECT_EQ(w.reached, s.reached);
        EXPECT_EQ(w.pendingId.empty(), !s.reached);
        // What a restart would read.
        Ravi::DataManager stored(*world, false);
        // The test never calls Save itself, so these values in a fresh data manager prove that
        // RecordWatchedAd stored the counters and the pending reward.
        EXPECT_EQ(stored.VideoMeter().GetVideoMeterRewardCount(), s.rewardCount);
        EXPECT_EQ(stored.VideoMeter().GetVideoMeterLocalRewardCount(), s.localAfter);
        EXPECT_EQ(stored.VideoMeter().GetVideoMeterWatchedAdsCount(), s.total);
        EXPECT_EQ(stored.GameData.pendingRewards.size(), static_cast<std::size_t>(s.rewardCount))
            << "a stop's reward waits in the save until claimed";
        if (s.reached) {
            EXPECT_EQ(stored.GameData.pendingRewards[0].id, w.pendingId);
        }
    }
}

TEST(VideoMeterAsset, TheShippedFileReadsAndBadValuesSwitchTheEventOff) {
    gametest::WorldTestEnvironment env;
    GameEvents::VideoMeter::RegisterVideoMeterTypes();
    auto asset = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/videoMeter.json",
                                          "videoMeter", TimeSpan::FromDays(7));
    ASSERT_TRUE(asset);
    auto* shipped = dynamic_cast<VideoMeter*>(asset.get());
    ASSERT_TRUE(shipped) << "the file makes the meter's own asset";
    EXPECT_TRUE(shipped->valid);
    // The lines below index stops 0 and 1, so a shorter list has to end the test here.
    ASSERT_GE(shipped->rewardDataCount(), 2);
    // Nothing here calls CalculateProgressBarDifferance, so reading the asset must have derived
    // the start rates.
    EXPECT_FLOAT_EQ(shipped->rewardDataList[1].progressStartRate,
                    shipped->rewardDataList[0].progressRateValue);

    struct Case {
        const char* what;
        void (*spoil)(VideoMeter&);
        const char* field;
    };
    const Case cases[] = {
        {"no stops", [](VideoMeter& m) { m.rewardDataList.clear(); }, "rewardDataList"},
        {"a stop that costs no video", [](VideoMeter& m) { m.rewardDataList[1].videoCost = 0; },
         "rewardDataList[1].videoCost"},
        {"a stop of nothing", [](VideoMeter& m) { m.rewardDataList[0].reward.amount = 0; },
         "rewardDataList[0].reward.amount"},
        {"stops out of order", [](VideoMeter& m) { m.rewardDataList[1].progressRateValue = 0.01f; },
         "rewardDataList[1].progressRateValue"},
        {"a stop past the bar", [](VideoMeter& m) { m.rewardDataList.back().progressRateValue = 1.5f; },
         ".progressRateValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoMeter copy = *shipped;
        c.spoil(copy);
        Ravi::GameEventValidation validation("videoMeter");
        copy.Validate(validation, TimeSpan::FromDays(7));
        ASSERT_FALSE(validation.ok());
        // The first refusal has to name the spoiled field. The case past the bar gives no index,
        // because it spoils the last stop and its index depends on the file.
        EXPECT_NE(validation.refusals()[0].find(c.field), std::string::npos) << validation.refusals()[0];
    }
}

// ---- on the home screen, with the fake advertisement screens answering by themselves ----

class VideoMeterScene : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::Watched;
        common::LaunchOptions::Current().adLoadSeconds = 0;
        // Inside a run of the meter (the game clock is Wednesday 07:00), above its unlock level; the
        // wheel's popup of this day has been shown.
        SaveProfileSeenWith([](Ravi::Data& d) {
            d.level = 10;
            d.spinEventData = {true, "05/01/2024 06:00:00", 0, true};
        });
    }

    Ravi::VideoMeterEventData& Record() { return Data().GameData.videoMeterEventData; }
    // Commit comes first so that the query sees changes made since the last frame. With no popup
    // open the result is the null entity.
    ecs::Entity Popup() {
        world->Commit();
        return Ravi::Ecs::Query<GameEvents::VideoMeter::VideoMeterPopupComponent>(*world).FirstOrDefault();
    }
    // Idle means created, not animating and with both buttons ready to press. The null check
    // stands before the pool lookups, so a closed popup reads as not idle.
    bool Idle() {
        const ecs::Entity p = Popup();
        if (p.IsNull() || !world->GetPool<GameEvents::VideoMeter::VideoMeterCreatedTag>().Has(p) ||
            world->GetPool<GameEvents::VideoMeter::VideoMeterPopUpAnimStartedTag>().Has(p))
            return false;
        const auto& popup = world->GetPool<GameEvents::VideoMeter::VideoMeterPopupComponent>().Get(p);
        return popup.rewardedButton.Get()->interactable && popup.closeButton.Get()->interactable;
    }
    // One video from the popup, watched to its end and its bar arrived; a reached stop's reward
    // popup is claimed.
    void Watch() {
        ASSERT_TRUE(StepUntil(300, [&] { return Idle(); }));
        world->GetPool<GameEvents::VideoMeter::VideoMeterRewardedClickComponent>().Set(Popup(), {});
        Step(2); // the video starts and the buttons go off
        ASSERT_FALSE(Idle());
        // The wait ends with a reward popup ready to claim or with an idle meter and nothing
        // pending. Idle alone would not do: a reached stop's reward is pending before its popup
        // can be claimed, and the wait could end in between.
        ASSERT_TRUE(StepUntil(300, [&] {
            return Count<ui::RewardPopupCanClaimComponent>() == 1 ||
                   (Idle() && Data().GameData.pendingRewards.empty());
        }));
        if (Count<ui::RewardPopupCanClaimComponent>() == 1) {
            Tap({270, 480});
            ASSERT_TRUE(StepUntil(120, [&] { return Data().GameData.pendingRewards.empty(); }));
        }
    }
};

TEST_F(VideoMeterScene, TheMeterReachesItsStopsAndPaysEachOnceThenGoesForTheRun) {
    StartScene();
    ASSERT_TRUE(StepUntil(120, [&] { return !Popup().IsNull(); })) << "the run's popup opens by itself";
    EXPECT_TRUE(Record().isStarted);
    EXPECT_TRUE(Record().popupOpened);
    EXPECT_EQ(Count<GameEvents::VideoMeter::VideoMeterIconComponent>(), 1);

    // The shipped meter's first two stops, each paid once when its last video is watched.
    auto asset = Ravi::ReadGameEventAsset(engine::Paths::Asset("events/videoMeter.json"), "videoMeter",
                                          TimeSpan::FromDays(7));
    // This reference points into the asset, which therefore has to live as long as the loop below.
    // The cast throws if the file made another type.
    const auto& stops = dynamic_cast<VideoMeter&>(*asset).rewardDataList;
    ASSERT_GE(stops.size(), 2u);
    int total = 0;
    for (int stop = 0; stop < 2; ++stop)
        for (int ad = 1; ad <= stops[static_cast<std::size_t>(stop)].videoCost; ++ad) {
            SCOPED_TRACE("stop " + std::to_string(stop) + ", ad " + std::to_string(ad));
            // Balances are taken before the video, so the checks measure the change and need no
            // known starting amount.
            const int coins = Data().GameData.money;
            const int hammers = Data().PowerUps().GetPowerUpAmount(Ravi::ItemType::Hammer);
            Watch();
            EXPECT_EQ(Record().videoMeterWatchedAdsCount, ++total);
            const auto& reward = stops[static_cast<std::size_t>(stop)].reward;
            // For a stop that costs 3, ads 1 and 2 leave the counters at (stop, 1) and (stop, 2),
            // and ad 3 moves them to (stop + 1, 0) and pays. Both balances are compared after each
            // ad, so an early payment or one in the wrong item fails.
            const bool reached = ad == stops[static_cast<std::size_t>(stop)].videoCost;
            EXPECT_EQ(Record().videoMeterRewardCount, stop + (reached ? 1 : 0));
            EXPECT_EQ(Record().videoMeterLocalRewardCount, reached ? 0 : ad);
            const int paid = reached ? reward.amount : 0;
            EXPECT_EQ(Data().GameData.money, coins + (reward.type == Ravi::ItemType::Coin ? paid : 0));
            EXPECT_EQ(Data().PowerUps().GetPowerUpAmount(Ravi::ItemType::Hammer),
                      hammers + (reward.type == Ravi::ItemType::Hammer ? paid : 0));
        }
    // Holds while the shipped meter has more than two stops, since the icon goes once the last one
    // is reached.
    EXPECT_EQ(Count<GameEvents::VideoMeter::VideoMeterIconComponent>(), 1) << "stops are left";
}

TEST_F(VideoMeterScene, ASkippedVideoMovesNothingAndTheLastStopClosesTheMeterForTheRun) {
    common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::Skipped;
    StartScene();
    ASSERT_TRUE(StepUntil(300, [&] { return Idle(); }));
    world->GetPool<GameEvents::VideoMeter::VideoMeterRewardedClickComponent>().Set(Popup(), {});
    Step(120);
    EXPECT_EQ(Record().videoMeterLocalRewardCount, 0);
    EXPECT_EQ(Record().videoMeterWatchedAdsCount, 0);
    EXPECT_TRUE(Idle()) << "the buttons are back";

    // One video before the last stop's end.
    common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::Watched;
    auto& record = Record();
    auto asset = Ravi::ReadGameEventAsset(engine::Paths::Asset("events/videoMeter.json"), "videoMeter",
                                          TimeSpan::FromDays(7));
    const auto& stops = dynamic_cast<VideoMeter&>(*asset).rewardDataList;
    // The reward count doubles as the index of the current stop, so size - 1 selects the last one,
    // and its cost less 1 leaves a single video to watch. Save has to follow, because the next
    // StartScene reads the save.
    record.videoMeterRewardCount = static_cast<int>(stops.size()) - 1;
    record.videoMeterLocalRewardCount = stops.back().videoCost - 1;
    Data().Save();
    StartScene();
    world->GetPool<GameEvents::VideoMeter::VideoMeterIconClickComponent>().Set(
        Ravi::Ecs::Query<GameEvents::VideoMeter::VideoMeterIconComponent>(*world).FirstOrDefault(), {});
    Watch();
    EXPECT_EQ(Record().videoMeterRewardCount, static_cast<int>(stops.size()));
    ASSERT_TRUE(StepUntil(120, [&] { return Popup().IsNull(); })) << "the complete meter closes";
    EXPECT_EQ(Count<GameEvents::VideoMeter::VideoMeterIconComponent>(), 0);
    // Another start shows that the meter stays away because of what was saved, not because of the
    // state of the running scene.
    StartScene();
    Step(10);
    EXPECT_EQ(Count<GameEvents::VideoMeter::VideoMeterIconComponent>(), 0)
        << "no icon for the rest of the run";
}

TEST_F(VideoMeterScene, AKillBeforeTheBarArrivesPaysTheStopAtTheNextStartAndNeverTwice) {
    StartScene();
    ASSERT_TRUE(StepUntil(300, [&] { return Idle(); }));
    // The counted video and the coming one must fill the first stop, so this value rests on a cost
    // of 2 in the shipped file.
    Record().videoMeterLocalRewardCount = 1; // the first stop's last video comes next
    world->GetPool<GameEvents::VideoMeter::VideoMeterRewardedClickComponent>().Set(Popup(), {});
    // Waits for the counter and not for the bar or the reward popup, so the scene is left while
    // the reward is still owed.
    ASSERT_TRUE(StepUntil(120, [&] { return Record().videoMeterRewardCount == 1; }));
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u);
    // A copy, because the restart empties the pending list.
    const Ravi::PendingItem paid = Data().GameData.pendingRewards[0].items[0];
    const int coins = Data().GameData.money;

    StartScene(); // the game stopped; the next start reads the save
    Step(5);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty());
    // The start pays without a tap. An item other than coins leaves the money as it was. The
    // counters below stay at 1 and 0, so the stop is not reached a second time.
    EXPECT_EQ(Data().GameData.money, coins + (paid.type == Ravi::ItemType::Coin ? paid.amount : 0));
    EXPECT_EQ(Record().videoMeterRewardCount, 1);
    EXPECT_EQ(Record().videoMeterLocalRewardCount, 0);
}

} // namespace
