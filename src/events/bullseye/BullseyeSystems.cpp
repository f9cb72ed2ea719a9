#include "events/bullseye/BullseyeSystems.h"

#include <string>

namespace GameEvents::Bullseye {

void BullseyeTraits::FillNote(const BullseyeInGameNotificationComponent& note, const Bullseye& bullseye,
                              const Ravi::BullseyeData& record) {
    if (engine::Text* t = note.multiplierTMP.Get())
        t->text = std::to_string(bullseye.GetMultiplier(record.firstTryWinStreak));
}

} // namespace GameEvents::Bullseye
