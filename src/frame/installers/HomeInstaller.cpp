/*
 * Prepares the home scene: sets the game mode, registers the objects its systems share, then has
 * the shared builder create the groups. Registration mixes objects created here, assets loaded by
 * path and one existing instance. The data manager comes first because later registrations are
 * constructed or initialised with it. A lookup by installer type lets other code reach the scene's
 * world.
 */
#include "frame/installers/HomeInstaller.h"

#include "board/level/LevelDatabase.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/level/GameMode.h"
#include "common/prices/PriceList.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "frame/groups/SceneGroups.h"
#include "services/ads/AdsWrapper.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"

#include <memory>

namespace frame {

// Registration order: DataManager, LevelDatabase, InputData, PrefabHolder, Setting, PriceList,
// AdsWrapper, IAPManager, IapProductData, GameEventHolderSO, RewardHolder, ChestHolder,
// NicknameDatabaseSO, AvatarDatabaseSO. Each feature adds its line at its place as it lands.
void HomeInstaller::InjectInit() {
    // The mode is a static member, so a value set elsewhere, such as one-shot, would otherwise
    // still hold when the home scene starts.
    GameMode::GameModeType = GameModeType::Normal;
    // Ownership moves into AddInjection, and the pointer it returns is kept because the ads
    // wrapper and the event holder below both need this same object.
    auto* dataManager = AddInjection(std::make_unique<Ravi::DataManager>(*World(), true));
    AddInjection(&assets().Get<board::LevelDatabase>(levelDatabase, "HomeInstaller.levelDatabase"));
    AddInjection(std::make_unique<Game::ManagerSystem::InputData>());
    AddInjection(&assets().Get<Ravi::PrefabHolder>(prefabHolder, "HomeInstaller.prefabHolder"));
    RegisterCurrentSetting(assets().Get<Setting>(setting, "HomeInstaller.setting"));
    // What gets registered is the object instance() returns, not the loaded asset itself; the
    // product data below is handled the same way.
    AddInjection(&assets().Get<common::PriceList>(priceList, "HomeInstaller.priceList").instance());
    AddInjection(std::make_unique<services::AdsWrapper>(
        &assets().Get<Ads::FakeAdsSO>(fakeAdsSo, "HomeInstaller.fakeAdsSo"), *dataManager, false));
    // The manager is taken from GetInstance rather than built here, so only its address is passed,
    // with no unique_ptr giving up ownership.
    AddInjection(&IAPManager::GetInstance());
    AddInjection(
        &assets().Get<services::IapProductData>(iapProductData, "HomeInstaller.iapProductData").instance());
    // Init runs on the loaded holder with the data manager before registration, and the address
    // registered is that of Init's result.
    AddInjection(&assets()
                      .Get<Ravi::GameEventHolderSO>(gameEventHolderSo, "HomeInstaller.gameEventHolderSo")
                      .Init(*dataManager));
    AddInjection(&assets().Get<Reward::RewardHolder>(rewardHolder, "HomeInstaller.rewardHolder"));
    AddInjection(&assets().Get<Reward::ChestHolder>(chestHolder, "HomeInstaller.chestHolder"));
    AddInjection(
        &assets().Get<common::NicknameDatabaseSO>(nicknameDatabaseSo, "HomeInstaller.nicknameDatabaseSo"));
    AddInjection(&assets().Get<common::AvatarDatabaseSO>(avatarDatabaseSo, "HomeInstaller.avatarDatabaseSo"));
}

// Searches anew on each call and caches nothing here, so callers must check for null each time.
ecs::World* FindHomeWorld() {
    return FindInstallerWorld<HomeInstaller>();
}

// The group contents live in BuildHomeGroups, so a system is added to the home scene through the
// group lists and not in this method.
void HomeInstaller::SystemsInit() {
    BuildHomeGroups(*World());
    LogGroupsBuilt("HomeInstaller");
}

} // namespace frame
