#include "frame/GameTypes.h"

#include "board/pieces/BoardProviders.h"
#include "common/popup/PopupProviders.h"
#include "common/scene/SceneBehaviours.h"
#include "common/ui/UiHelperTypes.h"
#include "core/RaviBehaviour.h"
#include "debug/gallery/GalleryScreen.h"
#include "frame/groups/SystemFactory.h"
#include "frame/startup/StartupHooks.h"
#include "ui/home/HomePlayStandIn.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function.
    RegisterSceneStartTypes();
    board::RegisterBoardProviders();
    Ravi::RegisterCoreTypes();
    common::RegisterSmallFrameTypes();
    common::RegisterUiHelperTypes();
    ui::RegisterHomeStandInTypes();
    if (kDebugToolsBuilt) debug::RegisterGalleryTypes();
    Ravi::Ecs::RegisterPopupTypes();
}

} // namespace frame
