#include "frame/groups/SystemFactory.h"

namespace frame {

// One line per system of the game, e.g.
//   SystemFactory::Register("DestroySystem", [] { return std::make_unique<DestroySystem>(); });
// Systems of the debug tools register only under #if KNOT_DEBUG_TOOLS.
void RegisterGameSystems() {}

} // namespace frame
