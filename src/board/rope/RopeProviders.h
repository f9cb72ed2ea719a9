#pragma once
#include "board/rope/RopeComponents.h"
#include "ecs/ravi/EntityProvider.h"

// The behaviours that put the rope components on their objects' entities: ConnectableProvider
// on the two screws of a rope (the level builder places it), the others on the rope's own
// objects, which RopeLook.h makes.
namespace board {

#define ROPE_PROVIDER(Name, Component)                                                                       \
    class Name final : public Ravi::Ecs::Provider<Component> {                                               \
    public:                                                                                                  \
        using Ravi::Ecs::Provider<Component>::Provider;                                                      \
    }

ROPE_PROVIDER(ConnectableProvider, ConnectableComponent);
ROPE_PROVIDER(RopeProvider, RopeComponent);
ROPE_PROVIDER(RopeHolderProvider, RopeHolderComponent);
ROPE_PROVIDER(RopePieceProvider, RopePieceComponent);

#undef ROPE_PROVIDER

} // namespace board
