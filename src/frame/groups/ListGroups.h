#pragma once
#include <iosfwd>
#include <string_view>

namespace frame {

// Builds the groups of a scene ("home", "game" for normal mode, "oneshot") on a scratch world
// and prints each group key with its systems in order of addition and their pass:
//   key 0 (2 systems)
//     InputSystem (update)
//     DestroySystem (cleanup)
// Returns false, printing nothing, for an unknown scene word.
bool ListGroups(std::ostream& out, std::string_view scene);

} // namespace frame
