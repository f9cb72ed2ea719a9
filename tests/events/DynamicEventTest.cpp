/*
 * Checks the road of screw rewards: the arithmetic from a total of screws to the current step, its
 * bar and a due reward, then the road's validation and look, and last the saved record. The road
 * tests work on plain values from Road() and At(). The save tests go through a DataManager, once
 * by calling GrantStep and once by a won level that reaches the updater system as an event. The
 * total in screwCount still includes screws already spent on steps, so the place on the road comes
 * from taking the granted costs off it.
 */
#include "events/dynamicevent/DynamicEvent.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "events/dynamicevent/DynamicEventSave.h"
#include "events/dynamicevent/DynamicEventSystems.h"
#include "support/GameEventSupport.h"
#include "support/ProbeSystem.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using GameEvents::DynamicEvent::DynamicEvent;
using Ravi::DynamicEventData;

namespace {

// Makes one step for each cost, in the order given, so a cost's position is its step index. An
// empty list gives a road without steps, which validation must refuse.
DynamicEvent Road(std::initializer_list<int> costs) {
    DynamicEvent road;
    road.eventType = Ravi::GameEventType::DynamicEvent;
    road.permanent = true;
    for (int cost : costs)
        road.rewards.push_back({cost, {"", {{Ravi::ItemType::Coin, 10}}}});
    return road;
}

// screws is the whole total and fresh the newest part of it, already included. A lastGranted of -1
// means that no step has been granted.
DynamicEventData At(int screws, int fresh, int lastGranted) {
    DynamicEventData d;
    d.isStarted = true;
    d.screwCount = screws;
    d.newScrewCount = fresh;
    d.lastUnlockedRewardIndex = lastGranted;
    return d;
}

TEST(DynamicEventRoad, TheStepArithmetic) {
    const DynamicEvent road = Road({10, 20, 30});
    struct Case {
        const char* name;
        DynamicEventData data;
        int current;
        float fill;
        int previous;
        bool earn;
    };
    // The current count is the total less the granted costs: 37 - 10 - 20 = 7 after step 1, which
    // fills 7 of 30. The previous count starts from the total without the newest screws, 37 - 25 =
    // 12, and ignores what was granted, so it stays 2 in the first three cases. The fill is capped
    // at 1. Where 5 - 10 would go below zero, the cost is not taken off and the 5 count towards
    // the 20 of step 1.
    const Case cases[] = {
        // 37 screws, the newest 25, nothing granted: step 0 is due; the earlier 12 lay 2 into step 1.
        {"37 with nothing granted", At(37, 25, -1), 37, 1.f, 2, true},
        {"then step 0 granted", At(37, 25, 0), 27, 1.f, 2, true},
        {"then step 1 granted", At(37, 25, 1), 7, 7.f / 30, 2, false},
        // The bar at 8/10 gets 5 screws.
        {"8 of 10 and 5 more", At(13, 5, -1), 13, 1.f, 8, true},
        {"after that grant", At(13, 3, 0), 3, 3.f / 20, 0, false},
        {"a granted step dearer than the remainder is skipped", At(5, 0, 0), 5, 5.f / 20, 5, false},
        {"past the end of the road", At(70, 0, 2), 10, 0.f, 0, false},
        {"nothing yet", At(0, 0, -1), 0, 0.f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(road.GetCurrentScrewCount(c.data), c.current);
        EXPECT_FLOAT_EQ(road.GetCurrentFillAmount(c.data), c.fill);
        EXPECT_EQ(road.GetPreviousScrewCount(c.data), c.previous);
        EXPECT_EQ(road.ShouldEarnReward(c.data), c.earn);
    }
    // Indexes on either side of the road cost 0 instead of reading out of range. Past the end the
    // fill therefore has to be 0 without dividing by that cost.
    EXPECT_EQ(road.GetCost(-1), 0);
    EXPECT_EQ(road.GetCost(3), 0);
}

TEST(DynamicEventRoad, TheBarsArithmetic) {
    using namespace GameEvents::DynamicEvent;
    struct Case {
        int screws, particles;
    };
    // Up to 10 screws there is one particle for each; 35 screws get 15, and from 60 on the number
    // stays at 20. Each particle then carries more: 35 screws over a cost of 20 are 1.75 bars,
    // about 0.117 for each of 15 particles.
    for (const Case c : {Case{1, 1}, Case{9, 9}, Case{10, 10}, Case{35, 15}, Case{60, 20}, Case{500, 20}}) {
        SCOPED_TRACE(c.screws);
        EXPECT_EQ(GetParticleCount(c.screws), c.particles);
        // Every particle together adds the screws over the cost.
        EXPECT_NEAR(GetFillAmountPerParticle(c.screws, 20) * static_cast<float>(c.particles), c.screws / 20.f,
                    1e-5);
    }
    EXPECT_EQ(ShownCount(0.85f, 10), 8);  // 8.5 rounds to the even 8
    EXPECT_EQ(ShownCount(0.95f, 10), 10); // 9.5 rounds to 10: the step is granted at once
    EXPECT_EQ(ShownCount(1.3f, 10), 10);  // a target past the step shows it full
}

TEST(DynamicEventRoad, AStepCostOfZeroOrAnEmptyRoadIsRefused) {
    Ravi::GameEventValidation fine("dynamicEvent");
    Road({10, 20}).Validate(fine, Ravi::TimeSpan::FromDays(7));
    EXPECT_TRUE(fine.ok());
    for (DynamicEvent bad : {Road({10, 0}), Road({})}) {
        // A new validation for each road, so one road's refusal cannot count for the next.
        Ravi::GameEventValidation v("dynamicEvent");
        bad.Validate(v, Ravi::TimeSpan::FromDays(7));
        EXPECT_FALSE(v.ok());
    }
    DynamicEvent lookless = Road({10});
    // The cost is valid, so the refusal can only come from the chest name.
    lookless.rewards[0].reward.chest = "Wooden";
    Ravi::GameEventValidation v("dynamicEvent");
    lookless.Validate(v, Ravi::TimeSpan::FromDays(7));
    EXPECT_FALSE(v.ok());
}

TEST(DynamicEventRoad, TheHolidayLookComesFromTheRemoteConfiguration) {
    DynamicEvent road = Road({10});
    ASSERT_TRUE(Ravi::RemoteManager::LoadFromJsonText(R"({"dynamic_4th_of_july_enabled": true})"));
    // Comparing addresses shows which of the road's two holders is returned, even if their
    // contents are equal.
    EXPECT_EQ(&road.GetPrefabHolder(), &road.forthOfJulyPrefabHolder);
    // Loading an empty object drops the earlier flag, so the usual look returns and the flag does
    // not stay behind for later tests.
    ASSERT_TRUE(Ravi::RemoteManager::LoadFromJsonText("{}"));
    EXPECT_EQ(&road.GetPrefabHolder(), &road.prefabHolder);
}

class DynamicEventSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::PinGameClock(gametest::At(2026, 3, 3, 10));
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
    }
    void TearDown() override {
        // Systems go before the data, and the data before its world. Once a test has moved the
        // group into the world, this pointer is null and the reset does nothing.
        group.reset();
        data.reset();
        world.reset();
        Ravi::RaviDateTime::Initialise();
    }
    DynamicEventData& Record() { return data->GameData.dynamicEventData; }

    gametest::WorldTestEnvironment env;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    std::unique_ptr<ecs::SystemsGroup> group;
};

TEST_F(DynamicEventSaveTest, AStepIsGrantedAndCountedInOneSave) {
    Record() = At(13, 5, -1);
    const int before = data->GameData.money;
    // The rest is the 5 new screws plus the 8 already on the bar less the cost of 10, so 3. The
    // final 2 is the number of steps: index 0 is not yet the last of them.
    data->DynamicEvent().GrantStep({{Ravi::ItemType::Coin, 40}}, 5 + 8 - 10, 2);
    Ravi::DataManager reread(*world, false); // what a kill right after leaves
    EXPECT_EQ(reread.GameData.dynamicEventData.lastUnlockedRewardIndex, 0);
    EXPECT_EQ(reread.GameData.dynamicEventData.newScrewCount, 3);
    EXPECT_FALSE(reread.GameData.dynamicEventData.gotAllRewards);
    EXPECT_EQ(reread.GameData.money, before + 40);
    EXPECT_TRUE(reread.GameData.pendingRewards.empty());
    // Index 1 is the last of two steps, so the road is finished. The rest of -4 is stored as 0.
    data->DynamicEvent().GrantStep({{Ravi::ItemType::Coin, 40}}, -4, 2); // the last step
    EXPECT_TRUE(Record().gotAllRewards);
    EXPECT_EQ(Record().newScrewCount, 0); // never below none
}

TEST_F(DynamicEventSaveTest, AWonLevelAddsItsScrewsOnceAndOnlyWhileJoined) {
    group = world->CreateSystemsGroup();
    // The group owns the probe and later moves into the world, so this raw pointer stays usable
    // for as long as the world lives.
    auto* probe = group->Add<gametest::ProbeSystem>();
    group->Add<GameEvents::DynamicEvent::DynamicEventDataUpdaterSystem>();
    Ravi::Ecs::RaviInject::AddInjection(data.get(), *world);
    world->AddSystemsGroup(0, std::move(group));
    Ravi::Ecs::RaviInject::WorldInject(*world);
    const ecs::Entity level = world->CreateEntity();
    world->GetPool<Game::ManagerSystem::LevelDataComponent>().Set(level, {});
    world->GetPool<ui::ScrewCountComponent>().Set(level, {7});
    // Runs three full frames for each win, so the event can be sent in one and handled in another.
    // The total must still grow by 7 and not by 21.
    const auto win = [&] {
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
        for (int i = 0; i < 3; ++i) {
            world->Update(0.25f);
            world->LateUpdate(0.25f);
        }
    };
    // A win before joining is not made up for later: after the next win the total is 7, not 14.
    win(); // not joined: nothing
    EXPECT_EQ(Record().screwCount, 0);
    Record().isStarted = true;
    win();
    EXPECT_EQ(Record().screwCount, 7);
    EXPECT_EQ(Record().newScrewCount, 7);
    Record().gotAllRewards = true;
    win(); // the road is done
    EXPECT_EQ(Record().screwCount, 7);
}

} // namespace
