#pragma once
#include "frame/groups/SceneGroups.h"
#include "frame/groups/SystemGroupLists.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace frame {

// Prints every listed entry of every keyed group of a scene ("home", "game" for normal mode,
// "oneshot") in list order, built or not, from groups built on a scratch world:
//   key 0 (2 of 3 built)
//     + InputSystem (update)
//     - AnalyticsSystem (update) AnalitycsType.Home  [not built]
//     + DestroySystem (cleanup)
// A debug-tools entry is marked "[debug tools]" when built and "[debug tools only, left out]" in a
// build without them; a built system that the list does not hold (only while the two disagree)
// "[not in the list]". Then the line
//   total: 2 of 3 built
// Returns false, printing nothing, for an unknown scene word.
bool ListGroups(std::ostream& out, std::string_view scene);

// The same listing for given lists and the groups built from them.
void PrintListedGroups(std::ostream& out, const std::vector<ListedGroup>& listed, const KeyedGroups& groups);

} // namespace frame
