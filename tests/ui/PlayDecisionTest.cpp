/*
 * Checks how PlayLevelSystem decides whether a play press loads a level, and in which game mode.
 * Run builds a fresh world for each case with one health entity, a Presser and the play system,
 * lets it run for up to three frames and returns an Outcome. A load is recognised by the world
 * having its updates switched off. The table covers lives, infinite lives, popups, the blocker and
 * the immediate event, and the last test covers a mode left over from an earlier level.
 */
#include "board/level/LevelDatabase.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/level/GameMode.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/EngineTestSupport.h"
#include "support/WorldTestEnvironment.h"
#include "ui/home/HomeEvents.h"
#include "ui/home/HomeSystems.h"
#include "ui/lives/LivesComponents.h"

#include <gtest/gtest.h>

using namespace ui;
using frame::GameModeType;

namespace {

// Sends the case's events and makes its popups just before the play system runs.
struct Presser : Ravi::Ecs::UpdateSystem {
    std::function<void(ecs::World&)> press;
    explicit Presser(std::function<void(ecs::World&)> p) : press(std::move(p)) {}
    void OnUpdate(float) override {
        if (press) press(*world());
        // Cleared after one call, so events and popups are not made again in the second and third
        // frame.
        press = nullptr;
    }
};

class PlayDecision : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    board::LevelDatabase database;
    Game::ManagerSystem::InputData input;
    Ravi::PrefabHolder prefabs;
    Ravi::GameEventHolderSO events;

    struct Outcome {
        bool loads;
        GameModeType mode;
        bool checked; // the health entity got OutOfLifeCheckComponent
    };
    // The defaults describe a player with 5 lives, no press and nothing on screen, so a case names
    // only what differs. Designated initializers must follow the order of these fields.
    struct Press {
        int lives = 5;
        bool infinite = false;
        bool oneShot = false, normal = false, immediate = false;
        bool popup = false, hiddenPopup = false, blocker = false;
    };
    Outcome Run(const Press& p, GameModeType before = GameModeType::Normal) {
        database.mainSceneName = "game";
        // The mode is static and outlives the world. Without this line a one-shot case would leave
        // its mode to the next case.
        frame::GameMode::GameModeType = before;
        auto world = ecs::World::Create("Default World");
        // Holds a reference to the world, so it is declared after it and destroyed before it.
        Ravi::DataManager data(*world, false);
        Ravi::Ecs::RaviInject::AddInjection(&database, *world);
        Ravi::Ecs::RaviInject::AddInjection(&data, *world);
        Ravi::Ecs::RaviInject::AddInjection(&input, *world);
        Ravi::Ecs::RaviInject::AddInjection(&prefabs, *world);
        Ravi::Ecs::RaviInject::AddInjection(&events, *world);
        const ecs::Entity health = world->CreateEntity();
        world->GetPool<CurrentHealthComponent>().Set(health, {p.lives});
        if (p.infinite) world->GetPool<InfiniteHealthComponent>().Add(health);
        auto group = world->CreateSystemsGroup();
        // Captures the case by reference, which holds because the function runs only inside the
        // frames below, while Run's argument is alive.
        group->Add<Presser>([&p](ecs::World& w) {
            if (p.oneShot) Ravi::Ecs::SendEvent(w, PlayOneShotLevelEvent{});
            if (p.normal) Ravi::Ecs::SendEvent(w, PlayLevelEvent{});
            if (p.immediate) Ravi::Ecs::SendEvent(w, PlayLevelImmediatelyEvent{});
            if (p.popup || p.hiddenPopup) {
                const ecs::Entity e = w.CreateEntity();
                w.GetPool<Ravi::Ecs::PopupComponent>().Add(e);
                // A hidden popup carries both components, so it also counts as a popup for a query
                // that looks at PopupComponent alone.
                if (p.hiddenPopup) w.GetPool<Ravi::Ecs::PopupHiddenComponent>().Add(e);
            }
            if (p.blocker) w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Add(w.CreateEntity());
        });
        group->Add<PlayLevelSystem>();
        world->AddSystemsGroup(1, std::move(group));
        // Comes after the injections are registered and the systems are added, since it hands the
        // former to the latter.
        Ravi::Ecs::RaviInject::WorldInject(*world);
        // Stops as soon as updates are switched off, so a load in the second frame leaves the
        // third one out.
        for (int frame = 0; frame < 3 && world->updateEnabled(); ++frame) {
            world->Update(1 / 60.f);
            world->LateUpdate(1 / 60.f);
        }
        world->Commit();
        // Everything is read into plain values before the injections are removed and the world
        // goes out of scope.
        Outcome out{!world->updateEnabled(), frame::GameMode::GameModeType,
                    world->GetPool<OutOfLifeCheckComponent>().Has(health)};
        Ravi::Ecs::RaviInject::RemoveWorldInjections(*world);
        return out;
    }
};

} // namespace

TEST_F(PlayDecision, LoadsTheLevelOnlyWhenNothingHoldsThePressAndALifeOrInfiniteLivesAreThere) {
    using M = GameModeType;
    struct Case {
        const char* what;
        Press press;
        Outcome expected;
    };
    // The third value shows how far a press got. With 0 lives it is true though nothing loads,
    // because the press reached the life check. Behind a popup or the blocker it is false, because
    // the press was stopped earlier. Infinite lives load the level without the check, so there it
    // is false beside a true load.
    const Case cases[] = {
        {"a normal press with lives", {.normal = true}, {true, M::Normal, true}},
        {"a one-shot press with lives", {.oneShot = true}, {true, M::OneShot, true}},
        {"no lives: nothing loads, the check stays for the out-of-lives popup",
         {.lives = 0, .normal = true},
         {false, M::Normal, true}},
        {"no lives on a one-shot press: the mode is not touched",
         {.lives = 0, .oneShot = true},
         {false, M::Normal, true}},
        {"infinite lives and none left",
         {.lives = 0, .infinite = true, .normal = true},
         {true, M::Normal, false}},
        {"a popup open", {.normal = true, .popup = true}, {false, M::Normal, false}},
        {"a popup hidden under another", {.normal = true, .hiddenPopup = true}, {false, M::Normal, false}},
        {"the start blocker", {.normal = true, .blocker = true}, {false, M::Normal, false}},
        {"a popup's play button plays at once",
         {.normal = true, .immediate = true, .popup = true},
         {true, M::Normal, true}},
        {"play at once alone is a normal level", {.immediate = true, .popup = true}, {true, M::Normal, true}},
        {"play at once with a one-shot press over a popup",
         {.oneShot = true, .immediate = true, .popup = true},
         {true, M::OneShot, true}},
        {"no press at all", {}, {false, M::Normal, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome got = Run(c.press);
        EXPECT_EQ(got.loads, c.expected.loads);
        EXPECT_EQ(got.mode, c.expected.mode);
        EXPECT_EQ(got.checked, c.expected.checked);
    }
}

TEST_F(PlayDecision, ALaterNormalPressNeverInstallsTheOneShotGroupsOfAPressThatLoadedNothing) {
    // A one-shot press at 0 lives sets nothing; a normal press made with a mode left at one-shot
    // (a one-shot level played before) loads a normal level.
    EXPECT_EQ(Run({.lives = 0, .oneShot = true}).mode, GameModeType::Normal);
    // Starts from OneShot because a Normal result then proves that the system wrote the mode.
    // Starting from Normal, as the table does, the same result could also mean that the mode was
    // left alone.
    const Outcome normal = Run({.normal = true}, GameModeType::OneShot);
    EXPECT_TRUE(normal.loads);
    EXPECT_EQ(normal.mode, GameModeType::Normal);
}
