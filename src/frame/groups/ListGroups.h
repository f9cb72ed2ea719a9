#pragma once
#include <iosfwd>
#include <string_view>

namespace frame {

// Prints every listed entry of every keyed group of a scene ("home", "game" for normal mode,
// "oneshot") in list order, built or not, from groups built on a scratch world:
//   key 0 (2 of 3 built)
//     + InputSystem (update)
//     - AnalyticsSystem (update) AnalitycsType.Home  [not built]
//     + DestroySystem (cleanup)
// A debug-tools entry left out of a build without them is marked "[debug tools only, left out]";
// a built system that the list does not hold (only while the two disagree) "[not in the list]".
// Then the scene's stand-in groups, each system marked "*", and the line
//   total: 2 of 3 built, 1 stand-in
// Returns false, printing nothing, for an unknown scene word.
bool ListGroups(std::ostream& out, std::string_view scene);

} // namespace frame
