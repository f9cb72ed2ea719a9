/*
 * Holds the ordered tables of systems for the home and game scenes and joins them into keyed
 * groups. Most entries take their name, pass and factory from a system type at compile time; a few
 * only name a system and have no factory. Spans expose the tables, Join copies one or more of them
 * into a single list, and HomeGroupList and GameGroupList keep the results in function statics.
 * The group builders, SystemFactory's lookup by name and the --list-groups output read those same
 * statics, so one edit to a table reaches them all. Position in a table decides the order of the
 * AddSystem calls.
 */
#include "frame/groups/SystemGroupLists.h"

#include "board/bomb/BombSystems.h"
#include "board/boxes/BoxSystems.h"
#include "board/chain/ChainSystems.h"
#include "board/colorswap/ColorSwapSystems.h"
#include "board/hammer/HammerSystems.h"
#include "board/hardlevel/HardLevelSystems.h"
#include "board/holding/HoldingSlotSystems.h"
#include "board/ice/IceSystems.h"
#include "board/keylock/KeyLockSystems.h"
#include "board/level/LevelFlowSystems.h"
#include "board/level/LevelSystem.h"
#include "board/look/LookSystems.h"
#include "board/motion/ScrewMotionSystems.h"
#include "board/newfeature/NewFeatureSystems.h"
#include "board/panels/PanelSystems.h"
#include "board/pieces/BoardSystems.h"
#include "board/powerups/PowerUpSystems.h"
#include "board/powerupstrip/PowerupStripSystem.h"
#include "board/results/ResultSystems.h"
#include "board/rope/RopeSystems.h"
#include "board/shutter/ShutterSystems.h"
#include "board/slots/SlotSearch.h"
#include "board/tap/TapSystems.h"
#include "board/timer/TimerSystems.h"
#include "common/haptics/HapticSystem.h"
#include "common/input/InputSystem.h"
#include "common/items/ItemChangeListenSystem.h"
#include "common/popup/PopupSystems.h"
#include "common/removal/Removal.h"
#include "common/scene/SmallSystems.h"
#include "common/ui/LoopedAnchoredMovement.h"
#include "debug/console/SrWrapperSystem.h"
#include "debug/testevent/TestEventSystem.h"
#include "events/balloonrace/BalloonRaceHomeSystems.h"
#include "events/balloonrace/BalloonRaceMenuSystems.h"
#include "events/balloonrace/BalloonRaceSystems.h"
#include "events/battlepass/BattlePassHomeSystems.h"
#include "events/battlepass/BattlePassSystems.h"
#include "events/bullseye/BullseyeSystems.h"
#include "events/choseone/ChoseOneOfferSystems.h"
#include "events/cityoffer/CityOfferSystems.h"
#include "events/dynamicevent/DynamicEventSystems.h"
#include "events/fest/burgerfest/BurgerFestSystems.h"
#include "events/fest/catfest/CatFestSystems.h"
#include "events/framework/GameEventSystems.h"
#include "events/leagues/LeaguesSystems.h"
#include "events/spin/SpinSystems.h"
#include "events/treasureclimb/TreasureClimbHomeSystems.h"
#include "events/treasureclimb/TreasureClimbMenuSystems.h"
#include "events/treasureclimb/TreasureClimbSystems.h"
#include "events/tugofwar/TugOfWarHomeSystems.h"
#include "events/tugofwar/TugOfWarSystems.h"
#include "events/videometer/VideoMeterSystems.h"
#include "events/winstreak/WinStreakSystems.h"
#include "reporting/analytics/AnalyticsSystem.h"
#include "services/ads/AdsSystems.h"
#include "services/review/RateUsSystem.h"
#include "services/session/SessionSystem.h"
#include "services/shop/StoreSystems.h"
#include "ui/audio/AudioSystems.h"
#include "ui/buttonblock/ButtonBlockSystems.h"
#include "ui/chest/ChestUISystem.h"
#include "ui/failmenu/FailMenuSystems.h"
#include "ui/failoffer/FailOfferSystems.h"
#include "ui/home/HomeSystems.h"
#include "ui/itemui/ItemUISystems.h"
#include "ui/levelend/LevelEndRewardSystems.h"
#include "ui/lives/HealthUiSystem.h"
#include "ui/lives/LivesSystems.h"
#include "ui/menus/MenuSystems.h"
#include "ui/meta/MetaSystems.h"
#include "ui/meta/MetaVisualSystems.h"
#include "ui/notification/InGameNotificationSystem.h"
#include "ui/outoflives/OutOfLivesSystems.h"
#include "ui/powerups/PowerUpUiSystems.h"
#include "ui/prices/PriceSystems.h"
#include "ui/profile/ProfileSystems.h"
#include "ui/rewardparticle/RewardParticleSystems.h"
#include "ui/rewardpopup/RewardPopupSystems.h"
#include "ui/settings/SettingsSystems.h"
#include "ui/shop/ShopPopupSystems.h"
#include "ui/successmenu/SuccessMenuSystems.h"
#include "ui/tooltip/TooltipSystem.h"

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>

namespace frame {

namespace lists {
namespace {

using enum ecs::SystemPhase;

// clang-format off
// MainGroup::AddMainSystems: the base systems of the game scene.
constexpr GroupEntry kMainSystemsList[] = {
    Listed<Game::ManagerSystem::InputSystem>(),
    Listed<Game::ManagerSystem::HapticSystem>(),
    DebugTool<debugtools::SrWrapperSystem>(),
    Listed<Game::ManagerSystem::ShadowSystem>(),
    Listed<Game::ManagerSystem::DestroySystem>(),
    Listed<services::AdsSystem>(),
    Listed<services::RateUsSystem>(),
    Listed<services::IapPurchaseDataSystem>(),
    Listed<Game::ManagerSystem::GetScreenLimitSystem>(),
};

// GameMechanicsGroup::AddGameSystemGroup: the puzzle and level systems.
constexpr GroupEntry kMechanicsSystemsList[] = {
    Listed<Ravi::GameEventInitSystem>(),
    Listed<Ravi::GameEventTimeSystem>(),
    Listed<Game::ManagerSystem::LastLevelGiveUpControlSystem>(),
    Unbuilt("CamerCullingMaskSystem"),
    Listed<Game::ManagerSystem::DelaySystem>(),
    Listed<ui::LastClickedCheckSystem>(),
    Listed<board::TimerSystem>(),
    Listed<Game::ManagerSystem::LevelTimeSystem>(),
    Listed<ui::MetaScrewCountSystem>(),
    Listed<board::HardLevelInitSystem>(),
    Listed<board::TimerLevelInitSystem>(),
    Listed<board::TimerLevelMenuDisplaySystem>(),
    Listed<board::TimerLevelMenuCloseSystem>(),
    Listed<board::TimerBonusTimeSystem>(),
    Listed<board::TimerPauseSystem>(),
    Listed<board::TimerFailSystem>(),
    Listed<board::TimerUiSystem>(),
    Listed<board::LevelDataInjectSystem>(),
    Listed<board::RenderOrderSetSystem>(),
    Listed<board::RopeRenderOrderSystem>(),
    Listed<board::BombBodyRenderOrderSystem>(),
    Listed<board::ShutterBodyRenderOrderSystem>(),
    Listed<board::ChainItemsRenderOrderSystem>(),
    Listed<board::ColorSetSystem>(),
    Listed<board::AeroOffsetSetSystem>(),
    Listed<board::ShapeSetSystem>(),
    Listed<board::ScrewInitSystem>(),
    Listed<Game::ManagerSystem::LevelStartCountSystem>(),
    Listed<ui::MoneyInitSystem>(),
    Listed<services::IapButtonInitSystem>(),
    Listed<services::IapPurchasedSystem>(),
    Listed<Ravi::ItemChangeListenSystem>(),
    Listed<ui::HealthInitSystem>(),
    Listed<ui::MaxHealthUpdateSystem>(),
    Listed<ui::HealthUseSystem>(),
    Listed<ui::HealthRewardSystem>(),
    Listed<ui::LifeRefillSystem>(),
    Listed<ui::OneMoreLifeRewardSystem>(),
    Listed<ui::InfiniteHealthInitSystem>(),
    Listed<ui::InfiniteHealthApplySystem>(),
    Unbuilt("InfiniteHealthActivateDeactivateSystem"),
    Listed<ui::InfiniteHealthFinishSystem>(),
    Listed<ui::HealthUsedCheckSystem>(),
    Listed<ui::OutOfLivesControlSystem>(),
    Listed<board::SlotModuleCreateSystem>(),
    Listed<board::SlotModuleSetupSystem>(),
    Listed<board::SlotModuleResizeSystem>(),
    Listed<board::SlotModuleOrderSystem>(),
    Listed<board::ColorSlotShapeSetSystem>(),
    Listed<board::SlotShapeRemoveSystem>(),
    Listed<board::LockImageSpawnSystem>(),
    Listed<board::KeySpawnSystem>(),
    Listed<board::RopeSpawnSystem>(),
    Listed<board::RopeBuildSystem>(),
    Listed<board::ChainSpawnSystem>(),
    Listed<board::ChainBuildSystem>(),
    Listed<board::MiniChainSpawnSystem>(),
    Listed<board::IceBodySpawnSystem>(),
    Listed<board::IceBodyInitSystem>(),
    Listed<board::BombBodySpawnSystem>(),
    Listed<board::ShutterBodySpawnSystem>(),
    Listed<board::ScrewClickAndSelectSystem>(),
    Listed<board::ConnectablePullSystem>(),
    Listed<board::NewSlotControlSystem>(),
    Listed<board::ColorSwapActorClearSystem>(),
    Listed<board::ColorSwapSystem>(),
    Listed<board::ScrewColorRefreshSystem>(),
    Listed<board::ColorSwapPunchSystem>(),
    Listed<board::ColorSwapRopeSetSystem>(),
    Listed<board::SwapCarrierMoveSystem>(),
    Listed<board::SwapRopeColorSwitchSystem>(),
    Listed<board::ConnectableBlockCheckSystem>(),
    Listed<board::IceBlockCheckSystem>(),
    Listed<board::BombBlockCheckSystem>(),
    Listed<board::ShutterBlockCheckSystem>(),
    Listed<board::BlockCheckSystem>(),
    Listed<board::ConnectableBlockResultSystem>(),
    Listed<board::ForzenBlockResultSystem>(),
    Listed<board::BombBlockResultSystem>(),
    Listed<board::ShutterBlockResultSystem>(),
    Listed<board::ScrewDisplacementPrepareSystem>(),
    Listed<board::ScrewUnscrewSystem>(),
    Listed<board::ScrewRearrangementSystem>(),
    Listed<board::ScrewMoveSystem>(),
    Listed<board::ScerwLayerIncreaseSystem>(),
    Listed<board::SelectedSuccessCheckSystem>(),
    Listed<board::RopeBodyUpdateSystem>(),
    Listed<board::ConnectableClearSystem>(),
    Listed<board::RopeBreakSystem>(),
    Listed<board::RopeBlockedAnimationSystem>(),
    Listed<board::KeyDropSystem>(),
    Listed<board::KeyMoveSystem>(),
    Listed<board::UnlockCheckSystem>(),
    Listed<board::UnchainTriggerSystem>(),
    Listed<board::ChainReleaseSystem>(),
    Listed<board::ChainRemoveSystem>(),
    Listed<board::SlaveReleaseSystem>(),
    Listed<board::MeltSystem>(),
    Listed<board::UnfrezeSystem>(),
    Listed<board::IceBodyPopSystem>(),
    Listed<board::BombActivateDeactivateSystem>(),
    Listed<board::BombTickSystem>(),
    Listed<board::BombDisarmSystem>(),
    Listed<board::BombExplodeSystem>(),
    Listed<board::ShutterRemoveSystem>(),
    Listed<board::ShutterSwitchSystem>(),
    Listed<board::BonusSlotClickSystem>(),
    Listed<board::BonusSlotPurchaseSystem>(),
    Listed<board::BonusSlotCantAffordSystem>(),
    Listed<board::BonusSlotUnlockSystem>(),
    Listed<board::GenericSlotSpawnSystem>(),
    Listed<board::PowerupStripSystem>(),
    Listed<board::PowerUpUnlockSystem>(),
    Listed<board::PowerUpTriggerSystem>(),
    Listed<board::PowerUpActivateSystem>(),
    Listed<board::PowerUpSupplySystem>(),
    Listed<board::PowerUpUsedSystem>(),
    Listed<board::HammerHitSystem>(),
    Listed<board::PanelBreakSystem>(),
    Listed<board::PanelShatterParticleSystem>(),
    Listed<board::SlotModuleActivateSystem>(),
    Listed<board::SlotModuleDeactivateSystem>(),
    Listed<board::SlotModuleFillCheckSystem>(),
    Listed<board::SlotModuleCompleteParticleSystem>(),
    Listed<board::BonusModulePositionArrangeSystem>(),
    Listed<board::BonusModuleActivateSystem>(),
    Listed<board::ModuleFinishSystem>(),
    Listed<board::ModuleMoveSystem>(),
    Listed<board::LastScrewCheckSystem>(),
    Listed<board::SuccessFailCheckSystem>(),
    Listed<ui::NeedleOscilateSystem>(),
    Listed<board::PanelDestroySystem>(),
    Listed<Game::ManagerSystem::ParentChangeSystem>(),
    Listed<board::ScrewColliderSystem>(),
    Listed<board::ScrewSelectionClearSystem>(),
    Listed<Game::ManagerSystem::ClickedClearSystem>(),
    Listed<ui::LevelRewardSystem>(),
    Listed<ui::RewardMultiplySystem>(),
    Listed<ui::MetaScrewRewardSystem>(),
    Listed<Game::ManagerSystem::LevelContinueSystem>(),
    Listed<Game::ManagerSystem::LevelEndSystem>(),
};

// EventGroup::GetEventSystemsGroup: the in-level live events (normal mode only).
constexpr GroupEntry kEventSystemsList[] = {
    Listed<GameEvents::BattlePass::BattlePassDataUpdaterSystem>(),
    Listed<GameEvents::WinStreak::WinStreakDataUpdaterSystem>(),
    Listed<GameEvents::Bullseye::BullseyeDataUpdaterSystem>(),
    Listed<GameEvents::Bullseye::BullseyeInGameNotificationSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarInGameNotificationSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarDataUpdaterSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarDummyPlayerSystem>(),
    Listed<GameEvents::Leagues::LeaguesDataUpdaterSystem>(),
    Listed<GameEvents::Leagues::LeaguesInGameNotificationSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceInGameNotificationSystem>(),
    Listed<GameEvents::DynamicEvent::DynamicEventDataUpdaterSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceFailContentSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceDummyPlayerSystem>(),
};

// GameUiGroup::GetUiSystemsGroup: the game scene's interface.
constexpr GroupEntry kUiSystemsList[] = {
    Listed<services::IAPTextSystem>(),
    Listed<ui::SettingsUiUpdateSystem>(),
    Listed<ui::MainMenuSystem>(),
    Listed<ui::InGameMenuSystem>(),
    Listed<ui::LevelTextSetSystem>(),
    Listed<ui::SuccessMenuSystem>(),
    Listed<ui::FailMenuSystem>(),
    Listed<ui::MoneyTextSystem>(),
    Listed<ui::FailMenuGiveUpSystem>(),
    Listed<ui::FailMenuGiveUpItemInsertSystem>(),
    Listed<ui::HealthUiSystem>(),
    Listed<ui::MetaScrewRewardDisplaySystem>(),
    Listed<ui::InGameNotificationSystem>(),
    Listed<ui::RewardParticleTargetFindSystem>(),
    Listed<ui::RewardParticleSpawnSystem>(),
    Listed<ui::RewardParticleTargetApplySystem>(),
    Listed<ui::RewardParticlePlaySystem>(),
    Listed<ui::RewardParticleTargetUpdateSystem>(),
    Listed<ui::RewardParticleTriggerSystem>(),
    Listed<board::NewFeatureCheckSystem>(),
    Listed<board::NewFeatureUnlockedCheckSystem>(),
    Listed<board::NewFeatureDisplayPrepSystem>(),
    Listed<board::NewFeatureDisplayRenderSystem>(),
    Listed<board::NewFeaturePopUpSystem>(),
    Listed<ui::PowerUpButtonInitSystem>(),
    Listed<ui::PowerUpAmountDisplaySystem>(),
    Listed<ui::PowerUpPurchasePanelCloseSystem>(),
    Listed<board::IceBodyUiSystem>(),
    Listed<board::BombBodyUiSystem>(),
    Listed<board::ShutterUiSystem>(),
    Listed<ui::SettingsOpenSystem>(),
    Listed<ui::ShopOpenSystem>(),
    Listed<ui::ShopRefreshSystem, false>("isHomeScene=false"),
    Listed<ui::ShopFocusSystem>(),
    Listed<ui::RemoveAdsPopUpSystem>(),
    Listed<services::BundleBuildSystem>(),
    Listed<board::PanelBreakUiActionSystem>(),
    Listed<ui::PowerupButtonBlockSystem>(),
    Listed<ui::PriceDisplaySystem>(),
    Listed<ui::AffordableCheckSystem>(),
    Listed<ui::PurchaseSystem>(),
    Listed<board::ShowHideSystem>(),
    Listed<services::IAPPurchasingUISystem>(),
    Listed<ui::RewardMultiplyUiSystem>(),
    Listed<services::OfferPurchaseListenSystem>(),
    Listed<services::OfferCloseSystem>(),
    Listed<services::OfferClearSystem>(),
    Listed<ui::BundlePurchasedSystem>(),
    Listed<ui::RewardPopupRequestSystem>(),
    Listed<ui::RewardPopupSystem>(),
    Listed<ui::RewardPopupTimerSystem>(),
    Listed<ui::RewardPopupClaimSystem>(),
    Listed<ui::PlayerUISystem>(),
    Listed<Ravi::Ecs::PopupRequestSystem>(),
    Listed<Ravi::Ecs::PopupHideAnimSystem>(),
    Listed<Ravi::Ecs::PopupClearSystem>(),
    Listed<Ravi::Ecs::PopupResponseSystem>(),
    Listed<Ravi::Ecs::PopupCreateSystem>(),
    Listed<Ravi::Ecs::PopupShowAnimSystem>(),
    Listed<Ravi::Ecs::PopupHiddenClearSystem>(),
    Listed<ui::ItemUIRequiredSystem>(),
    Listed<ui::ButtonInteractableControlSystem>(),
    Listed<ui::UIButtonSystem>(),
    Listed<ui::AudioSettingSystem>(),
    Listed<ui::AudioTriggerListenSystem>(),
    Listed<ui::AudioPlaySystem>(),
    Listed<ui::PitchControlSystem>(),
    Listed<ui::MusicSystem>(),
    Listed<ui::WarningAlarmSystem>(),
    Listed<ui::AudioResetSystem>(),
    Listed<services::RewardedAdsLoadingSystem>(),
    Listed<GameEvents::BattlePass::BattlePassPurchaseWindowSystem, false>("isHomeScene=false"),
    Listed<ui::ContentSliderSetSystem>(),
    Listed<ui::FailOfferOrderSetSystem>(),
    Listed<ui::FailOfferFocusSystem>(),
    Listed<ui::FailOfferSliderSystem>(),
    Listed<ui::FailOfferDotsSpawnDestroySystem>(),
    Listed<ui::FailOfferDotsAnimationSystem>(),
    Listed<ui::FailOfferScaleSystem>(),
};

// Home scene, keys 0, 1 and 2.
constexpr GroupEntry kHomeKey0List[] = {
    Listed<Game::ManagerSystem::InputSystem>(),
    Listed<Game::ManagerSystem::HapticSystem>(),
    Listed<Game::ManagerSystem::AnalyticsSystem, services::AnalitycsType::Home>("AnalitycsType.Home"),
    DebugTool<debugtools::SrWrapperSystem>(),
    Listed<Game::ManagerSystem::DestroySystem>(),
    Listed<services::AdsSystem>(),
    Listed<services::RateUsSystem>(),
    Listed<services::IapPurchaseDataSystem>(),
    Listed<services::SessionSystem>(),
};

// Of these 63 entries a build with the debug tools makes 62 and one without them 61:
// InfiniteHealthActivateDeactivateSystem has no factory, and TestEventSystem has one only with the
// debug tools. The 15 entries from MoneyInitSystem to HealthUsedCheckSystem stand in the same
// order in kMechanicsSystemsList, so a change to that run has to be considered for the game scene
// as well. Right after it the scenes differ: OutOfLivesHomeSceneControlSystem here,
// OutOfLivesControlSystem there.
constexpr GroupEntry kHomeKey1List[] = {
    Listed<Game::ManagerSystem::LastLevelGiveUpControlSystem>(),
    Listed<ui::LastClickedCheckSystem>(),
    Listed<Ravi::GameEventInitSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbFailDataUpdaterSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceFailDataUpdaterSystem>(),
    Listed<GameEvents::Bullseye::BullseyeDataUpdaterSystem>(),
    Listed<GameEvents::Leagues::LeaguesDataUpdaterSystem>(),
    Listed<GameEvents::WinStreak::WinStreakDataUpdaterSystem>(),
    DebugTool<GameEvents::TestEvent::TestEventSystem>(),
    Listed<GameEvents::Spin::SpinEventSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterEventSystem>(),
    Listed<GameEvents::Fest::CatFestEventSystem>(),
    Listed<GameEvents::Offers::CityOfferEventSystem>(),
    Listed<GameEvents::Offers::ChoseOneOfferEventSystem>(),
    Listed<GameEvents::Fest::BurgerFestEventSystem>(),
    Listed<Ravi::GameEventIconPlacementSystem>(),
    Listed<Ravi::GameEventStatusChangeControlSystem>(),
    Listed<Ravi::GameEventTimeSystem>(),
    Listed<ui::WaitingCoinRewardCheckSystem>(),
    Listed<ui::MoneyInitSystem>(),
    Listed<services::IapButtonInitSystem>(),
    Listed<services::IapPurchasedSystem>(),
    Listed<Ravi::ItemChangeListenSystem>(),
    Listed<ui::HealthInitSystem>(),
    Listed<ui::MaxHealthUpdateSystem>(),
    Listed<ui::HealthUseSystem>(),
    Listed<ui::HealthRewardSystem>(),
    Listed<ui::LifeRefillSystem>(),
    Listed<ui::OneMoreLifeRewardSystem>(),
    Listed<ui::InfiniteHealthInitSystem>(),
    Listed<ui::InfiniteHealthApplySystem>(),
    Unbuilt("InfiniteHealthActivateDeactivateSystem"),
    Listed<ui::InfiniteHealthFinishSystem>(),
    Listed<ui::HealthUsedCheckSystem>(),
    Listed<ui::OutOfLivesHomeSceneControlSystem>(),
    Listed<ui::PlayLevelSystem>(),
    Listed<ui::HomeSceneControlSystem>(),
    Listed<ui::MetaInitSystem>(),
    Listed<ui::MetaCitySpawnSystem>(),
    Listed<ui::MetaCityDestroySystem>(),
    Listed<ui::MetaCityOpenSystem>(),
    Listed<ui::MetaCityCloseSystem>(),
    Listed<ui::MetaCityInitSystem>(),
    Listed<ui::MetaBuildableActivateSystem>(),
    Listed<ui::MetaBuildableDeactivateSystem>(),
    Listed<ui::MetaValueAddSystem>(),
    Listed<ui::MetaScrewSendSystem>(),
    Listed<ui::ScrewReceiveSystem>(),
    Listed<ui::FinishCheckSystem>(),
    Listed<ui::OnFinishActionsSystem>(),
    Listed<ui::DelayCountSystem>(),
    Listed<ui::OpenNextBuildableSystem>(),
    Listed<ui::OpenNextCitySystem>(),
    Listed<ui::MetaMaterialHeightSetSystem>(),
    Listed<ui::MetaVisualsUpdaterInitSystem>(),
    Listed<ui::MetaVisualApplySystem>(),
    Listed<ui::MetaWobbleSystem>(),
    Listed<ui::MetaCityRewardSystem>(),
    Listed<ui::ParticleSpawnSystem>(),
    Listed<ui::ParticleThrowSystem>(),
    Listed<ui::RandomColorSetSystem>(),
    Listed<ui::PlayerNameInitSystem>(),
    Listed<Game::ManagerSystem::ClickedClearSystem>(),
};

// All 125 entries have a factory in every build. ShopRefreshSystem and
// BattlePassPurchaseWindowSystem take true here and false in kUiSystemsList. The template argument
// is what reaches the constructor, while the string is only text for the listing, and nothing
// compares the two, so they have to be changed together. The seven entries from PopupRequestSystem
// to PopupHiddenClearSystem, and the six from RewardParticleTargetFindSystem to
// RewardParticleTriggerSystem, keep the same order as in kUiSystemsList.
constexpr GroupEntry kHomeKey2List[] = {
    Listed<services::IAPTextSystem>(),
    Listed<ui::RewardParticleTargetFindSystem>(),
    Listed<ui::RewardParticleSpawnSystem>(),
    Listed<ui::RewardParticleTargetApplySystem>(),
    Listed<ui::RewardParticlePlaySystem>(),
    Listed<ui::RewardParticleTargetUpdateSystem>(),
    Listed<ui::RewardParticleTriggerSystem>(),
    Listed<ui::SettingsUiUpdateSystem>(),
    Listed<ui::MoneyTextSystem>(),
    Listed<ui::HealthUiSystem>(),
    Listed<ui::SettingsOpenSystem>(),
    Listed<ui::ShopOpenSystem>(),
    Listed<ui::ShopRefreshSystem, true>("isHomeScene=true"),
    Listed<ui::ShopFocusSystem>(),
    Listed<ui::RemoveAdsPopUpSystem>(),
    Listed<services::BundleBuildSystem>(),
    Listed<ui::PriceDisplaySystem>(),
    Listed<ui::AffordableCheckSystem>(),
    Listed<ui::PurchaseSystem>(),
    Listed<services::IAPPurchasingUISystem>(),
    Listed<ui::BundlePurchasedSystem>(),
    Listed<ui::RewardPopupRequestSystem>(),
    Listed<ui::RewardPopupSystem>(),
    Listed<ui::RewardPopupTimerSystem>(),
    Listed<ui::RewardPopupClaimSystem>(),
    Listed<Ravi::Ecs::PopupRequestSystem>(),
    Listed<Ravi::Ecs::PopupHideAnimSystem>(),
    Listed<Ravi::Ecs::PopupClearSystem>(),
    Listed<Ravi::Ecs::PopupResponseSystem>(),
    Listed<Ravi::Ecs::PopupCreateSystem>(),
    Listed<Ravi::Ecs::PopupShowAnimSystem>(),
    Listed<Ravi::Ecs::PopupHiddenClearSystem>(),
    Listed<ui::ItemUIRequiredSystem>(),
    Listed<Ravi::GameEventIconParticleSystem>(),
    Listed<ui::TooltipSystem>(),
    Listed<Ravi::GameEventClockAnimSystem>(),
    Listed<GameEvents::DynamicEvent::DynamicEventHomeScreenHandlerSystem>(),
    Listed<GameEvents::DynamicEvent::DynamicEventUISystem>(),
    Listed<GameEvents::DynamicEvent::DynamicEventProgressDisplaySystem>(),
    Listed<GameEvents::DynamicEvent::DynamicEventRewardSystem>(),
    Listed<GameEvents::BattlePass::BattlePassUISystem>(),
    Listed<GameEvents::BattlePass::BattlePassProgressionSystem>(),
    Listed<GameEvents::BattlePass::BattlePassPurchaseWindowSystem, true>("isHomeScene=true"),
    Listed<GameEvents::BattlePass::BattlePassOfferWindowSystem>(),
    Listed<GameEvents::BattlePass::BattlePassHomeScreenHandlerSystem>(),
    Listed<GameEvents::WinStreak::WinStreakUISystem>(),
    Listed<GameEvents::WinStreak::WinStreakHomeScreenHandlerSystem>(),
    Listed<GameEvents::Bullseye::BullseyeUISystem>(),
    Listed<GameEvents::Bullseye::BullseyeHomeScreenHandlerSystem>(),
    Listed<GameEvents::Bullseye::BullseyeFinishedPanelSystem>(),
    Listed<GameEvents::Bullseye::BullseyeDummyPlayerSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarUISystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarMenuAnimSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarDigitAnimationSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarHomeScreenHandlerSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarBattleReadyPanelSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarBattlePanelSystem>(),
    Listed<GameEvents::TugOfWar::TugOfWarDummyPlayerSystem>(),
    Listed<GameEvents::Leagues::LeaguesUISystem>(),
    Listed<GameEvents::Leagues::LeaguesHomeScreenHandlerSystem>(),
    Listed<GameEvents::Leagues::LeaguesFinishedPanelSystem>(),
    Listed<GameEvents::Leagues::LeaguesDummyPlayerSystem>(),
    Listed<ui::LoopedAnchoredMovementSystem>(),
    Listed<ui::HomeCloseAnimSystem>(),
    Listed<ui::ButtonInteractableControlSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbUISystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbMenuCloseTooltipSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbMovementSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbHomeScreenHandlerSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbStartPopUpSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbDummyPlayerSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceUISystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceHomeScreenHandlerSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceStartPopUpSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceAvatarSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceDummyPlayerSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceBalloonMovementSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceEndPopUpSystem>(),
    Listed<ui::LayoutRebuilderSystem>(),
    Listed<ui::ChestUISystem>(),
    Listed<GameEvents::Spin::SpinIconSystem>(),
    Listed<GameEvents::Spin::SpinPopupCreateSystem>(),
    Listed<GameEvents::Spin::SpinPopupButtonSystem>(),
    Listed<GameEvents::Spin::SpinPopupRotateSystem>(),
    Listed<GameEvents::Spin::SpinPopupFinishSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterPopupButtonSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterIconSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterPopUpCreateSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterPopUpAnimSystem>(),
    Listed<GameEvents::VideoMeter::VideoMeterRewardSystem>(),
    Listed<GameEvents::Fest::CatFestIconSystem>(),
    Listed<GameEvents::Fest::CatFestPopupButtonSystem>(),
    Listed<GameEvents::Fest::CatFestPopUpCreateSystem>(),
    Listed<GameEvents::Fest::CatFestPurchaseSystem>(),
    Listed<GameEvents::Fest::CatFestPopUpGridSystem>(),
    Listed<GameEvents::Fest::CatFestPopUpAnimSystem>(),
    Listed<GameEvents::Fest::CatFestChestIndexSystem>(),
    Listed<GameEvents::Fest::CatFestToolTipSystem>(),
    Listed<GameEvents::Offers::CityOfferPopupInitSystem>(),
    Listed<GameEvents::Offers::CityOfferPurchaseSystem>(),
    Listed<GameEvents::Offers::CityOfferPopupCloseSystem>(),
    Listed<GameEvents::Offers::CityOfferIconSystem>(),
    Listed<GameEvents::Offers::CityOfferAvailableTextSystem>(),
    Listed<GameEvents::Offers::ChoseOneOfferPopupInitSystem>(),
    Listed<GameEvents::Offers::ChoseOnePurchaseSystem>(),
    Listed<GameEvents::Offers::ChoseOneOfferCloseSystem>(),
    Listed<GameEvents::Offers::ChoseOneOfferIconSystem>(),
    Listed<GameEvents::Fest::BurgerFestIconSystem>(),
    Listed<GameEvents::Fest::BurgerFestPopupButtonSystem>(),
    Listed<GameEvents::Fest::BurgerFestPopUpCreateSystem>(),
    Listed<GameEvents::Fest::BurgerFestPurchaseSystem>(),
    Listed<GameEvents::Fest::BurgerFestPopUpGridSystem>(),
    Listed<GameEvents::Fest::BurgerFestPopUpAnimSystem>(),
    Listed<GameEvents::Fest::BurgerFestChestIndexSystem>(),
    Listed<GameEvents::Fest::BurgerFestToolTipSystem>(),
    Listed<ui::UIButtonSystem>(),
    Listed<ui::MetaUiSystem>(),
    Listed<ui::BuildableProgressDisplaySystem>(),
    Listed<ui::PlayerUISystem>(),
    Listed<ui::PlayerNameTextInputSystem>(),
    Listed<ui::ProfilePopupInitSystem>(),
    Listed<ui::ProfilePopupCloseSystem>(),
    Listed<ui::ProfilePopupTutorialSystem>(),
    Listed<ui::AvatarSelectSystem>(),
    Listed<services::RewardedAdsLoadingSystem>(),
};

// Game scene, normal mode: key 0 starts with these, then MainGroup.
constexpr GroupEntry kGameKey0HeadList[] = {
    Listed<Game::ManagerSystem::LevelSystem>(),
    Listed<Game::ManagerSystem::AnalyticsSystem, services::AnalitycsType::Default>("AnalitycsType.Default"),
};

// After GameMechanicsGroup in key 1.
constexpr GroupEntry kGameKey1TailList[] = {
    Listed<board::HardLevelCheckSystem>(),
    Listed<board::TimerLevelCheckSystem>(),
    Listed<ui::ResetMoneySpentInLevelSystem>(),
};

// After GameUiGroup in key 3.
constexpr GroupEntry kGameKey3TailList[] = {
    Listed<ui::DefaultGiveUpItemFillSystem>(),
    Listed<ui::FailMenuCloseSystem, true>("canRetry=true"),
    Listed<GameEvents::TreasureClimb::TreasureClimbFailDataUpdaterSystem>(),
    Listed<GameEvents::BalloonRace::BalloonRaceFailDataUpdaterSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbWinDataUpdaterSystem, false>("isOneShot=false"),
    Listed<GameEvents::BalloonRace::BalloonRaceWinDataUpdaterSystem>(),
    Listed<ui::AreYouSureMenuGiveUpSystem>(),
    Listed<ui::GiveUpItemInsertSystem>(),
};

// One-shot mode: key 0 head, and key 3 after GameUiGroup (key 1 is GameMechanicsGroup alone).
constexpr GroupEntry kOneShotKey0HeadList[] = {
    Listed<GameEvents::TreasureClimb::OneShotLevelSystem>(),
    Listed<Game::ManagerSystem::AnalyticsSystem, services::AnalitycsType::OneShot>("AnalitycsType.OneShot"),
};

// Two names also found in kGameKey3TailList carry the opposite argument here: FailMenuCloseSystem
// gets false instead of true, and TreasureClimbWinDataUpdaterSystem gets true instead of false.
// SystemFactory::Find looks through normal mode before one-shot mode, so asking for either by name
// gives the normal-mode variant; the variants here are made only from their own entries.
// OneShotGiveUpItemFillSystem takes the first place that DefaultGiveUpItemFillSystem has in the
// normal tail.
constexpr GroupEntry kOneShotKey3TailList[] = {
    Listed<ui::OneShotGiveUpItemFillSystem>(),
    Listed<ui::FailMenuCloseSystem, false>("canRetry=false"),
    Listed<GameEvents::TreasureClimb::TreasureClimbFailDataUpdaterSystem>(),
    Listed<GameEvents::TreasureClimb::TreasureClimbWinDataUpdaterSystem, true>("isOneShot=true"),
    Listed<GameEvents::TreasureClimb::TreasureClimbInGameSystem>(),
};
// clang-format on

} // namespace

// constinit makes the compiler reject a span that would need run-time initialisation, so these
// spans are filled in before dynamic initialisation starts and can be read from another unit's
// static initialisers. Each span takes its length from its array, so a new table line needs no
// count changed. The spans own nothing; the arrays have static storage duration and stay in place
// for the whole run. This one follows a head list in key 0 of both game modes.
constinit const std::span<const GroupEntry> kMainSystems = kMainSystemsList;
// First part of key 1 in normal mode and the whole of key 1 in one-shot mode. Two of its entries,
// CamerCullingMaskSystem and InfiniteHealthActivateDeactivateSystem, have no factory: AddListed
// passes over them and the listing shows them with '-'. They still hold their place in the order,
// so once such a class exists, replacing Unbuilt with Listed on the same line puts the system
// where the list wants it.
constinit const std::span<const GroupEntry> kMechanicsSystems = kMechanicsSystemsList;
// Makes up key 2 of normal mode by itself. One-shot mode has no key 2, so a system added only here
// does not exist in a one-shot level. Five of the 13 types are listed for the home scene too: the
// Bullseye, Leagues and WinStreak data updaters in its key 1, and the TugOfWar and BalloonRace
// dummy player systems in its key 2. The factory makes a new object for each place, so the scenes
// do not share instances.
constinit const std::span<const GroupEntry> kEventSystems = kEventSystemsList;
// First part of key 3 in both game modes, so whatever is listed here runs with the same
// constructor argument in either. A system whose argument depends on the mode belongs in the two
// key 3 tails instead, as FailMenuCloseSystem does with canRetry=true in one and canRetry=false in
// the other.
constinit const std::span<const GroupEntry> kUiSystems = kUiSystemsList;
// Nine entries, of which eight are built without the debug tools, because SrWrapperSystem is then
// left out. The home scene does not reuse kMainSystems: seven types, from InputSystem to
// IapPurchaseDataSystem, are written out in both tables. A base system meant for both scenes
// therefore has to be added twice, and removing it from one table leaves it in the other.
constinit const std::span<const GroupEntry> kHomeKey0 = kHomeKey0List;
// Skipped entries make positions in the built group differ from positions in the list. Counting
// from 0, SpinEventSystem is entry 9 here, but it is system 8 of the group when TestEventSystem is
// left out. Code that compares a group with this list must match by name, as PrintListed does, and
// not by index.
constinit const std::span<const GroupEntry> kHomeKey1 = kHomeKey1List;
// The home lists come first in the lookup by name, so SystemFactory::Create("ShopRefreshSystem")
// makes the isHomeScene=true variant from this list, and the same goes for
// BattlePassPurchaseWindowSystem. The game scene's variants, made with false, come only from the
// entries in kUiSystemsList. Anyone who needs a particular variant should pass the entry itself to
// Create.
constinit const std::span<const GroupEntry> kHomeKey2 = kHomeKey2List;
// Goes in front of kMainSystems, so LevelSystem and AnalyticsSystem are the first two systems
// added to key 0. Together with the nine main entries that key lists 11 systems, and 10 are built
// without the debug tools. AnalyticsSystem cannot move into kMainSystems, which both modes share,
// because its argument differs: Default here, OneShot in the one-shot head.
constinit const std::span<const GroupEntry> kGameKey0Head = kGameKey0HeadList;
// Comes after the mechanics list, so its three systems are added after LevelEndSystem, the last
// entry there. One-shot mode has no such tail. The choice between the end of kMechanicsSystemsList
// and this tail therefore decides whether a system exists in both modes or in normal mode only.
constinit const std::span<const GroupEntry> kGameKey1Tail = kGameKey1TailList;
// Eight entries added after RewardedAdsLoadingSystem's part of the interface list is complete, so
// they come behind every system of kUiSystems. TreasureClimbFailDataUpdaterSystem and
// BalloonRaceFailDataUpdaterSystem are also in key 1 of the home scene, while here they sit in key
// 3; moving one in this tail does not move the other. BalloonRaceFailDataUpdaterSystem and
// BalloonRaceWinDataUpdaterSystem have no counterpart in the one-shot tail.
constinit const std::span<const GroupEntry> kGameKey3Tail = kGameKey3TailList;
// OneShotLevelSystem stands where LevelSystem stands in the normal head. Both heads are two
// entries long, so the shared main entries begin at index 2 of key 0 in either mode, with
// InputSystem first. An entry added to one head only would shift them in that mode alone.
constinit const std::span<const GroupEntry> kOneShotKey0Head = kOneShotKey0HeadList;
// Its five entries all have a factory in every build. The normal tail has eight, so key 3 is three
// entries shorter in one-shot mode, with the kUiSystems part in front identical.
// TreasureClimbInGameSystem is listed nowhere else, so a lookup by its name is answered from this
// list.
constinit const std::span<const GroupEntry> kOneShotKey3Tail = kOneShotKey3TailList;

} // namespace lists

namespace {

// Puts the parts behind one another in argument order. Join({kGameKey0Head, kMainSystems}) gives 2
// + 9 = 11 entries with InputSystem at index 2. Nothing is sorted and no duplicate is dropped: a
// type listed in two parts would give two entries and, after AddListed, two systems in the group.
// An empty part adds nothing, and no parts at all give an empty list.
std::vector<GroupEntry> Join(std::initializer_list<std::span<const GroupEntry>> parts) {
    std::vector<GroupEntry> all;
    // The entries are copied, but their names and argument texts are views of string literals or
    // of the compiler's function names. That text has static storage, so the copies stay readable
    // for the whole run; a view of a temporary string in an entry would break this.
    for (std::span<const GroupEntry> p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

// The scenes' keys as the group builders put them together: key 0 of the game scene is its head
// and then the whole of MainGroup, and so on. MakeHomeGroups and MakeGameGroups build these.
const std::vector<ListedGroup>& HomeGroupList() {
    // Filled once, on the first call, with the locking that C++ gives function statics, and const
    // from then on. SystemFactory::Find returns pointers to entries inside it, which would dangle
    // if the list were rebuilt per call or could grow later. The three keys list 9 + 63 + 125 =
    // 197 entries; a build with the debug tools makes 196 of them and one without makes 194.
    static const std::vector<ListedGroup> groups{
        {0, Join({lists::kHomeKey0})},
        {1, Join({lists::kHomeKey1})},
        {2, Join({lists::kHomeKey2})},
    };
    // Hands out the static itself and not a copy, so repeated calls cost nothing and pointers to
    // entries from different calls can be compared.
    return groups;
}

// Picks the list for a mode and rejects any value it has no list for. Both statics are filled on
// the first call whatever the mode is, even when that call ends in the throw; later calls only
// compare and return. Like the home list, the results are shared and constant, so Find can take
// the addresses of both modes' lists and keep pointers into them.
const std::vector<ListedGroup>& GameGroupList(GameModeType mode) {
    // Write the keys in ascending order and use each once. Make in SceneGroups.cpp keeps the order
    // found here, which is the order SceneGroups.h promises, and FindGroup stops at the first
    // group with a given key, so a second group under the same key would not be found. Only key 2
    // consists of a single part; the others join a shared list with a head or a tail of this mode.
    static const std::vector<ListedGroup> normal{
        {0, Join({lists::kGameKey0Head, lists::kMainSystems})},
        {1, Join({lists::kMechanicsSystems, lists::kGameKey1Tail})},
        {2, Join({lists::kEventSystems})},
        {3, Join({lists::kUiSystems, lists::kGameKey3Tail})},
    };
    // Key 2 is missing on purpose of the scheme that one-shot mode has no event list, so index and
    // key part ways: groups[2] here is key 3. Look a group up by its key, as FindGroup does, and
    // never by position. The key stays 3 so that the interface list has the same key in both
    // modes. The gap carries over into the built groups, and BuildGameGroups adds nothing to the
    // world under key 2.
    static const std::vector<ListedGroup> oneShot{
        {0, Join({lists::kOneShotKey0Head, lists::kMainSystems})},
        {1, Join({lists::kMechanicsSystems})},
        {3, Join({lists::kUiSystems, lists::kOneShotKey3Tail})},
    };
    // Compared value by value instead of using the mode as an index, so a number outside the two
    // modes cannot select a list and falls through to the throw.
    if (mode == GameModeType::Normal) return normal;
    if (mode == GameModeType::OneShot) return oneShot;
    // Reached for any value other than Normal and OneShot, such as a stray integer cast to the
    // enum. An empty list in its place would build a scene with no systems and report no error.
    // The cast to int is there for std::to_string, so the message carries the number that was
    // passed. A new mode needs its own static list and its own comparison above, or it ends here.
    throw std::out_of_range("game mode out of range: " + std::to_string(static_cast<int>(mode)));
}

} // namespace frame
