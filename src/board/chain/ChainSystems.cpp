/*
 * Carries each chain from a master screw to its removal through components that one system sets
 * and another takes up. ChainSpawnSystem makes a chain object per master and counts it on the
 * slave, ChainBuildSystem hangs the holders and links, and MiniChainSpawnSystem makes one badge
 * per counted chain. A selected master sends a cut request to its chain, which turns it into a
 * release on the slave and a removal of itself; the slave then gives up badges and, at zero
 * chains, its SlaveComponent. Marker components let each build step handle an entity once, so the
 * masters must have spawned their chains before the slaves' badges are made.
 */
#include "board/chain/ChainSystems.h"

#include "board/chain/ChainLook.h"
#include "board/chain/ChainProviders.h"
#include "board/pieces/LevelRoot.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/HangingLinks.h"
#include "engine/physics/PhysicsComponents.h"

#include <cmath>

namespace board {

namespace {

using Game::ManagerSystem::DelayComponent;
using Game::ManagerSystem::DestroyComponent;

constexpr int kChainOrderOffset = 100; // in the master's layer
constexpr int kShackleOrderOffset = 6; // above the chain
constexpr int kBadgeOrderOffset = 110; // in the slave's layer, over its head
constexpr float kMasterTie = 0.22f;    // the chain is tied this far out of the master's centre,
                                       // and on the slave's shackle
// The chain drops from the master at once, hangs from the slave for a moment, then falls free.
constexpr float kSlaveEndHolds = 0.5f;
constexpr float kChainFalls = 3;
constexpr float kBreakSoundDelay = 0.5f;
// Longer than BadgeAnimator::kPopDuration (0.35), so the pop can play out before the badge is
// destroyed.
constexpr float kBadgeGoes = 2;

// An empty handle and a dead entity both come back as the null entity, so a caller needs just one
// test.
ecs::Entity EntityOf(ecs::World& w, const engine::Handle<ChainProvider>& chain) {
    const ecs::Entity e = chain ? chain->entity() : ecs::Entity{};
    return w.IsAlive(e) ? e : ecs::Entity{};
}

// Passes over an empty handle; chainPieceRenderers holds one for each link that could not be made.
void SetOrder(const engine::Handle<engine::Renderer>& renderer, int order) {
    if (engine::Renderer* r = renderer.Get()) r->sortingOrder = order;
}

} // namespace

// ---- render order ----

void ChainItemsRenderOrderSystem::OnAwake() {
    badges.Without<RenderOrderSetComponent>();
    chains.Without<RenderOrderSetComponent>();
    holders.Without<RenderOrderSetComponent>();
}

// Applies renderOrder once per entity, then marks it. A renderOrder changed after that pass has no
// effect on the renderers.
void ChainItemsRenderOrderSystem::OnUpdate(float) {
    auto& done = world()->GetPool<RenderOrderSetComponent>();
    badges.ForEach([&](ecs::Entity e, MiniChainComponent& badge) {
        SetOrder(badge.renderer1, badge.renderOrder);
        SetOrder(badge.renderer2, badge.renderOrder);
        done.Add(e);
    });
    // The chain is marked even while its renderer list is empty, so its links have to be built
    // before this pass to get their order.
    chains.ForEach([&](ecs::Entity e, ChainComponent& chain) {
        for (const auto& piece : chain.chainPieceRenderers)
            SetOrder(piece, chain.renderOrder);
        done.Add(e);
    });
    holders.ForEach([&](ecs::Entity e, ChainHolderComponent& holder) {
        SetOrder(holder.renderer, holder.renderOrder);
        done.Add(e);
    });
}

// ---- build ----

void ChainSpawnSystem::OnAwake() {
    masters.Without<ChainSpawnedComponent>();
}

void ChainSpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& spawned = w.GetPool<ChainSpawnedComponent>();
    masters.ForEach([&](ecs::Entity e, ScrewComponent&, MasterComponent& master, LayerTargetComponent& layer,
                        ChainTransform& view) {
        // Marked ahead of the checks, so a master that fails them is not tried again every frame.
        spawned.Add(e);
        SlaveProvider* slave = master.tyingSlaveProvider.Get();
        engine::Transform* at = view.Get();
        if (!slave || !at || !w.IsAlive(slave->entity())) {
            engine::Log::Error("ChainSpawnSystem: master screw '" + (at ? at->gameObject().name() : "?") +
                               "' names no slave screw; it plays as a plain screw");
            // Without MasterComponent the screw no longer matches UnchainTriggerSystem, and
            // tapping it cuts nothing.
            w.GetPool<MasterComponent>().Remove(e);
            return;
        }
        engine::GameObject* object = BuildChain(LevelRoot(*at));
        if (!object) return;
        auto* provider = object->GetComponent<ChainProvider>();
        // BuildChain hands the object over switched off; the component is filled in before
        // SetActive below.
        ChainComponent& chain = provider->value;
        chain.masterTransform = at;
        chain.slaveTransform = &slave->transform();
        chain.slaveProvider = slave;
        chain.renderOrder = common::LayerData::GetOrder(layer.layer) + kChainOrderOffset;
        object->SetActive(true);
        master.chainProvider = provider;
        // Raised only once the chain exists, so a failed build leaves no count that nothing could
        // release. Two masters tied to one slave bring it to 2, which later gives two badges.
        ++slave->Get().chainCount;
    });
}

void ChainBuildSystem::OnAwake() {
    chains.Without<ChainBuiltComponent>();
}

void ChainBuildSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const Setting& s = setting ? *setting : Setting::Defaults();
    // The floor keeps a zero or negative setting out of the link count and the link shapes.
    const float length = std::fmax(s.chainPieceLength, 0.01f);
    auto& built = w.GetPool<ChainBuiltComponent>();
    chains.ForEach([&](ecs::Entity e, ChainComponent& chain, ChainTransform& view) {
        built.Add(e);
        engine::Transform* master = chain.masterTransform.Get();
        engine::Transform* slave = chain.slaveTransform.Get();
        if (!master || !slave || !view) {
            engine::Log::Error(
                "ChainBuildSystem: a chain lost its master or its slave before it was built; it "
                "stays bare");
            return;
        }
        const engine::Vec3 p1 = master->position(), p2 = slave->position();
        engine::GameObject* start = BuildChainHolder(*master, p1);
        engine::GameObject* end = BuildChainHolder(*slave, p2);
        if (!start || !end) return;
        ChainHolderComponent& startHolder = start->GetComponent<ChainHolderProvider>()->value;
        ChainHolderComponent& endHolder = end->GetComponent<ChainHolderProvider>()->value;
        // Both holders come with a shackle drawing; only the slave's is shown.
        if (engine::Renderer* r = startHolder.renderer.Get()) r->SetEnabled(false);
        // The start holder only holds the first link; its own hinge has nothing to hold.
        if (auto* joint = startHolder.joint.Get()) joint->SetEnabled(false);
        startHolder.renderOrder = chain.renderOrder;
        // With a master layer order of 0 the links draw at 100 and the shackle at 106.
        endHolder.renderOrder = chain.renderOrder + kShackleOrderOffset;
        start->SetActive(true);
        end->SetActive(true);
        // The holders sit under the screws, not under the chain object, so destroying the chain
        // would not take them along. ChainRemoveSystem needs these entities to drop each end at
        // its own time.
        chain.startHolderEntity = Ravi::Ecs::EntityProvider::EntityOf(*start);
        chain.endHolderEntity = Ravi::Ecs::EntityProvider::EntityOf(*end);

        const int n = engine::HangingLinkCount(p1, p2, length, s.pieceExtra);
        // Sized up front so that makePiece can store by index; a link that fails leaves its entry
        // empty.
        chain.chainPieceRenderers.assign(static_cast<std::size_t>(n), {});
        const auto makePiece = [&](int i) {
            engine::GameObject* piece = BuildChainPiece(*view.Get(), length, i % 2 == 1);
            if (piece)
                chain.chainPieceRenderers[static_cast<std::size_t>(i)] =
                    piece->GetComponent<ChainPieceProvider>()->value.renderer;
            return piece;
        };
        // Tied under the master's head and on the slave's shackle, so the links leave both heads
        // clear.
        const engine::Vec3 way = p2 - p1;
        const float span = engine::Length(way);
        // With the two centres almost on one point there is no direction to normalise, so the
        // chain is taken to run straight down.
        const engine::Vec3 dir = span > 1e-4f ? way * (1 / span) : engine::Vec3{0, -1, 0};
        // Each tie takes at most a third of the span, so the two points never cross. A span of 3
        // gives 0.22 and 0.36; a span of 0.6 gives 0.2 at both ends and leaves 0.2 between them.
        const float under = std::fmin(kMasterTie, span / 3), on = std::fmin(kShackleRadius, span / 3);
        engine::HangLinks(p1 + dir * under, p2 - dir * on, length, startHolder.rigidBody.Get(), n, makePiece,
                          endHolder.joint.Get());
    });
}

void MiniChainSpawnSystem::OnAwake() {
    slaves.Without<MiniChainSpawnedComponent>();
}

void MiniChainSpawnSystem::OnUpdate(float) {
    auto& spawned = world()->GetPool<MiniChainSpawnedComponent>();
    slaves.ForEach([&](ecs::Entity e, ScrewComponent&, SlaveComponent& slave, LayerTargetComponent& layer,
                       ChainTransform& view) {
        // The count is read this one time: a slave seen with no chains is marked too and gets no
        // badges later.
        spawned.Add(e);
        slave.miniChains.clear();
        const int c = slave.chainCount;
        if (c <= 0 || !view) return;
        // Spread over the upper half of the rim; one badge sits on top.
        const float a = static_cast<float>(360 / c) * 0.5f;
        for (int i = 0; i < c; ++i) {
            // Two chains give a = 90 and badges at 22.5 and 112.5 degrees; three give a = 60 and
            // 15, 75 and 135. 360 / c is a whole-number division, so seven chains step by 25.5.
            const float angle = (c == 1 ? 90.f : a * 0.25f) + a * static_cast<float>(i);
            engine::GameObject* badge = BuildMiniChain(*view.Get(), angle);
            if (!badge) continue;
            auto* provider = badge->GetComponent<MiniChainProvider>();
            provider->value.renderOrder = common::LayerData::GetOrder(layer.layer) + kBadgeOrderOffset;
            badge->SetActive(true);
            slave.miniChains.push_back(provider);
        }
    });
}

// ---- cutting ----

void UnchainTriggerSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& unchain = w.GetPool<UnchainComponent>();
    auto& masters = w.GetPool<MasterComponent>();
    selected.ForEach([&](ecs::Entity e, ScrewComponent&, MasterComponent& master, SelectedComponent&) {
        if (const ecs::Entity chain = EntityOf(w, master.chainProvider)) unchain.Add(chain);
        // Done whether or not a chain was found. It keeps a screw that stays selected from asking
        // for the cut again.
        masters.Remove(e);
    });
}

void ChainReleaseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& release = w.GetPool<ReleaseComponent>();
    auto& remove = w.GetPool<RemoveChainComponent>();
    auto& unchain = w.GetPool<UnchainComponent>();
    cut.ForEach([&](ecs::Entity e, ChainComponent& chain, UnchainComponent&) {
        SlaveProvider* slave = chain.slaveProvider.Get();
        const ecs::Entity s = slave ? slave->entity() : ecs::Entity{};
        // A slave that is gone only skips the release; the chain itself is still removed below.
        if (w.IsAlive(s)) {
            // A second chain of the same slave adds to the waiting request, 1 becoming 2, where
            // another Set would lose the first cut.
            if (release.Has(s))
                ++release.Get(s).count;
            else
                release.Set(s, {1});
        }
        remove.Add(e);
        unchain.Remove(e);
    });
}

void ChainRemoveSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    auto& remove = w.GetPool<RemoveChainComponent>();
    chains.ForEach([&](ecs::Entity e, ChainComponent& chain, RemoveChainComponent&) {
        // A chain that stayed bare has no living holders, and these checks pass over them.
        if (w.IsAlive(chain.startHolderEntity)) destroy.Set(chain.startHolderEntity, {0});
        if (w.IsAlive(chain.endHolderEntity)) destroy.Set(chain.endHolderEntity, {kSlaveEndHolds});
        destroy.Set(e, {kChainFalls});
        remove.Remove(e);
        // The delay goes on the audio request's own entity, so the sound does not depend on how
        // long the chain lasts.
        w.GetPool<DelayComponent>().Set(common::RequestAudio(w, common::AudioType::ChainBreak),
                                        {kBreakSoundDelay});
    });
    // Badges share the request type with chains, but theirs comes from SlaveReleaseSystem.
    badges.ForEach([&](ecs::Entity e, MiniChainComponent& badge, RemoveChainComponent&) {
        if (BadgeAnimator* animator = badge.animator.Get()) animator->Play("pop");
        destroy.Set(e, {kBadgeGoes});
        remove.Remove(e);
    });
}

void SlaveReleaseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& remove = w.GetPool<RemoveChainComponent>();
    auto& slaves = w.GetPool<SlaveComponent>();
    auto& release = w.GetPool<ReleaseComponent>();
    released.ForEach([&](ecs::Entity e, ScrewComponent&, SlaveComponent& slave, ReleaseComponent& request) {
        for (int i = 0; i < request.count; ++i) {
            --slave.chainCount;
            // The chain still counts as cut when there is no badge left to take away.
            if (slave.miniChains.empty()) continue;
            MiniChainProvider* badge = slave.miniChains.front().Get();
            // Badges go in the order they were made, lowest angle first. A badge already gone is
            // dropped from the list as well and uses up its cut.
            slave.miniChains.erase(slave.miniChains.begin());
            if (badge && w.IsAlive(badge->entity())) remove.Add(badge->entity());
        }
        release.Remove(e);
        // The screw stays a slave until its last chain is cut: 3 chains with a request of 2 leave
        // 1, and the component remains.
        if (slave.chainCount <= 0) slaves.Remove(e);
    });
}

} // namespace board
