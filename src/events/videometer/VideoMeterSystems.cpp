/*
 * Runs the meter from the scene's start to its last paid stop. VideoMeterEventSystem prepares the
 * record and places the icon; a tap or the automatic opening requests the popup, which the create
 * system fills with stops. A watched video is counted in the save first and then travels over the
 * popup entity as components: success, animation started, animation finished, and last the reward
 * popup if a stop was reached. Removing those components is what allows the next video, so their
 * order matters across the systems.
 */
#include "events/videometer/VideoMeterSystems.h"

#include "common/data/SaveOps.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/framework/GameEventKit.h"
#include "events/videometer/VideoMeterProviders.h"
#include "events/videometer/VideoMeterSave.h"

#include <string>

namespace GameEvents::VideoMeter {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;
namespace Kit = Ravi::GameEventKit;

const VideoMeter* FirstMeter(Ravi::Ecs::Query<VideoMeterEventComponent>& events) {
    // The result is null when there is no meter to find, so every caller tests it before use.
    return Kit::FirstEventAsset(events, &VideoMeterEventComponent::videoMeter);
}

void SetButtons(const VideoMeterPopupComponent& popup, bool interactable) {
    Kit::SetButtonsInteractable(interactable, popup.rewardedButton, popup.closeButton);
}

bool MeterComplete(const VideoMeter& meter, const Ravi::VideoMeterEventData& record) {
    // The count is also the index of the next stop, so with 3 stops a count of 3 means all are
    // paid. A larger count, left from a longer list, is complete as well, and so is an empty list.
    return record.videoMeterRewardCount >= meter.rewardDataCount();
}

// The bar posed at rate (0 .. 1) of its animation, and the stops it has reached changed.
void PoseBar(const VideoMeter& meter, VideoMeterPopupComponent& popup, float rate) {
    // The rate is a share of the clip's length: 0.4 of a 2 second clip poses it at 0.8 seconds. If
    // the bar or its clip is missing, the stops below still change.
    if (engine::SkeletonGraphic* bar = popup.barSkeletalView.Get(); bar && bar->skeletonData())
        if (const engine::SkeletonAnimation* clip = bar->skeletonData()->FindAnimation(popup.barAnimRef))
            bar->PoseAt(popup.barAnimRef, rate * clip->duration);
    // Pieces and stops are matched by index. Both sizes are tested because the popup has no pieces
    // when the stop template is missing.
    for (std::size_t i = 0; i < popup.progressPieceList.size() && i < meter.rewardDataList.size(); ++i)
        if (meter.rewardDataList[i].progressRateValue <= rate)
            if (VideoMeterProgressPiece* piece = popup.progressPieceList[i].Get()) piece->StartChangeAnim();
}

} // namespace

void RequestVideoMeterPopup(ecs::World& world, const Ravi::PrefabHolder& prefabs, const VideoMeter& meter,
                            Ravi::DataManager& dataManager, Ravi::Ecs::PopupRequestType type) {
    // The callback outlives this call, so it holds a copied pointer, and the DataManager must
    // still exist when it runs. SetPopupOpened sits inside it so that making a request does not by
    // itself mark the popup as opened.
    Ravi::DataManager* data = &dataManager;
    Kit::RequestEventPopup(world, prefabs.videoMeterPopupPrefabs.videoMeterPopupProvider, meter, type,
                           [data] { data->VideoMeter().SetPopupOpened(); });
}

// ---- VideoMeterEventSystem ----

void VideoMeterEventSystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.videoMeterEventData;
    bool any = false;
    events.ForEach([&](ecs::Entity e, VideoMeterEventComponent& own, Ravi::GameEventStatusComponent& status) {
        // All event entities would share the one saved record, so the first one with an asset is
        // handled and the others are passed over.
        if (any || !own.videoMeter) return;
        any = true;
        const VideoMeter& meter = *own.videoMeter;
        Kit::RunHomeHandler(status.status,
                            {.settleAndClear =
                                 [&] {
                                     // A scene start writes the save only when there is something to clear.
                                     if (!(record == Ravi::VideoMeterEventData{}))
                                         dataManager->VideoMeter().VideoMeterDataClear();
                                 },
                             .startRecord =
                                 [&] {
                                     // record refers directly into GameData, so the save that
                                     // follows writes what StartRecord has set.
                                     Kit::StartRecord(record);
                                     dataManager->Save();
                                     w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
                                 },
                             .placeIcon =
                                 [&] {
                                     // A completed run keeps its record, so without this test the
                                     // icon would come back at every scene start.
                                     if (MeterComplete(meter, record))
                                         return; // every stop of this run is paid
                                     Kit::PlaceIcon(w, meter.iconPrefab, meter);
                                     // popupOpened limits the automatic opening to once a run, and
                                     // clearing the record resets it. While the event is Locked
                                     // the icon is placed but the popup does not open by itself.
                                     if (status.status != GameEventStatus::Locked && !record.popupOpened)
                                         RequestVideoMeterPopup(w, *prefabHolder, meter, *dataManager,
                                                                Ravi::Ecs::PopupRequestType::Open);
                                 }});
    });
}

// ---- VideoMeterPopupButtonSystem ----

void VideoMeterPopupButtonSystem::OnUpdate(float) {
    ecs::World& w = *world();
    done_.clear();
    watches.ForEach([&](ecs::Entity e, VideoMeterPopupComponent& popup, VideoMeterRewardedClickComponent&) {
        // Noted before the checks, so a refused tap loses its component too and is not tried again
        // on the next update.
        done_.push_back(e);
        const VideoMeter* meter = FirstMeter(events);
        if (!meter || !ads || !dataManager) return;
        // One video at a time: the buttons stay off until the bar has arrived.
        if (w.GetPool<VideoMeterRewardSuccessComponent>().Has(e) ||
            w.GetPool<VideoMeterPopUpAnimStartedTag>().Has(e) || w.GetPool<DestroyComponent>().Has(e) ||
            MeterComplete(*meter, dataManager->GameData.videoMeterEventData))
            return;
        // The callbacks can run after this update, when the popup may be gone. They take pointers
        // and the entity by value and look the popup component up again.
        ecs::World* live = &w;
        Ravi::DataManager* data = dataManager.get();
        const Reward::RewardHolder* rewards = rewardHolder.get();
        auto watched = [live, e, data, meter, rewards] {
            // The stop is read when the video has ended, not when the button was tapped, so the ad
            // counts toward whatever stop is next at that time.
            const int stop = data->GameData.videoMeterEventData.videoMeterRewardCount;
            if (stop < 0 || stop >= meter->rewardDataCount()) return;
            const auto& at = meter->rewardDataList[static_cast<std::size_t>(stop)];
            // Counted and saved before the popup is looked at, so the progress does not depend on
            // the popup still being there.
            auto counted = data->VideoMeter().RecordWatchedAd(at.videoCost, at.reward);
            // Sent whether or not the popup survived; the count is the new total, this ad
            // included.
            Ravi::SaveOps::Send(live, VideoMeterRewardAdsWatchedEvent{
                                          {}, data->GameData.videoMeterEventData.videoMeterWatchedAdsCount});
            if (live->IsAlive(e) && live->GetPool<VideoMeterPopupComponent>().Has(e)) {
                // VideoMeterRewardSystem turns this into the bar's movement. The reward popup
                // waits for the bar to arrive, so it is not requested here.
                live->GetPool<VideoMeterRewardSuccessComponent>().Set(
                    e, {counted.stop, counted.localCount, counted.reached, std::move(counted.pendingId)});
                return;
            }
            // The popup went while the video played: a reached stop is paid all the same.
            if (counted.reached)
                Kit::RequestPendingRewardPopup(*live, meter->RewardAt(stop, rewards), counted.pendingId);
        };
        // Nothing was counted, so no bar movement will follow to turn the buttons back on; it has
        // to happen here.
        auto skipped = [live, e] {
            if (live->IsAlive(e) && live->GetPool<VideoMeterPopupComponent>().Has(e))
                SetButtons(live->GetPool<VideoMeterPopupComponent>().Get(e), true);
        };
        Kit::ShowEventVideo(*ads, services::RewardImpressionType::rw_video_meter, std::move(watched),
                            std::move(skipped), popup.rewardedButton, popup.closeButton);
    });
    for (ecs::Entity e : done_)
        w.GetPool<VideoMeterRewardedClickComponent>().Remove(e);

    // The list is shared by both halves of this update and has to be emptied, or popups with a tap
    // on the video button would be closed as well.
    done_.clear();
    closes.ForEach([&](ecs::Entity e, VideoMeterPopupComponent&, VideoMeterCloseClickComponent&) {
        done_.push_back(e);
    });
    auto& destroy = w.GetPool<DestroyComponent>();
    auto& anims = w.GetPool<Ravi::Ecs::PopupAnimationComponent>();
    for (ecs::Entity e : done_) {
        w.GetPool<VideoMeterCloseClickComponent>().Remove(e);
        // A popup already on its way out loses the click but is not hidden or marked for
        // destruction a second time.
        if (destroy.Has(e)) continue;
        if (anims.Has(e)) anims.Get(e).Hide();
        destroy.Set(e, {Ravi::Ecs::DestroyTime::VideoMeterPopup});
    }
}

// ---- VideoMeterIconSystem ----

void VideoMeterIconSystem::OnUpdate(float) {
    ecs::World& w = *world();
    done_.clear();
    clicks.ForEach(
        [&](ecs::Entity e, VideoMeterIconComponent&, VideoMeterIconClickComponent&) { done_.push_back(e); });
    // However many icons were tapped in this update, one popup is requested.
    if (!done_.empty()) {
        if (const VideoMeter* meter = FirstMeter(events); meter && prefabHolder && dataManager)
            RequestVideoMeterPopup(w, *prefabHolder, *meter, *dataManager,
                                   Ravi::Ecs::PopupRequestType::TempOpen);
        for (ecs::Entity e : done_)
            w.GetPool<VideoMeterIconClickComponent>().Remove(e);
    }
    changes.ForEach(
        [&](ecs::Entity, VideoMeterEventComponent&, Ravi::GameEventStatusChangeComponent& change) {
            // The end of the event takes the icons away; a popup that is already open is left
            // alone here.
            if (change.newStatus == GameEventStatus::Finished) Kit::DestroyAll(w, icons);
        });
}

// ---- VideoMeterPopUpCreateSystem ----

void VideoMeterPopUpCreateSystem::OnAwake() {
    // The tag is set at the end of the build, so each popup is filled once.
    newPopups.Without<VideoMeterCreatedTag>();
}

void VideoMeterPopUpCreateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const VideoMeter* meter = FirstMeter(events);
    // Leaves before the tag is set, so a popup that cannot be built yet is tried again on a later
    // update.
    if (!meter || !prefabHolder || !dataManager) return;
    const auto& record = dataManager->GameData.videoMeterEventData;
    // Without settings the time is 0, which VideoMeterPopUpAnimSystem treats as an immediate
    // arrival.
    const float createAnimTime = setting ? setting->videoMeterSettings.createAnimTime : 0.f;
    newPopups.ForEach([&](ecs::Entity e, VideoMeterPopupComponent& popup) {
        // Taken from the saved counts: after 1 of 2 videos toward a stop at 0.5, with the previous
        // one at 0.2, the bar runs to 0.35.
        const float rate =
            meter->GetRewardProgressBarRate(record.videoMeterRewardCount, record.videoMeterLocalRewardCount);
        engine::RectTransform* parent = popup.progressBarParent.Get();
        const float width = parent ? parent->rect().w : 0.f;
        const auto& pieceTemplate = prefabHolder->videoMeterPopupPrefabs.videoMeterProgressPiece;
        if (!pieceTemplate)
            engine::Log::Error("VideoMeterPopUpCreateSystem: no stop template; the bar has no stops");
        popup.progressPieceList.clear();
        for (int i = 0; i < meter->rewardDataCount() && pieceTemplate; ++i) {
            engine::GameObject* made = pieceTemplate->Instantiate(parent);
            auto* piece = made ? made->GetComponent<VideoMeterProgressPiece>() : nullptr;
            // The parent's pivot is the bar's left end, so the place scales the width directly:
            // 0.5 on a bar 600 wide puts the stop at x 300.
            if (made)
                made->transform().SetLocalPosition(
                    {width * meter->rewardDataList[static_cast<std::size_t>(i)].progressRateValue, 0, 0});
            if (piece) piece->SetView(meter->RewardAt(i, rewardHolder.get()), meter->StepInfo(i));
            // A null piece is added too, so that an index in this list stays the index of the
            // stop, as PoseBar expects.
            popup.progressPieceList.emplace_back(piece);
        }
        PoseBar(*meter, popup, 0); // empty until the bar's first frame
        // currentRate stays 0 and isRewardActive false, so the opening movement starts from the
        // empty bar and pays nothing on arrival.
        VideoMeterPopUpAnimStartedTag anim;
        anim.delayTime = createAnimTime;
        anim.targetRate = rate;
        w.GetPool<VideoMeterPopUpAnimStartedTag>().Set(e, std::move(anim));
        w.GetPool<VideoMeterCreatedTag>().Set(e, {});
    });
}

// ---- VideoMeterPopUpAnimSystem ----

void VideoMeterPopUpAnimSystem::OnAwake() {
    // Once the finished tag is on, the bar stands still and the arrived query takes over.
    moving.Without<VideoMeterPopUpAnimFinishedTag>();
}

void VideoMeterPopUpAnimSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const VideoMeter* meter = FirstMeter(events);
    if (!meter) return;
    const float rewardDelayTime = setting ? setting->videoMeterSettings.rewardDelayTime : 0.f;
    moving.ForEach([&](ecs::Entity e, VideoMeterPopupComponent& popup, VideoMeterPopUpAnimStartedTag& anim) {
        // The first update only marks the start, so the time spent on building the popup does not
        // cut into the movement.
        if (!anim.isStarted) {
            anim.isStarted = true;
            return;
        }
        anim.time += deltaTime;
        // A length of 0 or less gives 2, which counts as arrived and avoids the division. With a
        // length of 0.5, 0.25 seconds give a = 0.5, half of the way.
        float a = anim.delayTime > 0 ? anim.time / anim.delayTime : 2.f;
        if (a > 1) {
            w.GetPool<VideoMeterPopUpAnimFinishedTag>().Set(e, {rewardDelayTime});
            // The last step usually overshoots; the cap puts the bar exactly at the end of its
            // movement.
            a = 1;
        }
        PoseBar(*meter, popup, anim.currentRate + a * (anim.targetRate - anim.currentRate));
    });
    // Applies the tags set in the walk above before the arrived query is walked, so the two loops
    // must stay in this order.
    w.Commit();
    done_.clear();
    arrived.ForEach([&](ecs::Entity e, VideoMeterPopupComponent& popup, VideoMeterPopUpAnimStartedTag& anim,
                        VideoMeterPopUpAnimFinishedTag& finished) {
        // The tag carries its own countdown, a pause between the bar's arrival and the reward
        // popup.
        finished.delayTime -= deltaTime;
        if (finished.delayTime > 0) return;
        // The reward was already put aside when the ad was counted. This step shows it under its
        // pending id, so closing the game before this point does not lose it.
        if (anim.isRewardActive)
            Kit::RequestPendingRewardPopup(w, meter->RewardAt(anim.rewardIndex, rewardHolder.get()),
                                           anim.pendingId);
        SetButtons(popup, true);
        done_.push_back(e);
    });
    // Taking the updated component off lets VideoMeterRewardSystem test for completion again.
    // Removing the two animation tags lets the next tap start a video.
    for (ecs::Entity e : done_) {
        w.GetPool<VideoMeterPopUpUpdatedComponent>().Remove(e);
        w.GetPool<VideoMeterPopUpAnimFinishedTag>().Remove(e);
        w.GetPool<VideoMeterPopUpAnimStartedTag>().Remove(e);
    }
}

// ---- VideoMeterRewardSystem ----

void VideoMeterRewardSystem::OnAwake() {
    unchecked.Without<VideoMeterPopUpUpdatedComponent>();
}

void VideoMeterRewardSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const VideoMeter* meter = FirstMeter(events);
    if (!meter || !dataManager) return;
    const float animTime = setting ? setting->videoMeterSettings.animTime : 0.f;
    done_.clear();
    successes.ForEach(
        [&](ecs::Entity e, VideoMeterPopupComponent&, VideoMeterRewardSuccessComponent& success) {
            VideoMeterPopUpAnimStartedTag anim;
            anim.delayTime = animTime;
            // Uses the stop stored with the ad, because the save may already point to the next
            // stop with a local count of 0.
            anim.targetRate = meter->GetRewardProgressBarRate(success.stop, success.localCount);
            // One video fewer is where the bar stood before this ad: the third of 3 videos moves
            // it from two thirds of the stop's stretch to its end.
            anim.currentRate = meter->GetRewardProgressBarRate(success.stop, success.localCount - 1);
            anim.isRewardActive = success.reached;
            anim.rewardIndex = success.stop;
            // The id can be moved out because the success component is removed right after this
            // walk.
            anim.pendingId = std::move(success.pendingId);
            w.GetPool<VideoMeterPopUpAnimStartedTag>().Set(e, std::move(anim));
            done_.push_back(e);
        });
    for (ecs::Entity e : done_)
        w.GetPool<VideoMeterRewardSuccessComponent>().Remove(e);

    done_.clear();
    // A popup turns up here when it is new and again after each finished movement. While the bar
    // moves, the updated component keeps it out, so a completion already in the save does not
    // close the popup before its last reward is shown.
    unchecked.ForEach([&](ecs::Entity e, VideoMeterPopupComponent&) { done_.push_back(e); });
    const bool complete = MeterComplete(*meter, dataManager->GameData.videoMeterEventData);
    for (ecs::Entity e : done_) {
        if (complete) {
            Kit::DestroyAll(w, icons);
            if (!w.GetPool<DestroyComponent>().Has(e))
                w.GetPool<DestroyComponent>().Set(e, {Ravi::Ecs::DestroyTime::VideoMeterPopup});
        }
        // Set on a completed popup too, so its closing is not requested again on every update
        // until it is gone.
        w.GetPool<VideoMeterPopUpUpdatedComponent>().Set(e, {});
    }
}

} // namespace GameEvents::VideoMeter
