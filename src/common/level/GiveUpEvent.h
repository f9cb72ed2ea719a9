#pragma once
#include "ecs/ravi/EventHub.h"

namespace common {

// The player gave the level up (the fail menu's give-up steps are done).
struct GiveUpEvent : Ravi::Ecs::IEvent {};

} // namespace common
