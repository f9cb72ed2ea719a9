/*
 * Compares the systems in a built group with a list of expected entries and gathers every mismatch
 * as text instead of stopping at the first. It first pairs systems with entries by name in order
 * of addition, then walks the four passes using those pairs, and last checks the order of addition
 * itself. A system that found no entry is reported once and left out of the later steps.
 */
#include "frame/GroupCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace frametest {
namespace {

struct Placed {
    std::string name;
    std::size_t listIndex; // position in the listed systems, 0-based
};

std::string Position(const Placed& p) {
    return p.name + " (listed " + std::to_string(p.listIndex + 1) + ")";
}

// Each adjacent pair of a sequence that runs against the listed order.
void CheckOrder(const std::vector<Placed>& seq, const std::string& where,
                std::vector<std::string>& problems) {
    // Only neighbours are compared: list indexes 2, 0, 1 give one problem, for 2 before 0, and
    // none for 0 before 1.
    for (std::size_t i = 1; i < seq.size(); ++i)
        if (seq[i].listIndex < seq[i - 1].listIndex)
            problems.push_back(Position(seq[i - 1]) + " comes before " + Position(seq[i]) + " " + where);
}

} // namespace

std::vector<std::string> CheckGroup(const ecs::SystemsGroup& group, std::span<const frame::GroupEntry> listed,
                                    bool debugToolsBuilt) {
    std::vector<std::string> problems;
    const std::pair<ecs::SystemPhase, const std::vector<ecs::ISystem*>*> passes[] = {
        {ecs::SystemPhase::Update, &group.updateSystems()},
        {ecs::SystemPhase::Fixed, &group.fixedSystems()},
        {ecs::SystemPhase::Late, &group.lateSystems()},
        {ecs::SystemPhase::Cleanup, &group.cleanupSystems()},
    };

    // Match each system, in order of addition, to the next unused listed entry of its name.
    std::map<const ecs::ISystem*, Placed> placed;
    std::vector<Placed> added;
    // Each entry can be taken once, so a name listed twice allows two systems, matched to the
    // entries from first to last.
    std::vector<bool> used(listed.size(), false);
    for (const auto& system : group.systems()) {
        const std::string name = frame::SystemName(*system);
        std::size_t i = 0;
        while (i < listed.size() && (used[i] || listed[i].name != name))
            ++i;
        if (i == listed.size()) {
            const bool listedAtAll =
                std::any_of(listed.begin(), listed.end(), [&](auto& l) { return l.name == name; });
            problems.push_back(name + (listedAtAll ? " is added more often than listed" : " is not listed"));
            continue;
        }
        used[i] = true;
        if (listed[i].debugToolsOnly && !debugToolsBuilt)
            problems.push_back(name + " is a debug-tools system in a build without the debug tools");
        // The key is the system's address, because names may repeat and the pass lists hold the
        // same pointers.
        placed.emplace(system.get(), Placed{name, i});
        added.push_back(Placed{name, i});
    }

    for (const auto& [phase, list] : passes) {
        std::vector<Placed> seq;
        for (const ecs::ISystem* s : *list) {
            auto it = placed.find(s);
            // Systems without an entry were already reported while matching.
            if (it == placed.end()) continue;
            const ecs::SystemPhase want = listed[it->second.listIndex].phase;
            if (want != phase)
                problems.push_back(it->second.name + " runs in the " + ecs::PhaseName(phase) +
                                   " pass, listed for " + ecs::PhaseName(want));
            // A system in the wrong pass still joins this sequence, so its order among the systems
            // it really runs with is checked too.
            seq.push_back(it->second);
        }
        CheckOrder(seq, std::string("in the ") + ecs::PhaseName(phase) + " pass", problems);
    }
    // Awake steps run in order of addition, so that order must follow the list as well.
    CheckOrder(added, "in order of addition", problems);
    return problems;
}

} // namespace frametest
