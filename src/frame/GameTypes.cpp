#include "frame/GameTypes.h"

#include "frame/startup/StartupHooks.h"
#include "board/pieces/BoardProviders.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function, e.g. board::RegisterBoardProviders();
    startup::RegisterSceneStartTypes();
    // One call per feature's registration function.
    board::RegisterBoardProviders();
}

} // namespace frame
