/*
 * Sends item changes into a world that runs ItemChangeListenSystem and checks which request
 * components come out. Install wires the system and an optional ads remover, Frame runs one full
 * world step, and All collects the components of one type. An event needs two frames: it becomes
 * readable at the end of the first and is turned into a request in the second. Worlds, injections,
 * event hubs and the preference store lean on global state, so the fixture clears or restores it
 * around each test.
 */
#include "common/items/ItemChangeListenSystem.h"
#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"

#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/PreferenceStore.h"

#include "common/items/ItemsSave.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Ravi;

namespace {

// Counts the calls, so a test can tell one removal from none or several.
struct FakeAds : IAdsRemover {
    int removed = 0;
    void RemoveAds() override { ++removed; }
};

class ItemChangeListenTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the global registers. The event plug-in is
    // added before the world is created, and the memory store keeps the test away from saved
    // preferences.
    void SetUp() override {
        ecs::World::ClearWorldPlugins();
        Ecs::EventHubWorldMapping::ClearWorldMapping();
        Ecs::RaviInject::Clear();
        Ecs::EventSystemPlugin::AddPlugin();
        previous_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        world = ecs::World::Create("Default World");
    }
    // The world goes first, while the registers it was set up with still exist; the earlier
    // preference store is put back last.
    void TearDown() override {
        world.reset();
        Ecs::RaviInject::Clear();
        ecs::World::ClearWorldPlugins();
        Ecs::EventHubWorldMapping::ClearWorldMapping();
        engine::SetCurrentPreferenceStore(std::move(previous_));
    }
    // The remover has to be registered before WorldInject, which fills the systems' injected
    // fields. Passing null leaves that field empty.
    void Install(FakeAds* ads) {
        if (ads) Ecs::RaviInject::AddInjection(ads, *world);
        auto group = world->CreateSystemsGroup();
        group->Add<ItemChangeListenSystem>();
        world->AddSystemsGroup(1, std::move(group));
        Ecs::RaviInject::WorldInject(*world);
    }
    void Frame() {
        world->Update(1.f / 60);
        world->LateUpdate(1.f / 60);
        world->Commit();
    }
    // Returns copies, so the results stay valid when the world changes afterwards.
    template <class T> std::vector<T> All() {
        std::vector<T> out;
        Ecs::Query<T>(*world).ForEach([&](ecs::Entity, T& c) { out.push_back(c); });
        return out;
    }

    std::unique_ptr<ecs::World> world;

private:
    std::unique_ptr<engine::PreferenceStore> previous_;
};

TEST_F(ItemChangeListenTest, EachItemChangeBecomesTheRequestOfItsFeatureInTheFrameAfter) {
    FakeAds ads;
    Install(&ads);
    // Health is split by sign: 2 becomes a gain, while -1 and 0 both become losses. Coin is there
    // to show a type the system passes over.
    for (const auto& [type, amount] : std::vector<std::pair<ItemType, int>>{{ItemType::Hammer, 1},
                                                                            {ItemType::InfiniteHealth, 60},
                                                                            {ItemType::NoAds, 1},
                                                                            {ItemType::Health, 2},
                                                                            {ItemType::Health, -1},
                                                                            {ItemType::Health, 0},
                                                                            {ItemType::Coin, 5}})
        Ecs::SendEvent(*world, ItemAddedEvent{{}, type, amount});

    Frame(); // the events become readable at the end of this frame
    EXPECT_TRUE(All<HealthGainComponent>().empty());
    Frame();
    EXPECT_EQ(All<PowerUpDisplayUpdateComponent>().size(), 1u);
    ASSERT_EQ(All<InfiniteHealthTriggerComponent>().size(), 1u);
    EXPECT_EQ(All<InfiniteHealthTriggerComponent>()[0].duration, 60.f);
    EXPECT_EQ(All<RemoveAdsPopupCloseComponent>().size(), 1u);
    EXPECT_EQ(ads.removed, 1);
    ASSERT_EQ(All<HealthGainComponent>().size(), 1u);
    EXPECT_EQ(All<HealthGainComponent>()[0].amount, 2);
    const auto losses = All<HealthLoseComponent>();
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_EQ(losses[0].amount, -1);
    EXPECT_EQ(losses[1].amount, 0);
    // One power-up update, one infinite health trigger, one popup close, one gain and two losses
    // make six entities.
    EXPECT_EQ(world->AliveCount(), 6u) << "a coin change makes nothing";
}

TEST_F(ItemChangeListenTest, ALifeTakenAtZeroStillBecomesALossAndNoAdsWithoutAdsLayerIsLogged) {
    Install(nullptr);
    DataManager dm(*world, true);
    // With no life left, taking one still produces the event, and the stored count stays at 0
    // instead of going negative.
    dm.GameData.currentHealth = 0;
    dm.Items().AddItem(ItemType::Health, -1, "");
    dm.Items().AddItem(ItemType::NoAds, 1, "");
    LogCapture log;
    Frame();
    Frame();
    EXPECT_EQ(dm.GameData.currentHealth, 0);
    ASSERT_EQ(All<HealthLoseComponent>().size(), 1u);
    EXPECT_EQ(All<HealthLoseComponent>()[0].amount, -1);
    // The popup is told to close even though there is no remover to call.
    EXPECT_EQ(All<RemoveAdsPopupCloseComponent>().size(), 1u);
    EXPECT_TRUE(log.Contains("banner not removed"));
}

} // namespace
