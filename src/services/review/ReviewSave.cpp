/*
 * Clears the review flag in the game data and saves at once.
 */
#include "services/review/ReviewSave.h"

namespace Ravi {

ReviewSave DataManager::Review() {
    return ReviewSave(*this);
}

void ReviewSave::DeactivateRateUs() {
    owner_.GameData.showRateUsActive = false;
    owner_.Save();
}

} // namespace Ravi
