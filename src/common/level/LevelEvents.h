#pragma once
#include "ecs/ravi/EventHub.h"

#include <string_view>

namespace Game::ManagerSystem {

// Why a level was lost.
enum class FailType {
    OutOfSlots = 0,
    BombExploded = 1,
    IceLast = 2,
    ShutterLast = 3,
    TimeOut = 4,
    Retry = 5
};

// The reason's name ("OutOfSlots"), the source text of a paid continue; "Unknown" outside the kinds.
constexpr std::string_view FailTypeName(FailType type) {
    switch (type) {
    case FailType::OutOfSlots:
        return "OutOfSlots";
    case FailType::BombExploded:
        return "BombExploded";
    case FailType::IceLast:
        return "IceLast";
    case FailType::ShutterLast:
        return "ShutterLast";
    case FailType::TimeOut:
        return "TimeOut";
    case FailType::Retry:
        return "Retry";
    }
    return "Unknown";
}

// The level's content has loaded; level is the player's level number.
struct LevelLoadedEvent : Ravi::Ecs::IEvent {
    int level = 0;
};
// The first touch of the level.
struct LevelStartedEvent : Ravi::Ecs::IEvent {};
struct LevelSuccessEvent : Ravi::Ecs::IEvent {};
// The level just won needed count starts (sent right after LevelSuccessEvent is counted).
struct LevelPassedEvent : Ravi::Ecs::IEvent {
    int count = 0;
};
struct LevelFailEvent : Ravi::Ecs::IEvent {
    FailType type = FailType::OutOfSlots;
};
// Leave the finished level (next level or home).
struct LevelEndEvent : Ravi::Ecs::IEvent {};
// Play the same level again.
struct LevelRestartEvent : Ravi::Ecs::IEvent {};
// The in-level menu's retry (reported; the scene change itself comes with LevelEndEvent).
struct LevelRetryEvent : Ravi::Ecs::IEvent {};
// Back to the home scene.
struct GoHomeEvent : Ravi::Ecs::IEvent {};

} // namespace Game::ManagerSystem
