/*
 * Holds the level caps that decide whether a difficulty counts as hard, read from a file and then
 * overlaid with remote text.
 */
#include "board/hardlevel/DifficultySetting.h"

#include "common/json/JsonAssetFile.h"
#include "common/remote/RemoteManager.h"

namespace board {

bool DifficultySetting::LoadFromFile(const std::string& file) {
    return common::ReadDesignerAsset(file, *this, "DifficultySetting " + file);
}

// Not a plain getter: each call applies the remote text to this object again.
DifficultySetting& DifficultySetting::instance() {
    return Prepare(Ravi::RemoteManager::DifficultySetting());
}

DifficultySetting& DifficultySetting::Prepare(std::string_view remoteText) {
    GetFromJson(remoteText);
    return *this;
}

int DifficultySetting::GetMaxLevel(LevelDifficulty difficulty) const {
    switch (difficulty) {
    case LevelDifficulty::Level1:
        return level1MaxLevel;
    case LevelDifficulty::Level2:
        return level2MaxLevel;
    case LevelDifficulty::Level3:
        return level3MaxLevel;
    case LevelDifficulty::Level4:
        return level4MaxLevel;
    case LevelDifficulty::Level5:
        return level5MaxLevel;
    case LevelDifficulty::Level6:
        return level6MaxLevel;
    }
    return 0;
}

// A cap of -1 means hard at every player level, and 0 means never. A cap of 30 still includes
// level 30 but not 31.
bool DifficultySetting::IsHard(LevelDifficulty difficulty, int playerLevel) const {
    const int cap = GetMaxLevel(difficulty);
    return cap == -1 || (cap >= 1 && playerLevel <= cap);
}

} // namespace board
