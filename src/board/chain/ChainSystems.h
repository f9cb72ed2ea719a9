#pragma once
#include "board/chain/ChainComponents.h"
#include "board/look/LookComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/tap/TapComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

// The chain systems, in their places in the mechanics group: the render order and the build
// stage (chain, links, badges), then the cutting after the screw motion.
namespace board {

using ChainTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// Sorts the links, the holders and the badges, once each.
class ChainItemsRenderOrderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MiniChainComponent> badges{this};
    Ravi::Ecs::Query<ChainComponent> chains{this};
    Ravi::Ecs::Query<ChainHolderComponent> holders{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Makes the chain of every master screw and counts it on the slave.
class ChainSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, MasterComponent, LayerTargetComponent, ChainTransform> masters{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Hangs a chain's links between a holder under the master and one under the slave.
class ChainBuildSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ChainComponent, ChainTransform> chains{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Puts one badge per chain on every slave, spread over its upper rim.
class MiniChainSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SlaveComponent, LayerTargetComponent, ChainTransform> slaves{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A master selected for a move cuts its chain, whether or not it then finds a slot.
class UnchainTriggerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, MasterComponent, SelectedComponent> selected{this};

    void OnUpdate(float deltaTime) override;
};

// A cut chain asks its slave to count one chain less and is taken away.
class ChainReleaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ChainComponent, UnchainComponent> cut{this};

    void OnUpdate(float deltaTime) override;
};

// Takes a cut chain away, the master's end first, with the break sound half a second later; a
// badge pops.
class ChainRemoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ChainComponent, RemoveChainComponent> chains{this};
    Ravi::Ecs::Query<MiniChainComponent, RemoveChainComponent> badges{this};

    void OnUpdate(float deltaTime) override;
};

// Counts a slave's chains down, pops a badge per chain, and frees the slave at none.
class SlaveReleaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SlaveComponent, ReleaseComponent> released{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
