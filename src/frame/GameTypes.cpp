#include "frame/GameTypes.h"

#include "core/RaviBehaviour.h"
#include "frame/small/SceneBehaviours.h"
#include "frame/startup/StartupHooks.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function, e.g. board::RegisterBoardProviders();
    startup::RegisterSceneStartTypes();
    Ravi::RegisterCoreTypes();
    Game::RegisterSmallFrameTypes();
}

} // namespace frame
