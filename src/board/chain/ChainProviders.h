#pragma once
#include "board/chain/ChainComponents.h"
#include "ecs/ravi/EntityProvider.h"

// The behaviours that put the chain components on their objects' entities: MasterProvider and
// SlaveProvider on the screws (the level builder places them), the others on the chain's own
// objects, which ChainLook.h makes.
namespace board {

#define CHAIN_PROVIDER(Name, Component)                                                                      \
    class Name final : public Ravi::Ecs::Provider<Component> {                                               \
    public:                                                                                                  \
        using Ravi::Ecs::Provider<Component>::Provider;                                                      \
    }

CHAIN_PROVIDER(MasterProvider, MasterComponent);
CHAIN_PROVIDER(SlaveProvider, SlaveComponent);
CHAIN_PROVIDER(ChainProvider, ChainComponent);
CHAIN_PROVIDER(ChainHolderProvider, ChainHolderComponent);
CHAIN_PROVIDER(ChainPieceProvider, ChainPieceComponent);
CHAIN_PROVIDER(MiniChainProvider, MiniChainComponent);

#undef CHAIN_PROVIDER

} // namespace board
