#pragma once
#include "board/look/BoardLook.h"
#include "common/templates/PrefabHolder.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

class Setting;
namespace board {
class LevelDatabase;
class DifficultySetting;
class PowerUpDataList;
class PowerUpPurchaseData;
class GameFeatures;
} // namespace board
namespace common {
class PriceList;
}
namespace common {
class AvatarDatabaseSO;
class NicknameDatabaseSO;
} // namespace common
namespace Ravi {
class GameEventHolderSO;
}
namespace Ads {
struct FakeAdsSO;
}
namespace Reward {
class RewardHolder;
class ChestHolder;
} // namespace Reward
namespace ui {
class AudioHolder;
}
namespace services {
class IapProductData;
}

namespace frame {

// How each kind of designer asset is read from its JSON file: one overload per asset type,
// defined in SceneAssets.cpp. False (after logging why) when the file could not be used.
bool ReadAsset(const std::string& file, board::LevelDatabase& asset);
bool ReadAsset(const std::string& file, Setting& asset);
bool ReadAsset(const std::string& file, board::ColorSetting& asset);
bool ReadAsset(const std::string& file, Ravi::PrefabHolder& asset);
bool ReadAsset(const std::string& file, board::ScrewShapeData& asset);
bool ReadAsset(const std::string& file, common::PriceList& asset);
bool ReadAsset(const std::string& file, Reward::RewardHolder& asset);
bool ReadAsset(const std::string& file, Reward::ChestHolder& asset);
bool ReadAsset(const std::string& file, Ads::FakeAdsSO& asset);
bool ReadAsset(const std::string& file, board::DifficultySetting& asset);
bool ReadAsset(const std::string& file, board::PowerUpDataList& asset);
bool ReadAsset(const std::string& file, board::PowerUpPurchaseData& asset);
bool ReadAsset(const std::string& file, ui::AudioHolder& asset);
bool ReadAsset(const std::string& file, common::AvatarDatabaseSO& asset);
bool ReadAsset(const std::string& file, common::NicknameDatabaseSO& asset);
bool ReadAsset(const std::string& file, board::GameFeatures& asset);
bool ReadAsset(const std::string& file, Ravi::GameEventHolderSO& asset);
bool ReadAsset(const std::string& file, services::IapProductData& asset);

// Assets the game cannot be played without: when one cannot be used the game ends with a
// message instead of playing an empty or default board.
template <class T> inline constexpr bool kGameNeeds = false;
template <> inline constexpr bool kGameNeeds<board::LevelDatabase> = true;
template <> inline constexpr bool kGameNeeds<Setting> = true;

// The designer assets of one scene: JSON files under assets/, each read on its first request
// and kept, read-only for everything but the start-up remote overrides, until the scene goes.
class SceneAssets {
public:
    // The asset at path (relative to the assets folder). A missing path or an unreadable file
    // is logged with `who` (e.g. "MainInstaller.setting") and gives the asset's code defaults,
    // so the scene still starts; for an asset the game needs, the game ends after this frame.
    template <class T> T& Get(const std::string& path, std::string_view who) {
        auto& slot = assets_[{path, std::type_index(typeid(T))}];
        if (!slot) {
            auto asset = std::make_shared<T>();
            if (Readable(path, who, kGameNeeds<T>))
                Report(ReadAsset(FullPath(path), *asset), path, who, kGameNeeds<T>);
            slot = asset;
        }
        return *static_cast<T*>(slot.get());
    }

    std::size_t size() const { return assets_.size(); }

private:
    static std::string FullPath(const std::string& path);
    // False, logged, when there is no path or no such file.
    static bool Readable(const std::string& path, std::string_view who, bool needed);
    static void Report(bool ok, const std::string& path, std::string_view who, bool needed);

    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets_;
};

} // namespace frame
