#include "board/timer/TimerSystems.h"

#include "board/results/ResultComponents.h"
#include "common/audio/AudioRequests.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "support/GameSceneSupport.h"
#include "support/ProbeSystem.h"
#include "support/WorldTestEnvironment.h"
#include "ui/failmenu/FailMenuComponents.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace board;
using Game::ManagerSystem::FailType;
using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelFailEvent;
using Game::ManagerSystem::LevelState;
using Game::ManagerSystem::LevelStateComponent;

namespace {

TEST(Timer, TheClockReadsMinutesAndSecondsOfTwoDigits) {
    const std::pair<int, const char*> cases[] = {{90, "01:30"}, {0, "00:00"},   {-3, "00:00"},
                                                 {59, "00:59"}, {600, "10:00"}, {6001, "100:01"}};
    for (const auto& [seconds, text] : cases) {
        std::array<char, 16> buffer{};
        EXPECT_EQ(FormatClock(seconds, buffer), text) << seconds;
    }
}

// The main sequence's list names 1-based positions while it is played in order, the player's level
// once it has been played through; the loop's names (level - LevelCount) mod LoopLevelCount, so
// the last loop level is 0.
TEST(Timer, TheTimerListsNameTheirLevelsByIndex) {
    LevelDatabase db;
    for (int i = 0; i < 20; ++i)
        db.levelList.push_back(std::make_shared<SceneLevel>());
    for (int i = 0; i < 10; ++i)
        db.levelLoopList.push_back(std::make_shared<SceneLevel>());
    db.timerLevelList = {3, 7};
    db.timerLevelLoopList = {3, 0};
    struct Case {
        const char* name;
        bool looping;
        int level, originalIndex, lastPlayed;
        bool timed;
    };
    const Case cases[] = {
        {"the third main level", false, 3, 2, 2, true},
        {"the fourth is not listed", false, 4, 3, 3, false},
        {"the seventh", false, 7, 6, 6, true},
        {"played through: the player level counts", false, 7, 7, 20, true},
        {"loop: player level 23 is index 3", true, 23, 23, 20, true},
        {"loop: 24 is index 4", true, 24, 24, 20, false},
        {"loop: the last loop level is index 0", true, 30, 30, 20, true},
        {"loop: the next pass round", true, 33, 33, 20, true},
    };
    for (const Case& c : cases) {
        LevelDataComponent level;
        level.looping = c.looping;
        level.level = c.level;
        level.originalIndex = c.originalIndex;
        EXPECT_EQ(IsTimedLevel(db, level, c.lastPlayed), c.timed) << c.name;
    }
    db.levelLoopList.clear(); // no loop: the index is the level past the main sequence
    db.timerLevelLoopList = {4};
    LevelDataComponent past;
    past.looping = true;
    past.level = 24;
    EXPECT_TRUE(IsTimedLevel(db, past, 20));
}

// The countdown's systems on a small world: a started timed level of 60 s with a 30 s bonus, one
// screw on the board and one open box.
class TimerFlow : public ::testing::Test {
public: // the case tables change the fixture through it
    static constexpr float kFrame = 0.5f;
    gametest::WorldTestEnvironment env_;
    std::unique_ptr<ecs::World> world;
    Setting setting;
    gametest::ProbeSystem* probe = nullptr;
    ecs::Entity level, screw, box, timer;

    void SetUp() override {
        world = ecs::World::Create("Default World");
        auto group = world->CreateSystemsGroup();
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<TimerSystem>();
        group->Add<TimerBonusTimeSystem>();
        group->Add<TimerPauseSystem>();
        group->Add<TimerFailSystem>();
        group->Add<TimerUiSystem>();
        Ravi::Ecs::RaviInject::AddInjection(&setting, *world);
        world->AddSystemsGroup(1, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        level = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(level);
        world->GetPool<LevelStateComponent>().Set(level, {LevelState::Started});
        world->GetPool<TimerLevelComponent>().Set(level, {60, 30, 0, 0});
        world->GetPool<TimerLevelInitComponent>().Add(level);
        screw = world->CreateEntity();
        world->GetPool<ScrewComponent>().Add(screw);
        box = world->CreateEntity();
        world->GetPool<ColorSlotModuleComponent>().Add(box);
        const ecs::Entity indicator = world->CreateEntity();
        world->GetPool<TimerLevelIndicatorComponent>().Add(indicator);
        world->GetPool<ActiveComponent>().Add(indicator);
        world->GetPool<Game::ManagerSystem::StartTimerComponent>().Add(world->CreateEntity());
        Frame(); // awake steps, then the start request: ticking from this frame on
        timer = Ravi::Ecs::Query<TimerComponent>(*world).First();
    }
    void TearDown() override {
        world.reset();
        Ravi::Ecs::RaviInject::Clear();
    }
    void Frame() {
        world->Update(kFrame);
        world->LateUpdate(kFrame);
    }
    float Elapsed() { return world->GetPool<TimerComponent>().Get(timer).totalSeconds; }
    void SetElapsed(float t) { world->GetPool<TimerComponent>().Get(timer).totalSeconds = t; }
    template <class T> bool Has(ecs::Entity e) { return world->GetPool<T>().Has(e); }
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    int Fails(FailType type) {
        int n = 0;
        for (const auto& e : Ravi::Ecs::ListenEvent<LevelFailEvent>(*world))
            n += e.type == type;
        return n;
    }
};

TEST_F(TimerFlow, TheClockCountsOnlyWhilePlayIsUnderWay) {
    struct Case {
        const char* name;
        std::function<void(TimerFlow&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"a started level", [](TimerFlow&) {}, true},
        {"not started yet",
         [](TimerFlow& f) {
             f.world->GetPool<LevelStateComponent>().Get(f.level).levelState = LevelState::NotStarted;
         },
         false},
        {"decided",
         [](TimerFlow& f) {
             f.world->GetPool<LevelStateComponent>().Get(f.level).levelState = LevelState::Finish;
         },
         false},
        {"a popup is open",
         [](TimerFlow& f) { f.world->GetPool<Ravi::Ecs::PopupComponent>().Add(f.world->CreateEntity()); },
         false},
        {"the last screw is in a box",
         [](TimerFlow& f) { f.world->GetPool<PlacedOnColorSlotComponent>().Add(f.screw); }, false},
        {"the last screw waits in a holding slot",
         [](TimerFlow& f) { f.world->GetPool<PlacedOnGemericSlotComponent>().Add(f.screw); }, false},
        {"paused", [](TimerFlow& f) { f.world->GetPool<PauseTimerComponent>().Add(f.world->CreateEntity()); },
         false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.change(*this);
        const float before = Elapsed();
        Frame();
        Frame();
        EXPECT_EQ(Elapsed() > before, c.counts) << c.name;
    }
}

TEST_F(TimerFlow, StopResetsAndFullBoxesPauseTheClock) {
    Frame();
    EXPECT_GT(Elapsed(), 0.f);
    world->GetPool<StopTimerComponent>().Add(world->CreateEntity());
    Frame();
    EXPECT_EQ(Elapsed(), 0.f);
    EXPECT_FALSE(Has<TimerTickingComponent>(timer));

    world->GetPool<Game::ManagerSystem::StartTimerComponent>().Add(world->CreateEntity());
    Frame();
    EXPECT_TRUE(Has<TimerTickingComponent>(timer));
    world->GetPool<ModuleOccupiedComponent>().Add(box); // every box full or reserved: the win follows
    Frame();
    Frame();
    EXPECT_FALSE(Has<TimerTickingComponent>(timer));
    EXPECT_TRUE(Ravi::Ecs::HasEvent<TimerPausedEvent>(*world));
    const float paused = Elapsed();
    Frame();
    EXPECT_EQ(Elapsed(), paused);
}

// With the default warning share 0.2, a 60 s level warns from 12 s left on, while a screw is
// still to be taken, and ticks once a second meanwhile.
TEST_F(TimerFlow, TheLastFifthOfTheTimeWarnsAndTicks) {
    world->GetPool<LevelStateComponent>().Get(level).levelState = LevelState::NotStarted; // hold the clock
    struct Case {
        float elapsed;
        bool screwPlaced;
        bool warns;
    };
    const Case cases[] = {
        {47.5f, false, false}, {48, false, true}, {59, false, true}, {50, true, false}, {10, false, false}};
    for (const Case& c : cases) {
        SetElapsed(c.elapsed);
        auto& placed = world->GetPool<PlacedOnColorSlotComponent>();
        if (c.screwPlaced)
            placed.Add(screw);
        else
            placed.Remove(screw);
        Frame();
        EXPECT_EQ(Has<TimerWarningComponent>(timer), c.warns)
            << c.elapsed << (c.screwPlaced ? " placed" : "");
    }
    // One tick a second: two frames within one second tick once, the next second again.
    TearDown();
    SetUp();
    world->GetPool<LevelStateComponent>().Get(level).levelState = LevelState::NotStarted;
    const auto ticks = [&] {
        int n = 0;
        world->Commit();
        Ravi::Ecs::Query<common::AudioTriggerComponent>(*world).ForEach(
            [&](ecs::Entity, common::AudioTriggerComponent& a) {
                n += a.type == common::AudioType::TimerWarningTick;
            });
        return n;
    };
    for (const float t : {50.f, 50.4f, 51.2f})
        SetElapsed(t), Frame();
    EXPECT_EQ(ticks(), 2);
    world->GetPool<Ravi::Ecs::PopupComponent>().Add(world->CreateEntity()); // silent under a popup
    SetElapsed(52.5f);
    Frame();
    EXPECT_EQ(ticks(), 2);
}

// The time runs out at the limit: one TimeOut fail. A continue adds the bonus to the limit and
// keeps the elapsed time, so the clock runs on from 60 s against 90 s.
TEST_F(TimerFlow, TimeOutFailsOnceAndAContinueAddsTheBonus) {
    SetElapsed(59.4f);
    Frame(); // 59.9
    EXPECT_EQ(Fails(FailType::TimeOut), 0);
    Frame(); // 60.4: the limit is reached
    EXPECT_EQ(Fails(FailType::TimeOut), 1);
    Frame();
    Frame();
    EXPECT_EQ(Fails(FailType::TimeOut), 0) << "sent once";

    // The continue: its request, and the result open again.
    world->GetPool<Game::ManagerSystem::AddExtraTimeComponent>().Add(world->CreateEntity());
    world->GetPool<Game::ManagerSystem::LevelResultSentComponent>().Remove(level);
    Frame();
    EXPECT_EQ(Fails(FailType::TimeOut), 0);
    const TimerLevelComponent& timed = world->GetPool<TimerLevelComponent>().Get(level);
    EXPECT_EQ(timed.bonusUsedCount, 1);
    EXPECT_EQ(timed.bonusDuration, 30);
    EXPECT_TRUE(Ravi::Ecs::HasEvent<ExtraTimeAddedEvent>(*world));
    EXPECT_NEAR(Elapsed(), 61.9f, 0.01f) << "the elapsed time is kept";
    EXPECT_FALSE(Has<TimerWarningComponent>(timer)) << "(61.9 - 30) / 60 of the level's own time is gone";
    SetElapsed(89.4f);
    Frame();
    EXPECT_EQ(Fails(FailType::TimeOut), 0);
    Frame();
    EXPECT_EQ(Fails(FailType::TimeOut), 1) << "the new limit is 90 s";
}

// ---- the shipped game scene ----

class TimedLevelScene : public GameSceneTest {
protected:
    void Play(int level, const std::string& remote = R"({"home_enabled": false})") {
        PlayLevel(level, remote);
    }
    ecs::Entity Level() { return LevelEntity(); }
    TimerLevelComponent& Timed() { return world->GetPool<TimerLevelComponent>().Get(Level()); }
    TimerLevelIndicatorComponent& Clock() {
        return world->GetPool<TimerLevelIndicatorComponent>().Get(
            Ravi::Ecs::Query<TimerLevelIndicatorComponent>(*world).First());
    }
    std::string ClockText() { return Clock().timeLeftText.Get()->text; }
    engine::Vec2 Middle() { return {270, 480}; }
    engine::Vec2 Board() { return {270, 700}; }
    // Steps until the level fails, returning the fail's type; nothing after limit frames.
    std::optional<FailType> StepUntilFail(int limit) {
        for (int i = 0; i < limit; ++i) {
            engine->StepFrame();
            if (const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(*world); !fails.empty())
                return fails.front().type;
        }
        return std::nullopt;
    }
};

// Loop_1 (player level 83): 90 s with a 30 s bonus. The intro shows the limit and blocks input for a
// second; a press closes it; the first touch of the board starts the clock; waiting runs it out,
// and the continue the fail menu offers adds 30 s.
TEST_F(TimedLevelScene, ALoopLevelCountsDownFailsWithTimeOutAndContinuesWithItsBonus) {
    Play(83);
    ASSERT_TRUE(world->GetPool<TimerLevelComponent>().Has(Level()));
    EXPECT_EQ(Timed().duration, 90);
    EXPECT_EQ(Timed().keepPlayingBonus, 30);
    EXPECT_TRUE(Clock().parent.Get()->activeSelf());
    EXPECT_EQ(ClockText(), "01:30") << "before the first move";
    ASSERT_TRUE(StepUntil(60, [&] { return Count<TimerLevelMenuComponent>() == 1; }));
    const auto& menu = world->GetPool<TimerLevelMenuComponent>().Get(
        Ravi::Ecs::Query<TimerLevelMenuComponent>(*world).First());
    EXPECT_EQ(menu.timerText.Get()->text, "01:30");
    EXPECT_EQ(Count<common::TimerWarningShowingComponent>(), 1) << "input is blocked";
    ASSERT_TRUE(StepUntil(90, [&] { return Count<common::TimerWarningShowingComponent>() == 0; }));
    Tap(Middle());
    ASSERT_TRUE(StepUntil(60, [&] { return Count<TimerLevelMenuComponent>() == 0; }))
        << "closed by the press";
    Step(5);
    EXPECT_NE(world->GetPool<LevelStateComponent>().Get(Level()).levelState, LevelState::Started)
        << "the press on the intro did not start the level";
    Tap(Board());
    Step(5);
    EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(Level()).levelState, LevelState::Started);

    EXPECT_EQ(StepUntilFail(91 * 60), FailType::TimeOut);
    Step(2);
    EXPECT_EQ(ClockText(), "00:00");
    ASSERT_TRUE(StepUntil(30, [&] { return Count<ui::FailMenuSetComponent>() == 1; }))
        << "the fail menu opens";
    const auto* panel =
        &world->GetPool<ui::FailMenuComponent>().Get(Ravi::Ecs::Query<ui::FailMenuComponent>(*world).First());
    EXPECT_TRUE(panel->continueButton.Get()->gameObject().activeInHierarchy())
        << "the bonus makes a continue";

    Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::KeepPlayingAttendedEvent{{}, FailType::TimeOut, true});
    ASSERT_TRUE(StepUntil(10, [&] { return Timed().bonusUsedCount == 1; }));
    EXPECT_EQ(Timed().bonusDuration, 30);
    Step(2);
    EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(Level()).levelState, LevelState::Started);
    EXPECT_TRUE(ClockText() == "00:30" || ClockText() == "00:29") << ClockText();
    EXPECT_EQ(StepUntilFail(31 * 60), FailType::TimeOut) << "against the limit of 120 s";
}

// A remote list can name any level; level 1 has no limit and no bonus: it runs out in its first
// frame of play and no continue is offered, nor granted when asked for.
TEST_F(TimedLevelScene, ARemoteTimedLevelWithoutBonusOffersNoContinue) {
    Play(1, R"({"home_enabled": false, "timer_level_list141": "1"})");
    ASSERT_TRUE(world->GetPool<TimerLevelComponent>().Has(Level()));
    ASSERT_TRUE(StepUntil(200, [&] {
        return Count<TimerLevelMenuComponent>() == 1 && Count<common::TimerWarningShowingComponent>() == 0;
    }));
    Tap(Middle());
    Step(60);
    Tap(Board());
    EXPECT_EQ(StepUntilFail(10), FailType::TimeOut);
    ASSERT_TRUE(StepUntil(30, [&] { return Count<ui::FailMenuSetComponent>() == 1; }))
        << "the fail menu opens";
    const ecs::Entity panel = Ravi::Ecs::Query<ui::FailMenuComponent>(*world).First();
    EXPECT_FALSE(
        world->GetPool<ui::FailMenuComponent>().Get(panel).continueButton.Get()->gameObject().activeSelf());
    Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::KeepPlayingAttendedEvent{{}, FailType::TimeOut, true});
    Step(5);
    EXPECT_EQ(Timed().bonusUsedCount, 0);
    EXPECT_EQ(world->GetPool<LevelStateComponent>().Get(Level()).levelState, LevelState::Finish);
}

} // namespace
