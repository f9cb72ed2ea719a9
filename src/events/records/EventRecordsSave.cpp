/*
 * Changes the saved records of several live events through the DataManager it is given, holding no
 * data of its own. Most operations edit one record in memory and then save the whole game data.
 * Those that also report an event send it before the clear, because its values come from the
 * record about to be wiped. Score changes go through a shared helper that looks up the player's
 * row and tells the caller whether there is anything to save.
 */
#include "events/records/EventRecordsSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "engine/Log.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ravi {
namespace {

// The player's row of a leaderboard; the callers guarantee it, so without one the score is
// dropped with a line.
template <class Board> bool SetPlayerScore(Board& board, int score, std::string_view record) {
    auto* row = FindUser(board.userScores, kPlayerUserId);
    if (!row) {
        // The record's name goes into the log line so that the board lacking the row can be told
        // apart; false tells the caller to skip the save.
        engine::Log::Error("DataManager: " + std::string(record) + " has no player row; score not set");
        return false;
    }
    row->score = score;
    return true;
}

} // namespace

EventRecordsSave DataManager::EventRecords() {
    return EventRecordsSave(*this);
}

void EventRecordsSave::ClearBattlePassData() {
    owner_.GameData.battlePassData = {};
    // Set after the reset, which returns every field to its default and would wipe the flag in the
    // other order.
    owner_.GameData.battlePassData.shownBattlePassInfo = true;
    owner_.Save();
}

void EventRecordsSave::ClearBullseyeDataWithAnalytics(bool didJoin) {
    // A reference, not a copy: the event must be built before ClearBullseyeData empties the record
    // underneath it.
    const auto& record = owner_.GameData.bullseyeData;
    if (didJoin)
        SaveOps::SendDefault(
            BullseyeEndedEvent{{}, record.hoursLeftWhenJoined, record.UserScore(), record.UserRank()});
    else
        SaveOps::SendDefault(BullseyeNotJoinedEvent{});
    ClearBullseyeData();
}

void EventRecordsSave::ClearBullseyeData() {
    owner_.GameData.bullseyeData = {};
    owner_.Save();
}

void EventRecordsSave::SetBullseyeScore(int score) {
    if (SetPlayerScore(owner_.GameData.bullseyeData, score, "bullseyeData")) owner_.Save();
}

int EventRecordsSave::GetBullseyeScore() const {
    return owner_.GameData.bullseyeData.UserScore();
}

void EventRecordsSave::ClearDynamicEventData(bool sendAnalytics) {
    // The event carries the last unlocked index plus one, so an index of 2 is reported as 3. It is
    // read before the reset below.
    if (sendAnalytics)
        SaveOps::SendDefault(GameEvents::DynamicEvent::DynamicEventTimeEndedEvent{
            {}, SaveOps::AddClamped(owner_.GameData.dynamicEventData.lastUnlockedRewardIndex, 1)});
    owner_.GameData.dynamicEventData = {};
    owner_.Save();
}

void EventRecordsSave::GotAllRewards() {
    owner_.GameData.dynamicEventData.gotAllRewards = true;
    owner_.Save();
}

void EventRecordsSave::ClearLeaguesData() {
    LeaguesData fresh;
    // The league is the one value carried over; scores, streak and join state start again from
    // their defaults.
    fresh.userLeague = owner_.GameData.leaguesData.userLeague;
    owner_.GameData.leaguesData = std::move(fresh);
    owner_.Save();
}

void EventRecordsSave::SetLeagueScore(int score) {
    if (SetPlayerScore(owner_.GameData.leaguesData, score, "leaguesData")) owner_.Save();
}

int EventRecordsSave::GetLeagueScore() const {
    return owner_.GameData.leaguesData.UserScore();
}

void EventRecordsSave::SpinCountIncrement() {
    SaveOps::Increment(owner_.GameData.spinEventData.spinCount);
    owner_.Save();
}

void EventRecordsSave::SpinDataClear() {
    owner_.GameData.spinEventData = {};
    owner_.Save();
}

void EventRecordsSave::ClearTreasureClimbDataAfterStepComplete() {
    // Only these four fields are emptied. Anything else in the record survives the step, unlike in
    // ClearTreasureClimbData, which replaces it whole.
    auto& climb = owner_.GameData.treasureClimbData;
    climb.isJoined = false;
    climb.joinTime.clear();
    climb.usersData.clear();
    climb.rewardWinnerIds.clear();
    owner_.Save();
}

void EventRecordsSave::ClearTreasureClimbData() {
    owner_.GameData.treasureClimbData = {};
    owner_.Save();
}

void EventRecordsSave::ClearTugOfWarData() {
    owner_.GameData.tugOfWarData = {};
    owner_.Save();
}

void EventRecordsSave::VideoMeterWatchedAdsCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterWatchedAdsCount);
}

void EventRecordsSave::VideoMeterRewardCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterRewardCount);
    owner_.Save();
}

void EventRecordsSave::VideoMeterLocalRewardCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount);
    owner_.Save();
}

void EventRecordsSave::VideoMeterRewardCountClear() {
    // Only the local count returns to zero; videoMeterRewardCount keeps its value and is reset by
    // VideoMeterDataClear.
    owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount = 0;
    owner_.Save();
}

void EventRecordsSave::VideoMeterDataClear() {
    owner_.GameData.videoMeterEventData = {};
    owner_.Save();
}

int EventRecordsSave::GetVideoMeterWatchedAdsCount() const {
    // Reads the record in memory, so it includes increments that have not been saved yet.
    return owner_.GameData.videoMeterEventData.videoMeterWatchedAdsCount;
}

int EventRecordsSave::GetVideoMeterRewardCount() const {
    return owner_.GameData.videoMeterEventData.videoMeterRewardCount;
}

int EventRecordsSave::GetVideoMeterLocalRewardCount() const {
    return owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount;
}

void EventRecordsSave::ClearWinStreakData() {
    owner_.GameData.winStreakData = {};
    owner_.Save();
}

} // namespace Ravi
