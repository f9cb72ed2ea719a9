#pragma once
#include "board/colorswap/ColorSwapComponents.h"
#include "ecs/ravi/EntityProvider.h"

// ColorSwapActorProvider (and, in hand-made scenes, ColorSwapMasterProvider) on the screws of a
// pair; SwapRopeCarrierProvider on the carrier, which ColorSwapLook.h makes.
namespace board {

class ColorSwapActorProvider final : public Ravi::Ecs::Provider<ColorSwapActorComponent> {
public:
    using Ravi::Ecs::Provider<ColorSwapActorComponent>::Provider;
};

class ColorSwapMasterProvider final : public Ravi::Ecs::Provider<ColorSwapMasterComponent> {
public:
    using Ravi::Ecs::Provider<ColorSwapMasterComponent>::Provider;
};

class SwapRopeCarrierProvider final : public Ravi::Ecs::Provider<SwapRopeCarrierComponent> {
public:
    using Ravi::Ecs::Provider<SwapRopeCarrierComponent>::Provider;
};

} // namespace board
