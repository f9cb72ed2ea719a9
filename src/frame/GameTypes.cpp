#include "frame/GameTypes.h"

#include "board/pieces/BoardProviders.h"
#include "common/popup/PopupProviders.h"
#include "common/scene/SceneBehaviours.h"
#include "common/ui/UiHelperTypes.h"
#include "core/RaviBehaviour.h"
#include "frame/startup/StartupHooks.h"
#include "ui/home/HomePlayStandIn.h"
#include "ui/prices/PriceProviders.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function.
    RegisterSceneStartTypes();
    board::RegisterBoardProviders();
    Ravi::RegisterCoreTypes();
    common::RegisterSmallFrameTypes();
    common::RegisterUiHelperTypes();
    ui::RegisterHomeStandInTypes();
    Ravi::Ecs::RegisterPopupTypes();
    ui::RegisterPriceTypes();
}

} // namespace frame
