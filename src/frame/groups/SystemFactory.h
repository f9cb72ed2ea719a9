#pragma once
#include "ecs/framework/System.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace frame {

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
inline constexpr bool kDebugToolsBuilt = true;
#else
inline constexpr bool kDebugToolsBuilt = false;
#endif

using MakeSystem = std::unique_ptr<ecs::ISystem> (*)();

// One place in a group's ordered list (SystemGroupLists.cpp holds them all). An entry made from
// the system's type (Listed<S>) takes its name, pass and factory from that type, so a system is
// named once; an entry for a system not written yet (Unbuilt) carries only what the list says.
struct GroupEntry {
    std::string_view name;                             // class name without namespaces
    ecs::SystemPhase phase = ecs::SystemPhase::Update; // the pass the system runs in
    std::string_view arg = {};                         // constructor argument, as printed
    bool debugToolsOnly = false;                       // left out of builds without the debug tools
    MakeSystem make = nullptr;                         // null: not built in this build
};

// The class name of S without its namespaces, read from the compiler's name of this function.
template <class S> consteval std::string_view SystemTypeName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "S = ";
    constexpr auto start = pretty.find(key) + key.size();
    constexpr auto end = pretty.find_first_of(";]", start);
    constexpr std::string_view full = pretty.substr(start, end - start);
    constexpr auto colons = full.rfind("::");
    return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

template <class S> consteval ecs::SystemPhase SystemPhaseOf() {
    if constexpr (std::is_base_of_v<ecs::LateSystem, S>)
        return ecs::SystemPhase::Late;
    else if constexpr (std::is_base_of_v<ecs::CleanupSystem, S>)
        return ecs::SystemPhase::Cleanup;
    else if constexpr (std::is_base_of_v<ecs::FixedSystem, S>)
        return ecs::SystemPhase::Fixed;
    else
        return ecs::SystemPhase::Update;
}

template <class S, auto... args> std::unique_ptr<ecs::ISystem> MakeListedSystem() {
    return std::make_unique<S>(args...);
}

// A listed system: Listed<ui::MoneyTextSystem>(), or with its constructor argument and the text
// --list-groups prints for it: Listed<ui::FailMenuCloseSystem, true>("canRetry=true").
template <class S, auto... args> consteval GroupEntry Listed(std::string_view argText = {}) {
    static_assert(std::is_base_of_v<ecs::ISystem, S>, "a listed system derives from ecs::ISystem");
    return {SystemTypeName<S>(), SystemPhaseOf<S>(), argText, false, &MakeListedSystem<S, args...>};
}

// A system of the debug tools: listed in every build, made only in builds that have them.
template <class S> consteval GroupEntry DebugTool() {
    GroupEntry e{SystemTypeName<S>(), SystemPhaseOf<S>(), {}, true, nullptr};
    if constexpr (kDebugToolsBuilt) e.make = &MakeListedSystem<S>;
    return e;
}

// A listed system that is not written yet; the builders skip it and --list-groups shows it.
consteval GroupEntry Unbuilt(std::string_view name, ecs::SystemPhase phase = ecs::SystemPhase::Update,
                             std::string_view argText = {}) {
    return {name, phase, argText, false, nullptr};
}
consteval GroupEntry UnbuiltDebugTool(std::string_view name) {
    return {name, ecs::SystemPhase::Update, {}, true, nullptr};
}

// Makes the listed systems, for the group builders and for tools and tests that want one system
// of the game by its name.
class SystemFactory {
public:
    // A new system for the entry; null when the entry is not built in this build.
    static std::unique_ptr<ecs::ISystem> Create(const GroupEntry& entry);
    // The first entry of that name in the scenes' lists that is built; null when there is none.
    static const GroupEntry* Find(std::string_view name);
    // A new system of the entry Find gives; null (with a log line) when there is none.
    static std::unique_ptr<ecs::ISystem> Create(std::string_view name);
};

// The name of a system's runtime class without namespaces; the same as its entry's name.
std::string SystemName(const ecs::ISystem& system);

// Appends to the group, in list order, every entry that is built.
void AddListed(ecs::SystemsGroup& group, std::span<const GroupEntry> entries);

} // namespace frame
