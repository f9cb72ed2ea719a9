/*
 * Changes the saved level number and give-up flag through the owning DataManager, saving after
 * each change so that callers need no Save of their own.
 */
#include "board/level/LevelSave.h"

#include "common/data/SaveOps.h"

namespace Ravi {

LevelSave DataManager::Level() {
    // The returned object only refers to this manager and must not outlive it.
    return LevelSave(*this);
}

void LevelSave::LevelUp() {
    owner_.GameData.level = SaveOps::AddClamped(owner_.GameData.level, 1);
    owner_.Save();
}

void LevelSave::LastLevelGiveUp() {
    owner_.GameData.lastLevelGiveUp = true;
    owner_.Save();
}

void LevelSave::LastLevelGiveUpReset() {
    owner_.GameData.lastLevelGiveUp = false;
    owner_.Save();
}

} // namespace Ravi
