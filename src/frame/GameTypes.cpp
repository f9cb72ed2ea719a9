#include "frame/GameTypes.h"

#include "frame/startup/StartupHooks.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function, e.g. board::RegisterBoardProviders();
    startup::RegisterSceneStartTypes();
}

} // namespace frame
