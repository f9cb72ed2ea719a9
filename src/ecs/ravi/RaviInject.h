#pragma once
#include "ecs/ravi/Injection.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ravi::Ecs {

// One world's shared objects, in registration order; that order decides which object a field
// gets when several fit.
class InjectionRegistry {
public:
    // Throws std::invalid_argument when an object of the same runtime type is already there.
    void Add(Injectable* obj);
    Injectable* Find(std::type_index exactType) const;
    const std::vector<std::pair<std::type_index, Injectable*>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::type_index, Injectable*>> entries_;
};

// Per-world registry of shared objects and the injector that fills systems' fields from it.
// The registry holds references only: the objects belong to the installer or the scene.
class RaviInject {
public:
    template <class T> static void AddInjection(T* o, ecs::World& world) { Registry(world).Add(o); }
    // The object registered for world under exactly T. Throws std::out_of_range (key not found)
    // when the world has no registry or T is not registered.
    template <class T> static T& GetInjection(ecs::World& world) {
        Injectable* obj = GetWorldInjections(world).Find(std::type_index(typeid(T)));
        if (!obj) throw std::out_of_range("no injection of type " + ecs::TypeName(typeid(T)));
        return dynamic_cast<T&>(*obj);
    }
    static InjectionRegistry& GetWorldInjections(ecs::World& world);
    static bool HasWorldInjections(ecs::World& world);
    static void RemoveWorldInjections(ecs::World& world);
    // Fills every system of the world's not-yet-started keyed groups, in key order.
    static void WorldInject(ecs::World& world);
    // Fills the system's fields; each one left empty is an engine log warning naming the system
    // and the field's type.
    static void SystemInject(ecs::ISystem& system, const InjectionRegistry& registry);
    static void Clear();

private:
    static InjectionRegistry& Registry(ecs::World& world);
    static std::unordered_map<ecs::World*, InjectionRegistry>& Map();
};

} // namespace Ravi::Ecs
