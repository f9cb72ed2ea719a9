#include "board/level/LevelFlowSystems.h"

#include "common/level/GameMode.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/EngineTestSupport.h"
#include "engine/PreferenceStore.h"

#include "board/holding/HoldingSlotComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "common/input/InputBlockTags.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Game::ManagerSystem;

namespace {

constexpr float kFrame = 0.1f;

// A system that runs a callback, to send events and place requests among the systems under test.
struct Probe : Ravi::Ecs::UpdateSystem {
    std::function<void(ecs::World&)> run;
    explicit Probe(std::function<void(ecs::World&)> r) : run(std::move(r)) {}
    void OnUpdate(float) override {
        if (run) run(*world());
    }
};

class LevelFlow : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;

    void SetUp() override {
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>(nullptr);
    }
    void TearDown() override {
        world.reset();
        dataManager.reset();
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
    }

    // A fresh world, save and group for the next case of a table.
    void Reset() {
        world.reset();
        dataManager.reset();
        Ravi::Ecs::RaviInject::Clear();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>(nullptr);
    }
    template <class S> S* Add() { return group->Add<S>(); }
    template <class T> std::size_t Count() {
        world->Commit();
        return static_cast<std::size_t>(Ravi::Ecs::Query<T>(*world).GetLengthSlow());
    }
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
    ecs::Entity MakeLevel(LevelState state) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(e);
        world->GetPool<LevelStateComponent>().Set(e, {state});
        return e;
    }
    template <class E> void SendNextFrame(E e = {}) {
        probe->run = [e](ecs::World& w) { Ravi::Ecs::SendEvent(w, e); };
        Frame();
        probe->run = nullptr;
    }
    Ravi::Data SavedData() {
        auto scratch = ecs::World::Create("scratch");
        return Ravi::DataManager(*scratch, false).GameData;
    }

    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    std::unique_ptr<ecs::SystemsGroup> group;
    Probe* probe = nullptr;
    Setting setting;

private:
};

// Each request ends or restarts the level in the first frame its accumulated time is strictly
// past its delay, and its entity stays.
TEST_F(LevelFlow, EndAndRestartRequestsFireOnceTheirDelayIsExceeded) {
    struct Case {
        const char* name;
        std::function<void(ecs::World&, ecs::Entity)> place;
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
        for (int frame = 1; frame <= 6; ++frame) {
            Frame();
            const bool expected = frame == c.frame;
            EXPECT_EQ(Sent<LevelEndEvent>(), !c.restart && expected ? 1u : 0u)
                << c.name << " frame " << frame;
            EXPECT_EQ(Sent<LevelRestartEvent>(), c.restart && expected ? 1u : 0u)
                << c.name << " frame " << frame;
        }
        EXPECT_TRUE(world->IsAlive(request)) << c.name;
    }
}

TEST_F(LevelFlow, AWinReportsTheStartsItTookAndTheNextLevelCountsFromOne) {
    Add<LevelStartCountSystem>();
    Start();
    for (int i = 0; i < 3; ++i)
        SendNextFrame<LevelStartedEvent>();
    Frame();
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 3);
    SendNextFrame<LevelSuccessEvent>();
    Frame();
    const auto passed = Ravi::Ecs::ListenEvent<LevelStartCountSystem::LevelPassedEvent>(*world);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].count, 3);
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 0);
    SendNextFrame<LevelStartedEvent>();
    Frame();
    EXPECT_EQ(SavedData().tryCountForActiveLevel, 1);
}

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
    auto& data = world->GetPool<LevelDataComponent>().Get(level);
    EXPECT_EQ(data.playTime, 0.f) << "before the first touch";
    world->GetPool<LevelStateComponent>().Get(level).levelState = LevelState::Started;
    Frame();
    Frame();
    EXPECT_NEAR(data.playTime, 2 * kFrame, 1e-6f);
    const ecs::Entity popup = world->CreateEntity();
    world->GetPool<Ravi::Ecs::PopupComponent>().Add(popup);
    Frame();
    EXPECT_NEAR(data.playTime, 2 * kFrame, 1e-6f) << "a popup stops the clock";
}

TEST_F(LevelFlow, AFreeContinueAfterOutOfSlotsGivesTwoSlotsAndTheLevelBack) {
    Add<LevelContinueSystem>();
    Start();
    const ecs::Entity level = MakeLevel(LevelState::Finish);
    for (int i = 0; i < 2; ++i) {
        world->GetPool<board::InstantFailComponent>().Add(world->CreateEntity());
        world->GetPool<common::InputBlockComponent>().Add(world->CreateEntity());
        world->GetPool<common::InputBlockComponent>().Add(world->CreateEntity());
        world->GetPool<common::BombExplodedComponent>().Add(world->CreateEntity());
    }
    world->Commit();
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
        EXPECT_EQ(Count<board::SpawnNewSlotComponent>(), 0u) << type;
    }
}

// Paid continues need the coin prices, which do not exist yet: refused with a log line, but the
// bomb tags still go as with any refusal.
TEST_F(LevelFlow, APaidContinueIsRefusedAndStillClearsTheBombTags) {
    Add<LevelContinueSystem>();
    Start();
    const ecs::Entity level = MakeLevel(LevelState::Finish);
    world->GetPool<common::BombExplodedComponent>().Add(world->CreateEntity());
    world->Commit();
    enginetest::LogCapture log;
    SendNextFrame(KeepPlayingAttendedEvent{{}, FailType::OutOfSlots, false});
    Frame();
    EXPECT_TRUE(log.Contains("LevelContinueSystem: a paid continue cannot be priced yet; refused"));
    EXPECT_EQ(Count<common::BombExplodedComponent>(), 0u);
    EXPECT_EQ(Count<board::SpawnNewSlotComponent>(), 0u);
    EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(level).levelState, LevelState::Finish);
    EXPECT_EQ(world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount, 0);
    EXPECT_EQ(Sent<KeepPlayingPurchasedEvent>(), 0u);
}

} // namespace
