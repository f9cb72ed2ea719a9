#include "frame/GameTypes.h"

#include "board/pieces/BoardProviders.h"
#include "common/popup/PopupProviders.h"
#include "common/scene/SceneBehaviours.h"
#include "common/ui/UiHelperTypes.h"
#include "core/RaviBehaviour.h"
#include "debug/gallery/GalleryScreen.h"
#include "frame/groups/SystemFactory.h"
#include "frame/startup/StartupHooks.h"
#include "services/ads/FakeAds.h"
#include "services/publisher/Publisher.h"
#include "ui/home/HomePlayStandIn.h"
#include "ui/itemui/ItemUIComponents.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/menus/MenuComponents.h"
#include "ui/meta/MetaComponents.h"
#include "ui/outcome/ResultPanelComponents.h"
#include "ui/prices/PriceProviders.h"
#include "ui/rewardparticle/RewardParticleProviders.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/settings/SettingsComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"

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
    ui::RegisterPriceTypes();
    Ads::RegisterFakeAdsTypes();
    ui::RegisterLevelEndRewardTypes();
    ui::RegisterSuccessMenuTypes();
    ui::RegisterResultPanelTypes();
    Reward::RegisterRewardParticleTypes();
    ui::RegisterRewardPopupTypes();
    ui::RegisterItemUITypes();
    services::RegisterPublisherTypes();
    ui::RegisterSettingsTypes();
    ui::RegisterMenuTypes();
    ui::RegisterMetaTypes();
}

} // namespace frame
