#pragma once
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/SkeletonGraphic.h"

#include <string>
#include <vector>

// What the Video Meter puts on entities: the event entity's link to its asset, the icon, the popup
// and the states of its bar.
namespace GameEvents::VideoMeter {

class VideoMeter;
class VideoMeterProgressPiece;

// On the event entity.
struct VideoMeterEventComponent {
    const VideoMeter* videoMeter = nullptr;
};

// The home-screen icon (VideoMeterIconProvider) and its tap.
struct VideoMeterIconComponent {
    engine::Handle<engine::Button> iconButton;
};
struct VideoMeterIconClickComponent {};

// The popup (VideoMeterPopupProvider): the stops go under progressBarParent, whose pivot is the
// bar's left end; the bar is barSkeletalView posed along its animation barAnimRef.
struct VideoMeterPopupComponent {
    engine::Handle<engine::Button> rewardedButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::RectTransform> progressBarParent;
    std::vector<engine::Handle<VideoMeterProgressPiece>> progressPieceList;
    std::string barAnimRef;
    engine::Handle<engine::SkeletonGraphic> barSkeletalView;
};
struct VideoMeterRewardedClickComponent {};
struct VideoMeterCloseClickComponent {};

struct VideoMeterCreatedTag {};
// A bar animation from currentRate to targetRate over delayTime seconds; with isRewardActive a stop
// is reached at its end, whose reward is pending in the save under pendingId.
struct VideoMeterPopUpAnimStartedTag {
    bool isStarted = false;
    float time = 0;
    float delayTime = 0;
    float targetRate = 0;
    float currentRate = 0;
    bool isRewardActive = false;
    int rewardIndex = 0;
    std::string pendingId;
};
struct VideoMeterPopUpAnimFinishedTag {
    float delayTime = 0;
};
// One watched ad, already counted in the save: toward stop `stop`, `localCount` of its videos
// (this one included); `reached` when it paid the stop (pending under pendingId).
struct VideoMeterRewardSuccessComponent {
    int stop = 0;
    int localCount = 0;
    bool reached = false;
    std::string pendingId;
};
struct VideoMeterPopUpUpdatedComponent {};

// The new total of ads watched for the meter in this run.
struct VideoMeterRewardAdsWatchedEvent : Ravi::Ecs::IEvent {
    int count = 0;
};
struct VideoMeterCloseEvent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::VideoMeter
