#include "frame/groups/SystemFactory.h"

#include "board/boxes/BoxSystems.h"
#include "board/chain/ChainSystems.h"
#include "board/holding/HoldingSlotSystems.h"
#include "board/keylock/KeyLockSystems.h"
#include "board/level/LevelFlowSystems.h"
#include "board/level/LevelSystem.h"
#include "board/look/LookSystems.h"
#include "board/motion/ScrewMotionSystems.h"
#include "board/panels/PanelSystems.h"
#include "board/pieces/BoardSystems.h"
#include "board/results/ResultSystems.h"
#include "board/rope/RopeSystems.h"
#include "board/slots/SlotSearch.h"
#include "board/tap/TapSystems.h"
#include "common/haptics/HapticSystem.h"
#include "common/input/InputSystem.h"
#include "common/items/ItemChangeListenSystem.h"
#include "common/popup/PopupSystems.h"
#include "common/removal/Removal.h"
#include "common/scene/SmallSystems.h"
#include "ui/itemui/ItemUISystems.h"
#include "ui/levelend/LevelEndRewardSystems.h"
#include "ui/menus/MenuSystems.h"
#include "ui/meta/MetaSystems.h"
#include "ui/meta/MetaVisualSystems.h"
#include "ui/prices/PriceSystems.h"
#include "ui/rewardparticle/RewardParticleSystems.h"
#include "ui/rewardpopup/RewardPopupSystems.h"
#include "ui/settings/SettingsSystems.h"

namespace frame {

namespace {
template <class S> void Add(std::string_view name) {
    SystemFactory::Register(name, [] { return std::make_unique<S>(); });
}
} // namespace

// One line per system of the game, by the name the group lists use. Systems of the debug tools
// register only under #if KNOT_DEBUG_TOOLS.
void RegisterGameSystems() {
    Add<Game::ManagerSystem::HapticSystem>("HapticSystem");
    Add<Ravi::ItemChangeListenSystem>("ItemChangeListenSystem");
    Add<Game::ManagerSystem::InputSystem>("InputSystem");
    Add<Game::ManagerSystem::LevelSystem>("LevelSystem");
    Add<board::LevelDataInjectSystem>("LevelDataInjectSystem");
    Add<board::ScrewInitSystem>("ScrewInitSystem");
    Add<board::ShowHideSystem>("ShowHideSystem");
    Add<board::RenderOrderSetSystem>("RenderOrderSetSystem");
    Add<board::ColorSetSystem>("ColorSetSystem");
    Add<board::AeroOffsetSetSystem>("AeroOffsetSetSystem");
    Add<board::ShapeSetSystem>("ShapeSetSystem");
    Add<board::ColorSlotShapeSetSystem>("ColorSlotShapeSetSystem");
    Add<board::SlotShapeRemoveSystem>("SlotShapeRemoveSystem");
    Add<board::ScrewClickAndSelectSystem>("ScrewClickAndSelectSystem");
    Add<board::NewSlotControlSystem>("NewSlotControlSystem");
    Add<board::BlockCheckSystem>("BlockCheckSystem");
    Add<board::ScrewSelectionClearSystem>("ScrewSelectionClearSystem");
    Add<board::ScrewDisplacementPrepareSystem>("ScrewDisplacementPrepareSystem");
    Add<board::ScrewUnscrewSystem>("ScrewUnscrewSystem");
    Add<board::ScrewRearrangementSystem>("ScrewRearrangementSystem");
    Add<board::ScrewMoveSystem>("ScrewMoveSystem");
    Add<board::ScerwLayerIncreaseSystem>("ScerwLayerIncreaseSystem");
    Add<board::SelectedSuccessCheckSystem>("SelectedSuccessCheckSystem");
    Add<board::ScrewColliderSystem>("ScrewColliderSystem");
    Add<board::PanelDestroySystem>("PanelDestroySystem");
    Add<Game::ManagerSystem::DestroySystem>("DestroySystem");
    Add<Game::ManagerSystem::DelaySystem>("DelaySystem");
    Add<Game::ManagerSystem::ClickedClearSystem>("ClickedClearSystem");
    Add<Game::ManagerSystem::ParentChangeSystem>("ParentChangeSystem");
    Add<Game::ManagerSystem::ShadowSystem>("ShadowSystem");
    Add<Game::ManagerSystem::GetScreenLimitSystem>("GetScreenLimitSystem");
    Add<Game::ManagerSystem::LastLevelGiveUpControlSystem>("LastLevelGiveUpControlSystem");
    Add<Game::ManagerSystem::LevelTimeSystem>("LevelTimeSystem");
    Add<Game::ManagerSystem::LevelStartCountSystem>("LevelStartCountSystem");
    Add<Game::ManagerSystem::LevelContinueSystem>("LevelContinueSystem");
    Add<Game::ManagerSystem::LevelEndSystem>("LevelEndSystem");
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
    Add<board::LastScrewCheckSystem>("LastScrewCheckSystem");
    Add<board::SuccessFailCheckSystem>("SuccessFailCheckSystem");
    Add<Ravi::Ecs::PopupRequestSystem>("PopupRequestSystem");
    Add<Ravi::Ecs::PopupHideAnimSystem>("PopupHideAnimSystem");
    Add<Ravi::Ecs::PopupClearSystem>("PopupClearSystem");
    Add<Ravi::Ecs::PopupResponseSystem>("PopupResponseSystem");
    Add<Ravi::Ecs::PopupCreateSystem>("PopupCreateSystem");
    Add<Ravi::Ecs::PopupShowAnimSystem>("PopupShowAnimSystem");
    Add<Ravi::Ecs::PopupHiddenClearSystem>("PopupHiddenClearSystem");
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
    Add<ui::SettingsOpenSystem>("SettingsOpenSystem");
    Add<ui::SettingsUiUpdateSystem>("SettingsUiUpdateSystem");
    Add<ui::MainMenuSystem>("MainMenuSystem");
    Add<ui::InGameMenuSystem>("InGameMenuSystem");
    Add<ui::LevelTextSetSystem>("LevelTextSetSystem");
    Add<ui::UIButtonSystem>("UIButtonSystem");
    Add<ui::LastClickedCheckSystem>("LastClickedCheckSystem");
    Add<ui::LayoutRebuilderSystem>("LayoutRebuilderSystem");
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
    Add<ui::MetaScrewRewardDisplaySystem>("MetaScrewRewardDisplaySystem");
}

} // namespace frame
