/*
 * Ties a scene object and its entity together in both directions. Ensure creates the entity and
 * stores an ObjectLink back to the object. OnDestroy removes the entity, and the hook that
 * EntityBindingPlugin installs follows the link to destroy the object when the entity goes first.
 */
#include "ecs/ravi/EntityProvider.h"

#include "engine/Log.h"

namespace Ravi::Ecs {

EntityProvider& EntityProvider::Of(engine::GameObject& object) {
    if (auto* p = object.GetComponent<EntityProvider>()) return *p;
    return object.AddComponent<EntityProvider>();
}

ecs::Entity EntityProvider::EntityOf(engine::GameObject& object) {
    return Of(object).Ensure();
}

ecs::Entity EntityProvider::Ensure() {
    // A disposed world fails world() and a removed entity fails IsAlive; either way a new entity
    // is made in the current default world and replaces the stored pair.
    if (ecs::World* w = world(); w && w->IsAlive(entity_)) return entity_;
    ecs::World* w = ecs::World::Default();
    if (!ecs::World::IsLive(w)) {
        engine::Log::Warning("'" + gameObject().name() +
                             "' has providers but no world is running; no entity made");
        return {};
    }
    world_ = w;
    entity_ = w->CreateEntity();
    w->GetPool<ObjectLink>().Set(entity_, ObjectLink{&gameObject()});
    w->GetPool<ViewRef<engine::Transform>>().Set(entity_, ViewRef<engine::Transform>{&transform()});
    if (auto* rect = gameObject().rectTransform())
        w->GetPool<ViewRef<engine::RectTransform>>().Set(entity_, ViewRef<engine::RectTransform>{rect});
    return entity_;
}

void EntityProvider::OnDestroy() {
    // After the world is disposed, world() is null and the stale pointer is never dereferenced.
    if (ecs::World* w = world()) w->RemoveEntity(entity_);
}

void EntityBindingPlugin::AddPlugin() {
    ecs::World::AddWorldPlugin(std::make_shared<EntityBindingPlugin>());
}

void EntityBindingPlugin::Initialize(ecs::World& world) {
    world.AddEntityRemovedHook([](ecs::World& w, ecs::Entity e) {
        auto& links = w.GetPool<ObjectLink>();
        if (!links.Has(e)) return;
        // Deferred to the frame's destruction slot; the object's own removal then finds the
        // entity gone and stops there.
        engine::GameObject::Destroy(links.Get(e).object.Get());
    });
}

} // namespace Ravi::Ecs
