#include "common/save/Data.h"

#include "engine/Log.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Ravi {

using common::ParseJsonText;
using common::ReadJson;
using common::ToJsonText;

std::string SaveToJson(const Data& data) {
    return ToJsonText(data);
}

namespace {

// The paths of what the reading mended, for the one line the data manager writes.
thread_local std::vector<std::string>* g_mended = nullptr;

// Out-of-range values are moved to the nearest end of their range; `path` names them.
void KeepWithin(int& value, int min, int max, std::string_view path) {
    if (value >= min && value <= max) return;
    if (g_mended) g_mended->emplace_back(path);
    const int mended = value < min ? min : max;
    const std::string range = max == std::numeric_limits<int>::max()
                                  ? "below " + std::to_string(min)
                                  : "outside " + std::to_string(min) + ".." + std::to_string(max);
    engine::Log::Warning("Save." + std::string(path) + ": " + std::to_string(value) + " is " + range +
                         "; set to " + std::to_string(mended));
    value = mended;
}

void AtLeast(int& value, int min, std::string_view path) {
    KeepWithin(value, min, std::numeric_limits<int>::max(), path);
}

// A list of step indexes holds none below 0.
void DropNegative(std::vector<int>& indexes, std::string_view path) {
    const auto dropped = std::erase_if(indexes, [](int i) { return i < 0; });
    if (dropped > 0)
        engine::Log::Warning("Save." + std::string(path) + ": " + std::to_string(dropped) +
                             " negative entries dropped");
}

// Only ranges the record states itself: levels from 1, counters and indexes from 0 (or the
// -1 a field uses for none), ranks and the city reward within what their records hold.
// Fields whose range lives elsewhere (level lists, reward tables) are left to their readers.
void MendRanges(Data& d) {
    AtLeast(d.level, 1, "level");
    AtLeast(d.money, 0, "money");
    // -999 is "not set yet" (the first scene start puts the initial lives there).
    if (d.currentHealth != -999) AtLeast(d.currentHealth, 0, "currentHealth");
    AtLeast(d.lastPlayedLevelCount, 0, "lastPlayedLevelCount");
    AtLeast(d.tryCountForActiveLevel, 0, "tryCountForActiveLevel");
    AtLeast(d.playerData.avatarID, 0, "playerData.avatarID");

    auto& pass = d.battlePassData;
    AtLeast(pass.lastUnlockedBattlePassLevel, 1, "battlePassData.lastUnlockedBattlePassLevel");
    AtLeast(pass.winCountAtCurrentBattlePassLevel, 0, "battlePassData.winCountAtCurrentBattlePassLevel");
    DropNegative(pass.collectedFreePassLevelIndexes, "battlePassData.collectedFreePassLevelIndexes");
    DropNegative(pass.collectedGoldenPassLevelIndexes, "battlePassData.collectedGoldenPassLevelIndexes");

    const auto fest = [](FestEventData& f, const std::string& name) {
        AtLeast(f.purchaseIndex, 0, name + ".purchaseIndex");
        AtLeast(f.chestIndex, 0, name + ".chestIndex");
        AtLeast(f.chestLocalIndex, 0, name + ".chestLocalIndex");
    };
    fest(d.BurgerFestEventData, "BurgerFestEventData");
    fest(d.CatFestEventData, "CatFestEventData");

    AtLeast(d.dynamicEventData.lastUnlockedRewardIndex, -1, "dynamicEventData.lastUnlockedRewardIndex");
    AtLeast(d.spinEventData.spinCount, 0, "spinEventData.spinCount");
    auto& meter = d.videoMeterEventData;
    AtLeast(meter.videoMeterRewardCount, 0, "videoMeterEventData.videoMeterRewardCount");
    AtLeast(meter.videoMeterLocalRewardCount, 0, "videoMeterEventData.videoMeterLocalRewardCount");
    AtLeast(meter.videoMeterWatchedAdsCount, 0, "videoMeterEventData.videoMeterWatchedAdsCount");

    auto& meta = d.metaData;
    AtLeast(meta.currentCityIndex, 0, "metaData.currentCityIndex");
    AtLeast(meta.currentBuildableIndex, 0, "metaData.currentBuildableIndex");
    // A reward is set for the current city, or reset to -1.
    KeepWithin(meta.cityRewardIndex, -1, meta.currentCityIndex, "metaData.cityRewardIndex");
    KeepWithin(meta.cityRewardGivenIndex, -1, meta.currentCityIndex, "metaData.cityRewardGivenIndex");

    // A rank is a place on the board: 1 with nobody on it.
    const auto rank = [](int& displayed, std::size_t rows, std::string_view path) {
        const std::size_t places =
            std::min<std::size_t>(std::max<std::size_t>(rows, 1), std::numeric_limits<int>::max());
        KeepWithin(displayed, 1, static_cast<int>(places), path);
    };
    rank(d.bullseyeData.displayedUserRank, d.bullseyeData.userScores.size(),
         "bullseyeData.displayedUserRank");
    rank(d.leaguesData.displayedUserRank, d.leaguesData.userScores.size(), "leaguesData.displayedUserRank");
}

} // namespace

SaveParseResult ParseSave(std::string_view text) {
    SaveParseResult result;
    if (text.size() > kMaxSaveTextBytes) {
        result.error = "the save is " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(kMaxSaveTextBytes) + " a save may have";
        return result;
    }
    auto json = ParseJsonText(text, result.error);
    if (!json) return result;
    if (!json->is_object()) {
        result.error = "the save is not a JSON object";
        return result;
    }
    Data data;
    common::JsonReadRules rules;
    rules.refused = &result.mended;
    ReadJson(*json, data, common::JsonPath("Save", &rules));
    for (std::string& path : result.mended)
        if (path.starts_with("Save.")) path.erase(0, 5);
    g_mended = &result.mended;

    auto& power = data.powerUpData;
    if (power.amountList.size() < power.typeList.size()) {
        engine::Log::Warning("Save.powerUpData: amountList shorter than typeList; padded with zeros");
        power.amountList.resize(power.typeList.size(), 0);
    }
    const auto temp = json->find("tempItemData");
    if (temp != json->end() && temp->is_array() && temp->size() < data.tempItemData.size())
        engine::Log::Warning("Save.tempItemData: fewer than ten entries; padded with zeros");
    MendRanges(data);
    g_mended = nullptr;

    result.data = std::move(data);
    return result;
}

} // namespace Ravi
