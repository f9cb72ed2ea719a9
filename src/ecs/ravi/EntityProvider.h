#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

#include <functional>
#include <string>

namespace Ravi::Ecs {

// On an entity made for a scene object: the object it belongs to. Removing the entity destroys
// the object (and everything under it); destroying the object removes the entity.
struct ObjectLink {
    engine::Handle<engine::GameObject> object;
};

// The entity of one scene object, made in the running scene's world (the default world) the
// first time one of the object's providers becomes active. Every such entity also carries
// ViewRef<Transform> (and ViewRef<RectTransform> for interface objects) of its object.
class EntityProvider final : public engine::Behaviour {
public:
    // The object's entity provider, added on first use.
    static EntityProvider& Of(engine::GameObject& object);
    // The entity of the object, made now if needed; null (logged) when no world is running.
    static ecs::Entity EntityOf(engine::GameObject& object);

    ecs::Entity entity() const { return entity_; }
    ecs::World* world() const { return ecs::World::IsLive(world_) ? world_ : nullptr; }
    // Made when missing; null when there is no live default world.
    ecs::Entity Ensure();

    void OnDestroy() override;

private:
    ecs::World* world_ = nullptr;
    ecs::Entity entity_{};
};

// A scene behaviour that puts one component, with the value authored on it, on its object's
// entity when the object becomes active. Re-activation keeps the value the entity has.
template <class T> class Provider : public engine::Behaviour {
public:
    Provider() = default;
    explicit Provider(T authored) : value(std::move(authored)) {}

    // The authored value; scene files fill it before the object first becomes active.
    T value{};

    ecs::Entity entity() const { return provider_ ? provider_->entity() : ecs::Entity{}; }
    ecs::World* world() const { return provider_ ? provider_->world() : nullptr; }
    // The component on the entity, or the authored value before the object has been active.
    T& Get() {
        ecs::World* w = world();
        if (w && w->IsAlive(entity()) && w->template GetPool<T>().Has(entity()))
            return w->template GetPool<T>().Get(entity());
        return value;
    }

    void OnEnable() override {
        provider_ = &EntityProvider::Of(gameObject());
        const ecs::Entity e = provider_->Ensure();
        ecs::World* w = provider_->world();
        if (!w || e.IsNull()) return;
        auto& pool = w->template GetPool<T>();
        if (!pool.Has(e)) pool.Set(e, value);
    }

private:
    EntityProvider* provider_ = nullptr;
};

// Registers a provider type for scene and template files: read(fields, value) fills the
// authored component from the entry's fields.
template <class P>
void RegisterProvider(
    std::string name,
    std::function<void(const engine::Fields&, P&)> read = [](const engine::Fields&, P&) {}) {
    engine::ProviderRegistry::Register(std::move(name),
                                       [read](engine::GameObject& o, const engine::Fields& f) {
                                           P& p = o.AddComponent<P>();
                                           read(f, p);
                                       });
}

// The world plug-in that hooks every world up so that removing a provider entity destroys its
// scene object.
class EntityBindingPlugin final : public ecs::IWorldPlugin {
public:
    static void AddPlugin();
    void Initialize(ecs::World& world) override;
    void Deinitialize(ecs::World&) override {}
};

} // namespace Ravi::Ecs
