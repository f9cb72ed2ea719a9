#pragma once
#include "common/data/DataManager.h"

#include <string>

// The Video Meter's operations on its save record: the next stop, the ads watched toward it and
// in the whole run.
namespace Ravi {

class VideoMeterSave {
public:
    explicit VideoMeterSave(DataManager& owner) : owner_(owner) {}

    // Does not save: the count reaches the device with the next save.
    void VideoMeterWatchedAdsCountIncrement();
    void VideoMeterRewardCountIncrement();
    void VideoMeterLocalRewardCountIncrement();
    void VideoMeterRewardCountClear();
    void VideoMeterDataClear();
    int GetVideoMeterWatchedAdsCount() const;
    int GetVideoMeterRewardCount() const;
    int GetVideoMeterLocalRewardCount() const;

    // One watched ad, in one save: the local and total counts rise; when the local count reaches
    // videoCost the stop is passed (the next stop, the local count back to 0) and its reward is
    // recorded as pending under the returned id (empty when no stop is reached or it pays nothing).
    // So a kill before the bar arrives loses nothing and pays nothing twice.
    struct Watched {
        int stop = 0;       // the stop the ad counted toward
        int localCount = 0; // ads toward it, this one included
        bool reached = false;
        std::string pendingId;
    };
    Watched RecordWatchedAd(int videoCost, const PendingItem& stopReward);
    // The automatic opening of this run has happened (saved).
    void SetPopupOpened();

private:
    DataManager& owner_;
};

} // namespace Ravi
