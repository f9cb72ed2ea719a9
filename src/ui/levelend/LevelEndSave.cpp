/*
 * Stores the amount with a flag that is true for anything but 0, then calls Save.
 */
#include "ui/levelend/LevelEndSave.h"

namespace Ravi {

LevelEndSave DataManager::LevelEnd() {
    return LevelEndSave(*this);
}

void LevelEndSave::SetWaitingCoinRewardParticle(int amount) {
    owner_.GameData.coinRewardParticleWaiting = amount != 0;
    owner_.GameData.waitingCoinRewardAmount = amount;
    owner_.Save();
}

} // namespace Ravi
