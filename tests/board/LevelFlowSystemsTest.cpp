/*
 * Steps the level-flow systems in a small ECS world and checks the events, components and saved
 * data they leave. A test adds its system to the fixture's group, calls Start once, and then runs
 * frames of 0.1 s. Events pass through a hub: what is sent in one frame is read in the next, so a
 * test sends through the probe, runs one more frame and then looks at the result. The world and
 * the systems work on the fixture's data manager and settings through injected pointers, while the
 * save is checked by loading it again from the preference store.
 */
#include "board/level/LevelFlowSystems.h"

#include "common/level/GameMode.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/EngineTestSupport.h"
#include "engine/PreferenceStore.h"

#include "board/holding/HoldingSlotComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/data/DataEvents.h"
#include "common/input/InputBlockTags.h"
#include "common/prices/PriceList.h"
#include "services/shop/ShopEvents.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Game::ManagerSystem;

namespace {

// The delays tested are 0.25 s and 0.45 s, halfway between multiples of this step, so float
// rounding in the running sum cannot move the frame in which a request fires.
constexpr float kFrame = 0.1f;

// A system that runs a callback, to send events and place requests among the systems under test.
struct Probe : Ravi::Ecs::UpdateSystem {
    // Empty between sends, which is why OnUpdate tests it before the call; the fixture builds the
    // probe with nullptr.
    std::function<void(ecs::World&)> run;
    explicit Probe(std::function<void(ecs::World&)> r) : run(std::move(r)) {}
    void OnUpdate(float) override {
        if (run) run(*world());
    }
};

class LevelFlow : public ::testing::Test {
protected:
    // Lives for the whole test, also across Reset, which rebuilds only the world, the save and the
    // group.
    gametest::WorldTestEnvironment env_;

    void SetUp() override {
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>(nullptr);
    }
    // The world goes first because its systems were given raw pointers to the data manager. The
    // game mode is a static, so a test that sets OneShot would pass it on to the next test if it
    // were not put back.
    void TearDown() override {
        world.reset();
        dataManager.reset();
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
    }

    // A fresh world, save and group for the next case of a table.
    void Reset() {
        // The order matters: the world goes before the data manager it points to, the old
        // injections are cleared before new ones are registered, and the empty store is in place
        // before the new data manager loads from it. Otherwise a case would start from the save of
        // the case before.
        world.reset();
        dataManager.reset();
        Ravi::Ecs::RaviInject::Clear();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>(nullptr);
    }
    // Works only before Start, which moves the group into the world and leaves this pointer null.
    template <class S> S* Add() { return group->Add<S>(); }
    template <class T> std::size_t Count() {
        // Pending entity and component changes are committed first, so that the query counts them
        // too.
        world->Commit();
        return static_cast<std::size_t>(Ravi::Ecs::Query<T>(*world).GetLengthSlow());
    }
    // Call once per world, after the systems are added. Objects are registered first and handed
    // out by WorldInject at the end, so a test with an object of its own, such as the price list,
    // must register it before this call.
    void Start() {
        Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        Ravi::Ecs::RaviInject::AddInjection(&setting, *world);
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    void Frame() {
        world->Update(kFrame);
        world->LateUpdate(kFrame);
    }
    // The events sent in the last frame.
    template <class E> std::size_t Sent() { return Ravi::Ecs::ListenEvent<E>(*world).size(); }
    // Timed, with bonus seconds, so that a continue after a time-out is one that helps.
    ecs::Entity MakeLevel(LevelState state) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(e);
        world->GetPool<LevelStateComponent>().Set(e, {state});
        world->GetPool<board::TimerLevelComponent>().Set(e, {60, 30, 0, 0});
        return e;
    }
    // The callback holds its own copy of the event and is removed after one frame, so the event is
    // sent exactly once. The system under test reads it in the following frame, so callers run
    // another Frame before they check.
    template <class E> void SendNextFrame(E e = {}) {
        probe->run = [e](ecs::World& w) { Ravi::Ecs::SendEvent(w, e); };
        Frame();
        probe->run = nullptr;
    }
    // Loads the save through a second data manager in a separate world. A value changed only in
    // the memory of the fixture's manager, without being saved, does not show up here.
    Ravi::Data SavedData() {
        auto scratch = ecs::World::Create("scratch");
        return Ravi::DataManager(*scratch, false).GameData;
    }

    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    // Holds the systems until Start hands them to the world.
    std::unique_ptr<ecs::SystemsGroup> group;
    // Owned by the group, later by the world, so it dangles once the world is reset; SetUp and
    // Reset assign it anew.
    Probe* probe = nullptr;
    // Injected by address, so delays written here before the frames run are the ones the system
    // sees.
    Setting setting;

private:
};

// Each request ends or restarts the level in the first frame its accumulated time is strictly
// past its delay, and its entity stays.
TEST_F(LevelFlow, EndAndRestartRequestsFireOnceTheirDelayIsExceeded) {
    struct Case {
        const char* name;
        std::function<void(ecs::World&, ecs::Entity)> place;
        // Selects which of the two events is expected; the other must stay absent in every frame.
        bool restart;
        int frame; // 1-based frame whose step sends the event
    };
    const Case cases[] = {
        {"instant", [](ecs::World& w, ecs::Entity e) { w.GetPool<LevelEndInstantComponent>().Add(e); }, false,
         1},
        // 0.1 s frames against the setting's 0.45 s: past it at the fifth frame.
        {"delayed", [](ecs::World& w, ecs::Entity e) { w.GetPool<LevelEndDelayedComponent>().Add(e); }, false,
         5},
        {"custom 0.25 s",
         [](ecs::World& w, ecs::Entity e) {
             // The 0.25 s given here takes the place of the setting's 0.45 s. The sums 0.1 and 0.2
             // are not past it and 0.3 is, so the event comes in frame 3; the restart case gets
             // there with the setting's own 0.25 s.
             w.GetPool<LevelEndDelayedComponent>().Set(e, {0, true, 0.25f});
         },
         false, 3},
        {"restart", [](ecs::World& w, ecs::Entity e) { w.GetPool<LevelRestartDelayedComponent>().Add(e); },
         true, 3},
    };
    for (const Case& c : cases) {
        Reset();
        setting.levelEndDelay = 0.45f;
        setting.levelRestartDelay = 0.25f;
        Add<LevelEndSystem>();
        Start();
        const ecs::Entity request = world->CreateEntity();
        c.place(*world, request);
        world->Commit();
        // Six frames go one past the latest expected frame, 5, so an event that comes early, late
        // or twice fails the check of its frame.
        for (int frame = 1; frame <= 6; ++frame) {
            Frame();
            const bool expected = frame == c.frame;
            EXPECT_EQ(Sent<LevelEndEvent>(), !c.restart && expected ? 1u : 0u)
                << c.name << " frame " << frame;
            EXPECT_EQ(Sent<LevelRestartEvent>(), c.restart && expected ? 1u : 0u)
                << c.name << " frame " << frame;
        }
        // The request still exists after firing, so sending the event only once cannot rest on the
        // entity being destroyed.
        EXPECT_TRUE(world->IsAlive(request)) << c.name;
    }
}

// The count lives in the save, so it survives a scene reload between two tries. A win reports it
// and sets it back to zero.
TEST_F(LevelFlow, AWinReportsTheStartsItTookAndTheNextLevelCountsFromOne) {
    Add<LevelStartCountSystem>();
    Start();
    for (int i = 0; i < 3; ++i)
        SendNextFrame<LevelStartedEvent>();
    // Reads the third start event, which was sent in the last frame of the loop.
    Frame();
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 3);
    SendNextFrame<LevelSuccessEvent>();
    Frame();
    // The passed event was sent in the frame just run, so it has to be read before another frame
    // replaces it.
    const auto passed = Ravi::Ecs::ListenEvent<LevelStartCountSystem::LevelPassedEvent>(*world);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].count, 3);
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 0);
    SendNextFrame<LevelStartedEvent>();
    Frame();
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 1);
}

// The tag follows the mode stored with the unwon level, not the mode of the scene now starting.
// Once the tag is made, the flag is cleared and the current mode is stored for the next time.
TEST_F(LevelFlow, AnUnwonLevelLeavesOneTagOfItsModeAtTheNextSceneStart) {
    struct Case {
        Ravi::GameModeTypes lastMode;
        bool normalTag, oneShotTag;
    };
    for (const Case& c :
         {Case{Ravi::GameModeTypes::Normal, true, false}, Case{Ravi::GameModeTypes::OneShot, false, true}}) {
        Reset();
        dataManager->GameData.lastLevelGiveUp = true;
        dataManager->GameData.lastLevelGameModeType = c.lastMode;
        // OneShot in both cases, so in the Normal case the saved and the current mode differ and a
        // system that used the wrong one would leave the wrong tag.
        frame::GameMode::GameModeType = frame::GameModeType::OneShot;
        Add<LastLevelGiveUpControlSystem>();
        Start();
        Frame();
        EXPECT_EQ(Count<LastLevelGiveUpComponent>(), c.normalTag ? 1u : 0u);
        EXPECT_EQ(Count<LastOneShotLevelGiveUpComponent>(), c.oneShotTag ? 1u : 0u);
        const Ravi::Data saved = SavedData();
        EXPECT_FALSE(saved.lastLevelGiveUp);
        EXPECT_EQ(saved.lastLevelGameModeType, Ravi::GameModeTypes::OneShot) << "the mode of this scene";
    }
}

// The flag is written to the save when the level starts, not when it is lost, so a level left
// without any result still counts as given up at the next scene start. Only a win takes it back.
TEST_F(LevelFlow, StartingALevelSetsTheGiveUpFlagAndAWinClearsIt) {
    Add<LastLevelGiveUpControlSystem>();
    Start();
    Frame();
    EXPECT_EQ(Count<LastLevelGiveUpComponent>(), 0u) << "a clean save leaves no tag";
    SendNextFrame<LevelStartedEvent>();
    Frame();
    EXPECT_TRUE(SavedData().lastLevelGiveUp);
    SendNextFrame<LevelSuccessEvent>();
    Frame();
    EXPECT_FALSE(SavedData().lastLevelGiveUp);
}

TEST_F(LevelFlow, PlayTimeGrowsOnlyWhileStartedAndNoPopupExists) {
    Add<LevelTimeSystem>();
    Start();
    const ecs::Entity level = MakeLevel(LevelState::NotStarted);
    Frame();
    // The reference is kept over the following frames, which relies on the pool not moving this
    // component; the popup added later goes into another pool.
    auto& data = world->GetPool<LevelDataComponent>().Get(level);
    EXPECT_EQ(data.playTime, 0.f) << "before the first touch";
    world->GetPool<LevelStateComponent>().Get(level).levelState = LevelState::Started;
    Frame();
    Frame();
    // Two started frames of 0.1 s give 0.2 s; the frame before the start added nothing.
    EXPECT_NEAR(data.playTime, 2 * kFrame, 1e-6f);
    const ecs::Entity popup = world->CreateEntity();
    world->GetPool<Ravi::Ecs::PopupComponent>().Add(popup);
    Frame();
    EXPECT_NEAR(data.playTime, 2 * kFrame, 1e-6f) << "a popup stops the clock";
}

// A free continue skips the price but otherwise acts as a granted one: it raises the continue
// count and sends the purchased event. The markers of the failure must go, or the resumed level
// would still be blocked or failed.
TEST_F(LevelFlow, AFreeContinueAfterOutOfSlotsGivesTwoSlotsAndTheLevelBack) {
    Add<LevelContinueSystem>();
    Start();
    const ecs::Entity level = MakeLevel(LevelState::Finish);
    // Two fail markers, four input blocks and two bomb markers, so a cleanup that removed only the
    // first of a kind would be noticed.
    for (int i = 0; i < 2; ++i) {
        world->GetPool<board::InstantFailComponent>().Add(world->CreateEntity());
        world->GetPool<common::InputBlockComponent>().Add(world->CreateEntity());
        world->GetPool<common::InputBlockComponent>().Add(world->CreateEntity());
        world->GetPool<common::BombExplodedComponent>().Add(world->CreateEntity());
    }
    world->Commit();
    // The last value marks the continue as free; no price list is registered in this test.
    SendNextFrame(KeepPlayingAttendedEvent{{}, FailType::OutOfSlots, true});
    Frame();
    EXPECT_EQ(Count<board::SpawnNewSlotComponent>(), 2u);
    EXPECT_EQ(Count<board::InstantFailComponent>(), 0u);
    EXPECT_EQ(Count<common::InputBlockComponent>(), 0u);
    EXPECT_EQ(Count<common::InputBlockComponent>(), 0u);
    EXPECT_EQ(Count<common::BombExplodedComponent>(), 0u);
    EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(level).levelState, LevelState::Started);
    EXPECT_EQ(world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount, 1);
    const auto granted = Ravi::Ecs::ListenEvent<KeepPlayingPurchasedEvent>(*world);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].giveUpTryCount, 0);
    EXPECT_EQ(granted[0].eventType, Ravi::GameEventType::Empty);
}

TEST_F(LevelFlow, AContinueMakesTheBoardChangeOfItsFailType) {
    struct Case {
        FailType type;
        // Expected component counts after the continue. Ice and shutter failures each strip both
        // kinds, a time-out adds time, and a bomb shows the two hidden entities.
        std::size_t ice, shutter, time, shown;
    };
    const Case cases[] = {{FailType::IceLast, 1, 1, 0, 0},
                          {FailType::ShutterLast, 1, 1, 0, 0},
                          {FailType::TimeOut, 0, 0, 1, 0},
                          {FailType::BombExploded, 0, 0, 0, 2}};
    for (const Case& c : cases) {
        Reset();
        Add<LevelContinueSystem>();
        Start();
        MakeLevel(LevelState::Finish);
        // Made in every case, so the zero in the shown column proves that the other fail types
        // leave hidden entities alone.
        for (int i = 0; i < 2; ++i)
            world->GetPool<board::HiddenComponent>().Add(world->CreateEntity());
        world->Commit();
        SendNextFrame(KeepPlayingAttendedEvent{{}, c.type, true});
        Frame();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Count<StripIceComponent>(), c.ice) << type;
        EXPECT_EQ(Count<StripShutterComponent>(), c.shutter) << type;
        EXPECT_EQ(Count<AddExtraTimeComponent>(), c.time) << type;
        EXPECT_EQ(Count<board::ShowComponent>(), c.shown) << type;
        // New slots belong to the out-of-slots failure alone, which is not in this table.
        EXPECT_EQ(Count<board::SpawnNewSlotComponent>(), 0u) << type;
    }
}

// A paid continue costs the entry of its fail type's list at the level's continue count (the
// last entry past the end): granted when the coins reach it, refused with the shop opened at its
// coins otherwise; the bomb tags go either way.
TEST_F(LevelFlow, APaidContinueCostsItsListsEntryAndIsRefusedWhenTheCoinsFallShort) {
    struct Case {
        const char* name;
        FailType type;
        // Index into the price list, held at its last entry: with 3 earlier continues and three
        // prices, index 2 is used, so 1000 coins less 750 leave 250.
        int continuesBefore;
        int money;
        bool granted;
        int moneyAfter;
    };
    // The pair with 500 and 499 coins fixes the limit: the price at index 1 is 500, so equal coins
    // are enough and one fewer is refused with the money untouched.
    const Case cases[] = {
        {"first out-of-slots continue", FailType::OutOfSlots, 0, 300, true, 50},
        {"the fourth takes the third entry again", FailType::OutOfSlots, 3, 1000, true, 250},
        {"exactly the price", FailType::OutOfSlots, 1, 500, true, 0},
        {"one coin short", FailType::OutOfSlots, 1, 499, false, 499},
        {"a time-out is priced from the bomb list", FailType::TimeOut, 0, 100, true, 0},
        {"an ice fail too", FailType::IceLast, 2, 300, true, 0},
        {"a bomb continue short of coins", FailType::BombExploded, 0, 99, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        common::PriceList prices;
        // The two lists share no value except 300 at different positions, so a price taken from
        // the wrong list gives a wrong balance.
        prices.levelContinueCost = {250, 500, 750};
        prices.levelContinueBombCost = {100, 200, 300};
        Ravi::Ecs::RaviInject::AddInjection(&prices, *world);
        Add<LevelContinueSystem>();
        Start();
        // Set after Start and still seen by the system, because it holds a pointer to this data
        // manager.
        dataManager->GameData.money = c.money;
        const ecs::Entity level = MakeLevel(LevelState::Finish);
        world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount = c.continuesBefore;
        // Present whatever the fail type, to show that the tag is removed on a refusal as well as
        // on a grant.
        world->GetPool<common::BombExplodedComponent>().Add(world->CreateEntity());
        world->Commit();
        SendNextFrame(KeepPlayingAttendedEvent{{}, c.type, false});
        Frame();
        EXPECT_EQ(dataManager->GameData.money, c.moneyAfter);
        EXPECT_EQ(Count<common::BombExplodedComponent>(), 0u);
        // A refused continue leaves the level finished and its count as it was, so asking again
        // later costs the same price.
        EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(level).levelState,
                  c.granted ? LevelState::Started : LevelState::Finish);
        EXPECT_EQ(world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount,
                  c.continuesBefore + (c.granted ? 1 : 0));
        EXPECT_EQ(Sent<KeepPlayingPurchasedEvent>(), c.granted ? 1u : 0u);
        EXPECT_EQ(Sent<KeepPlayingCantAffordEvent>(), c.granted ? 0u : 1u);
        const auto shop = Ravi::Ecs::ListenEvent<services::OpenShopEvent>(*world);
        EXPECT_EQ(shop.size(), c.granted ? 0u : 1u);
        const auto money = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
        // An assertion, since the checks below read the first element and must not run on an empty
        // list.
        ASSERT_EQ(money.size(), c.granted ? 1u : 0u);
        if (c.granted) {
            EXPECT_EQ(money[0].source, FailTypeName(c.type));
            // The amount is the signed change, not the new balance: going from 300 to 50 coins
            // reports -250.
            EXPECT_EQ(money[0].amount, c.moneyAfter - c.money);
        }
    }
}

} // namespace
