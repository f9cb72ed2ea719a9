#pragma once
#include "board/bomb/BombComponents.h"
#include "ecs/ravi/EntityProvider.h"

// BombProvider on a bomb screw (the level builder places it); BombBodyProvider on the bomb's
// body, which BombLook.h makes.
namespace board {

class BombProvider final : public Ravi::Ecs::Provider<BombComponent> {
public:
    using Ravi::Ecs::Provider<BombComponent>::Provider;
};

class BombBodyProvider final : public Ravi::Ecs::Provider<BombBodyComponent> {
public:
    using Ravi::Ecs::Provider<BombBodyComponent>::Provider;
};

} // namespace board
