/*
 * Changes the Video Meter's saved progress. videoMeterRewardCount is the index of the next stop,
 * videoMeterLocalRewardCount the videos watched toward it, and videoMeterWatchedAdsCount the total
 * of the run. RecordWatchedAd moves them together with one save, while the increment methods raise
 * a single count.
 */
#include "events/videometer/VideoMeterSave.h"

#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"

namespace Ravi {

VideoMeterSave DataManager::VideoMeter() {
    return VideoMeterSave(*this);
}

void VideoMeterSave::VideoMeterWatchedAdsCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterWatchedAdsCount);
}

void VideoMeterSave::VideoMeterRewardCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterRewardCount);
    owner_.Save();
}

void VideoMeterSave::VideoMeterLocalRewardCountIncrement() {
    SaveOps::Increment(owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount);
    owner_.Save();
}

void VideoMeterSave::VideoMeterRewardCountClear() {
    // Resets the videos toward the current stop; videoMeterRewardCount, the index of that stop,
    // stays as it is.
    owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount = 0;
    owner_.Save();
}

void VideoMeterSave::VideoMeterDataClear() {
    owner_.GameData.videoMeterEventData = {};
    owner_.Save();
}

int VideoMeterSave::GetVideoMeterWatchedAdsCount() const {
    return owner_.GameData.videoMeterEventData.videoMeterWatchedAdsCount;
}

int VideoMeterSave::GetVideoMeterRewardCount() const {
    return owner_.GameData.videoMeterEventData.videoMeterRewardCount;
}

int VideoMeterSave::GetVideoMeterLocalRewardCount() const {
    return owner_.GameData.videoMeterEventData.videoMeterLocalRewardCount;
}

VideoMeterSave::Watched VideoMeterSave::RecordWatchedAd(int videoCost, const PendingItem& stopReward) {
    auto& meter = owner_.GameData.videoMeterEventData;
    Watched w;
    // Read before the counts move, because reaching the stop raises the index below.
    w.stop = meter.videoMeterRewardCount;
    w.localCount = SaveOps::Increment(meter.videoMeterLocalRewardCount);
    SaveOps::Increment(meter.videoMeterWatchedAdsCount);
    // With a cost of 3 and 2 videos counted, this ad makes 3 and reaches the stop. The record goes
    // on to the next stop at 0, while the result keeps 3 for the bar's animation.
    w.reached = w.localCount >= videoCost;
    if (w.reached) {
        // Both counts are changed before AddPending, so its save writes them together with the
        // reward.
        SaveOps::Increment(meter.videoMeterRewardCount);
        meter.videoMeterLocalRewardCount = 0;
        w.pendingId = owner_.Items().AddPending({stopReward});
    }
    // An empty id means no reward was put aside: the stop is not reached, or it pays nothing. The
    // counts still have to be written.
    if (w.pendingId.empty()) owner_.Save();
    return w;
}

void VideoMeterSave::SetPopupOpened() {
    owner_.GameData.videoMeterEventData.popupOpened = true;
    owner_.Save();
}

} // namespace Ravi
