#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The live events' operations on their records. Each event's own folder takes its operations
// from here when that event is built, so this file holds only those of events not built yet.
class EventRecordsSave {
public:
    explicit EventRecordsSave(DataManager& owner) : owner_(owner) {}

    void ClearBattlePassData();
    void ClearBullseyeDataWithAnalytics(bool didJoin);
    void ClearBullseyeData();
    void SetBullseyeScore(int score);
    int GetBullseyeScore() const; // -1 without the player's row
    void ClearDynamicEventData(bool sendAnalytics);
    void GotAllRewards();
    void ClearLeaguesData();
    void SetLeagueScore(int score);
    int GetLeagueScore() const; // -1 without the player's row
    void SpinCountIncrement();
    void SpinDataClear();
    void ClearTreasureClimbDataAfterStepComplete();
    void ClearTreasureClimbData();
    void ClearTugOfWarData();
    // Does not save: the count reaches the device with the next save.
    void VideoMeterWatchedAdsCountIncrement();
    void VideoMeterRewardCountIncrement();
    void VideoMeterLocalRewardCountIncrement();
    void VideoMeterRewardCountClear();
    void VideoMeterDataClear();
    int GetVideoMeterWatchedAdsCount() const;
    int GetVideoMeterRewardCount() const;
    int GetVideoMeterLocalRewardCount() const;
    void ClearWinStreakData();

private:
    DataManager& owner_;
};

} // namespace Ravi
