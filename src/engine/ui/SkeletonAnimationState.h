#pragma once
#include "engine/ui/SkeletonData.h"
#include "engine/ui/UiCallbacks.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One animation on a track: the one playing, or one queued after it.
struct TrackEntry {
    const SkeletonAnimation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float delay = 0;     // as it was queued
    float trackTime = 0; // seconds it has played (0 while it waits to start)

    const std::string& animationName() const { return animation->name; }
    // Where in its animation it is: wrapped round for a loop, held at the end otherwise.
    float AnimationTime() const;

private:
    friend class SkeletonAnimationState;
    float startAt_ = 0;      // queued: the entry before's track time at which this one takes over
    float wait_ = 0;         // first on an empty track: seconds left before it starts
    bool completed_ = false; // played once through (not looping)
};

// What plays on a skeleton: numbered tracks, each playing one entry while more wait in its
// queue. Tracks are applied over the setup pose from the lowest up; a higher track's keys win.
class SkeletonAnimationState {
public:
    SkeletonAnimationState() = default;
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) { SetData(std::move(data)); }
    // Empties every track.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Plays the named animation on the track from its start, dropping what played and waited
    // there. An unknown name (or a track below 0) is logged and leaves the track as it was.
    bool SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues the named animation after the last entry of the track: it takes over delay seconds
    // after that entry's end (for a looping one, the end of the pass it is in when queued; a
    // delay below 0 starts it earlier, never before the entry's own start). On an empty track it
    // starts after delay seconds. Unknown names are logged and queue nothing.
    bool AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    // Empties the track: the pose keeps what it last showed.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // The entry playing (or waiting to start) on the track; null on an empty track. Valid until
    // the track next changes.
    const TrackEntry* GetCurrent(int trackIndex) const;
    // Entries queued behind the current one.
    std::size_t QueuedCount(int trackIndex) const;

    // Advances every track; fires onComplete when an entry reaches its end (a looping one at
    // every pass) and moves on to the next entry when it is due.
    void Update(float deltaTime);
    // Poses from the setup pose with each track's entry; false, leaving pose alone, when no
    // track plays.
    bool Apply(std::span<PartPose> pose) const;

    // The entry that reached its end. A listener may set or queue animations.
    Callbacks<const TrackEntry&> onComplete;

private:
    struct Track {
        std::vector<TrackEntry> entries; // [0] plays, the rest wait in order
        std::uint32_t replaced = 0;      // counts SetAnimation and ClearTrack calls
    };
    const SkeletonAnimation* Find(int trackIndex, std::string_view name) const;
    Track& TrackAt(int trackIndex);
    void Advance(std::size_t trackIndex, float deltaTime);
    bool Completes(TrackEntry& e, float before) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

} // namespace engine
