#pragma once
#include "board/shutter/ShutterComponents.h"
#include "ecs/ravi/EntityProvider.h"

// ShutterProvider on a shutter screw (the level builder places it); ShutterBodyProvider on the
// visible shutter, which ShutterLook.h makes.
namespace board {

class ShutterProvider final : public Ravi::Ecs::Provider<ShutterComponent> {
public:
    using Ravi::Ecs::Provider<ShutterComponent>::Provider;
};

class ShutterBodyProvider final : public Ravi::Ecs::Provider<ShutterBodyComponent> {
public:
    using Ravi::Ecs::Provider<ShutterBodyComponent>::Provider;
};

} // namespace board
