#pragma once
#include "common/json/JsonFields.h"
#include "common/save/SaveEnums.h"
#include "ecs/ravi/Injection.h"

#include <map>
#include <string>
#include <vector>

// Where each blocker feature (and timed levels) enters the main level sequence: the designers'
// list, read from assets/settings/gameFeatures.json by the game scene's installer.
namespace board {

struct GameFeature {
    Ravi::GameFeatureType type = Ravi::GameFeatureType::Tie;
    int fromLevel = 1;     // the first main-sequence level of its progress window
    int level = 1;         // the level whose win unlocks it
    std::string icon;      // picture on the success screen's progress bar
    std::string popUpIcon; // picture in the introduction popup
    std::string message;
    bool hidePopUpOnNextLevel = false; // unlocked and counted, but not introduced

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("fromLevel", s.fromLevel);
        v("level", s.level);
        v("icon", s.icon);
        v("popUpIcon", s.popUpIcon);
        v("message", s.message);
        v("hidePopUpOnNextLevel", s.hidePopUpOnNextLevel);
    }
};

class GameFeatures final : public Ravi::Ecs::Injectable {
public:
    std::vector<GameFeature> features; // in the designers' order

    // Builds the lookups in list order and returns the asset. A second feature with the level or
    // the type of an earlier one is an error: it is logged and left out of the lookups.
    GameFeatures& instance();

    const std::vector<int>& levelList() const { return levelList_; }
    const std::vector<int>& fromLevelList() const { return fromLevelList_; }
    // Null when no feature unlocks at that level or has that type.
    const GameFeature* ByLevel(int level) const;
    const GameFeature* ByType(Ravi::GameFeatureType type) const;

    // The feature ahead of a player who has won p main-sequence levels, the last unlock at level
    // u: the first in list order with fromLevel <= p <= level and level > u; null between windows.
    const GameFeature* Next(int p, int u) const;

    // Reads the asset (logged, code defaults kept, when it cannot be read) and builds the lookups.
    bool LoadFromFile(const std::string& file);

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("features", s.features); }

private:
    std::vector<int> levelList_, fromLevelList_;
    std::map<int, std::size_t> featureDictionary_;
    std::map<Ravi::GameFeatureType, std::size_t> featureTypeDictionary_;
};

} // namespace board
