/*
 * Checks the prize wheel from its arithmetic up to the home screen. The first part feeds plain
 * values to the draw, the wheel angles, the pointer ticks and the spins-left text, then validates
 * the shipped asset and spoiled copies of it. The second part runs whole scenes: a pressed spin
 * gets its video answer, is counted and recorded as a pending reward, turns the wheel, and is paid
 * when the reward is claimed or at the next start. Starting the scene again within a test carries
 * on from the saved state, which is how restarts are played through.
 */
#include "events/spin/Spin.h"

#include "common/events/GameEventHolderSO.h"
#include "common/items/ItemsSave.h"
#include "engine/Random.h"
#include "events/spin/SpinComponents.h"
#include "events/spin/SpinSave.h"
#include "support/HomeSceneSupport.h"
#include "support/WorldTestEnvironment.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using GameEvents::Spin::Spin;
using Ravi::TimeSpan;
namespace Wheel = GameEvents::Spin::Wheel;

namespace {

TEST(SpinDraw, EachDrawFallsInTheFirstSectorWhoseRunningSumExceedsIt) {
    struct Case {
        std::vector<int> chances;
        int r;
        int index;
    };
    // Chances of 1, 1, 2 give running sums 1, 2, 4, so draws 2 and 3 both land on sector 2. With
    // 0, 5, 0, 5 the sums are 0, 5, 5, 10: draw 5 does not exceed the second sum nor the equal
    // third one, and goes to sector 3. That strict comparison is what keeps zero chances from
    // being drawn. When no sum exceeds the draw, or there are no sectors, the answer is 0.
    const Case cases[] = {
        {{1, 1, 2, 0, 0, 0, 0, 0}, 0, 0},
        {{1, 1, 2, 0, 0, 0, 0, 0}, 1, 1},
        {{1, 1, 2, 0, 0, 0, 0, 0}, 2, 2},
        {{1, 1, 2, 0, 0, 0, 0, 0}, 3, 2},
        {{0, 0, 0, 0}, 0, 0},
        {{}, 0, 0},
        {{0, 5, 0, 5}, 4, 1},
        {{0, 5, 0, 5}, 5, 3},
        {{0, 5, 0, 5}, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r) + " over " + std::to_string(c.chances.size()) + " sectors");
        EXPECT_EQ(GameEvents::Spin::IndexForDraw(c.chances, c.r), c.index);
    }
}

TEST(SpinDraw, SeededDrawsFollowTheWeightsAndNeverLandOnAZeroChance) {
    Spin spin;
    // The chances add up to 100, so each one divided by 100 is the share of draws its sector
    // should get. Other totals would need another divisor in the check below.
    const std::array<int, 8> chances{30, 10, 20, 0, 25, 10, 5, 0};
    for (int chance : chances)
        spin.changeRewardDataList.push_back({{Ravi::ItemType::Coin, 10}, chance});
    engine::Random::InitState(20260302);
    constexpr int kDraws = 100000;
    std::array<int, 8> hits{};
    for (int i = 0; i < kDraws; ++i)
        ++hits[static_cast<std::size_t>(spin.GetRandomIndex())];
    for (std::size_t i = 0; i < chances.size(); ++i) {
        SCOPED_TRACE("sector " + std::to_string(i));
        // Zero chances are held to exactly no hits. Under the 0.01 tolerance as many as 1000 of
        // the 100000 draws could land there unnoticed.
        if (chances[i] == 0) {
            EXPECT_EQ(hits[i], 0);
            continue;
        }
        EXPECT_NEAR(static_cast<double>(hits[i]) / kDraws, chances[i] / 100.0, 0.01);
    }

    Spin allZero;
    allZero.changeRewardDataList.assign(8, {{Ravi::ItemType::Coin, 10}, 0});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(allZero.GetRandomIndex(), 0) << "every spin of a wheel without chances lands on sector 0";
}

TEST(SpinWheel, ASpinTurnsItsWholeTurnsFromTheShownAngleAndStopsOnTheDrawnSector) {
    // Three whole turns make 1080 degrees and sector 5 of 8 lies at 5 * 45 = 225, together 1305.
    // Read the other way round, -1305 is the same as 135 degrees, which is sector 3, or 8 - 5.
    EXPECT_FLOAT_EQ(Wheel::TargetAngle(0, 5, 3, 8), 1305.f);
    EXPECT_EQ(Wheel::SectorAt(1305.f, 8), 5);
    EXPECT_EQ(Wheel::SectorAt(-1305.f, 8), 3) << "the displayed angle is the mirror of the turned one";

    struct Case {
        int sectors;
        float shown;
    };
    // Every shown angle is one at which a wheel of that size rests, such as 288 = 4 * 72 for five
    // sectors. Seven sectors are included because 360 / 7 is not a whole number of degrees.
    const Case cases[] = {{8, 0}, {8, 225}, {8, 315}, {6, 120}, {5, 288}, {12, 330}, {7, 0}};
    for (const Case& c : cases)
        for (int index = 0; index < c.sectors; ++index) {
            SCOPED_TRACE(std::to_string(c.sectors) + " sectors from " + std::to_string(c.shown) +
                         ", sector " + std::to_string(index));
            const float target = Wheel::TargetAngle(c.shown, index, 3, c.sectors);
            EXPECT_EQ(Wheel::SectorAt(target, c.sectors), index);
            // The way to the drawn sector is added to the whole turns. From 225 degrees on eight
            // sectors, sector 5 takes exactly 1080 degrees, while sector 4 lies 45 degrees behind
            // and takes 1080 + 315. The small slack is for float rounding.
            EXPECT_GE(target - c.shown, 3 * 360.f - 0.01f);
            EXPECT_LT(target - c.shown, 4 * 360.f);
        }
    // -45 is first taken as 315. Three turns and the 45 degrees on to sector 0 then end at 1440, a
    // multiple of 360.
    EXPECT_FLOAT_EQ(Wheel::TargetAngle(-45, 0, 3, 8), 315 + 1080 + 45)
        << "a shown angle outside [0, 360) is taken into it first";
}

TEST(SpinWheel, ThePointerTicksOncePerSectorBoundaryAndAtMostOnceAFrame) {
    // A 1305 degree spin from 0: boundaries at 22.5, 67.5 ... 1282.5.
    float lastTick = -22.5f;
    // `lastTick` starts half a sector behind 0, so the first tick is due one full sector later,
    // past 22.5 degrees.
    int ticks = 0;
    for (float angle = 0; angle <= 1305.f; angle += 5.f)
        ticks += Wheel::ArrowTick(angle, lastTick, 8);
    // Boundaries at 22.5 + 45k up to 1305 give k = 0 to 28, so 29 ticks. This only works if
    // `lastTick` moves to the boundary and not to the frame's angle: at steps of 5 degrees, ticks
    // would then come at 25, 75, 125 and so on, 26 in all.
    EXPECT_EQ(ticks, 29);

    lastTick = -22.5f;
    ticks = 0;
    int frames = 0;
    // A step of 100 degrees passes at least two boundaries, yet each frame may report one tick
    // only. The angles 0 to 1300 make 14 frames and 13 ticks.
    for (float angle = 0; angle <= 1305.f; angle += 100.f, ++frames) {
        const bool tick = Wheel::ArrowTick(angle, lastTick, 8);
        ticks += tick;
        EXPECT_LE(static_cast<int>(tick), 1);
    }
    EXPECT_EQ(ticks, frames - 1) << "fast frames tick once each, the first frame at 0 not at all";

    lastTick = -22.5f;
    // From -22.5 this is exactly one sector of 45 degrees, and the comparison is strict. A refused
    // tick must leave `lastTick` alone, or the next call at 23 degrees would fail.
    EXPECT_FALSE(Wheel::ArrowTick(22.5f, lastTick, 8)) << "the first tick comes past 22.5 degrees";
    EXPECT_TRUE(Wheel::ArrowTick(23.f, lastTick, 8));
}

TEST(SpinWheel, TheSpinsLeftText) {
    EXPECT_EQ(GameEvents::Spin::DailyText(3, 0), "Daily available : 3/3");
    EXPECT_EQ(GameEvents::Spin::DailyText(3, 1), "Daily available : 2/3");
    EXPECT_EQ(GameEvents::Spin::DailyText(3, 2), "Daily available : 1/3");
    // More spins used than the day allows reads as none left, not as a negative number.
    EXPECT_EQ(GameEvents::Spin::DailyText(3, 5), "Daily available : 0/3");
}

TEST(SpinAsset, TheShippedFileReadsAndBadValuesSwitchTheEventOff) {
    gametest::WorldTestEnvironment env;
    GameEvents::Spin::RegisterSpinTypes();
    auto asset = Ravi::ReadGameEventAsset(std::string(KNOT_TEST_ASSETS_DIR) + "/events/spin.json", "spin",
                                          TimeSpan::FromDays(7));
    ASSERT_TRUE(asset);
    auto* shipped = dynamic_cast<Spin*>(asset.get());
    ASSERT_TRUE(shipped) << "the file makes the wheel's own asset";
    EXPECT_TRUE(shipped->valid);
    EXPECT_EQ(shipped->SectorCount(), 8);
    EXPECT_TRUE(shipped->iconPrefab);

    struct Case {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas below capture anything.
        void (*spoil)(Spin&);
    };
    const Case cases[] = {
        {"no sectors", [](Spin& s) { s.changeRewardDataList.clear(); }},
        {"two sectors", [](Spin& s) { s.changeRewardDataList.resize(2); }},
        {"thirteen sectors", [](Spin& s) { s.changeRewardDataList.resize(13, s.changeRewardDataList[0]); }},
        {"a negative chance", [](Spin& s) { s.changeRewardDataList[3].chance = -1; }},
        {"a sector of nothing", [](Spin& s) { s.changeRewardDataList[1].rewardData.amount = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the valid asset, so the refusal comes from that
        // one spoiled value and cases do not add up.
        Spin copy = *shipped;
        c.spoil(copy);
        Ravi::GameEventValidation validation("spin");
        copy.Validate(validation, TimeSpan::FromDays(7));
        ASSERT_FALSE(validation.ok());
        EXPECT_NE(validation.refusals()[0].find("changeRewardDataList"), std::string::npos)
            << validation.refusals()[0];
    }
}

// ---- on the home screen, with the fake advertisement screens answering by themselves ----

class SpinScene : public HomeSceneTest {
protected:
    // The base class is set up first; the launch options and the save written here must be in
    // place before a test calls StartScene().
    void SetUp() override {
        HomeSceneTest::SetUp();
        common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::Watched;
        common::LaunchOptions::Current().adLoadSeconds = 0;
        // Inside a run of the wheel (the game clock is Wednesday 07:00), above its unlock level.
        SaveProfileSeenWith([](Ravi::Data& d) {
            d.level = 10;
            // The Video Meter's popup of this run has been shown, so the wheel's is the one that opens.
            d.videoMeterEventData = {true, "05/01/2024 06:00:00", 0, 0, 0, true};
        });
    }

    Ravi::SpinEventData& Record() { return Data().GameData.spinEventData; }
    // The world is committed first so that the query sees pending changes. The result is a null
    // entity while no popup exists, and callers have to check for it.
    ecs::Entity Popup() {
        world->Commit();
        return Ravi::Ecs::Query<GameEvents::Spin::SpinPopupComponent>(*world).FirstOrDefault();
    }
    // The popup entity can exist before it is usable; the tag tells when its creation is done.
    bool PopupReady() {
        const ecs::Entity p = Popup();
        return !p.IsNull() && world->GetPool<GameEvents::Spin::SpinCreatedTag>().Has(p);
    }
    std::string SpinText() {
        const ecs::Entity p = Popup();
        if (p.IsNull()) return "";
        engine::Text* text = world->GetPool<GameEvents::Spin::SpinPopupComponent>().Get(p).spinText.Get();
        return text ? text->text : "";
    }
    // Needs an existing popup, since the component is fetched without a check. Where the popup may
    // be gone, test Popup().IsNull() first, as the spin loop below does.
    bool ButtonsOn() {
        const auto& popup = world->GetPool<GameEvents::Spin::SpinPopupComponent>().Get(Popup());
        return popup.rewardedButton.Get()->interactable && popup.closeButton.Get()->interactable;
    }
    // Sets the click component directly instead of tapping the button, so the popup has to exist
    // but its layout does not matter.
    void PressSpin() { world->GetPool<GameEvents::Spin::SpinRewardedClickComponent>().Set(Popup(), {}); }
    // The reward popup shown and claimed with a tap.
    void ClaimReward() {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(StepUntil(600, [&] { return Count<ui::RewardPopupCanClaimComponent>() == 1; }));
        Tap({270, 480});
        ASSERT_TRUE(StepUntil(120, [&] { return Data().GameData.pendingRewards.empty(); }));
    }
};

TEST_F(SpinScene, ARunsSpinsArePaidOnceEachThenThePopupAndTheIconGoUntilTheNextRun) {
    StartScene();
    ASSERT_TRUE(StepUntil(120, [&] { return PopupReady(); })) << "the run's popup opens by itself";
    EXPECT_TRUE(Record().isStarted);
    EXPECT_TRUE(Record().popupOpened);
    EXPECT_EQ(Count<GameEvents::Spin::SpinIconComponent>(), 1);
    Step(1);
    EXPECT_EQ(SpinText(), "Daily available : 3/3");

    for (int spin = 1; spin <= 3; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        ASSERT_TRUE(StepUntil(200, [&] { return !Popup().IsNull() && ButtonsOn(); }));
        const int coinsBefore = Data().GameData.money;
        PressSpin();
        ASSERT_TRUE(StepUntil(120, [&] { return Count<GameEvents::Spin::SpinRotateComponent>() == 1; }));
        EXPECT_FALSE(ButtonsOn()) << "closing is impossible while the wheel turns";
        EXPECT_EQ(Record().spinCount, spin) << "the spin is counted as the video ends";
        ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u) << "and its reward recorded";
        // Taken by value, because claiming empties the list of pending rewards before the amount
        // is compared.
        const Ravi::PendingItem paid = Data().GameData.pendingRewards[0].items[0];
        ClaimReward();
        // Only a coin prize changes the money. For other item types the balance has to stay as it
        // was.
        EXPECT_EQ(Data().GameData.money, coinsBefore + (paid.type == Ravi::ItemType::Coin ? paid.amount : 0));
        // After the third spin the popup closes, so there is no further text to wait for.
        if (spin < 3) {
            ASSERT_TRUE(StepUntil(120, [&] { return SpinText() == GameEvents::Spin::DailyText(3, spin); }));
        }
    }
    ASSERT_TRUE(StepUntil(120, [&] { return Popup().IsNull(); })) << "the popup closes after the last reward";
    EXPECT_EQ(Count<GameEvents::Spin::SpinIconComponent>(), 0);

    StartScene();
    Step(10);
    EXPECT_EQ(Count<GameEvents::Spin::SpinIconComponent>(), 0) << "no icon until the run ends";
    EXPECT_TRUE(Popup().IsNull());
    EXPECT_EQ(Record().spinCount, 3);
}

TEST_F(SpinScene, AKillWhileTheWheelTurnsPaysTheSpinAtTheNextStartAndNeverTwice) {
    StartScene();
    ASSERT_TRUE(StepUntil(120, [&] { return PopupReady(); }));
    ASSERT_TRUE(StepUntil(200, [&] { return ButtonsOn(); }));
    PressSpin();
    ASSERT_TRUE(StepUntil(120, [&] { return Count<GameEvents::Spin::SpinRotateComponent>() == 1; }));
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u);
    const Ravi::PendingItem paid = Data().GameData.pendingRewards[0].items[0];

    // The game stops here: the next start reads the save as this one left it.
    auto scratch = ecs::World::Create("scratch");
    // A second manager in a world of its own reads the stored save, so the count checked below is
    // what a restart would find, not the value in memory.
    Ravi::DataManager before(*scratch, false);
    const Ravi::Data saved = before.GameData;
    EXPECT_EQ(saved.spinEventData.spinCount, 1);
    scratch.reset();

    StartScene();
    Step(5);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty()) << "the pending spin is granted at the start";
    // Measured from the saved balance, so a reward paid both before the stop and at the start
    // would show up as a surplus.
    EXPECT_EQ(Data().GameData.money, saved.money + (paid.type == Ravi::ItemType::Coin ? paid.amount : 0));
    // Granting the pending reward must not count as another spin.
    EXPECT_EQ(Record().spinCount, 1);
    EXPECT_EQ(Count<GameEvents::Spin::SpinIconComponent>(), 1) << "two spins are left";
    EXPECT_TRUE(Popup().IsNull()) << "the automatic opening happened already";
}

TEST_F(SpinScene, ASkippedOrFailedVideoMovesNothingAndGivesTheButtonsBack) {
    for (auto answer : {common::RewardedAdAnswer::Skipped, common::RewardedAdAnswer::Failed}) {
        SCOPED_TRACE(answer == common::RewardedAdAnswer::Skipped ? "skipped" : "failed");
        common::LaunchOptions::Current().rewardedAd = answer;
        StartScene();
        // The icon is clicked because the second pass runs on the same save, where the automatic
        // opening of this run is already used up.
        world->GetPool<GameEvents::Spin::SpinIconClickComponent>().Set(
            Ravi::Ecs::Query<GameEvents::Spin::SpinIconComponent>(*world).FirstOrDefault(), {});
        ASSERT_TRUE(StepUntil(120, [&] { return PopupReady(); }));
        ASSERT_TRUE(StepUntil(200, [&] { return ButtonsOn(); }));
        PressSpin();
        // Elsewhere a watched video gets the wheel turning within 120 steps, so a spin started by
        // mistake would show in this time.
        Step(120);
        EXPECT_EQ(Record().spinCount, 0);
        EXPECT_TRUE(Data().GameData.pendingRewards.empty());
        EXPECT_EQ(Count<GameEvents::Spin::SpinRotateComponent>(), 0);
        EXPECT_TRUE(ButtonsOn());
    }
}

} // namespace
