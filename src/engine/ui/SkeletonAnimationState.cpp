/*
 * Keeps time for skeleton animations on numbered tracks and turns the entries that are playing
 * into a pose. SetAnimation and AddAnimation look a name up through Find and store entries that
 * point into data_; Update then moves each track on through Advance, which reports completions and
 * hands over to queued entries. Apply only reads this state, so Update must run first for a pose
 * to reflect the new time. Listeners of onComplete may change the tracks in the middle of Advance,
 * and each track's replaced counter is how Advance notices.
 */
#include "engine/ui/SkeletonAnimationState.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    const float d = animation ? animation->duration : 0;
    // Also keeps a zero duration out of fmod, which would return NaN.
    if (d <= 0) return 0;
    // With a duration of 2 and a trackTime of 4.5, a loop is at 0.5 and a single run is held at 2.
    return loop ? std::fmod(trackTime, d) : std::min(trackTime, d);
}

void SkeletonAnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Entries hold plain pointers to animations owned by the previous data, so none may outlive
    // the change.
    ClearTracks();
}

const SkeletonAnimation* SkeletonAnimationState::Find(int trackIndex, std::string_view name) const {
    const SkeletonAnimation* a = trackIndex >= 0 && data_ ? data_->FindAnimation(name) : nullptr;
    if (a) return a;
    const std::string what = "'" + std::string(name) + "' on track " + std::to_string(trackIndex);
    if (trackIndex < 0)
        Log::Error("Skeleton animation " + what + ": there is no track below 0");
    else if (!data_)
        Log::Error("Skeleton animation " + what + ": no skeleton is loaded; the track is left as it was");
    else
        Log::Error(data_->source() + ": no animation " + what + "; the track is left as it was");
    return nullptr;
}

// Needs an index of 0 or more, which Find has checked for both callers. Growing can move every
// Track, so references taken earlier are invalid afterwards; skipped numbers become empty tracks.
SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int trackIndex) {
    const auto i = static_cast<std::size_t>(trackIndex);
    if (i >= tracks_.size()) tracks_.resize(i + 1);
    return tracks_[i];
}

bool SkeletonAnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    const SkeletonAnimation* a = Find(trackIndex, animationName);
    if (!a) return false;
    Track& track = TrackAt(trackIndex);
    track.entries.clear();
    TrackEntry e;
    e.animation = a;
    e.trackIndex = trackIndex;
    e.loop = loop;
    track.entries.push_back(e);
    // Tells an Advance that is inside onComplete for this track to stop: the new entry must start
    // at 0, not receive the rest of the old one's step.
    ++track.replaced;
    return true;
}

bool SkeletonAnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                          float delay) {
    const SkeletonAnimation* a = Find(trackIndex, animationName);
    if (!a) return false;
    Track& track = TrackAt(trackIndex);
    TrackEntry e;
    e.animation = a;
    e.trackIndex = trackIndex;
    e.loop = loop;
    e.delay = delay;
    if (track.entries.empty()) {
        e.wait_ = std::max(0.f, delay);
    } else {
        const TrackEntry& last = track.entries.back();
        const float d = last.animation->duration;
        // A loop ends with the pass it is in; an entry that has run past its end ends now.
        const float end =
            last.loop && d > 0 ? d * (1 + std::floor(last.trackTime / d)) : std::max(d, last.trackTime);
        e.startAt_ = std::max(0.f, end + delay);
    }
    track.entries.push_back(e);
    return true;
}

void SkeletonAnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    track.entries.clear();
    // Counted even when the track was already empty; Advance only compares for a difference.
    ++track.replaced;
}

void SkeletonAnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

const TrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    const auto& entries = tracks_[static_cast<std::size_t>(trackIndex)].entries;
    return entries.empty() ? nullptr : &entries.front();
}

std::size_t SkeletonAnimationState::QueuedCount(int trackIndex) const {
    // GetCurrent doubles as the range and empty check, so the subtraction cannot wrap below 0.
    return GetCurrent(trackIndex) ? tracks_[static_cast<std::size_t>(trackIndex)].entries.size() - 1 : 0;
}

bool SkeletonAnimationState::Completes(TrackEntry& e, float before) const {
    const float d = e.animation->duration;
    if (!e.loop || d <= 0) {
        // A finished entry stays on its track with trackTime still growing, so completed_ is what
        // keeps it from reporting again.
        if (e.completed_ || e.trackTime < d) return false;
        e.completed_ = true;
        return true;
    }
    // Compares whole passes before and after the step: with a duration of 2, going from 3.9 to 4.1
    // raises the count from 1 to 2.
    return std::floor(e.trackTime / d) > std::floor(before / d);
}

void SkeletonAnimationState::Advance(std::size_t trackIndex, float dt) {
    // Each round plays the current entry on by what is left of dt; when the next one takes over,
    // the part of dt beyond its start goes to it. Listeners may change tracks_: index afresh.
    while (!tracks_[trackIndex].entries.empty()) {
        TrackEntry& e = tracks_[trackIndex].entries.front();
        if (e.wait_ > 0) {
            if (dt < e.wait_) {
                e.wait_ -= dt;
                return;
            }
            dt -= e.wait_;
            e.wait_ = 0;
        }
        const float before = e.trackTime;
        e.trackTime += dt;
        const auto& entries = tracks_[trackIndex].entries;
        // Taken before the listener runs, so an entry it queues behind a lone one is not
        // considered until the next Update; -1 stands for no successor.
        const float overshoot = entries.size() > 1 ? e.trackTime - entries[1].startAt_ : -1;
        // Checked before the handover, so one step can both complete an entry and replace it. An
        // entry cut off before its end by a negative delay leaves without completing.
        if (Completes(e, before)) {
            const std::uint32_t replaced = tracks_[trackIndex].replaced;
            const TrackEntry done = e; // the listener may drop the entry
            onComplete.InvokeLabelled(
                [&done] { return "onComplete of skeleton animation '" + done.animationName() + "'"; }, done);
            if (tracks_[trackIndex].replaced != replaced)
                return; // it set a new animation or emptied the track
        }
        auto& now = tracks_[trackIndex].entries;
        if (overshoot < 0 || now.size() < 2) return;
        now.erase(now.begin());
        dt = overshoot;
    }
}

void SkeletonAnimationState::Update(float deltaTime) {
    // The size is read again each round, so a track that a listener adds is advanced in this same
    // call.
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        Advance(i, deltaTime);
}

bool SkeletonAnimationState::Apply(std::span<PartPose> pose) const {
    if (!data_) return false;
    const bool playing = std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) {
        return !t.entries.empty() && t.entries.front().wait_ <= 0;
    });
    if (!playing) return false;
    // Comes after the playing test so that pose stays untouched on a false return. Without it,
    // parts that the current animations do not key would keep values from earlier ones.
    data_->SetToSetupPose(pose);
    for (const Track& t : tracks_) {
        if (t.entries.empty() || t.entries.front().wait_ > 0) continue;
        const TrackEntry& e = t.entries.front();
        e.animation->Apply(e.AnimationTime(), data_->parts(), pose);
    }
    return true;
}

} // namespace engine
