#pragma once
#include "board/colorswap/ColorSwapComponents.h"
#include "ecs/ravi/EntityProvider.h"

namespace board {

class ColorSwapActorProvider final : public Ravi::Ecs::Provider<ColorSwapActorComponent> {
public:
    using Ravi::Ecs::Provider<ColorSwapActorComponent>::Provider;
};

class ColorSwapMasterProvider final : public Ravi::Ecs::Provider<ColorSwapMasterComponent> {
public:
    using Ravi::Ecs::Provider<ColorSwapMasterComponent>::Provider;
};

} // namespace board
