/*
 * Polls the keyboard and turns key presses into clock changes, panel openings, scene reloads and
 * ECS events. A clock change reads the current time, runs it through Advance and AddMonth, and
 * hands the result back to the clock as invariant text. The plug-in wraps the polling system in a
 * systems group of the world it is given. The two behaviours look up the world or the save through
 * DebugOptions at each use, and skip the work when there is none.
 */
#include "debug/console/DebugKeys.h"

#include "board/hammer/HammerComponents.h"
#include "common/data/DataManager.h"
#include "common/items/ItemsSave.h"
#include "core/RaviDateTime.h"
#include "debug/console/DebugConsole.h"
#include "debug/console/DebugOptions.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <SDL_keycode.h>

namespace debugtools {

// December wraps: 12 % 12 + 1 gives month 1, and the year goes up by one.
Ravi::DateTime DebugSystem::AddMonth(Ravi::DateTime time) {
    const int year = time.Year() + (time.Month() == 12 ? 1 : 0);
    const int month = time.Month() % 12 + 1;
    // The time of day is kept apart in ticks, since the new date is built at midnight.
    const Ravi::TimeSpan ofDay(time.Ticks() % Ravi::TimeSpan::TicksPerDay);
    // Tries the same day, then earlier ones, until the date exists: 31 January 2023 fails for 31,
    // 30 and 29 February and lands on the 28th.
    for (int day = time.Day(); day >= 28; --day)
        if (const auto date = Ravi::DateTime::FromParts(year, month, day, 0, 0, 0, 0, time.Kind()))
            return *date + ofDay;
    // Every month has a 28th: reached only from days below it.
    return *Ravi::DateTime::FromParts(year, month, time.Day(), 0, 0, 0, 0, time.Kind()) + ofDay;
}

// The order changes the result: 30 January 2023 23:30 with an hour and a month gives 31 January
// 00:30, then 28 February 00:30; with the month first it would end on 1 March.
Ravi::DateTime DebugSystem::Advance(Ravi::DateTime now, Steps steps) {
    if (steps.minute) now = now + Ravi::TimeSpan::FromMinutes(1);
    if (steps.hour) now = now + Ravi::TimeSpan::FromHours(1);
    if (steps.day) now = now + Ravi::TimeSpan::FromDays(1);
    if (steps.month) now = AddMonth(now);
    return now;
}

void DebugSystem::OnUpdate(float) {
    using engine::Input;
    // T is read as held, the other keys only in the frame they go down, so one press makes one
    // step.
    if (!Input::GetKey(SDLK_t)) return;
    const Steps steps{Input::GetKeyDown(SDLK_y), Input::GetKeyDown(SDLK_u), Input::GetKeyDown(SDLK_h),
                      Input::GetKeyDown(SDLK_j)};
    if (steps.minute || steps.hour || steps.day || steps.month) {
        // Steps pressed in the same frame are added up first, so the clock is set once.
        const std::string time = Advance(Ravi::RaviDateTime::Now(), steps).ToInvariantString();
        Ravi::RaviDateTime::TestLocalTime(time);
        engine::Log::Info("DebugSystem: the game clock is at " + time);
    }
    if (Input::GetKeyDown(SDLK_c)) DebugConsole::Instance().Open(true);
    // The reload is set from outside and may be empty; calling an empty std::function would throw.
    if (Input::GetKeyDown(SDLK_r) && DebugOptions::Current().reloadScene)
        DebugOptions::Current().reloadScene();
}

void DebugWorldPlugin::AddPlugin() {
    // Left empty on purpose: the keys stay out of every world unless a developer adds
    // ecs::World::AddWorldPlugin(std::make_shared<DebugWorldPlugin>()) here.
}

void DebugWorldPlugin::Initialize(ecs::World& world) {
    // The group is filled before it is moved into the world; it must not be used here afterwards.
    auto group = world.CreateSystemsGroup();
    group->Add<DebugSystem>();
    world.AddPluginSystemsGroup(std::move(group));
}

void DebugWorldPlugin::Deinitialize(ecs::World&) {}

void FakeSuccessFail::Update() {
    using engine::Input;
    if (Input::GetKeyDown(SDLK_LSHIFT)) return;
    ecs::World* world = DebugOptions::Current().World();
    if (!world) return;
    if (Input::GetKeyDown(SDLK_s)) Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelSuccessEvent{});
    if (Input::GetKeyDown(SDLK_f)) {
        Game::ManagerSystem::LevelFailEvent fail;
        fail.type = failType;
        Ravi::Ecs::SendEvent(*world, fail);
    }
}

void Tester::AddHealth() {
    if (Ravi::DataManager* data = DebugOptions::Current().Data())
        data->Items().AddItem(Ravi::ItemType::Health, 1, "");
}

void Tester::RemoveHealth() {
    // A life is taken by adding a negative amount, through the same call that gives one.
    if (Ravi::DataManager* data = DebugOptions::Current().Data())
        data->Items().AddItem(Ravi::ItemType::Health, -1, "");
}

std::string Tester::PathTest() {
    return engine::Paths::DataDir();
}

void Tester::Update() {
    ecs::World* world = DebugOptions::Current().World();
    if (world && engine::Input::GetKeyDown(SDLK_r)) Ravi::Ecs::SendEvent(*world, board::HammerResetEvent{});
}

} // namespace debugtools
