/*
 * Fills the engine's scene-file registries by calling each feature's registration function in one
 * fixed sequence, with two purchase handlers registered along the way. Nothing is passed from one
 * call to the next, so whatever a feature registers stays behind its own function. Three of the
 * calls depend on the debug build: one through a constant and two through the preprocessor.
 */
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
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
#include "debug/console/DemoScript.h"
#include "debug/console/TestBehaviours.h"
#endif
#include "debug/testevent/TestEventSystem.h"
#include "events/balloonrace/BalloonRace.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/battlepass/BattlePass.h"
#include "events/battlepass/BattlePassProviders.h"
#include "events/battlepass/BattlePassSave.h"
#include "events/bullseye/Bullseye.h"
#include "events/bullseye/BullseyeProviders.h"
#include "events/choseone/ChoseOneOffer.h"
#include "events/cityoffer/CityOffer.h"
#include "events/dynamicevent/DynamicEvent.h"
#include "events/dynamicevent/DynamicEventProviders.h"
#include "events/fest/burgerfest/BurgerFest.h"
#include "events/fest/catfest/CatFest.h"
#include "events/framework/GameEventProviders.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesProviders.h"
#include "events/spin/Spin.h"
#include "events/spin/SpinProviders.h"
#include "events/treasureclimb/TreasureClimb.h"
#include "events/treasureclimb/TreasureClimbProviders.h"
#include "events/tugofwar/TugOfWar.h"
#include "events/tugofwar/TugOfWarProviders.h"
#include "events/videometer/VideoMeter.h"
#include "events/videometer/VideoMeterProviders.h"
#include "events/winstreak/WinStreak.h"
#include "events/winstreak/WinStreakProviders.h"
#include "frame/groups/SystemFactory.h"
#include "frame/startup/StartupHooks.h"
#include "services/ads/AdsComponents.h"
#include "services/ads/FakeAds.h"
#include "services/publisher/Publisher.h"
#include "services/shop/ShopProviders.h"
#include "services/shop/StoreSystems.h"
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

// A feature takes part only if it is named in this body, since no object registers itself. A new
// one needs its header included above and its call added here; without the call the build still
// succeeds, but a scene file naming one of its types finds no entry.
void RegisterGameTypes() {
    // One call per feature's registration function.
    RegisterSceneStartTypes();
    // The prefixes are looked up from inside frame outwards, so a namespace frame::board, or
    // frame::ui further down, would hide the global one these calls mean.
    board::RegisterBoardProviders();
    Ravi::RegisterCoreTypes();
    common::RegisterSmallFrameTypes();
    common::RegisterUiHelperTypes();
    // An ordinary if, so the call must compile in builds without debug tools too. That is why
    // GalleryScreen.h is included outside the preprocessor guard.
    if (kDebugToolsBuilt) debug::RegisterGalleryTypes();
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    // Here the guard has to be the preprocessor's: DemoScript.h and TestBehaviours.h are included
    // under the same condition, so without it these names are not declared. The condition holds
    // only when KNOT_DEBUG_TOOLS is both defined and non-zero; defining it as 0 leaves the calls
    // out.
    debugtools::RegisterDemoTypes();
    debugtools::RegisterTestBehaviourTypes();
#endif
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
    // Outside the debug guard, as is its include, so these types are registered in every build.
    GameEvents::TestEvent::RegisterTestEventTypes();
    // From here many events come as a pair, one call for the types and one for the provider types.
    // The two are independent functions, so keep both when moving or copying an event's lines.
    GameEvents::BalloonRace::RegisterBalloonRaceTypes();
    GameEvents::BalloonRace::RegisterBalloonRaceProviderTypes();
    GameEvents::TugOfWar::RegisterTugOfWarTypes();
    GameEvents::TugOfWar::RegisterTugOfWarProviderTypes();
    GameEvents::Spin::RegisterSpinTypes();
    GameEvents::Spin::RegisterSpinProviderTypes();
    GameEvents::VideoMeter::RegisterVideoMeterTypes();
    GameEvents::VideoMeter::RegisterVideoMeterProviderTypes();
    GameEvents::WinStreak::RegisterWinStreakTypes();
    GameEvents::WinStreak::RegisterWinStreakProviderTypes();
    GameEvents::DynamicEvent::RegisterDynamicEventTypes();
    GameEvents::DynamicEvent::RegisterDynamicEventProviderTypes();
    GameEvents::Bullseye::RegisterBullseyeTypes();
    GameEvents::Bullseye::RegisterBullseyeProviderTypes();
    GameEvents::Leagues::RegisterLeaguesTypes();
    GameEvents::Leagues::RegisterLeaguesProviderTypes();
    GameEvents::BattlePass::RegisterBattlePassTypes();
    GameEvents::BattlePass::RegisterBattlePassProviderTypes();
    // Handlers are registered per product id, and both ids get the same function. Another product
    // handled the same way needs its own line, as neither entry covers any other id.
    services::RegisterPurchaseHandler(IAPProductID::knot_gold_pass, Ravi::GoldPassPurchaseHandler);
    services::RegisterPurchaseHandler(IAPProductID::knot_gold_pass_ult, Ravi::GoldPassPurchaseHandler);
    GameEvents::TreasureClimb::RegisterTreasureClimbTypes();
    GameEvents::TreasureClimb::RegisterTreasureClimbProviderTypes();
    // The two fests and the two offers have a single registration function each, so there is no
    // provider call to look for beside them.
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
    // The board's registrations are split between the top of the list, this block and the
    // new-feature call near the end; check all three places before adding one.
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
