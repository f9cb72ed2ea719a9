#include "frame/installers/DemoInstaller.h"

// Only builds with the debug tools have the demo scene.
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS

#include "common/ui/LoopedAnchoredMovement.h"
#include "frame/groups/SystemFactory.h"

namespace frame {
namespace {

constexpr GroupEntry kList[] = {Listed<ui::LoopedAnchoredMovementSystem>()};

} // namespace

void DemoInstaller::SystemsInit() {
    auto group = World()->CreateSystemsGroup();
    AddListed(*group, kList);
    World()->AddSystemsGroup(0, std::move(group));
    LogGroupsBuilt("DemoInstaller");
}

} // namespace frame

#endif
