/*
 * Reads designer assets from their JSON files and decides what a bad one means for the run.
 * SceneAssets::Get first asks Readable whether there is a file at all, then calls the ReadAsset
 * overload for the asset's type and hands its result to Report. Both checks take the same flag: a
 * needed asset ends the game, another one is logged and the scene goes on. Get stores the object
 * even after a failure, so a bad asset is reported once per scene, path and type.
 */
#include "frame/installers/SceneAssets.h"

#include "board/hardlevel/DifficultySetting.h"
#include "board/level/LevelDatabase.h"
#include "board/newfeature/GameFeatures.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/events/GameEventHolderSO.h"
#include "common/prices/PriceList.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/ads/FakeAds.h"
#include "services/shop/IapProductData.h"
#include "ui/audio/AudioHolder.h"

#include <filesystem>
#include <system_error>

namespace frame {

// An empty level list counts as a failed read even though the file itself was loaded. Since the
// level database is an asset the game needs, Report then ends the game.
bool ReadAsset(const std::string& file, board::LevelDatabase& asset) {
    if (!asset.LoadFromFile(file)) return false;
    // A list without levels leaves nothing to play.
    if (asset.levelList.empty())
        engine::Log::Report("LevelDatabase: '" + file + "' lists no level in \"levelList\"");
    return !asset.levelList.empty();
}

// Without a readable file the asset becomes a default Setting and the result is false, which ends
// the game through Report. Single bad fields do not lead there as long as Read returns a value.
bool ReadAsset(const std::string& file, Setting& asset) {
    // Logs each field it could not read and keeps its default.
    auto read = Setting::Read(file);
    asset = read.value_or(Setting());
    return read.has_value();
}

// Load returns a whole object and no success flag, so the result is true whatever the file held,
// and Report stays silent for this type. A missing file is still caught earlier, by Readable.
// ScrewShapeData below works the same way.
bool ReadAsset(const std::string& file, board::ColorSetting& asset) {
    asset = board::ColorSetting::Load(file);
    return true;
}

bool ReadAsset(const std::string& file, board::ScrewShapeData& asset) {
    asset = board::ScrewShapeData::Load(file);
    return true;
}

// From here on the overloads pass on the result of the asset's own LoadFromFile. Get picks the
// overload by the static type, so a new asset type needs one of its own.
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

bool ReadAsset(const std::string& file, Ravi::GameEventHolderSO& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, board::GameFeatures& asset) {
    return asset.LoadFromFile(file);
}

bool ReadAsset(const std::string& file, services::IapProductData& asset) {
    return asset.LoadFromFile(file);
}

std::string SceneAssets::FullPath(const std::string& path) {
    return engine::Paths::Asset(path);
}

bool SceneAssets::Readable(const std::string& path, std::string_view who, bool needed) {
    std::error_code ec;
    // The error_code overload makes a file system error count as "no such file" instead of
    // throwing. A folder at that path is refused too.
    if (!path.empty() && std::filesystem::is_regular_file(FullPath(path), ec)) return true;
    const std::string what = path.empty() ? "no asset set" : "no asset file '" + path + "'";
    // Fail does not leave this function: false is still returned, and Get goes on with a
    // default-constructed asset for the rest of the frame.
    if (needed)
        engine::Engine::Fail(std::string(who) + ": " + what + "; the game cannot be played without it");
    else
        engine::Log::Error(std::string(who) + ": " + what + "; using its defaults");
    return false;
}

// Reached only for files that Readable accepted, so the message speaks of reading and not of a
// missing file.
void SceneAssets::Report(bool ok, const std::string& path, std::string_view who, bool needed) {
    if (ok) return;
    const std::string what = std::string(who) + ": the asset '" + path + "' could not be read";
    if (needed)
        engine::Engine::Fail(what + "; the game cannot be played without it");
    else
        engine::Log::Error(what + "; using its defaults");
}

} // namespace frame
