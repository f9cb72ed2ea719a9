#pragma once
#include "ecs/framework/World.h"

#include <array>
#include <string_view>

// The vocabulary by which any system asks for a sound. Only the game scene's audio systems
// read these; in the home scene a request is never consumed.
namespace common {

enum class AudioType : int {
    ScrewClickedSuccess = 0,
    ScrewClickedFail = 1,
    IceShutter = 2,
    IceBreak = 3,
    ShutterSwitch = 4,
    BombExplode = 5,
    ChainBreak = 6,
    RopeBreak = 7,
    LockUnlocked = 8,
    ModuleClose = 9,
    ParticleFinished = 10,
    PanelBreak = 11,
    TimerWarningTick = 12, // one tick a second in the last seconds of a timed level
};

// The kinds' names in value order, as designer assets write them.
inline constexpr std::array<std::string_view, 12> kAudioTypeNames{
    "ScrewClickedSuccess", "ScrewClickedFail", "IceShutter",       "IceBreak",
    "ShutterSwitch",       "BombExplode",      "ChainBreak",       "RopeBreak",
    "LockUnlocked",        "ModuleClose",      "ParticleFinished", "PanelBreak",
};

// A sound request, on a new entity. While the entity also carries a DelayComponent the
// request waits.
struct AudioTriggerComponent {
    AudioType type = AudioType::ScrewClickedSuccess;
};

// Beside a trigger: a sound of a rising series, played on the pitched sources.
struct IncreasePitchComponent {};

// Puts a request for type on a new entity and returns it, for a caller that adds a
// DelayComponent. The audio systems own the entity from then on.
ecs::Entity RequestAudio(ecs::World& world, AudioType type);
// The same, one step of a rising pitch series.
ecs::Entity RequestPitchedAudio(ecs::World& world, AudioType type);

} // namespace common
