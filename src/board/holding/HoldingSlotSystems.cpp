/*
 * Serves the holding row's extras by passing marker components from system to system. A granted
 * purchase becomes a spawn request plus a separate power-up-used entity, and the spawn system
 * answers each request with a slot at one end of the row. A tap on a cover only adds
 * ClickedComponent, and UnlockComponent on a slot takes away its occupied mark.
 */
#include "board/holding/HoldingSlotSystems.h"

#include "board/boxes/BoxLook.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/scene/SceneComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

namespace board {

using SlotTransform = Ravi::Ecs::ViewRef<engine::Transform>;

void BonusSlotClickSystem::OnUpdate(float) {
    if (!input || !input->mouseButtonDown || covers.IsEmpty()) return;
    // The camera looks straight along z, so the ray through the pointer meets the board at one
    // point: every collider there is hit.
    const engine::Vec3 p = input->GetWorldPositionZ(0);
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle(p.xy(), 0.001f, engine::kAllLayers, hits, engine::Physics2D::kAllHits);
    if (hits.empty()) return;
    ecs::World& w = *world();
    covers.ForEach([&](ecs::Entity e, BonusSlotCoverComponent&, Ravi::Ecs::ObjectLink& link) {
        engine::GameObject* o = link.object.Get();
        auto* collider = o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
        // Matching by collider lets covers that lie over each other all be marked; a cover whose
        // object is gone or has no BoxCollider2D is passed over.
        if (collider && std::find(hits.begin(), hits.end(), collider) != hits.end())
            w.GetPool<Game::ManagerSystem::ClickedComponent>().Add(e);
    });
    w.Commit();
}

void BonusSlotPurchaseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, NewSlotPurchasedComponent&) {
        w.GetPool<SpawnNewSlotComponent>().Add(e);
        w.GetPool<PowerUpUsedComponent>().Set(w.CreateEntity(), {Ravi::ItemType::BonusSlot});
        // The request goes once it is answered; left in place, it would ask for another slot on
        // every update.
        w.GetPool<NewSlotPurchasedComponent>().Remove(e);
    });
}

void BonusSlotUnlockSystem::OnUpdate(float) {
    ecs::World& w = *world();
    slots.ForEach([&](ecs::Entity e, GenericSlotComponent&, UnlockComponent&) {
        w.GetPool<SlotOccupiedComponent>().Remove(e);
        w.GetPool<UnlockComponent>().Remove(e);
    });
}

void GenericSlotSpawnSystem::OnUpdate(float) {
    if (requests.IsEmpty()) return;
    ecs::World& w = *world();
    const float width = setting ? setting->bonusSlotWidth : Setting{}.bonusSlotWidth;
    requests.ForEach([&](ecs::Entity request, SpawnNewSlotComponent&) {
        // Removed before the checks below, so a request that fails is dropped with its logged
        // error and not tried again every frame.
        w.GetPool<SpawnNewSlotComponent>().Remove(request);
        int n = 0;
        engine::Transform* leftmost = nullptr;
        engine::Transform* rightmost = nullptr;
        slots.ForEach([&](ecs::Entity, GenericSlotComponent&, SlotTransform& view) {
            engine::Transform* t = view.Get();
            if (!t) return;
            ++n;
            if (!leftmost || t->position().x < leftmost->position().x) leftmost = t;
            if (!rightmost || t->position().x > rightmost->position().x) rightmost = t;
        });
        if (n == 0) {
            engine::Log::Error("GenericSlotSpawnSystem: the level has no holding slot to add one beside");
            return;
        }
        // With slots at x = -1, 0 and 1 and a width of 1, n is 3 and the new slot goes to x = 2;
        // the next request counts 4 and goes to x = -2, which centres the row again. The y and z
        // are those of the end slot.
        engine::Vec3 at = n % 2 == 1 ? rightmost->position() : leftmost->position();
        at.x += n % 2 == 1 ? width : -width;
        engine::Transform* parent = rightmost->parent();
        if (!parent) {
            engine::Log::Error(
                "GenericSlotSpawnSystem: the holding slots have no parent object; no slot was added");
            return;
        }
        InstantiateBonusSlot(*parent, at);
        // The next request in this frame counts the new slot.
        w.Commit();
    });
}

} // namespace board
