#include "frame/installers/MainInstaller.h"

#include "board/level/LevelDatabase.h"
#include "board/level/LevelDatabaseExtension.h"
#include "board/setting/Setting.h"
#include "data/manager/DataManager.h"
#include "engine/Log.h"
#include "frame/groups/SceneGroups.h"
#include "frame/input/InputData.h"
#include "frame/level/GameMode.h"
#include "ui/outcome/OutcomeDisplaySystem.h"

#include <memory>
#include <stdexcept>

namespace frame {

// Registration order: DataManager, InputData, LevelDatabase, PrefabHolder, Setting,
// ScrewShapeData, ColorSetting, PriceList, PowerUpPurchaseData, PowerUpDataList, AdsWrapper,
// IAPManager, IapProductData, GameFeatures, GameEventHolderSO, RewardHolder, ChestHolder,
// NicknameDatabaseSO, AvatarDatabaseSO, AudioHolder, DifficultySetting. Each feature adds its
// line at its place as it lands. The game mode is left as it is.
void MainInstaller::InjectInit() {
    AddInjection(std::make_unique<Ravi::DataManager>(*World(), true));
    AddInjection(std::make_unique<Game::ManagerSystem::InputData>());
    auto& database =
        assets().Get<Ravi::LevelSystem::LevelDatabase>(levelDatabase, "MainInstaller.levelDatabase");
    Ravi::LevelSystem::LevelDatabaseExtension::Init(database);
    AddInjection(&database);
    AddInjection(&assets().Get<Ravi::PrefabHolder>(prefabHolder, "MainInstaller.prefabHolder"));
    RegisterCurrentSetting(assets().Get<Setting>(setting, "MainInstaller.setting"));
    AddInjection(&assets().Get<board::ScrewShapeData>(screwShapeData, "MainInstaller.screwShapeData"));
    AddInjection(&assets().Get<board::ColorSetting>(colorSetting, "MainInstaller.colorSetting"));
}

void MainInstaller::SystemsInit() {
    try {
        BuildGameGroups(*World(), GameMode::GameModeType);
        AddStandInGroups();
    } catch (const std::out_of_range& e) {
        engine::Log::Error(std::string("MainInstaller: ") + e.what() +
                           "; the scene runs without system groups");
    }
    LogGroupsBuilt("MainInstaller");
}

void MainInstaller::AddStandInGroups() {
    auto group = World()->CreateSystemsGroup();
    group->Add<Game::UI::OutcomeDisplaySystem>();
    World()->AddSystemsGroup(kStandInKey, std::move(group));
}

} // namespace frame
