#pragma once
#include "ecs/framework/Entity.h"

// What the Balloon Race puts on entities: its event entity's own component and the requests
// between its systems.
namespace GameEvents::BalloonRace {

class BalloonRace;

// On the event entity.
struct BalloonRaceComponent {
    const BalloonRace* balloonRace = nullptr;
};

// On the race menu's entity while it is shown: the racers hold still behind it.
struct BalloonRaceMenuComponent {};

} // namespace GameEvents::BalloonRace
