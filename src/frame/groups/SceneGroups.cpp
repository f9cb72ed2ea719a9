#include "frame/groups/SceneGroups.h"

#include "frame/groups/GameGroups.h"
#include "frame/groups/SystemFactory.h"

#include <stdexcept>
#include <string>

namespace frame {
namespace {

// clang-format off
constexpr GroupEntry kHomeKey0[] = {
    {"InputSystem"},
    {"HapticSystem"},
    {"AnalyticsSystem", "AnalitycsType.Home"},
    {.name = "SrWrapperSystem", .debugToolsOnly = true},
    {"DestroySystem"},
    {"AdsSystem"},
    {"RateUsSystem"},
    {"IapPurchaseDataSystem"},
    {"SessionSystem"},
};

constexpr GroupEntry kHomeKey1[] = {
    {"LastLevelGiveUpControlSystem"},
    {"LastClickedCheckSystem"},
    {"GameEventInitSystem"},
    {"TreasureClimbFailDataUpdaterSystem"},
    {"BalloonRaceFailDataUpdaterSystem"},
    {"BullseyeDataUpdaterSystem"},
    {"LeaguesDataUpdaterSystem"},
    {"WinStreakDataUpdaterSystem"},
    {.name = "TestEventSystem", .debugToolsOnly = true},
    {"SpinEventSystem"},
    {"VideoMeterEventSystem"},
    {"CatFestEventSystem"},
    {"CityOfferEventSystem"},
    {"ChoseOneOfferEventSystem"},
    {"BurgerFestEventSystem"},
    {"GameEventIconPlacementSystem"},
    {"GameEventStatusChangeControlSystem"},
    {"GameEventTimeSystem"},
    {"WaitingCoinRewardCheckSystem"},
    {"MoneyInitSystem"},
    {"IapButtonInitSystem"},
    {"IapPurchasedSystem"},
    {"ItemChangeListenSystem"},
    {"HealthInitSystem"},
    {"MaxHealthUpdateSystem"},
    {"HealthUseSystem"},
    {"HealthRewardSystem"},
    {"LifeRefillSystem"},
    {"OneMoreLifeRewardSystem"},
    {"InfiniteHealthInitSystem"},
    {"InfiniteHealthApplySystem"},
    {"InfiniteHealthActivateDeactivateSystem"},
    {"InfiniteHealthFinishSystem"},
    {"HealthUsedCheckSystem"},
    {"OutOfLivesHomeSceneControlSystem"},
    {"PlayLevelSystem"},
    {"HomeSceneControlSystem"},
    {"MetaInitSystem"},
    {"MetaCitySpawnSystem"},
    {"MetaCityDestroySystem"},
    {"MetaCityOpenSystem"},
    {"MetaCityCloseSystem"},
    {"MetaCityInitSystem"},
    {"MetaBuildableActivateSystem"},
    {"MetaBuildableDeactivateSystem"},
    {"MetaValueAddSystem"},
    {"MetaScrewSendSystem"},
    {"ScrewReceiveSystem"},
    {"FinishCheckSystem"},
    {"OnFinishActionsSystem"},
    {"DelayCountSystem"},
    {"OpenNextBuildableSystem"},
    {"OpenNextCitySystem"},
    {"MetaMaterialHeightSetSystem"},
    {"MetaVisualsUpdaterInitSystem"},
    {"MetaVisualApplySystem"},
    {"MetaWobbleSystem"},
    {"MetaCityRewardSystem"},
    {"ParticleSpawnSystem"},
    {"ParticleThrowSystem"},
    {"RandomColorSetSystem"},
    {"PlayerNameInitSystem"},
    {"ClickedClearSystem"},
};

constexpr GroupEntry kHomeKey2[] = {
    {"IAPTextSystem"},
    {"RewardParticleTargetFindSystem"},
    {"RewardParticleSpawnSystem"},
    {"RewardParticleTargetApplySystem"},
    {"RewardParticlePlaySystem"},
    {"RewardParticleTargetUpdateSystem"},
    {"RewardParticleTriggerSystem"},
    {"SettingsUiUpdateSystem"},
    {"MoneyTextSystem"},
    {"HealthUiSystem"},
    {"SettingsOpenSystem"},
    {"ShopOpenSystem"},
    {"ShopRefreshSystem", "isHomeScene=true"},
    {"ShopFocusSystem"},
    {"RemoveAdsPopUpSystem"},
    {"BundleBuildSystem"},
    {"PriceDisplaySystem"},
    {"AffordableCheckSystem"},
    {"PurchaseSystem"},
    {"IAPPurchasingUISystem"},
    {"BundlePurchasedSystem"},
    {"RewardPopupRequestSystem"},
    {"RewardPopupSystem"},
    {"RewardPopupTimerSystem"},
    {"RewardPopupClaimSystem"},
    {"PopupRequestSystem"},
    {"PopupHideAnimSystem"},
    {"PopupClearSystem"},
    {"PopupResponseSystem"},
    {"PopupCreateSystem"},
    {"PopupShowAnimSystem"},
    {"PopupHiddenClearSystem"},
    {"ItemUIRequiredSystem"},
    {"GameEventIconParticleSystem"},
    {"TooltipSystem"},
    {"GameEventClockAnimSystem"},
    {"DynamicEventHomeScreenHandlerSystem"},
    {"DynamicEventUISystem"},
    {"DynamicEventProgressDisplaySystem"},
    {"DynamicEventRewardSystem"},
    {"BattlePassUISystem"},
    {"BattlePassProgressionSystem"},
    {"BattlePassPurchaseWindowSystem", "isHomeScene=true"},
    {"BattlePassOfferWindowSystem"},
    {"BattlePassHomeScreenHandlerSystem"},
    {"WinStreakUISystem"},
    {"WinStreakHomeScreenHandlerSystem"},
    {"BullseyeUISystem"},
    {"BullseyeHomeScreenHandlerSystem"},
    {"BullseyeFinishedPanelSystem"},
    {"BullseyeDummyPlayerSystem"},
    {"TugOfWarUISystem"},
    {"TugOfWarMenuAnimSystem"},
    {"TugOfWarDigitAnimationSystem"},
    {"TugOfWarHomeScreenHandlerSystem"},
    {"TugOfWarBattleReadyPanelSystem"},
    {"TugOfWarBattlePanelSystem"},
    {"TugOfWarDummyPlayerSystem"},
    {"LeaguesUISystem"},
    {"LeaguesHomeScreenHandlerSystem"},
    {"LeaguesFinishedPanelSystem"},
    {"LeaguesDummyPlayerSystem"},
    {"LoopedAnchoredMovementSystem"},
    {"HomeCloseAnimSystem"},
    {"ButtonInteractableControlSystem"},
    {"TreasureClimbUISystem"},
    {"TreasureClimbMenuCloseTooltipSystem"},
    {"TreasureClimbMovementSystem"},
    {"TreasureClimbHomeScreenHandlerSystem"},
    {"TreasureClimbStartPopUpSystem"},
    {"TreasureClimbDummyPlayerSystem"},
    {"BalloonRaceUISystem"},
    {"BalloonRaceHomeScreenHandlerSystem"},
    {"BalloonRaceStartPopUpSystem"},
    {"BalloonRaceAvatarSystem"},
    {"BalloonRaceDummyPlayerSystem"},
    {"BalloonRaceBalloonMovementSystem"},
    {"BalloonRaceEndPopUpSystem"},
    {"LayoutRebuilderSystem"},
    {"ChestUISystem"},
    {"SpinIconSystem"},
    {"SpinPopupCreateSystem"},
    {"SpinPopupButtonSystem"},
    {"SpinPopupRotateSystem"},
    {"SpinPopupFinishSystem"},
    {"VideoMeterPopupButtonSystem"},
    {"VideoMeterIconSystem"},
    {"VideoMeterPopUpCreateSystem"},
    {"VideoMeterPopUpAnimSystem"},
    {"VideoMeterRewardSystem"},
    {"CatFestIconSystem"},
    {"CatFestPopupButtonSystem"},
    {"CatFestPopUpCreateSystem"},
    {"CatFestPurchaseSystem"},
    {"CatFestPopUpGridSystem"},
    {"CatFestPopUpAnimSystem"},
    {"CatFestChestIndexSystem"},
    {"CatFestToolTipSystem"},
    {"CityOfferPopupInitSystem"},
    {"CityOfferPurchaseSystem"},
    {"CityOfferPopupCloseSystem"},
    {"CityOfferIconSystem"},
    {"CityOfferAvailableTextSystem"},
    {"ChoseOneOfferPopupInitSystem"},
    {"ChoseOnePurchaseSystem"},
    {"ChoseOneOfferCloseSystem"},
    {"ChoseOneOfferIconSystem"},
    {"BurgerFestIconSystem"},
    {"BurgerFestPopupButtonSystem"},
    {"BurgerFestPopUpCreateSystem"},
    {"BurgerFestPurchaseSystem"},
    {"BurgerFestPopUpGridSystem"},
    {"BurgerFestPopUpAnimSystem"},
    {"BurgerFestChestIndexSystem"},
    {"BurgerFestToolTipSystem"},
    {"UIButtonSystem"},
    {"MetaUiSystem"},
    {"BuildableProgressDisplaySystem"},
    {"PlayerUISystem"},
    {"PlayerNameTextInputSystem"},
    {"ProfilePopupInitSystem"},
    {"ProfilePopupCloseSystem"},
    {"ProfilePopupTutorialSystem"},
    {"AvatarSelectSystem"},
    {"RewardedAdsLoadingSystem"},
};

// Game scene, normal mode: key 0 starts with these, then MainGroup.
constexpr GroupEntry kGameKey0Head[] = {
    {"LevelSystem"},
    {"AnalyticsSystem", "AnalitycsType.Default"},
};
// After GameMechanicsGroup in key 1.
constexpr GroupEntry kGameKey1Tail[] = {
    {"HardLevelCheckSystem"},
    {"TimerLevelCheckSystem"},
    {"ResetMoneySpentInLevelSystem"},
};
// After GameUiGroup in key 3.
constexpr GroupEntry kGameKey3Tail[] = {
    {"DefaultGiveUpItemFillSystem"},
    {"FailMenuCloseSystem", "canRetry=true"},
    {"TreasureClimbFailDataUpdaterSystem"},
    {"BalloonRaceFailDataUpdaterSystem"},
    {"TreasureClimbWinDataUpdaterSystem", "isOneShot=false"},
    {"BalloonRaceWinDataUpdaterSystem"},
    {"AreYouSureMenuGiveUpSystem"},
    {"GiveUpItemInsertSystem"},
};

// One-shot mode: key 0 head, and key 3 after GameUiGroup.
constexpr GroupEntry kOneShotKey0Head[] = {
    {"OneShotLevelSystem"},
    {"AnalyticsSystem", "AnalitycsType.OneShot"},
};
constexpr GroupEntry kOneShotKey3Tail[] = {
    {"OneShotGiveUpItemFillSystem"},
    {"FailMenuCloseSystem", "canRetry=false"},
    {"TreasureClimbFailDataUpdaterSystem"},
    {"TreasureClimbWinDataUpdaterSystem", "isOneShot=true"},
    {"TreasureClimbInGameSystem"},
};
// clang-format on

std::unique_ptr<ecs::SystemsGroup> Listed(ecs::World& world, std::span<const GroupEntry> entries) {
    auto group = world.CreateSystemsGroup();
    AddListed(*group, entries);
    return group;
}

void AddAll(ecs::World& world, KeyedGroups groups) {
    for (auto& [key, group] : groups)
        world.AddSystemsGroup(key, std::move(group));
}

} // namespace

KeyedGroups MakeHomeGroups(ecs::World& world) {
    KeyedGroups groups;
    groups.emplace_back(0, Listed(world, kHomeKey0));
    groups.emplace_back(1, Listed(world, kHomeKey1));
    groups.emplace_back(2, Listed(world, kHomeKey2));
    return groups;
}

KeyedGroups MakeGameGroups(ecs::World& world, GameModeType mode) {
    if (mode != GameModeType::Normal && mode != GameModeType::OneShot)
        throw std::out_of_range("game mode out of range: " + std::to_string(static_cast<int>(mode)));
    const bool normal = mode == GameModeType::Normal;
    using Entries = std::span<const GroupEntry>;
    const Entries key0Head = normal ? Entries(kGameKey0Head) : Entries(kOneShotKey0Head);
    const Entries key3Tail = normal ? Entries(kGameKey3Tail) : Entries(kOneShotKey3Tail);
    KeyedGroups groups;

    auto key0 = Listed(world, key0Head);
    MainGroup::AddMainSystems(*key0);
    groups.emplace_back(0, std::move(key0));

    auto key1 = world.CreateSystemsGroup();
    GameMechanicsGroup::AddGameSystemGroup(*key1);
    if (normal) AddListed(*key1, kGameKey1Tail);
    groups.emplace_back(1, std::move(key1));

    if (normal) groups.emplace_back(2, EventGroup::GetEventSystemsGroup(world));

    auto key3 = GameUiGroup::GetUiSystemsGroup(world);
    AddListed(*key3, key3Tail);
    groups.emplace_back(3, std::move(key3));
    return groups;
}

void BuildHomeGroups(ecs::World& world) {
    AddAll(world, MakeHomeGroups(world));
}

void BuildGameGroups(ecs::World& world, GameModeType mode) {
    AddAll(world, MakeGameGroups(world, mode));
}

} // namespace frame
