/*
 * Supplies the three longer BullseyeTraits hooks: the note's text, the end of a round and the
 * finished panel's buttons.
 */
#include "events/bullseye/BullseyeSystems.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"

#include <string>

namespace GameEvents::Bullseye {

void BullseyeTraits::FillNote(const BullseyeInGameNotificationComponent& note, const Bullseye& bullseye,
                              const Ravi::BullseyeData& record) {
    // The multiplier is looked up from the current streak at the moment the note is filled.
    if (engine::Text* t = note.multiplierTMP.Get())
        t->text = std::to_string(bullseye.GetMultiplier(record.firstTryWinStreak));
}

void BullseyeTraits::EndRound(Ravi::DataManager& dataManager, const Bullseye&) {
    auto& record = dataManager.GameData.bullseyeData;
    if (record.isJoined)
        Ravi::SaveOps::SendDefault(
            Ravi::BullseyeEndedEvent{{}, record.hoursLeftWhenJoined, record.UserScore(), record.UserRank()});
    else
        Ravi::SaveOps::SendDefault(Ravi::BullseyeNotJoinedEvent{});
    // The events above read this record, so the reset comes last; the caller still has to save.
    record = {};
}

void BullseyeTraits::SetUpFinishedPanel(const BullseyeFinishedPanelComponent& panel, const Bullseye& bullseye,
                                        const Ravi::BullseyeData& record) {
    // One flag drives both buttons, so exactly one shows: collect for a rank with rewards,
    // continue for a rank without.
    const bool earned = !bullseye.GetRankRewards(record.UserRank()).empty();
    if (engine::Button* b = panel.collectButton.Get()) b->gameObject().SetActive(earned);
    if (engine::Button* b = panel.continueButton.Get()) b->gameObject().SetActive(!earned);
}

} // namespace GameEvents::Bullseye
