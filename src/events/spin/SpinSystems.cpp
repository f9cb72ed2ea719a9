/*
 * Runs the spin wheel from the home icon to the paid reward. SpinEventSystem starts or clears the
 * run and places the icon, and RequestSpinPopup queues the popup, which SpinPopupCreateSystem
 * fills with sectors. From there a spin travels as components on the popup entity: a rewarded
 * click becomes SpinRotateStartComponent after the video, then SpinRotateComponent while the wheel
 * turns, then SpinFinishComponent until the reward popup is requested. The drawn index and the
 * pending id are handed along this chain, and the reward is in the save before the first step. The
 * saved spinCount limits the icon, the video and the popup alike.
 */
#include "events/spin/SpinSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/framework/GameEventKit.h"
#include "events/spin/SpinProviders.h"
#include "events/spin/SpinSave.h"

#include <string>

namespace GameEvents::Spin {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;
namespace Kit = Ravi::GameEventKit;

const Spin* FirstSpin(Ravi::Ecs::Query<SpinEventComponent>& events) {
    return Ravi::GameEventKit::FirstEventAsset(events, &SpinEventComponent::spin);
}

// Without a Setting the allowance is 0. Counts are compared with >=, so a fresh run with spinCount
// 0 then already reads as used up: no icon is placed and no video is offered.
int DailyRewardCount(const ::Setting* setting) {
    return setting ? setting->spinSettings.dailyRewardCount : 0;
}

void SetButtons(const SpinPopupComponent& popup, bool interactable) {
    Ravi::GameEventKit::SetButtonsInteractable(interactable, popup.rewardedButton, popup.closeButton);
}

// Does nothing when the handle is empty or the animator has no controller, so callers need no
// check of their own.
void Trigger(const engine::Handle<engine::Animator>& animator, const char* trigger) {
    if (engine::Animator* a = animator.Get(); a && a->controller()) a->SetTrigger(trigger);
}

// The popup's own animator (the one that shows and hides it).
void PopupTrigger(ecs::World& w, ecs::Entity popup, const char* trigger) {
    auto& anims = w.GetPool<Ravi::Ecs::PopupAnimationComponent>();
    if (anims.Has(popup)) Trigger(anims.Get(popup).animator, trigger);
}

} // namespace

void RequestSpinPopup(ecs::World& world, const Ravi::PrefabHolder& prefabs, const Spin& spin,
                      Ravi::DataManager& dataManager, Ravi::Ecs::PopupRequestType type) {
    // The callback runs after this function has returned, once the popup is made, so it keeps a
    // pointer to the DataManager, which must outlive the queued request.
    Ravi::DataManager* data = &dataManager;
    Ravi::GameEventKit::RequestEventPopup(world, prefabs.spinPopupPrefabs.spinPopupProvider, spin, type,
                                          [data] { data->Spin().SetPopupOpened(); });
}

// ---- SpinEventSystem ----

void SpinEventSystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.spinEventData;
    const int daily = DailyRewardCount(setting.get());
    bool any = false;
    events.ForEach([&](ecs::Entity e, SpinEventComponent& own, Ravi::GameEventStatusComponent& status) {
        // Only the first event entity with an asset is handled, because there is a single
        // spinEventData record for all of them.
        if (any || !own.spin) return;
        any = true;
        const Spin& spin = *own.spin;
        // The status decides which of these callbacks run. They capture locals by reference, so
        // they are valid only during this call and must not be stored.
        Ravi::GameEventKit::RunHomeHandler(
            status.status, {.settleAndClear =
                                [&] {
                                    // A scene start writes the save only when there is something to clear.
                                    if (!(record == Ravi::SpinEventData{}))
                                        dataManager->Spin().SpinDataClear();
                                },
                            .startRecord =
                                [&] {
                                    Ravi::GameEventKit::StartRecord(record);
                                    dataManager->Save();
                                    // Asks for a status update on the event entity once the new
                                    // record is in the save.
                                    w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
                                },
                            .placeIcon =
                                [&] {
                                    // Returning here also skips the automatic opening below. With
                                    // a daily count of 3 and spinCount 3, the home screen gets
                                    // neither icon nor popup.
                                    if (record.spinCount >= daily) return; // the run's spins are used up
                                    Ravi::GameEventKit::PlaceIcon(w, spin.iconPrefab, spin);
                                    // A locked event shows its icon but does not open by itself.
                                    // popupOpened is saved only when the popup is made, so a
                                    // request that never got that far is repeated at the next
                                    // scene start.
                                    if (status.status != GameEventStatus::Locked && !record.popupOpened)
                                        RequestSpinPopup(w, *prefabHolder, spin, *dataManager,
                                                         Ravi::Ecs::PopupRequestType::Open);
                                }});
    });
}

// ---- SpinIconSystem ----

void SpinIconSystem::OnUpdate(float) {
    ecs::World& w = *world();
    done_.clear();
    // Entities are gathered first and their click components removed after the loop, so the pool
    // is not changed while the query walks it. The other systems use done_ in the same way.
    clicks.ForEach([&](ecs::Entity e, SpinIconComponent&, SpinIconClickComponent&) { done_.push_back(e); });
    if (!done_.empty()) {
        // Several clicks in one update lead to one request. The clicks are removed below even when
        // no request could be made, so a tap is dropped rather than kept for later.
        if (const Spin* spin = FirstSpin(events); spin && prefabHolder && dataManager)
            RequestSpinPopup(w, *prefabHolder, *spin, *dataManager, Ravi::Ecs::PopupRequestType::TempOpen);
        for (ecs::Entity e : done_)
            w.GetPool<SpinIconClickComponent>().Remove(e);
    }
    changes.ForEach([&](ecs::Entity, SpinEventComponent&, Ravi::GameEventStatusChangeComponent& change) {
        if (change.newStatus == GameEventStatus::Finished) Ravi::GameEventKit::DestroyAll(w, icons);
    });
}

// ---- SpinPopupCreateSystem ----

void SpinPopupCreateSystem::OnAwake() {
    // A popup stays in this query until OnUpdate tags it, which is what keeps its sectors from
    // being built twice.
    newPopups.Without<SpinCreatedTag>();
}

void SpinPopupCreateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const Spin* spin = FirstSpin(events);
    if (spin && prefabHolder)
        newPopups.ForEach([&](ecs::Entity e, SpinPopupComponent& popup) {
            const auto& pieceTemplate = prefabHolder->spinPopupPrefabs.spinPiecePrefab;
            const int n = spin->SectorCount();
            for (int i = 0; i < n && pieceTemplate; ++i) {
                engine::GameObject* made = pieceTemplate->Instantiate(popup.piecesParent.Get());
                // A failed copy leaves a gap and does not shift its neighbours, since each angle
                // comes from i. With a sector angle of 45, sector 3 sits at 135 whether or not
                // sector 2 was made.
                if (!made) continue;
                made->transform().SetLocalRotation(Wheel::SectorAngle(n) * static_cast<float>(i));
                if (auto* piece = made->GetComponent<SpinPiece>())
                    piece->SetView(spin->RewardAt(i, rewardHolder.get()));
            }
            // The popup is still tagged as created below, so this is logged once for each popup
            // and not on every update.
            if (!pieceTemplate)
                engine::Log::Error("SpinPopupCreateSystem: no sector template; the wheel is empty");
            w.GetPool<SpinDailyTextUpdateComponent>().Set(e, {});
            w.GetPool<SpinCreatedTag>().Set(e, {});
            Ravi::Ecs::SendEvent(w, SpinOpenEvent{});
        });
    // Applies the markers set above before the texts query runs, so a new popup gets its text in
    // this same update.
    w.Commit();
    done_.clear();
    // SpinPopupFinishSystem sets the same marker after a spin, so this loop serves both the first
    // text and later refreshes.
    texts.ForEach([&](ecs::Entity e, SpinPopupComponent& popup, SpinDailyTextUpdateComponent&) {
        if (engine::Text* text = popup.spinText.Get(); text && dataManager)
            text->text =
                DailyText(DailyRewardCount(setting.get()), dataManager->GameData.spinEventData.spinCount);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<SpinDailyTextUpdateComponent>().Remove(e);
}

// ---- SpinPopupButtonSystem ----

void SpinPopupButtonSystem::OnUpdate(float) {
    ecs::World& w = *world();
    done_.clear();
    spins.ForEach([&](ecs::Entity e, SpinPopupComponent& popup, SpinRewardedClickComponent&) {
        // Noted before the checks below, so a refused click is removed as well and does not start
        // a spin later on.
        done_.push_back(e);
        const Spin* spin = FirstSpin(events);
        if (!spin || !ads || !dataManager) return;
        // One spin at a time, none while the popup closes, and none past the run's count.
        if (w.GetPool<SpinRotateStartComponent>().Has(e) || w.GetPool<SpinRotateComponent>().Has(e) ||
            w.GetPool<SpinFinishComponent>().Has(e) || w.GetPool<DestroyComponent>().Has(e) ||
            dataManager->GameData.spinEventData.spinCount >= DailyRewardCount(setting.get()))
            return;
        // The video ends after this update has returned, so the callbacks hold pointers and the
        // entity id, not the popup reference, and look the popup up again.
        ecs::World* live = &w;
        Ravi::DataManager* data = dataManager.get();
        const Reward::RewardHolder* rewards = rewardHolder.get();
        auto watched = [live, e, data, spin, rewards] {
            const int index = spin->GetRandomIndex();
            const auto& line = spin->changeRewardDataList[static_cast<std::size_t>(index)].rewardData;
            // Drawn and recorded before the popup is looked at, so the reward is in the save
            // whichever branch follows.
            std::string pendingId = data->Spin().RecordSpin(line);
            // The entity may be gone by now, so IsAlive is asked before any pool is.
            if (live->IsAlive(e) && live->GetPool<SpinPopupComponent>().Has(e)) {
                live->GetPool<SpinRotateStartComponent>().Set(e, {index, std::move(pendingId)});
                return;
            }
            // The popup went while the video played: the spin is paid all the same.
            Ravi::GameEventKit::RequestPendingRewardPopup(*live, spin->RewardAt(index, rewards), pendingId);
        };
        // Without a watched video no spin follows, and so no SpinPopupFinishSystem pass that would
        // switch the buttons back on; it has to happen here.
        auto skipped = [live, e] {
            if (live->IsAlive(e) && live->GetPool<SpinPopupComponent>().Has(e))
                SetButtons(live->GetPool<SpinPopupComponent>().Get(e), true);
        };
        Kit::ShowEventVideo(*ads, services::RewardImpressionType::rw_spin, std::move(watched),
                            std::move(skipped), popup.rewardedButton, popup.closeButton);
    });
    for (ecs::Entity e : done_)
        w.GetPool<SpinRewardedClickComponent>().Remove(e);

    done_.clear();
    closes.ForEach([&](ecs::Entity e, SpinPopupComponent&, SpinCloseClickComponent&) { done_.push_back(e); });
    auto& destroy = w.GetPool<DestroyComponent>();
    for (ecs::Entity e : done_) {
        w.GetPool<SpinCloseClickComponent>().Remove(e);
        // The popup is already closing: a second press neither replays the animation nor restarts
        // the removal time.
        if (destroy.Has(e)) continue;
        PopupTrigger(w, e, "Close");
        // Removal is timed and not immediate, which leaves the closing animation room to play.
        destroy.Set(e, {Ravi::Ecs::DestroyTime::SpinPopup});
    }
}

// ---- SpinPopupRotateSystem ----

void SpinPopupRotateSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const Spin* spin = FirstSpin(events);
    // Without an event asset the sector count is 0, and the Wheel functions below are called with
    // that 0.
    const int n = spin ? spin->SectorCount() : 0;
    const float sector = Wheel::SectorAngle(n);
    const ::Setting::SpinSettings defaults;
    const auto& settings = setting ? setting->spinSettings : defaults;

    done_.clear();
    starts.ForEach([&](ecs::Entity e, SpinPopupComponent& popup, SpinRotateStartComponent& start) {
        done_.push_back(e);
        engine::Transform* wheel = popup.piecesParent.Get();
        // The wheel shows -angle; the spin goes on from where it stands.
        const float shown = Wheel::Normalized(wheel ? -wheel->localRotation() : 0.f);
        SpinRotateComponent rotate;
        rotate.duration = settings.spinDuration;
        rotate.startRotate = shown;
        rotate.targetRotate = Wheel::TargetAngle(shown, start.index, settings.minTurnCount, n);
        // The arrow's reference angle starts half a sector behind the wheel: shown at 90 with
        // sectors of 45, it is 67.5.
        rotate.lastArrowAnimRotate = shown - sector / 2;
        rotate.index = start.index;
        rotate.pendingId = std::move(start.pendingId);
        w.GetPool<SpinRotateComponent>().Set(e, std::move(rotate));
        PopupTrigger(w, e, "Spin");
        auto& looks = w.GetPool<SpinPopupWheelAnimationComponent>();
        if (looks.Has(e)) looks.Get(e).Spin();
    });
    for (ecs::Entity e : done_)
        w.GetPool<SpinRotateStartComponent>().Remove(e);
    // Makes the new SpinRotateComponent visible to the turning query, so the wheel starts to move
    // in this update.
    w.Commit();

    done_.clear();
    turning.ForEach([&](ecs::Entity e, SpinPopupComponent& popup, SpinRotateComponent& r) {
        engine::Transform* wheel = popup.piecesParent.Get();
        r.currentTime += deltaTime;
        // The curve is read at the elapsed share of the duration: 1 second into 4 reads it at
        // 0.25. The clamp keeps the wheel between start and target even if the curve overshoots,
        // and a duration of 0 or less goes straight to the target.
        const float c = r.duration > 0
                            ? std::clamp(settings.spinCurve.Evaluate(r.currentTime / r.duration), 0.f, 1.f)
                            : 1.f;
        // From 30 to a target of 1830, a curve value of 0.5 gives 930, which the transform gets as
        // -930.
        const float angle = r.startRotate + (r.targetRotate - r.startRotate) * c;
        if (wheel) wheel->SetLocalRotation(-angle);
        if (r.currentTime > r.duration) {
            // Set to the exact target, because the curve need not end at 1.
            if (wheel) wheel->SetLocalRotation(-r.targetRotate);
            // The reward follows the drawn index and not the wheel's position, so a mismatch is
            // only logged and the payout stays the same.
            if (Wheel::SectorAt(r.targetRotate, n) != r.index)
                engine::Log::Error("SpinPopupRotateSystem: the wheel stopped off the drawn sector");
            w.GetPool<SpinFinishComponent>().Set(e, {r.index, settings.rewardDelay, r.pendingId});
            done_.push_back(e);
            return;
        }
        // However many sectors pass in one long frame, there is at most one arrow trigger and one
        // haptic for each update.
        if (Wheel::ArrowTick(angle, r.lastArrowAnimRotate, n)) {
            Trigger(popup.arrowAnimator, "Trigger");
            w.GetPool<Game::ManagerSystem::HapticComponent>().Set(
                w.CreateEntity(), {common::HapticPreset::LightImpact, 1.f / 30.f});
        }
    });
    for (ecs::Entity e : done_)
        w.GetPool<SpinRotateComponent>().Remove(e);
}

// ---- SpinPopupFinishSystem ----

void SpinPopupFinishSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const Spin* spin = FirstSpin(events);
    done_.clear();
    bool usedUp = false;
    // The query needs the wheel's animation component on the popup entity itself.
    finishing.ForEach([&](ecs::Entity e, SpinFinishComponent& finish, SpinPopupComponent& popup,
                          SpinPopupWheelAnimationComponent& look) {
        // The update that uses up the delay still returns; paying waits for the next one. With a
        // delay of 0.5 and frames of 0.3, it goes to 0.2, then to -0.1, and the third update pays.
        if (finish.delay > 0) {
            finish.delay -= deltaTime;
            return;
        }
        // Without the event asset no reward popup is requested, but the reward stays pending in
        // the save, where RecordSpin put it.
        if (spin)
            Ravi::GameEventKit::RequestPendingRewardPopup(w, spin->RewardAt(finish.index, rewardHolder.get()),
                                                          finish.pendingId);
        SetButtons(popup, true);
        done_.push_back(e);
        w.GetPool<SpinDailyTextUpdateComponent>().Set(e, {});
        // The count was already raised when the video ended, so after the last allowed spin this
        // is true and the popup is set to go.
        if (dataManager && dataManager->GameData.spinEventData.spinCount >= DailyRewardCount(setting.get())) {
            w.GetPool<DestroyComponent>().Set(e, {Ravi::Ecs::DestroyTime::SpinPopup});
            usedUp = true;
        }
        look.Stop();
    });
    for (ecs::Entity e : done_)
        w.GetPool<SpinFinishComponent>().Remove(e);
    // Done once after the loop, when the last spin has been used: the icon would only lead to a
    // popup with no spins left.
    if (usedUp) Ravi::GameEventKit::DestroyAll(w, icons);
}

} // namespace GameEvents::Spin
