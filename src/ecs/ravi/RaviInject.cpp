/*
 * Keeps a registry of shared objects for each world, keyed by the world's address, and fills the
 * fields of systems from it. WorldInject walks the systems of the new groups and hands each to
 * Inject, which lets a field build itself on the world and then offers it the registered objects.
 * Fields still empty are collected as text and reported after the walk, so one empty field does
 * not keep the others from being filled.
 */
#include "ecs/ravi/RaviInject.h"

#include "ecs/framework/TypeId.h"
#include "engine/Log.h"

namespace Ravi::Ecs {

void InjectionRegistry::Add(Injectable* obj) {
    if (!obj) throw std::invalid_argument("null object registered for injection");
    // The runtime type is the key, so an object passed through a base pointer is filed under its
    // most derived class.
    const std::type_index type(typeid(*obj));
    if (Find(type))
        throw std::invalid_argument("an object of type " + ecs::TypeName(typeid(*obj)) +
                                    " is already registered for this world");
    entries_.emplace_back(type, obj);
}

Injectable* InjectionRegistry::Find(std::type_index exactType) const {
    for (auto& [type, obj] : entries_)
        if (type == exactType) return obj;
    return nullptr;
}

std::unordered_map<ecs::World*, InjectionRegistry>& RaviInject::Map() {
    static std::unordered_map<ecs::World*, InjectionRegistry> map;
    return map;
}

InjectionRegistry& RaviInject::Registry(ecs::World& world) {
    // operator[] makes an empty registry on first use, which also turns HasWorldInjections true.
    return Map()[&world];
}

InjectionRegistry& RaviInject::GetWorldInjections(ecs::World& world) {
    auto it = Map().find(&world);
    if (it == Map().end()) throw std::out_of_range("world \"" + world.name() + "\" has no injections");
    return it->second;
}

bool RaviInject::HasWorldInjections(ecs::World& world) {
    return Map().count(&world) != 0;
}

void RaviInject::RemoveWorldInjections(ecs::World& world) {
    // Drops the pointers without deleting the objects. A later world at the same address would
    // otherwise find the old entries.
    Map().erase(&world);
}

void RaviInject::Clear() {
    Map().clear();
}

void RaviInject::WorldInject(ecs::World& world, bool faultsFail) {
    // A world with groups but nothing registered still gets its queries built.
    static const InjectionRegistry empty;
    auto it = Map().find(&world);
    const InjectionRegistry& registry = it == Map().end() ? empty : it->second;
    std::vector<std::string> faults;
    for (ecs::SystemsGroup* group : world.NewKeyedGroups())
        for (auto& system : group->systems())
            Inject(*system, registry, faults);
    Report(faults, faultsFail);
}

void RaviInject::SystemInject(ecs::ISystem& system, const InjectionRegistry& registry, bool faultsFail) {
    std::vector<std::string> faults;
    Inject(system, registry, faults);
    Report(faults, faultsFail);
}

void RaviInject::Inject(ecs::ISystem& system, const InjectionRegistry& registry,
                        std::vector<std::string>& faults) {
    auto* target = dynamic_cast<InjectionTarget*>(&system);
    if (!target) return;
    for (InjectField* field : target->injectFields()) {
        if (ecs::World* world = system.world()) {
            // A query builds itself here and then refuses each object, so the loop below leaves it
            // as it is.
            field->CreateIfEmpty(*world);
            for (auto& [type, obj] : registry.entries())
                if (field->TryAssign(obj)) break;
        }
        // A system without a world skips both steps above, so its unfilled fields become faults
        // here.
        if (!field->Filled())
            faults.push_back(ecs::TypeName(typeid(system)) + " is left with an empty " +
                             ecs::TypeName(typeid(*field)));
    }
}

// An empty field makes its system skip its work; the log names it, and the test build stops there.
void RaviInject::Report(const std::vector<std::string>& faults, bool faultsFail) {
    if (faults.empty()) return;
    std::string all;
    for (const std::string& f : faults) {
        engine::Log::Warning("RaviInject: " + f);
        all += (all.empty() ? "" : "; ") + f;
    }
    if (faultsFail) throw WiringError("RaviInject: wiring faults: " + all);
}

} // namespace Ravi::Ecs
