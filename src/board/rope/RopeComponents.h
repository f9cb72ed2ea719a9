#pragma once
#include "engine/Object.h"

// The rope's marks on its two screws. The screw motion reads them to hold a rope screw back
// until its partner is known to be free, and to leave a dragged partner's move unmarked.
namespace board {

class RopeProvider;
class ConnectableProvider;

// Each of the two screws of a rope; each names the other.
struct ConnectableComponent {
    engine::Handle<RopeProvider> ropeProvider;               // empty until the rope is made
    engine::Handle<ConnectableProvider> connectableProvider; // the partner screw
    bool connected = false;                                  // the rope is made
};

// The tapped rope screw whose partner was free.
struct ConnectablePulledComponent {};
// The partner that the tapped screw drags along.
struct ConnectablePullingComponent {};

} // namespace board
