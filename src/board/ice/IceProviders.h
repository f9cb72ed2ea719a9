#pragma once
#include "board/ice/IceComponents.h"
#include "ecs/ravi/EntityProvider.h"

// IceProvider on an iced screw (the level builder places it); IceBodyProvider on the block,
// which IceLook.h makes.
namespace board {

class IceProvider final : public Ravi::Ecs::Provider<IceComponent> {
public:
    using Ravi::Ecs::Provider<IceComponent>::Provider;
};

class IceBodyProvider final : public Ravi::Ecs::Provider<IceBodyComponent> {
public:
    using Ravi::Ecs::Provider<IceBodyComponent>::Provider;
};

} // namespace board
