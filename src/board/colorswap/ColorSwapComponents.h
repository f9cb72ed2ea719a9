#pragma once
#include "board/pieces/BoardTypes.h"
#include "engine/Object.h"

// Colour-swap pairs as the rope spawn knows them: the two screws of a pair are joined by a
// straight two-coloured link, made and drawn by the rope systems.
namespace board {

class ColorSwapActorProvider;
class RopeProvider;

// Both screws of a pair, each naming the other.
struct ColorSwapActorComponent {
    engine::Handle<ColorSwapActorProvider> mate;
    engine::Handle<RopeProvider> ropeProvider; // the pair's link, set at spawn
};

// The member of a pair that performs the swap.
struct ColorSwapMasterComponent {};

// Both screws once the link exists.
struct SwapActorConnected {};

// On the link: the two screws' colours when it was made (color1: the member visited first).
struct ColorSwapRopeComponent {
    ColorType color1 = ColorType::Green;
    ColorType color2 = ColorType::Green;
};

} // namespace board
