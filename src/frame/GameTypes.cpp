#include "frame/GameTypes.h"

#include "board/hammer/HammerLook.h"
#include "board/hardlevel/HardLevelSystems.h"
#include "board/newfeature/NewFeatureComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/timer/TimerSystems.h"
#include "common/popup/PopupProviders.h"
#include "common/scene/SceneBehaviours.h"
#include "common/ui/UiHelperTypes.h"
#include "core/RaviBehaviour.h"
#include "debug/gallery/GalleryScreen.h"
#include "debug/testevent/TestEventSystem.h"
#include "events/balloonrace/BalloonRace.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/choseone/ChoseOneOffer.h"
#include "events/cityoffer/CityOffer.h"
#include "events/fest/burgerfest/BurgerFest.h"
#include "events/fest/catfest/CatFest.h"
#include "events/framework/GameEventProviders.h"
#include "frame/groups/SystemFactory.h"
#include "frame/startup/StartupHooks.h"
#include "services/ads/AdsComponents.h"
#include "services/ads/FakeAds.h"
#include "services/publisher/Publisher.h"
#include "services/shop/ShopProviders.h"
#include "ui/audio/AudioComponents.h"
#include "ui/buttonblock/ButtonBlockComponents.h"
#include "ui/chest/ChestUIComponents.h"
#include "ui/failmenu/FailMenuComponents.h"
#include "ui/failoffer/FailOfferComponents.h"
#include "ui/home/HomeComponents.h"
#include "ui/indicator/IndicatorComponent.h"
#include "ui/itemui/ItemUIComponents.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/lives/HealthDisplayProviders.h"
#include "ui/menus/MenuComponents.h"
#include "ui/meta/MetaComponents.h"
#include "ui/notification/InGameNotificationComponents.h"
#include "ui/outoflives/OutOfLivesComponents.h"
#include "ui/prices/PriceProviders.h"
#include "ui/profile/ProfileComponents.h"
#include "ui/rewardparticle/RewardParticleProviders.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/settings/SettingsComponents.h"
#include "ui/shop/ShopPopupComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"
#include "ui/tooltip/TooltipProviders.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function.
    RegisterSceneStartTypes();
    board::RegisterBoardProviders();
    Ravi::RegisterCoreTypes();
    common::RegisterSmallFrameTypes();
    common::RegisterUiHelperTypes();
    if (kDebugToolsBuilt) debug::RegisterGalleryTypes();
    Ravi::Ecs::RegisterPopupTypes();
    ui::RegisterPriceTypes();
    Ads::RegisterFakeAdsTypes();
    services::RegisterAdsTypes();
    ui::RegisterLevelEndRewardTypes();
    ui::RegisterSuccessMenuTypes();
    Reward::RegisterRewardParticleTypes();
    ui::RegisterRewardPopupTypes();
    ui::RegisterItemUITypes();
    ui::RegisterTooltipTypes();
    ui::RegisterIndicatorTypes();
    ui::RegisterChestUITypes();
    ui::RegisterProfileTypes();
    ui::RegisterHomeTypes();
    Ravi::RegisterGameEventTypes();
    GameEvents::TestEvent::RegisterTestEventTypes();
    GameEvents::BalloonRace::RegisterBalloonRaceTypes();
    GameEvents::BalloonRace::RegisterBalloonRaceProviderTypes();
    GameEvents::Fest::RegisterCatFestTypes();
    GameEvents::Fest::RegisterBurgerFestTypes();
    GameEvents::Offers::RegisterCityOfferTypes();
    GameEvents::Offers::RegisterChoseOneOfferTypes();
    services::RegisterPublisherTypes();
    services::RegisterShopTypes();
    ui::RegisterShopPopupTypes();
    ui::RegisterSettingsTypes();
    ui::RegisterMenuTypes();
    ui::RegisterHealthDisplayTypes();
    ui::RegisterOutOfLivesTypes();
    board::RegisterHardLevelTypes();
    board::RegisterTimerTypes();
    board::RegisterPowerUpProviders();
    board::RegisterHammerTypes();
    ui::RegisterAudioTypes();
    ui::RegisterButtonBlockTypes();
    ui::RegisterInGameNotificationTypes();
    ui::RegisterFailMenuTypes();
    ui::RegisterFailOfferTypes();
    board::RegisterNewFeatureTypes();
    ui::RegisterMetaTypes();
}

} // namespace frame
