#pragma once
#include "ecs/framework/Entity.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Transform;
class Renderer;
class Rigidbody2D;
class HingeJoint2D;
} // namespace engine

// Chains: a slave screw is held, and cannot be tapped, until every master screw chained to it
// has been tapped; small badges on the slave count the chains left.
namespace board {

class SlaveProvider;
class ChainProvider;
class MiniChainProvider;
class BadgeAnimator;

// A master screw; the level names its slave, the spawn its chain.
struct MasterComponent {
    engine::Handle<SlaveProvider> tyingSlaveProvider;
    engine::Handle<ChainProvider> chainProvider;
};

// A screw held by chains: chainCount still hold it; miniChains are its badges.
struct SlaveComponent {
    int chainCount = 0;
    std::vector<engine::Handle<MiniChainProvider>> miniChains;
};

// The renderers are the chain's drawn steel parts (ChainLook.h).

// The chain object; its links are children of its own object, its end holders hang under the
// master and the slave.
struct ChainComponent {
    engine::Handle<engine::Transform> masterTransform;
    engine::Handle<engine::Transform> slaveTransform;
    engine::Handle<SlaveProvider> slaveProvider;
    std::vector<engine::Handle<engine::Renderer>> chainPieceRenderers;
    int renderOrder = 0;
    ecs::Entity startHolderEntity{};
    ecs::Entity endHolderEntity{};
};

struct ChainHolderComponent {
    engine::Handle<engine::Renderer> renderer;
    int renderOrder = 0;
    engine::Handle<engine::Rigidbody2D> rigidBody;
    engine::Handle<engine::HingeJoint2D> joint;
    ecs::Entity miniChainEntity{}; // not used by the board
};

struct ChainPieceComponent {
    engine::Handle<engine::Renderer> renderer;
    engine::Handle<engine::HingeJoint2D> joint;
    engine::Handle<engine::Rigidbody2D> rigidBody;
};

// One badge on a slave.
struct MiniChainComponent {
    engine::Handle<engine::Renderer> renderer1;
    engine::Handle<engine::Renderer> renderer2;
    int renderOrder = 0;
    engine::Handle<BadgeAnimator> animator;
};

// A master whose chain exists.
struct ChainSpawnedComponent {};
// A chain whose links exist.
struct ChainBuiltComponent {};
// A slave whose badges exist.
struct MiniChainSpawnedComponent {};
// Request on a chain: cut it.
struct UnchainComponent {};
// Request on a slave: chains less. A tap and the rope partner it drags along can cut two chains
// of one slave in the same frame, so the request counts them.
struct ReleaseComponent {
    int count = 1;
};
// Request on a chain or a badge: take it away.
struct RemoveChainComponent {};

} // namespace board
