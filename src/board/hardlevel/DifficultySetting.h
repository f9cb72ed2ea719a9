#pragma once
#include "board/level/Level.h"
#include "common/json/JsonRemoteAsset.h"
#include "ecs/ravi/Injection.h"

#include <string>
#include <string_view>

namespace board {

// The difficulty caps: per tier, the highest player level at which a level of that tier is
// announced as hard. A cap of -1 makes the tier hard at every player level; any other cap below 1
// makes it never hard. Read from its asset, then overwritten at every game-scene start from the
// remote document (instance()).
class DifficultySetting final : public Ravi::Ecs::Injectable,
                                public Ravi::JsonRemoteAsset<DifficultySetting> {
public:
    int level1MaxLevel = 0;
    int level2MaxLevel = 0;
    int level3MaxLevel = 0;
    int level4MaxLevel = 0;
    int level5MaxLevel = 0;
    int level6MaxLevel = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("level1MaxLevel", s.level1MaxLevel);
        v("level2MaxLevel", s.level2MaxLevel);
        v("level3MaxLevel", s.level3MaxLevel);
        v("level4MaxLevel", s.level4MaxLevel);
        v("level5MaxLevel", s.level5MaxLevel);
        v("level6MaxLevel", s.level6MaxLevel);
    }

    // Reads the designer asset; false (logged) when the file is not usable, the code defaults stay.
    bool LoadFromFile(const std::string& file);

    // Overwrites the caps the remote document (RemoteManager::DifficultySetting()) names; what the
    // game scene's installer registers.
    DifficultySetting& instance();
    // The same from a given remote text: a text that does not parse is logged ("Json Error = ")
    // and leaves every cap as it was.
    DifficultySetting& Prepare(std::string_view remoteText);

    // The cap of the tier; 0 for a value outside Level1..Level6.
    int GetMaxLevel(LevelDifficulty difficulty) const;
    // Whether a level of the tier counts as hard for a player on playerLevel.
    bool IsHard(LevelDifficulty difficulty, int playerLevel) const;
};

} // namespace board
