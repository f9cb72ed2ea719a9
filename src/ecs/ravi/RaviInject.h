#pragma once
#include "ecs/ravi/Injection.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ravi::Ecs {

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
inline constexpr bool kTestBuild = true;
#else
inline constexpr bool kTestBuild = false;
#endif

// Systems left with an empty injected object or query, one line each naming the system and the
// field. Thrown by the injector in the test build, where a wiring slip must not pass unseen.
class WiringError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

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
    // Fills every system of the world's not-yet-started keyed groups, in key order. Each field
    // left empty is an engine log warning naming the system and the field's type; with
    // faultsFail (the game's scenes in the test build) the call then throws one WiringError
    // naming every such field.
    static void WorldInject(ecs::World& world, bool faultsFail = false);
    // The same for one system's fields.
    static void SystemInject(ecs::ISystem& system, const InjectionRegistry& registry,
                             bool faultsFail = false);
    static void Clear();

private:
    static void Inject(ecs::ISystem& system, const InjectionRegistry& registry,
                       std::vector<std::string>& faults);
    static void Report(const std::vector<std::string>& faults, bool faultsFail);
    static InjectionRegistry& Registry(ecs::World& world);
    static std::unordered_map<ecs::World*, InjectionRegistry>& Map();
};

} // namespace Ravi::Ecs
