/*
 * Plays a start animation and queues a configured list behind it, on wake-up or on request.
 */
#include "common/ui/SkeletonTrackControl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/SkeletonGraphic.h"

namespace common {

void SkeletonTrackControl::Awake() {
    // Looked up before Play, which gives up with an error when there is no view.
    if (!skeletalView) skeletalView = gameObject().GetComponent<engine::SkeletonGraphic>();
    if (playOnAwake) Play();
}

void SkeletonTrackControl::Play() {
    if (!skeletalView) {
        engine::Log::Error("SkeletonTrackControl '" + gameObject().name() +
                           "': no SkeletonGraphic to play on");
        return;
    }
    engine::SkeletonAnimationState& state = skeletalView->AnimationState();
    // Comes before the queueing, because it replaces what track 0 was playing.
    state.SetAnimation(0, startAnimName, false);
    for (const SkeletonTrackAnim& a : animationList)
        state.AddAnimation(a.trackIndex, a.animationName, a.loop, a.delay);
}

} // namespace common
