/*
 * Keeps the feature list searchable by unlock level, by type and by the player's progress. The
 * lookups hold indices into the list, so instance() has to run again after the list changes.
 */
#include "board/newfeature/GameFeatures.h"

#include "common/json/JsonAssetFile.h"
#include "engine/Log.h"

namespace board {

GameFeatures& GameFeatures::instance() {
    levelList_.clear();
    fromLevelList_.clear();
    featureDictionary_.clear();
    featureTypeDictionary_.clear();
    // emplace keeps the first entry, so an earlier feature wins. The two maps are filled
    // independently: a feature whose level is taken can still be found by its type, and levelList_
    // keeps its level too.
    for (std::size_t i = 0; i < features.size(); ++i) {
        const GameFeature& f = features[i];
        levelList_.push_back(f.level);
        fromLevelList_.push_back(f.fromLevel);
        const auto name = std::string(Ravi::kGameFeatureTypeNames[static_cast<std::size_t>(f.type)]);
        if (!featureDictionary_.emplace(f.level, i).second)
            engine::Log::Error("GameFeatures: " + name + " unlocks at level " + std::to_string(f.level) +
                               " like an earlier feature; it is left out");
        if (!featureTypeDictionary_.emplace(f.type, i).second)
            engine::Log::Error("GameFeatures: " + name + " is listed twice; the later one is left out");
    }
    return *this;
}

const GameFeature* GameFeatures::ByLevel(int level) const {
    const auto it = featureDictionary_.find(level);
    return it == featureDictionary_.end() ? nullptr : &features[it->second];
}

const GameFeature* GameFeatures::ByType(Ravi::GameFeatureType type) const {
    const auto it = featureTypeDictionary_.find(type);
    return it == featureTypeDictionary_.end() ? nullptr : &features[it->second];
}

const GameFeature* GameFeatures::Next(int p, int u) const {
    // With a window of 5 to 10, p = 10 finds the feature while u is below 10; once u is 10 it is
    // skipped.
    for (const GameFeature& f : features)
        if (f.fromLevel <= p && p <= f.level && f.level > u) return &f;
    return nullptr;
}

bool GameFeatures::LoadFromFile(const std::string& file) {
    const bool read = common::ReadDesignerAsset(file, *this, "GameFeatures " + file);
    // Runs after a failed read too, so the lookups match whatever list is held.
    instance();
    return read;
}

} // namespace board
