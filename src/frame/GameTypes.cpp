#include "frame/GameTypes.h"

#include "board/newfeature/NewFeatureComponents.h"
#include "board/pieces/BoardProviders.h"
#include "common/popup/PopupProviders.h"
#include "common/scene/SceneBehaviours.h"
#include "common/ui/UiHelperTypes.h"
#include "core/RaviBehaviour.h"
#include "debug/gallery/GalleryScreen.h"
#include "frame/groups/SystemFactory.h"
#include "frame/startup/StartupHooks.h"
#include "services/ads/FakeAds.h"
#include "ui/buttonblock/ButtonBlockComponents.h"
#include "ui/failmenu/FailMenuComponents.h"
#include "ui/failoffer/FailOfferComponents.h"
#include "ui/home/HomePlayStandIn.h"
#include "ui/itemui/ItemUIComponents.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/notification/InGameNotificationComponents.h"
#include "ui/outcome/ResultPanelComponents.h"
#include "ui/prices/PriceProviders.h"
#include "ui/rewardparticle/RewardParticleProviders.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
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
    ui::RegisterButtonBlockTypes();
    ui::RegisterInGameNotificationTypes();
    ui::RegisterFailMenuTypes();
    ui::RegisterFailOfferTypes();
    board::RegisterNewFeatureTypes();
}

} // namespace frame
