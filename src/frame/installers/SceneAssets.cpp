#include "frame/installers/SceneAssets.h"

#include "board/hardlevel/DifficultySetting.h"
#include "board/level/LevelDatabase.h"
#include "board/newfeature/GameFeatures.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/prices/PriceList.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/ads/FakeAds.h"
#include "ui/audio/AudioHolder.h"

#include <filesystem>
#include <system_error>

namespace frame {

bool ReadAsset(const std::string& file, board::LevelDatabase& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, Setting& asset) {
    asset = Setting::Load(file); // logs each field it could not read and keeps its default
    return true;
}

bool ReadAsset(const std::string& file, board::ColorSetting& asset) {
    asset = board::ColorSetting::Load(file);
    return true;
}

bool ReadAsset(const std::string& file, board::ScrewShapeData& asset) {
    asset = board::ScrewShapeData::Load(file);
    return true;
}

bool ReadAsset(const std::string& file, Ravi::PrefabHolder& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, common::PriceList& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, Reward::RewardHolder& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, Reward::ChestHolder& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, Ads::FakeAdsSO& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, board::DifficultySetting& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, board::PowerUpDataList& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, board::PowerUpPurchaseData& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, ui::AudioHolder& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, common::AvatarDatabaseSO& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, common::NicknameDatabaseSO& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, board::GameFeatures& asset) {
    return asset.LoadFromFile(file);
}

std::string SceneAssets::FullPath(const std::string& path) {
    return engine::Paths::Asset(path);
}

bool SceneAssets::Readable(const std::string& path, std::string_view who) {
    if (path.empty()) {
        engine::Log::Error(std::string(who) + ": no asset set; using its defaults");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FullPath(path), ec)) {
        engine::Log::Error(std::string(who) + ": no asset file '" + path + "'; using its defaults");
        return false;
    }
    return true;
}

void SceneAssets::Report(bool ok, const std::string& path, std::string_view who) {
    if (!ok)
        engine::Log::Error(std::string(who) + ": the asset '" + path +
                           "' could not be read; using its defaults");
}

} // namespace frame
