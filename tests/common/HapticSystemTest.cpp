/*
 * Checks how haptic requests, made as components on entities, are turned into at most one played
 * haptic per frame. Each test installs a recorder in place of the real haptics, adds the system to
 * a fresh world, creates requests and steps frames, then compares what the recorder got. Requests
 * that come too soon after the last played haptic are dropped, and the rest compete by priority.
 * The event triggers, the log lines and the preset names are checked as well.
 */
#include "common/haptics/HapticSystem.h"
#include "common/haptics/HapticEventTrigger.h"

#include "common/data/DataManager.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/PreferenceStore.h"

#include "support/LogCapture.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Game;
using Game::ManagerSystem::HapticComponent;
using Game::ManagerSystem::HapticSystem;

namespace {

constexpr float kFrame = 1.f / 60;

class HapticTest : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;

    // The recorder's ownership passes to the global slot, and the raw pointer kept here is for
    // reading the results. It is usable until TearDown puts the previous haptics back.
    void SetUp() override {
        auto recorder = std::make_unique<common::HapticsRecorder>();
        recorder_ = recorder.get();
        previousHaptics_ = SetCurrentHaptics(std::move(recorder));
        world = ecs::World::Create("Default World");
    }
    // The DataManager was built on the world, so it goes first.
    void TearDown() override {
        dataManager.reset();
        world.reset();
        SetCurrentHaptics(std::move(previousHaptics_));
    }

    // The DataManager must be registered before WorldInject, which fills the system's injected
    // fields. Passing false leaves that field empty on purpose.
    void Install(bool withDataManager = true) {
        if (withDataManager) {
            dataManager = std::make_unique<Ravi::DataManager>(*world, false);
            Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        }
        auto group = world->CreateSystemsGroup();
        // The group owns the system and then moves into the world, so this pointer is good for as
        // long as the world lives.
        system = group->Add<HapticSystem>();
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    // The interval is the quiet time in seconds that must have passed since the last played haptic
    // for this request to count.
    ecs::Entity Request(common::HapticPreset type, float interval) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<HapticComponent>().Set(e, {type, interval});
        return e;
    }
    void Frame(float dt = kFrame) {
        world->Update(dt);
        world->LateUpdate(dt);
    }
    int PendingRequests() { return Ravi::Ecs::Query<HapticComponent>(*world).GetLengthSlow(); }
    const std::vector<common::HapticPreset>& Played() const { return recorder_->played(); }

    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    HapticSystem* system = nullptr;

private:
    common::HapticsRecorder* recorder_ = nullptr;
    std::unique_ptr<common::IHaptics> previousHaptics_;
};

// One frame: its length in seconds and the requests waiting when it runs.
struct Step {
    float dt;
    std::vector<HapticComponent> requests; // made before this frame, as by a per-frame system
};
// The played list covers all steps together, in order, so a frame that stays silent adds nothing
// to it.
struct HapticCase {
    std::string name;
    bool hapticActive;
    std::vector<Step> steps;
    std::vector<common::HapticPreset> played;
};
// GoogleTest calls this to print the parameter, so a failure shows the case name.
void PrintTo(const HapticCase& c, std::ostream* os) {
    *os << c.name;
}

class HapticCases : public HapticTest, public ::testing::WithParamInterface<HapticCase> {};

TEST_P(HapticCases, PlaysAtMostTheBestTimelyRequestAndConsumesEveryOne) {
    const HapticCase& c = GetParam();
    Install();
    dataManager->GameData.hapticActive = c.hapticActive;
    std::vector<ecs::Entity> made;
    for (const Step& step : c.steps) {
        for (const HapticComponent& r : step.requests)
            made.push_back(Request(r.hapticTypes, r.intervalTime));
        Frame(step.dt);
        // Commit comes before the count, so that it sees the world with the frame's changes
        // applied.
        world->Commit();
        EXPECT_EQ(PendingRequests(), 0) << "requests are never kept for a later frame";
    }
    EXPECT_EQ(Played(), c.played);
    // The system takes away the request component but must not destroy the entity that carried it.
    for (ecs::Entity e : made)
        EXPECT_TRUE(world->IsAlive(e)) << "the request's entity stays";
}

using P = common::HapticPreset;
// Timing is checked before rank. In the too-early case the second request comes 1/60 s after the
// first, below its 0.1 s, and is dropped; the next frame adds 0.2 s, about 0.217 s in total, and
// the same request plays. Likewise an early Success loses to a timely LightImpact. The very first
// request has no earlier haptic to wait for, so even an interval of 1e30 plays.
INSTANTIATE_TEST_SUITE_P(
    Haptics, HapticCases,
    ::testing::Values(
        HapticCase{"SuccessOutranksFailureInOneFrame",
                   true,
                   {{kFrame, {{P::Failure, 0}, {P::Success, 0}}}},
                   {P::Success}},
        HapticCase{"OneHapticPerFrameByThePriorityTable",
                   true,
                   {{kFrame, {{P::Vibrate, 0}, {P::HeavyImpact, 0}, {P::LightImpact, 0}}},
                    {kFrame, {{P::MediumImpact, 0}, {P::Selection, 0}}},
                    {kFrame, {{P::Warning, 0}, {P::HeavyImpact, 0}}}},
                   {P::HeavyImpact, P::Selection, P::Warning}},
        HapticCase{
            "TooEarlyIsDroppedTheSameRequestLaterPlays",
            true,
            {{kFrame, {{P::Selection, 0}}}, {kFrame, {{P::Selection, 0.1f}}}, {0.2f, {{P::Selection, 0.1f}}}},
            {P::Selection, P::Selection}},
        HapticCase{"ATooEarlyRequestCannotOutrankATimelyOne",
                   true,
                   {{kFrame, {{P::Selection, 0}}}, {kFrame, {{P::Success, 0.1f}, {P::LightImpact, 0}}}},
                   {P::Selection, P::LightImpact}},
        HapticCase{"HapticsOffPlaysNothing",
                   false,
                   {{kFrame, {{P::Success, 0}, {P::Failure, 0}}}, {kFrame, {{P::Vibrate, 0}}}},
                   {}},
        HapticCase{"NoneNeverPlays", true, {{kFrame, {{P::None, 0}}}, {kFrame, {{P::None, 0}}}}, {}},
        HapticCase{
            "TheFirstRequestPlaysWhateverItsInterval", true, {{kFrame, {{P::Warning, 1e30f}}}}, {P::Warning}},
        // Presets the priority table lacks rank below every listed one, but still play alone.
        HapticCase{
            "UnlistedPresetsRankLowest",
            true,
            {{kFrame, {{P::RigidImpact, 0}}}, {kFrame, {{P::SoftImpact, 0}, {P::Vibrate, 0}, {P::None, 0}}}},
            {P::RigidImpact, P::Vibrate}}),
    [](const ::testing::TestParamInfo<HapticCase>& info) { return info.param.name; });

// Failure and Success are tried in both orders to show that rank decides, not the argument
// position. None loses to a real preset on either side.
TEST(HapticPriority, GetHapticKeepsTheHigherAndPrefersTheSourceOnATie) {
    HapticSystem s;
    EXPECT_EQ(s.GetHaptic(P::Failure, P::Success), P::Success);
    EXPECT_EQ(s.GetHaptic(P::Success, P::Failure), P::Success);
    EXPECT_EQ(s.GetHaptic(P::None, P::LightImpact), P::LightImpact);
    EXPECT_EQ(s.GetHaptic(P::LightImpact, P::None), P::LightImpact);
    EXPECT_EQ(s.GetHaptic(P::None, P::None), P::None);
}

TEST_F(HapticTest, WhileSwitchedOffTheQuietTimeKeepsGrowingFromTheLastPlayedHaptic) {
    Install();
    Request(P::Success, 0);
    Frame();
    ASSERT_EQ(Played().size(), 1u);
    // Playing a haptic resets the quiet time to zero.
    EXPECT_EQ(system->hapticTime(), 0.f);

    dataManager->GameData.hapticActive = false;
    // Switched off, these requests neither play nor reset the quiet time, which grows to 6/60 =
    // 0.1 s.
    for (int i = 0; i < 6; ++i) {
        Request(P::Success, 0);
        Frame();
    }
    EXPECT_NEAR(system->hapticTime(), 6 * kFrame, 1e-6);

    dataManager->GameData.hapticActive = true;
    // The frame's own time is added before the request is judged, which makes 7/60, about 0.117 s.
    // If the silent requests had reset the timer, this one would be dropped.
    Request(P::Selection, 0.1f); // 7 frames since the last haptic: more than 0.1 s
    Frame();
    EXPECT_EQ(Played(), (std::vector<common::HapticPreset>{P::Success, P::Selection}));
}

TEST_F(HapticTest, APlayedHapticIsLoggedByName) {
    Install();
    LogCapture log;
    Request(P::Failure, 0);
    Frame();
    EXPECT_TRUE(log.Contains("Haptic: Failure"));
}

// The capture is opened before Install because the line about the empty injection comes from
// there. The request is still consumed although nothing plays.
TEST_F(HapticTest, WithoutADataManagerItSaysSoAndStaysSilent) {
    LogCapture log;
    Install(false);
    Request(P::Success, 0);
    Frame();
    world->Commit();
    EXPECT_TRUE(log.Contains("no DataManager"));
    EXPECT_TRUE(log.Contains("HapticSystem is left with an empty Ravi::Ecs::Inject<Ravi::DataManager>"));
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(PendingRequests(), 0);
}

// The triggers take no world argument and reach the default one, so the test first makes sure that
// it is the fixture's world.
TEST_F(HapticTest, EventTriggersRequestOnTheDefaultWorld) {
    ASSERT_EQ(ecs::World::Default(), world.get());
    Install();
    common::HapticEventTrigger::Generic(P::Warning);
    common::HapticEventTrigger::Medium();
    world->Commit();
    std::vector<std::pair<common::HapticPreset, float>> made;
    Ravi::Ecs::Query<HapticComponent>(*world).ForEach(
        [&](ecs::Entity, HapticComponent& h) { made.emplace_back(h.hapticTypes, h.intervalTime); });
    // Generic asks for 0.1 s of quiet and Medium for none.
    EXPECT_EQ(made, (std::vector<std::pair<common::HapticPreset, float>>{{P::Warning, 0.1f},
                                                                         {P::MediumImpact, 0.f}}));
    Frame();
    // Both requests are in time, since nothing has played yet, and Warning outranks MediumImpact.
    EXPECT_EQ(Played(), std::vector<common::HapticPreset>{P::Warning});
}

TEST_F(HapticTest, AnEventTriggerWithoutAWorldIsDroppedWithALine) {
    // Destroying the fixture's world leaves no default world. TearDown resets the pointer again,
    // which does nothing on an empty one.
    world.reset();
    ASSERT_EQ(ecs::World::Default(), nullptr);
    LogCapture log;
    common::HapticEventTrigger::Medium();
    EXPECT_TRUE(log.Contains("no default world"));
}

TEST(HapticPresetName, NamesEveryPresetAndShowsAStrayValue) {
    EXPECT_EQ(common::HapticPresetName(P::None), "None");
    EXPECT_EQ(common::HapticPresetName(P::MediumImpact), "MediumImpact");
    EXPECT_EQ(common::HapticPresetName(P::Vibrate), "Vibrate");
    // A value outside the enum is shown with its number instead of being mapped to some preset's
    // name.
    EXPECT_EQ(common::HapticPresetName(static_cast<common::HapticPreset>(42)), "HapticPreset(42)");
}

} // namespace
