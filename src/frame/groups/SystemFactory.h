#pragma once
#include "ecs/framework/System.h"

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
inline constexpr bool kDebugToolsBuilt = true;
#else
inline constexpr bool kDebugToolsBuilt = false;
#endif

// Makes game systems by class name for the group builders. A system becomes part of its groups
// by one Register call in RegisterGameSystems (GameSystems.cpp); the builders add, in list
// order, every listed name that has a factory.
class SystemFactory {
public:
    // arg is the list entry's constructor argument as text ("isHomeScene=true"), empty if none.
    using Make = std::function<std::unique_ptr<ecs::ISystem>(std::string_view arg)>;

    // Replaces (with a warning) a factory already registered under the name.
    static void Register(std::string_view name, Make make);
    // For systems with a parameterless constructor.
    template <class F>
    requires std::invocable<F&>
    static void Register(std::string_view name, F make) {
        const std::string owner(name);
        Register(name, Make([owner, make = std::move(make)](std::string_view arg) mutable {
                     WarnIgnoredArgument(owner, arg);
                     return std::unique_ptr<ecs::ISystem>(make());
                 }));
    }
    static bool Unregister(std::string_view name);
    // The factory registered under the name; empty when there is none.
    static Make Find(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // A new system, or null when no factory is registered under the name.
    static std::unique_ptr<ecs::ISystem> Create(std::string_view name, std::string_view arg);

private:
    static void WarnIgnoredArgument(std::string_view name, std::string_view arg);
};

// Registers every system of the game; the factory table runs it once, on first use.
void RegisterGameSystems();

// The name a system is listed and registered under: its class name without namespaces.
std::string SystemName(const ecs::ISystem& system);

// One place in a group's ordered list (SystemGroupLists.h holds them all).
struct GroupEntry {
    std::string_view name;                             // class name as written
    ecs::SystemPhase phase = ecs::SystemPhase::Update; // the pass the system runs in
    std::string_view arg = {};                         // constructor argument, as text
    bool debugToolsOnly = false;                       // left out of builds without the debug tools
};

// Appends to the group, in list order, every entry whose system has a factory.
void AddListed(ecs::SystemsGroup& group, std::span<const GroupEntry> entries);

} // namespace frame
