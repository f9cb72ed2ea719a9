#pragma once
#include "common/level/LevelEvents.h"
#include "core/DateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Injection.h"
#include "engine/Component.h"

#include <string>

// Keyboard helpers for development on a desktop (builds with the debug tools only). None is
// wired into the game's flow: the plug-in's start-up registration adds nothing, and the two
// behaviours act only where someone places them.
namespace debugtools {

// While T is held: Y, U, H and J move the game clock on by a minute, an hour, a day and a
// calendar month; C opens the debug panel (asking for the entry code); R reloads the scene.
class DebugSystem final : public Ravi::Ecs::UpdateSystem {
public:
    void OnUpdate(float deltaTime) override;

    struct Steps {
        bool minute = false, hour = false, day = false, month = false;
    };
    // now moved on by each step asked, in the order Y, U, H, J.
    static Ravi::DateTime Advance(Ravi::DateTime now, Steps steps);
    // A calendar month on: the same day, or the month's last day when it has fewer days.
    static Ravi::DateTime AddMonth(Ravi::DateTime time);
};

// Puts one DebugSystem into every world it is added to.
class DebugWorldPlugin final : public ecs::IWorldPlugin {
public:
    // The engine's earliest start-up hook; it registers nothing, so no world gets the plug-in.
    static void AddPlugin();
    void Initialize(ecs::World& world) override;
    void Deinitialize(ecs::World& world) override;
};

// Where placed: S sends a level success and F a level fail of failType to the current world
// (both in one frame when both are pressed), unless Left Shift went down this frame.
class FakeSuccessFail final : public engine::Behaviour {
public:
    Game::ManagerSystem::FailType failType = Game::ManagerSystem::FailType::OutOfSlots;
    void Update() override;
};

// Where placed: buttons add or take one life; R sends the hammer's reset to the current world.
class Tester final : public engine::Behaviour {
public:
    float hOffset = 1, positionRandomFactor = 1, duration = 2, durationRandomFactor = 0.5f;

    void AddHealth();
    void RemoveHealth();
    // The application's data folder.
    static std::string PathTest();
    void Update() override;
};

} // namespace debugtools
