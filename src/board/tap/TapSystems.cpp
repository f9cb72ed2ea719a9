/*
 * Turns a press into a selected screw and answers cover requests, both by overlap tests in the
 * physics world. A press passes the UI and hammer gates, snaps to a screw, picks the nearest one
 * on the top layer and tags it clicked; the same update then turns click tags into selections,
 * which a separate system clears. Tap and requests share one cover test, but only the request
 * system keeps earlier answers, in a list addressed by entity index.
 */
#include "board/tap/TapSystems.h"

#include "board/chain/ChainComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/scene/SceneComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>

namespace board {

using common::HapticPreset;
using Game::ManagerSystem::HapticComponent;

namespace {

int LayerOf(const engine::Component& c) {
    return c.gameObject().layer();
}

float Distance2D(engine::Vec3 a, engine::Vec3 b) {
    return engine::Length(a.xy() - b.xy());
}

// Each request gets an entity of its own, so two in one frame do not overwrite each other.
void RequestHaptic(ecs::World& world, common::HapticPreset preset) {
    world.GetPool<HapticComponent>().Set(world.CreateEntity(), {preset, 0});
}

} // namespace

bool IsCoveredAt(engine::Vec2 at, int layer, float radius) {
    // One hit above the layer decides; the order of the rest does not matter.
    static thread_local std::vector<engine::Collider2D*> hits;
    // The limit of 1 is enough for a yes or no. The list is static so that repeated tests reuse
    // its room, and per thread so that two threads never share it.
    return engine::Physics2D::OverlapCircle(at, radius, engine::LayersAbove(layer), hits, 1) > 0;
}

// ---- ScrewClickAndSelectSystem ----

void ScrewClickAndSelectSystem::OnAwake() {
    hits_.reserve(kHitBufferSize);
    hitScrews_.reserve(kHitBufferSize); // a tap sorts its hits in these, not in new lists
    hitPanels_.reserve(kHitBufferSize);
    // A clicked screw with one of these tags is not selected, although its tap has already been
    // answered with the light haptic: the exclusions act after Tap, not inside it.
    clickedScrews.Without<SelectedComponent>()
        .Without<ScrewMoveComponent>()
        .Without<ScrewCurvedMoveComponent>()
        .Without<ScrewUpDownComponent>()
        .Without<PlacedOnColorSlotComponent>()
        .Without<ScrewLockComponent>()
        .Without<IceComponent>()
        .Without<ShutterBlockedComponent>()
        .Without<SlaveComponent>();
    if (!inputData)
        engine::Log::Warning("ScrewClickAndSelectSystem: no InputData injected; taps are not seen");
    if (!setting) engine::Log::Warning("ScrewClickAndSelectSystem: no Setting injected; taps are not seen");
}

void ScrewClickAndSelectSystem::OnUpdate(float) {
    if (!inputData || !setting) return;
    // A tap that ends early skips the selection for this frame. Without a press the loop below
    // still runs, so any click tag present is considered, whatever put it there.
    if (inputData->mouseButtonDown && !Tap()) return;

    auto& selected = world()->GetPool<SelectedComponent>();
    auto& waiting = world()->GetPool<PlacedOnGemericSlotComponent>();
    const bool skipWaiting = setting->onGenericSlotsUntouchable;
    clickedScrews.ForEach(
        [&](ecs::Entity e, ScrewComponent&, Game::ManagerSystem::ClickedComponent&, TransformRef&) {
            if (skipWaiting && waiting.Has(e)) return;
            selected.Add(e);
        });
}

bool ScrewClickAndSelectSystem::Tap() {
    if (inputData->IsOnUI()) return false;
    if (!hammerReady.IsEmpty()) return false; // the hammer takes the tap

    const engine::Vec3 p = inputData->GetWorldPositionZ(0);
    // Snap to the nearest screw in reach (the first of equal ones), else keep the touch point.
    engine::Vec3 s = p;
    // The snapped flag lets a screw at exactly the greatest distance count. With a reach of 1, a
    // screw at 1.0 is taken, one at 0.4 then replaces it, and another at 0.4 does not.
    float best = setting->maxScrewSelectionDistance;
    bool snapped = false;
    screws.ForEach([&](ecs::Entity, ScrewComponent&, TransformRef& t) {
        if (!t) return;
        const engine::Vec3 at = t->position();
        const float d = engine::Length(at - p);
        if (d <= setting->maxScrewSelectionDistance && (!snapped || d < best)) {
            best = d;
            s = at;
            snapped = true;
        }
    });

    bool refused = false;
    // The flag tells two null results apart: no screw under the tap stays silent, a panel on top
    // asks for the fail feedback.
    ScrewProvider* chosen = ChooseScrew(s, refused);
    if (!chosen && !refused) return false; // no screw under the tap: no feedback
    // ChooseScrew looked around the snap point; this test is centred on the chosen screw, so a
    // higher collider that the first circle missed can still refuse the tap.
    if (chosen &&
        IsCoveredAt(chosen->transform().position().xy(), LayerOf(*chosen), setting->spherecastRadius))
        refused = true;
    if (refused) {
        Refuse();
        return false;
    }
    // The screw came from a physics hit, not from a query of this world, so its entity is checked
    // before a tag is put on it.
    if (!world()->IsAlive(chosen->entity())) {
        engine::Log::Warning("ScrewClickAndSelectSystem: the tapped screw '" + chosen->gameObject().name() +
                             "' has no entity in this world; tap ignored");
        return false;
    }
    world()->GetPool<Game::ManagerSystem::ClickedComponent>().Add(chosen->entity());
    RequestHaptic(*world(), common::HapticPreset::LightImpact);
    world()->Commit(); // the selection below sees the click
    return true;
}

ScrewProvider* ScrewClickAndSelectSystem::ChooseScrew(engine::Vec3 s, bool& refused) {
    hitScrews_.clear();
    hitPanels_.clear();
    engine::Physics2D::OverlapCircle(s.xy(), setting->spherecastRadius, engine::kAllLayers, hits_,
                                     kHitBufferSize);
    int topScrew = 0;
    int topPanel = 0;
    for (engine::Collider2D* hit : hits_) {
        engine::GameObject& o = hit->gameObject();
        if (auto* screw = o.GetComponent<ScrewProvider>()) {
            hitScrews_.push_back(screw);
            topScrew = std::max(topScrew, o.layer());
        }
        if (auto* panel = o.GetComponent<PanelProvider>()) {
            hitPanels_.push_back(panel);
            topPanel = std::max(topPanel, o.layer());
        }
    }
    if (hitScrews_.empty()) return nullptr;
    // Only a strictly higher panel refuses. With screws on layers 8 and 10, a panel on 10 leaves
    // the upper screw to be chosen, while a panel on 11 refuses the tap.
    if (topScrew < topPanel) {
        refused = true;
        return nullptr;
    }
    // Runs from the back, so an erase shifts only entries that have already been looked at.
    for (std::size_t i = hitScrews_.size(); i-- > 0;)
        if (LayerOf(*hitScrews_[i]) < topScrew)
            hitScrews_.erase(hitScrews_.begin() + static_cast<std::ptrdiff_t>(i));
    ScrewProvider* nearest = nullptr;
    float best = 0;
    for (ScrewProvider* screw : hitScrews_) {
        const float d = Distance2D(screw->transform().position(), s);
        if (!nearest || d < best) {
            nearest = screw;
            best = d;
        }
    }
    return nearest;
}

void ScrewClickAndSelectSystem::Refuse() {
    RequestHaptic(*world(), common::HapticPreset::HeavyImpact);
    common::RequestAudio(*world(), common::AudioType::ScrewClickedFail);
}

// ---- BlockCheckSystem ----

void BlockCheckSystem::OnAwake() {
    // Entity indices address this list directly. From 1024 entries, index 1500 later grows it to
    // 2048 and index 5000 to 5001.
    answers_.resize(kInitialAnswerRoom);
    if (!setting)
        engine::Log::Warning("BlockCheckSystem: no Setting injected; cover requests stay unanswered");
}

bool BlockCheckSystem::Covered(const engine::PhysicsWorld& physics, ecs::Entity screw, engine::Vec2 at,
                               int layer) {
    const float radius = setting->spherecastRadius;
    const std::uint64_t revision = physics.revision();
    // Room as the world's own lists have it: grown only when the world reaches a new size.
    if (answers_.size() <= screw.index)
        answers_.resize(std::max<std::size_t>(screw.index + 1, 2 * answers_.size()));
    // The reference is taken after the resize, which may move the entries. A fresh entry has a
    // null world, so it cannot match and the first request of a screw is cast.
    Answer& a = answers_[screw.index];
    if (a.screw == screw && a.world == &physics && a.at == at && a.layer == layer && a.radius == radius &&
        !physics.ChangedNear(a.revision, at, radius)) {
        a.revision = revision; // still true now: the next look starts from here
        return a.covered;
    }
    a = Answer{screw, &physics, revision, at, layer, radius, IsCoveredAt(at, layer, radius)};
    return a.covered;
}

void BlockCheckSystem::OnUpdate(float) {
    // The clearing comes before the early return, so a frame without requests does not leave old
    // answers standing.
    blocked.RemoveComponentForAll<BlockedComponent>();
    unblocked.RemoveComponentForAll<UnblockedComponent>();
    if (!setting || requests.IsEmpty()) return;
    // No engine, no world to ask: every request is cast (and finds nothing), none is kept.
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    // The batch stays open until the function returns and so spans every cast in the loop; it is
    // optional because it needs a physics world to refer to.
    std::optional<engine::PhysicsWorld::QueryBatch> batch;
    if (physics) batch.emplace(*physics);
    auto& blockedPool = world()->GetPool<BlockedComponent>();
    auto& unblockedPool = world()->GetPool<UnblockedComponent>();
    auto& requestPool = world()->GetPool<BlockCheckComponent>();
    requests.ForEach([&](ecs::Entity e, ScrewComponent&, BlockCheckComponent&, TransformRef& t) {
        if (t) {
            const engine::Vec2 at = t->position().xy();
            const int layer = t->gameObject().layer();
            if (physics ? Covered(*physics, e, at, layer) : IsCoveredAt(at, layer, setting->spherecastRadius))
                blockedPool.Add(e);
            else
                unblockedPool.Add(e);
        }
        // The request is also used up when the transform is gone. Such a screw gets neither
        // answer, so a missing UnblockedComponent alone does not mean covered.
        requestPool.Remove(e);
    });
}

// ---- ScrewSelectionClearSystem ----

void ScrewSelectionClearSystem::OnUpdate(float) {
    // The click query leaves out selected screws, so a tag that stayed on would keep its screw
    // from being selected again.
    selected.RemoveComponentForAll<SelectedComponent>();
}

} // namespace board
