#pragma once
#include "common/data/DataEvents.h"
#include "events/framework/ScoreBoardKit.h"

// The Bullseye's operations on its save record: the round's board and streak (the kit's) and the
// two clears that end it.
namespace Ravi {

class BullseyeSave final
    : public ScoreBoard::ScoreBoardSave<BullseyeData, &Data::bullseyeData, BullseyeJoinedEvent> {
public:
    using ScoreBoardSave::ScoreBoardSave;

    // Ends the round: BullseyeEndedEvent (score and rank) when joined, else BullseyeNotJoinedEvent,
    // then a fresh record, saved.
    void ClearBullseyeDataWithAnalytics(bool didJoin);
    // A fresh record, saved, without any event.
    void ClearBullseyeData();
    // The player's score on the board (a tuning aid); nothing without the player's row.
    void SetBullseyeScore(int score);
    int GetBullseyeScore() const; // -1 without the player's row
};

} // namespace Ravi
