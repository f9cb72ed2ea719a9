/*
 * Binds the name of each system to a function that creates it, so that the group builders can
 * assemble groups from plain lists of names. Nearly all entries go through one template that
 * default-constructs the class; a single system is registered by hand because its constructor
 * takes a value read from a text argument. Registration only hands over the creating functions,
 * and an instance comes into being when one of them is called. Which systems run, and in what
 * group, is therefore decided by the lists and not by the position of a line here.
 */
#include "frame/groups/SystemFactory.h"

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
#include "engine/Log.h"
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
#include "ui/successmenu/SuccessMenuSystems.h"
#include "ui/tooltip/TooltipSystem.h"

namespace frame {

namespace {
// S appears only in the body, so it cannot be deduced and each call has to spell it out. The class
// must have a default constructor and be usable as an ecs::ISystem.
template <class S> void Add(std::string_view name) {
    // The lambda captures nothing, because S is part of its type, and each call makes a new object
    // that the caller owns. Two groups listing the same name therefore do not share one system or
    // its member state. The object is built directly on the heap, so members initialised with the
    // system's own address, such as the Inject and Query fields of the Win Streak's systems, stay
    // valid while the pointer is moved.
    SystemFactory::Register(name, [] { return std::make_unique<S>(); });
}
} // namespace

// One line per system of the game, by the name the group lists use. Systems of the debug tools
// register only under #if KNOT_DEBUG_TOOLS.
void RegisterGameSystems() {
    // The key is the class name without its namespace. For example, a list entry HapticSystem
    // leads to make_unique<Game::ManagerSystem::HapticSystem>(). Two classes of the same name in
    // different namespaces would collide on one key, so the second would need another.
    Add<Game::ManagerSystem::HapticSystem>("HapticSystem");
    Add<Ravi::ItemChangeListenSystem>("ItemChangeListenSystem");
    Add<Game::ManagerSystem::InputSystem>("InputSystem");
    Add<Game::ManagerSystem::LevelSystem>("LevelSystem");
    // The compiler checks the type between the angle brackets but not the string beside it. A
    // typing error in the string still builds and only shows when a list asks for the name, so
    // copy both from the same source.
    Add<board::LevelDataInjectSystem>("LevelDataInjectSystem");
    Add<board::ScrewInitSystem>("ScrewInitSystem");
    Add<board::ShowHideSystem>("ShowHideSystem");
    Add<board::RenderOrderSetSystem>("RenderOrderSetSystem");
    Add<board::ColorSetSystem>("ColorSetSystem");
    Add<board::AeroOffsetSetSystem>("AeroOffsetSetSystem");
    Add<board::ShapeSetSystem>("ShapeSetSystem");
    Add<board::ColorSlotShapeSetSystem>("ColorSlotShapeSetSystem");
    Add<board::SlotShapeRemoveSystem>("SlotShapeRemoveSystem");
    // Neighbouring lines are related by subject only. Registering one system does not bring in
    // another, so a list that needs several steps of the same feature must name each of them.
    Add<board::ScrewClickAndSelectSystem>("ScrewClickAndSelectSystem");
    Add<board::NewSlotControlSystem>("NewSlotControlSystem");
    Add<board::BlockCheckSystem>("BlockCheckSystem");
    Add<board::ScrewSelectionClearSystem>("ScrewSelectionClearSystem");
    Add<board::ScrewDisplacementPrepareSystem>("ScrewDisplacementPrepareSystem");
    Add<board::ScrewUnscrewSystem>("ScrewUnscrewSystem");
    Add<board::ScrewRearrangementSystem>("ScrewRearrangementSystem");
    Add<board::ScrewMoveSystem>("ScrewMoveSystem");
    // Class and key share this exact spelling. Renaming the class is caught by the compiler, while
    // the key also has to be changed in every list that uses it.
    Add<board::ScerwLayerIncreaseSystem>("ScerwLayerIncreaseSystem");
    Add<board::SelectedSuccessCheckSystem>("SelectedSuccessCheckSystem");
    Add<board::ScrewColliderSystem>("ScrewColliderSystem");
    Add<board::PanelDestroySystem>("PanelDestroySystem");
    // A general system with a short name, next to the separate PanelDestroySystem above. Several
    // keys contain another key in this way, as DelaySystem and ParentChangeSystem stand beside
    // longer relatives elsewhere, so search for the whole quoted name when tracing one.
    Add<Game::ManagerSystem::DestroySystem>("DestroySystem");
    Add<Game::ManagerSystem::DelaySystem>("DelaySystem");
    Add<Game::ManagerSystem::ClickedClearSystem>("ClickedClearSystem");
    Add<Game::ManagerSystem::ParentChangeSystem>("ParentChangeSystem");
    Add<Game::ManagerSystem::ShadowSystem>("ShadowSystem");
    Add<Game::ManagerSystem::GetScreenLimitSystem>("GetScreenLimitSystem");
    // Lives in the namespace of LastLevelGiveUpComponent, which the Win Streak's data updater
    // queries in order to count a level that was started and not won. Changes to how that
    // component is used reach beyond the level systems.
    Add<Game::ManagerSystem::LastLevelGiveUpControlSystem>("LastLevelGiveUpControlSystem");
    Add<Game::ManagerSystem::LevelTimeSystem>("LevelTimeSystem");
    Add<Game::ManagerSystem::LevelStartCountSystem>("LevelStartCountSystem");
    Add<Game::ManagerSystem::LevelContinueSystem>("LevelContinueSystem");
    Add<Game::ManagerSystem::LevelEndSystem>("LevelEndSystem");
    // The slot module's work is divided over many small systems, each with its own key. Dropping
    // one from a list leaves the others running without that step, and nothing at registration
    // reports it.
    Add<board::SlotModuleCreateSystem>("SlotModuleCreateSystem");
    Add<board::SlotModuleSetupSystem>("SlotModuleSetupSystem");
    Add<board::SlotModuleResizeSystem>("SlotModuleResizeSystem");
    Add<board::SlotModuleOrderSystem>("SlotModuleOrderSystem");
    Add<board::SlotModuleActivateSystem>("SlotModuleActivateSystem");
    Add<board::SlotModuleDeactivateSystem>("SlotModuleDeactivateSystem");
    Add<board::SlotModuleFillCheckSystem>("SlotModuleFillCheckSystem");
    Add<board::SlotModuleCompleteParticleSystem>("SlotModuleCompleteParticleSystem");
    Add<board::BonusModulePositionArrangeSystem>("BonusModulePositionArrangeSystem");
    Add<board::BonusModuleActivateSystem>("BonusModuleActivateSystem");
    Add<board::ModuleFinishSystem>("ModuleFinishSystem");
    Add<board::ModuleMoveSystem>("ModuleMoveSystem");
    Add<board::BonusSlotClickSystem>("BonusSlotClickSystem");
    Add<board::BonusSlotPurchaseSystem>("BonusSlotPurchaseSystem");
    Add<board::BonusSlotUnlockSystem>("BonusSlotUnlockSystem");
    Add<board::GenericSlotSpawnSystem>("GenericSlotSpawnSystem");
    Add<board::BonusSlotCantAffordSystem>("BonusSlotCantAffordSystem");
    // Power-ups are spread over two namespaces: the board:: entries start here and the ui:: ones
    // follow the panel-break systems. The prefix matters to the compiler alone, since the lists
    // see no difference between them.
    Add<board::PowerUpUnlockSystem>("PowerUpUnlockSystem");
    Add<board::PowerUpTriggerSystem>("PowerUpTriggerSystem");
    Add<board::PowerUpActivateSystem>("PowerUpActivateSystem");
    Add<board::PowerUpSupplySystem>("PowerUpSupplySystem");
    Add<board::PowerUpUsedSystem>("PowerUpUsedSystem");
    Add<board::HammerHitSystem>("HammerHitSystem");
    Add<board::PanelBreakSystem>("PanelBreakSystem");
    Add<board::PanelShatterParticleSystem>("PanelShatterParticleSystem");
    Add<board::PanelBreakUiActionSystem>("PanelBreakUiActionSystem");
    Add<ui::PowerUpButtonInitSystem>("PowerUpButtonInitSystem");
    Add<ui::PowerUpAmountDisplaySystem>("PowerUpAmountDisplaySystem");
    Add<ui::PowerUpPurchasePanelCloseSystem>("PowerUpPurchasePanelCloseSystem");
    // Written with a lower-case u, as the class is, unlike the PowerUp names just above. The same
    // goes for PowerupStripSystem, so take the key as it stands when adding it to a list.
    Add<ui::PowerupButtonBlockSystem>("PowerupButtonBlockSystem");
    Add<board::LastScrewCheckSystem>("LastScrewCheckSystem");
    Add<board::SuccessFailCheckSystem>("SuccessFailCheckSystem");
    // The seven popup systems share the namespace of PopupRequestType, which features such as the
    // Win Streak's menu use to ask for their popups. Their sequence here is not their running
    // order; read that from the group lists.
    Add<Ravi::Ecs::PopupRequestSystem>("PopupRequestSystem");
    Add<Ravi::Ecs::PopupHideAnimSystem>("PopupHideAnimSystem");
    // Not the same as PopupHiddenClearSystem below: two classes with two keys, and a list may need
    // either or both.
    Add<Ravi::Ecs::PopupClearSystem>("PopupClearSystem");
    Add<Ravi::Ecs::PopupResponseSystem>("PopupResponseSystem");
    Add<Ravi::Ecs::PopupCreateSystem>("PopupCreateSystem");
    Add<Ravi::Ecs::PopupShowAnimSystem>("PopupShowAnimSystem");
    Add<Ravi::Ecs::PopupHiddenClearSystem>("PopupHiddenClearSystem");
    // Rope, chain, key, ice, bomb and shutter entries follow, feature by feature. Each feature has
    // its own block, so a new obstacle can be added as another block without touching the existing
    // ones.
    Add<board::RopeRenderOrderSystem>("RopeRenderOrderSystem");
    Add<board::RopeSpawnSystem>("RopeSpawnSystem");
    Add<board::RopeBuildSystem>("RopeBuildSystem");
    Add<board::ConnectablePullSystem>("ConnectablePullSystem");
    Add<board::ConnectableBlockCheckSystem>("ConnectableBlockCheckSystem");
    Add<board::ConnectableBlockResultSystem>("ConnectableBlockResultSystem");
    Add<board::RopeBodyUpdateSystem>("RopeBodyUpdateSystem");
    Add<board::ConnectableClearSystem>("ConnectableClearSystem");
    Add<board::RopeBreakSystem>("RopeBreakSystem");
    Add<board::RopeBlockedAnimationSystem>("RopeBlockedAnimationSystem");
    Add<board::ChainItemsRenderOrderSystem>("ChainItemsRenderOrderSystem");
    Add<board::ChainSpawnSystem>("ChainSpawnSystem");
    Add<board::ChainBuildSystem>("ChainBuildSystem");
    Add<board::MiniChainSpawnSystem>("MiniChainSpawnSystem");
    Add<board::UnchainTriggerSystem>("UnchainTriggerSystem");
    Add<board::ChainReleaseSystem>("ChainReleaseSystem");
    Add<board::ChainRemoveSystem>("ChainRemoveSystem");
    Add<board::SlaveReleaseSystem>("SlaveReleaseSystem");
    Add<board::LockImageSpawnSystem>("LockImageSpawnSystem");
    Add<board::KeySpawnSystem>("KeySpawnSystem");
    Add<board::KeyDropSystem>("KeyDropSystem");
    Add<board::KeyMoveSystem>("KeyMoveSystem");
    Add<board::UnlockCheckSystem>("UnlockCheckSystem");
    Add<board::IceBodySpawnSystem>("IceBodySpawnSystem");
    Add<board::IceBodyInitSystem>("IceBodyInitSystem");
    Add<board::IceBlockCheckSystem>("IceBlockCheckSystem");
    // The key follows the class name letter for letter, as does UnfrezeSystem two lines down.
    // Change a key only together with the lists that name it.
    Add<board::ForzenBlockResultSystem>("ForzenBlockResultSystem");
    Add<board::MeltSystem>("MeltSystem");
    Add<board::UnfrezeSystem>("UnfrezeSystem");
    Add<board::IceBodyPopSystem>("IceBodyPopSystem");
    Add<board::IceBodyUiSystem>("IceBodyUiSystem");
    Add<board::BombBodyRenderOrderSystem>("BombBodyRenderOrderSystem");
    Add<board::BombBodySpawnSystem>("BombBodySpawnSystem");
    Add<board::BombBlockCheckSystem>("BombBlockCheckSystem");
    Add<board::BombBlockResultSystem>("BombBlockResultSystem");
    Add<board::BombActivateDeactivateSystem>("BombActivateDeactivateSystem");
    Add<board::BombTickSystem>("BombTickSystem");
    Add<board::BombDisarmSystem>("BombDisarmSystem");
    Add<board::BombExplodeSystem>("BombExplodeSystem");
    Add<board::BombBodyUiSystem>("BombBodyUiSystem");
    Add<board::ShutterBodyRenderOrderSystem>("ShutterBodyRenderOrderSystem");
    Add<board::ShutterBodySpawnSystem>("ShutterBodySpawnSystem");
    Add<board::ShutterBlockCheckSystem>("ShutterBlockCheckSystem");
    Add<board::ShutterBlockResultSystem>("ShutterBlockResultSystem");
    Add<board::ShutterRemoveSystem>("ShutterRemoveSystem");
    Add<board::ShutterSwitchSystem>("ShutterSwitchSystem");
    Add<board::ShutterUiSystem>("ShutterUiSystem");
    // The colour swap entries mix the swap's own systems with ScrewColorRefreshSystem, whose name
    // does not carry the prefix; a search for ColorSwap alone misses it and the two Swap systems
    // at the end of the block.
    Add<board::ColorSwapActorClearSystem>("ColorSwapActorClearSystem");
    Add<board::ColorSwapSystem>("ColorSwapSystem");
    Add<board::ScrewColorRefreshSystem>("ScrewColorRefreshSystem");
    Add<board::ColorSwapPunchSystem>("ColorSwapPunchSystem");
    Add<board::ColorSwapRopeSetSystem>("ColorSwapRopeSetSystem");
    Add<board::SwapCarrierMoveSystem>("SwapCarrierMoveSystem");
    Add<board::SwapRopeColorSwitchSystem>("SwapRopeColorSwitchSystem");
    Add<board::PowerupStripSystem>("PowerupStripSystem");
    // From here on most classes come from ui::, but the move says nothing about which group they
    // join. A ui:: system is added to a group only when that group's list names it.
    Add<ui::MoneyInitSystem>("MoneyInitSystem");
    Add<ui::PriceDisplaySystem>("PriceDisplaySystem");
    Add<ui::AffordableCheckSystem>("AffordableCheckSystem");
    Add<ui::PurchaseSystem>("PurchaseSystem");
    Add<ui::ResetMoneySpentInLevelSystem>("ResetMoneySpentInLevelSystem");
    Add<ui::NeedleOscilateSystem>("NeedleOscilateSystem");
    Add<ui::LevelRewardSystem>("LevelRewardSystem");
    Add<ui::RewardMultiplySystem>("RewardMultiplySystem");
    Add<ui::RewardMultiplyUiSystem>("RewardMultiplyUiSystem");
    Add<ui::WaitingCoinRewardCheckSystem>("WaitingCoinRewardCheckSystem");
    // The reward particle systems are separate entries for finding, spawning, applying, playing,
    // updating and triggering. They have no direct link here, so anything one leaves for another
    // depends on the order given in the list.
    Add<ui::RewardParticleTargetFindSystem>("RewardParticleTargetFindSystem");
    Add<ui::RewardParticleSpawnSystem>("RewardParticleSpawnSystem");
    Add<ui::RewardParticleTargetApplySystem>("RewardParticleTargetApplySystem");
    Add<ui::RewardParticlePlaySystem>("RewardParticlePlaySystem");
    Add<ui::RewardParticleTargetUpdateSystem>("RewardParticleTargetUpdateSystem");
    Add<ui::RewardParticleTriggerSystem>("RewardParticleTriggerSystem");
    Add<ui::BundlePurchasedSystem>("BundlePurchasedSystem");
    Add<ui::RewardPopupRequestSystem>("RewardPopupRequestSystem");
    Add<ui::RewardPopupSystem>("RewardPopupSystem");
    Add<ui::RewardPopupTimerSystem>("RewardPopupTimerSystem");
    Add<ui::RewardPopupClaimSystem>("RewardPopupClaimSystem");
    Add<ui::ItemUIRequiredSystem>("ItemUIRequiredSystem");
    Add<ui::MoneyTextSystem>("MoneyTextSystem");
    Add<ui::TooltipSystem>("TooltipSystem");
    Add<ui::ChestUISystem>("ChestUISystem");
    Add<ui::PlayerNameInitSystem>("PlayerNameInitSystem");
    Add<ui::PlayerUISystem>("PlayerUISystem");
    Add<ui::PlayerNameTextInputSystem>("PlayerNameTextInputSystem");
    Add<ui::ProfilePopupInitSystem>("ProfilePopupInitSystem");
    Add<ui::ProfilePopupCloseSystem>("ProfilePopupCloseSystem");
    Add<ui::ProfilePopupTutorialSystem>("ProfilePopupTutorialSystem");
    Add<ui::AvatarSelectSystem>("AvatarSelectSystem");
    // Being registered does not tie a system to the home screen or to a level. The same key can
    // serve the lists of several scenes, and each group then gets its own instance.
    Add<ui::HomeCloseAnimSystem>("HomeCloseAnimSystem");
    Add<ui::HomeSceneControlSystem>("HomeSceneControlSystem");
    Add<ui::PlayLevelSystem>("PlayLevelSystem");
    Add<ui::SettingsOpenSystem>("SettingsOpenSystem");
    Add<ui::SettingsUiUpdateSystem>("SettingsUiUpdateSystem");
    Add<ui::MainMenuSystem>("MainMenuSystem");
    Add<ui::InGameMenuSystem>("InGameMenuSystem");
    Add<ui::LevelTextSetSystem>("LevelTextSetSystem");
    Add<ui::UIButtonSystem>("UIButtonSystem");
    Add<ui::LastClickedCheckSystem>("LastClickedCheckSystem");
    Add<ui::LayoutRebuilderSystem>("LayoutRebuilderSystem");
    // HealthUseSystem and HealthUsedCheckSystem in this block differ by little in name but are
    // different classes; the same care applies to the three InfiniteHealth entries.
    Add<ui::HealthInitSystem>("HealthInitSystem");
    Add<ui::MaxHealthUpdateSystem>("MaxHealthUpdateSystem");
    Add<ui::HealthUseSystem>("HealthUseSystem");
    Add<ui::HealthRewardSystem>("HealthRewardSystem");
    Add<ui::InfiniteHealthInitSystem>("InfiniteHealthInitSystem");
    Add<ui::InfiniteHealthApplySystem>("InfiniteHealthApplySystem");
    Add<ui::InfiniteHealthFinishSystem>("InfiniteHealthFinishSystem");
    Add<ui::HealthUsedCheckSystem>("HealthUsedCheckSystem");
    Add<ui::HealthUiSystem>("HealthUiSystem");
    Add<ui::LifeRefillSystem>("LifeRefillSystem");
    Add<ui::OneMoreLifeRewardSystem>("OneMoreLifeRewardSystem");
    // Two systems with separate keys, this one and the HomeScene variant below. The choice between
    // them is made by naming one or the other in a list, not by a condition here.
    Add<ui::OutOfLivesControlSystem>("OutOfLivesControlSystem");
    Add<ui::OutOfLivesHomeSceneControlSystem>("OutOfLivesHomeSceneControlSystem");
    Add<board::HardLevelCheckSystem>("HardLevelCheckSystem");
    Add<board::HardLevelInitSystem>("HardLevelInitSystem");
    Add<board::TimerLevelCheckSystem>("TimerLevelCheckSystem");
    Add<board::TimerSystem>("TimerSystem");
    Add<board::TimerLevelInitSystem>("TimerLevelInitSystem");
    Add<board::TimerLevelMenuDisplaySystem>("TimerLevelMenuDisplaySystem");
    Add<board::TimerLevelMenuCloseSystem>("TimerLevelMenuCloseSystem");
    Add<board::TimerBonusTimeSystem>("TimerBonusTimeSystem");
    Add<board::TimerPauseSystem>("TimerPauseSystem");
    Add<board::TimerFailSystem>("TimerFailSystem");
    Add<board::TimerUiSystem>("TimerUiSystem");
    Add<ui::AudioSettingSystem>("AudioSettingSystem");
    Add<ui::AudioTriggerListenSystem>("AudioTriggerListenSystem");
    Add<ui::AudioPlaySystem>("AudioPlaySystem");
    Add<ui::PitchControlSystem>("PitchControlSystem");
    Add<ui::MusicSystem>("MusicSystem");
    Add<ui::AudioResetSystem>("AudioResetSystem");
    Add<ui::WarningAlarmSystem>("WarningAlarmSystem");
    Add<ui::ButtonInteractableControlSystem>("ButtonInteractableControlSystem");
    Add<ui::InGameNotificationSystem>("InGameNotificationSystem");
    Add<ui::FailMenuSystem>("FailMenuSystem");
    Add<ui::FailMenuGiveUpSystem>("FailMenuGiveUpSystem");
    Add<ui::FailMenuGiveUpItemInsertSystem>("FailMenuGiveUpItemInsertSystem");
    Add<ui::DefaultGiveUpItemFillSystem>("DefaultGiveUpItemFillSystem");
    Add<ui::OneShotGiveUpItemFillSystem>("OneShotGiveUpItemFillSystem");
    // Registered by hand because Add can only default-construct, while this class takes a bool.
    // The lambda accepts the entry's text argument, so one key can produce the system in either of
    // two settings.
    SystemFactory::Register("FailMenuCloseSystem", [](std::string_view arg) {
        // The comparison is exact, including case and spaces. An empty argument, or canRetry=False
        // with a capital F, counts as unknown: it is logged and creation goes on.
        if (arg != "canRetry=true" && arg != "canRetry=false")
            engine::Log::Warning("FailMenuCloseSystem: unknown argument '" + std::string(arg) +
                                 "'; canRetry=true");
        // Only the exact text canRetry=false passes false to the constructor. So canRetry=true
        // gives true, canRetry=false gives false, and anything else, after the warning, gives
        // true. The outer unique_ptr makes the lambda return the base type, whereas Add's lambda
        // returns the concrete pointer.
        return std::unique_ptr<ecs::ISystem>(
            std::make_unique<ui::FailMenuCloseSystem>(arg != "canRetry=false"));
    });
    // Back to the template. A further system whose constructor needs a value would follow the
    // hand-written form above instead.
    Add<ui::AreYouSureMenuGiveUpSystem>("AreYouSureMenuGiveUpSystem");
    Add<ui::GiveUpItemInsertSystem>("GiveUpItemInsertSystem");
    Add<ui::ContentSliderSetSystem>("ContentSliderSetSystem");
    Add<ui::FailOfferOrderSetSystem>("FailOfferOrderSetSystem");
    Add<ui::FailOfferFocusSystem>("FailOfferFocusSystem");
    Add<ui::FailOfferSliderSystem>("FailOfferSliderSystem");
    Add<ui::FailOfferDotsSpawnDestroySystem>("FailOfferDotsSpawnDestroySystem");
    Add<ui::FailOfferDotsAnimationSystem>("FailOfferDotsAnimationSystem");
    Add<ui::FailOfferScaleSystem>("FailOfferScaleSystem");
    Add<board::NewFeatureCheckSystem>("NewFeatureCheckSystem");
    Add<board::NewFeatureUnlockedCheckSystem>("NewFeatureUnlockedCheckSystem");
    Add<board::NewFeatureDisplayPrepSystem>("NewFeatureDisplayPrepSystem");
    Add<board::NewFeatureDisplayRenderSystem>("NewFeatureDisplayRenderSystem");
    Add<board::NewFeaturePopUpSystem>("NewFeaturePopUpSystem");
    // The Win Streak's data updater queries SuccessMenuComponent from the same namespace to show
    // its badge on the success screen, so the success menu has users outside ui::.
    Add<ui::SuccessMenuSystem>("SuccessMenuSystem");
    // The meta systems form the last large block, and several names in it, such as
    // FinishCheckSystem and DelayCountSystem, do not say so. Keys are shared by the whole game, so
    // a new system elsewhere cannot reuse one of these general names.
    Add<ui::MetaScrewCountSystem>("MetaScrewCountSystem");
    Add<ui::MetaScrewRewardSystem>("MetaScrewRewardSystem");
    Add<ui::MetaInitSystem>("MetaInitSystem");
    Add<ui::MetaCitySpawnSystem>("MetaCitySpawnSystem");
    Add<ui::MetaCityDestroySystem>("MetaCityDestroySystem");
    Add<ui::MetaCityOpenSystem>("MetaCityOpenSystem");
    Add<ui::MetaCityCloseSystem>("MetaCityCloseSystem");
    Add<ui::MetaCityInitSystem>("MetaCityInitSystem");
    Add<ui::MetaBuildableActivateSystem>("MetaBuildableActivateSystem");
    Add<ui::MetaBuildableDeactivateSystem>("MetaBuildableDeactivateSystem");
    Add<ui::MetaValueAddSystem>("MetaValueAddSystem");
    Add<ui::MetaScrewSendSystem>("MetaScrewSendSystem");
    Add<ui::ScrewReceiveSystem>("ScrewReceiveSystem");
    Add<ui::FinishCheckSystem>("FinishCheckSystem");
    Add<ui::OnFinishActionsSystem>("OnFinishActionsSystem");
    Add<ui::DelayCountSystem>("DelayCountSystem");
    Add<ui::OpenNextBuildableSystem>("OpenNextBuildableSystem");
    Add<ui::OpenNextCitySystem>("OpenNextCitySystem");
    Add<ui::MetaMaterialHeightSetSystem>("MetaMaterialHeightSetSystem");
    Add<ui::MetaVisualsUpdaterInitSystem>("MetaVisualsUpdaterInitSystem");
    Add<ui::MetaVisualApplySystem>("MetaVisualApplySystem");
    Add<ui::MetaWobbleSystem>("MetaWobbleSystem");
    Add<ui::MetaCityRewardSystem>("MetaCityRewardSystem");
    Add<ui::ParticleSpawnSystem>("ParticleSpawnSystem");
    Add<ui::ParticleThrowSystem>("ParticleThrowSystem");
    Add<ui::RandomColorSetSystem>("RandomColorSetSystem");
    Add<ui::MetaUiSystem>("MetaUiSystem");
    Add<ui::BuildableProgressDisplaySystem>("BuildableProgressDisplaySystem");
    // A new system goes in as one more line like this, with its header included above, and takes
    // effect once a group list names its key.
    Add<ui::MetaScrewRewardDisplaySystem>("MetaScrewRewardDisplaySystem");
}

} // namespace frame
