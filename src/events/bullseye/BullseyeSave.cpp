/*
 * Wraps the Bullseye's save record in operations that change it and write the save.
 */
#include "events/bullseye/BullseyeSave.h"

namespace Ravi {

BullseyeSave DataManager::Bullseye() {
    return BullseyeSave(*this);
}

void BullseyeSave::ClearBullseyeDataWithAnalytics(bool didJoin) {
    const auto& record = Own();
    // The event copies hours, score and rank out of the record, so it must be sent before the
    // clear below empties them.
    if (didJoin)
        SaveOps::SendDefault(
            BullseyeEndedEvent{{}, record.hoursLeftWhenJoined, record.UserScore(), record.UserRank()});
    else
        SaveOps::SendDefault(BullseyeNotJoinedEvent{});
    ClearBullseyeData();
}

void BullseyeSave::ClearBullseyeData() {
    Own() = {};
    owner_.Save();
}

void BullseyeSave::SetBullseyeScore(int score) {
    // Saves only when the kit reports that the score was set.
    if (ScoreBoard::SetPlayerScore(Own(), score, "bullseyeData")) owner_.Save();
}

int BullseyeSave::GetBullseyeScore() const {
    return Own().UserScore();
}

} // namespace Ravi
