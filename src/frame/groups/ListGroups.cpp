/*
 * Prints, for one scene, which listed systems are really built. ListGroups turns the scene word
 * into a list and a set of groups made from that same list on a scratch world, and
 * PrintListedGroups pairs the two by key. Within a key the built systems are matched to the
 * entries by class name, so a gap shows up as a marked line instead of shifting everything after
 * it.
 */
#include "frame/groups/ListGroups.h"

#include "frame/groups/SystemFactory.h"

#include "engine/Log.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace frame {
namespace {

const ecs::SystemsGroup* FindGroup(const KeyedGroups& groups, int key) {
    for (const auto& [k, group] : groups)
        if (k == key) return group.get();
    return nullptr;
}

void PrintLine(std::ostream& out, char mark, std::string_view name, ecs::SystemPhase phase,
               std::string_view arg, std::string_view note) {
    out << "  " << mark << ' ' << name << " (" << ecs::PhaseName(phase) << ')';
    if (!arg.empty()) out << ' ' << arg;
    if (!note.empty()) out << "  [" << note << ']';
    out << '\n';
}

// Prints one listed group; returns how many of its entries are built. The builders add in list
// order, so walking the built systems and the entries in step pairs each system with its entry.
std::size_t PrintListed(std::ostream& out, const ListedGroup& listed, const ecs::SystemsGroup* group) {
    // An lvalue of the same type as systems() lets the conditional below yield a reference; a
    // vector of unique_ptr cannot be copied. A null group thus reads as empty and each of its
    // entries prints with '-'.
    static const std::vector<std::unique_ptr<ecs::ISystem>> kNone;
    const auto& systems = group ? group->systems() : kNone;
    std::vector<bool> built;
    std::size_t next = 0;
    for (const GroupEntry& e : listed.entries) {
        // `next` moves only on a match. With entries A, B, C and built systems A, C the flags
        // become 1, 0, 1 and next ends at 2, which is also the built count.
        built.push_back(next < systems.size() && SystemName(*systems[next]) == e.name);
        if (built.back()) ++next;
    }
    out << "key " << listed.key << " (" << next << " of " << listed.entries.size() << " built)\n";
    for (std::size_t i = 0; i < listed.entries.size(); ++i) {
        const GroupEntry& e = listed.entries[i];
        const bool leftOut = e.debugToolsOnly && !kDebugToolsBuilt;
        const std::string_view note = built[i]  ? (e.debugToolsOnly ? "debug tools" : "")
                                      : leftOut ? "debug tools only, left out"
                                                : "not built";
        PrintLine(out, built[i] ? '+' : '-', e.name, e.phase, e.arg, note);
    }
    // When each built system found its entry, next equals systems.size() and this prints nothing.
    for (std::size_t i = next; i < systems.size(); ++i)
        PrintLine(out, '!', SystemName(*systems[i]), systems[i]->Phase(), {}, "not in the list");
    return next;
}

} // namespace

void PrintListedGroups(std::ostream& out, const std::vector<ListedGroup>& listed, const KeyedGroups& groups) {
    std::size_t built = 0, entries = 0;
    for (const ListedGroup& g : listed) {
        built += PrintListed(out, g, FindGroup(groups, g.key));
        entries += g.entries.size();
    }
    out << "total: " << built << " of " << entries << " built\n";
}

bool ListGroups(std::ostream& out, std::string_view scene) {
    // Checked before the world is created and before anything reaches `out`; the message goes to
    // the log only.
    if (scene != "home" && scene != "game" && scene != "oneshot") {
        engine::Log::Error("list-groups: unknown scene '" + std::string(scene) + "' (home, game or oneshot)");
        return false;
    }
    auto world = ecs::World::Create("list-groups");
    const bool home = scene == "home";
    // For "home" this comes out as Normal but is not used, since both conditionals below take
    // their home branch.
    const GameModeType mode = scene == "oneshot" ? GameModeType::OneShot : GameModeType::Normal;
    PrintListedGroups(out, home ? HomeGroupList() : GameGroupList(mode),
                      home ? MakeHomeGroups(*world) : MakeGameGroups(*world, mode));
    return true;
}

} // namespace frame
