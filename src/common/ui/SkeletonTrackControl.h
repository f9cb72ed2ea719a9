#pragma once
#include "core/RaviBehaviour.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonGraphic;
}

namespace common {

// One animation SkeletonTrackControl queues after its start animation.
struct SkeletonTrackAnim {
    std::string animationName;
    int trackIndex = 0;
    bool loop = false;
    float delay = 0; // seconds after the entry before it on that track ends
};

// Starts a skeletal interface animation: the start animation once on track 0, then the list
// queued in order.
class SkeletonTrackControl final : public Ravi::RaviBehaviour {
public:
    engine::SkeletonGraphic* skeletalView = nullptr; // the one on its own object when not set
    std::string startAnimName;
    std::vector<SkeletonTrackAnim> animationList;
    bool playOnAwake = false;

    void Awake() override;
    // Sets startAnimName on track 0 without looping, replacing what played there, then queues
    // each animationList entry on its track with its loop flag and delay.
    void Play();
};

} // namespace common
