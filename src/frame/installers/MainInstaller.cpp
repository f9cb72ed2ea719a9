/*
 * Fills the game scene's injection registry and builds its system groups. InjectInit turns the
 * asset paths set on the installer into objects through the scene's asset cache and registers them
 * beside the objects it creates itself. SystemsInit then builds the groups for the current game
 * mode and logs the result. The data manager is created first because the ads wrapper and the
 * event holder are set up with it. FindGameWorld looks up the world that these steps fill.
 */
#include "frame/installers/MainInstaller.h"

#include "board/hardlevel/DifficultySetting.h"
#include "board/level/LevelDatabase.h"
#include "board/level/LevelDatabaseExtension.h"
#include "board/newfeature/GameFeatures.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/level/GameMode.h"
#include "common/prices/PriceList.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "frame/groups/SceneGroups.h"
#include "services/ads/AdsWrapper.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "ui/audio/AudioHolder.h"

#include <memory>
#include <stdexcept>

namespace frame {

// Registration order: DataManager, InputData, LevelDatabase, PrefabHolder, Setting,
// ScrewShapeData, ColorSetting, PriceList, PowerUpPurchaseData, PowerUpDataList, AdsWrapper,
// IAPManager, IapProductData, GameFeatures, GameEventHolderSO, RewardHolder, ChestHolder,
// NicknameDatabaseSO, AvatarDatabaseSO, AudioHolder, DifficultySetting. Each feature adds its
// line at its place as it lands. The game mode is left as it is.
void MainInstaller::InjectInit() {
    // AddInjection takes over the new object and gives back a plain pointer. That pointer is used
    // further down for the ads wrapper and the event holder, so this line has to stay ahead of
    // both.
    auto* dataManager = AddInjection(std::make_unique<Ravi::DataManager>(*World(), true));
    AddInjection(std::make_unique<Game::ManagerSystem::InputData>());
    // Get returns a reference into the scene's asset cache, which keeps the object as long as the
    // installer lives, so registering its address is enough. Init works on that same object.
    auto& database = assets().Get<board::LevelDatabase>(levelDatabase, "MainInstaller.levelDatabase");
    board::LevelDatabaseExtension::Init(database);
    AddInjection(&database);
    AddInjection(&assets().Get<Ravi::PrefabHolder>(prefabHolder, "MainInstaller.prefabHolder"));
    // Not a plain AddInjection: the setting must also become Setting::currentSetting, and the base
    // class has to remember it for the teardown.
    RegisterCurrentSetting(assets().Get<Setting>(setting, "MainInstaller.setting"));
    AddInjection(&assets().Get<board::ScrewShapeData>(screwShapeData, "MainInstaller.screwShapeData"));
    AddInjection(&assets().Get<board::ColorSetting>(colorSetting, "MainInstaller.colorSetting"));
    AddInjection(&assets().Get<common::PriceList>(priceList, "MainInstaller.priceList").instance());
    AddInjection(
        &assets().Get<board::PowerUpPurchaseData>(powerUpPurchaseData, "MainInstaller.powerUpPurchaseData"));
    AddInjection(&assets().Get<board::PowerUpDataList>(powerUpDataList, "MainInstaller.powerUpDataList"));
    AddInjection(std::make_unique<services::AdsWrapper>(
        &assets().Get<Ads::FakeAdsSO>(fakeAdsSo, "MainInstaller.fakeAdsSo"), *dataManager, true));
    // Not an asset of this scene: the manager comes from its own accessor and only its address is
    // registered.
    AddInjection(&IAPManager::GetInstance());
    AddInjection(
        &assets().Get<services::IapProductData>(iapProductData, "MainInstaller.iapProductData").instance());
    AddInjection(&assets().Get<board::GameFeatures>(gameFeatures, "MainInstaller.gameFeatures"));
    AddInjection(&assets()
                      .Get<Ravi::GameEventHolderSO>(gameEventHolderSo, "MainInstaller.gameEventHolderSo")
                      .Init(*dataManager));
    AddInjection(&assets().Get<Reward::RewardHolder>(rewardHolder, "MainInstaller.rewardHolder"));
    AddInjection(&assets().Get<Reward::ChestHolder>(chestHolder, "MainInstaller.chestHolder"));
    AddInjection(
        &assets().Get<common::NicknameDatabaseSO>(nicknameDatabaseSo, "MainInstaller.nicknameDatabaseSo"));
    AddInjection(&assets().Get<common::AvatarDatabaseSO>(avatarDatabaseSo, "MainInstaller.avatarDatabaseSo"));
    AddInjection(&assets().Get<ui::AudioHolder>(audioHolder, "MainInstaller.audioHolder").instance());
    AddInjection(&assets()
                      .Get<board::DifficultySetting>(difficultySetting, "MainInstaller.difficultySetting")
                      .instance());
}

// Only std::out_of_range is caught, so any other exception from the group building reaches the
// caller. The closing log line is written in both cases and gives the number of groups the world
// holds at that point.
void MainInstaller::SystemsInit() {
    try {
        BuildGameGroups(*World(), GameMode::GameModeType);
    } catch (const std::out_of_range& e) {
        engine::Log::Error(std::string("MainInstaller: ") + e.what() +
                           "; the scene runs without system groups");
    }
    LogGroupsBuilt("MainInstaller");
}

// The pointer is borrowed and the world is disposed with its scene, so look it up again instead of
// keeping it across scene changes.
ecs::World* FindGameWorld() {
    return FindInstallerWorld<MainInstaller>();
}

} // namespace frame
