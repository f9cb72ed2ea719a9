#pragma once
#include "board/pieces/BoardTypes.h"
#include "ecs/framework/Entity.h"
#include "engine/Object.h"

namespace engine {
class Transform;
} // namespace engine

// Colour-swap pairs: the two screws of a pair are joined by a straight two-coloured link, made
// and drawn by the rope systems; after every move they trade colours and head shapes (a bomb goes
// with the colour). Tapping either screw ends the pairing: a carrier takes the cut link over to
// the other screw and the link goes when it gets there.
namespace board {

class ColorSwapActorProvider;
class RopeProvider;
class RopeLine;
class SwapCarrier;
class SwapCarrierGlow;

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

// A screw swapped in this frame.
struct ColorSwappedComponent {};
// Requests on a swapped screw: redraw it; punch.
struct RefreshColorComponent {};
struct SwapPunchComponent {};
// Request on a link: run the colour switch.
struct SwitchColorsTriggerComponent {};

// A running colour switch of a link. Our line keeps its colour values on itself, so the
// "property block" it reads and writes is the line.
struct SwitchColorsComponent {
    engine::Handle<RopeLine> propertyBlock;
    float fromValue = 0;
    float targetValue = 0;
    float timer = 0;
};
// A link whose running switch has read its line.
struct BlockCached {};
// A link whose colours are set.
struct SwapRopeSetComponent {};

// The carrier that takes a cut link to the other screw. It is made, hidden, with the link's
// colours, so the cut in the middle of play makes nothing; it flies once it has a target.
struct SwapRopeCarrierComponent {
    engine::Handle<engine::Transform> particleTransform;
    engine::Handle<engine::Transform> targetTransform;
    engine::Handle<RopeProvider> ropeProvider;
    engine::Handle<SwapCarrier> sortingGroup; // orders the carrier's three parts together
    engine::Handle<SwapCarrier> main;
    engine::Handle<SwapCarrierGlow> color1;
    engine::Handle<SwapCarrierGlow> color2;
};

// On a link: its carrier, made with the link's colours.
struct SwapLinkCarrierComponent {
    ecs::Entity carrier{};
};

} // namespace board
