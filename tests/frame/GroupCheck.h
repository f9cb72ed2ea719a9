#pragma once
#include "frame/groups/SystemFactory.h"

#include "ecs/framework/System.h"

#include <span>
#include <string>
#include <vector>

namespace frametest {

using SystemList = std::vector<frame::GroupEntry>;

// Holds a built group against its listed systems. A listed system may be missing (not written
// yet); every one present must be listed, run in its listed pass, keep the listed order among
// the systems of its pass and in order of addition, and, without debug tools, not be a
// debug-tools system. Returns one readable line per problem; empty when the group fits.
std::vector<std::string> CheckGroup(const ecs::SystemsGroup& group, std::span<const frame::GroupEntry> listed,
                                    bool debugToolsBuilt = frame::kDebugToolsBuilt);

} // namespace frametest
