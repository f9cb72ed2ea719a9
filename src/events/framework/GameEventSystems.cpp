/*
 * Makes one entity per event the holder reports, then keeps its status, time texts and icon
 * visuals current. The status component is the shared state: the init system writes it together
 * with an equal last status, the time system may set it to Finished and a recompute request may
 * overwrite it. The change-control system compares the two and attaches a change component, which
 * the time system reads to refresh the finish time. Icon placement, particles and notification
 * scaling run on request components that are removed once handled, so a request acts in one pass
 * only.
 */
#include "events/framework/GameEventSystems.h"

#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/ViewRef.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "events/framework/GameEventProviders.h"

namespace Ravi {

namespace Tw = ::Ravi::Ecs::Tween;

void GameEventInitSystem::OnAwake() {
    if (!gameEventHolder) return;
    ecs::World& w = *world();
    for (const auto& [asset, status] : gameEventHolder->GetAllStatus(kMaxActiveCountPerColumn)) {
        const ecs::Entity e = w.CreateEntity();
        w.GetPool<GameEventStatusComponent>().Set(e, {status});
        // Starts equal to the status, so GameEventStatusChangeControlSystem does not report a
        // change for an entity that was only just made.
        w.GetPool<GameEventLastStatusComponent>().Set(e, {status});
        asset->SetEventComponent(w, e);
        // An entity left without finish time and type matches neither the timed query nor the
        // recompute requests, so the clock never sets a Closed or permanent event to Finished
        // here.
        if (status != GameEventStatus::Closed && !asset->permanent) {
            w.GetPool<GameEventFinishTimeComponent>().Set(e,
                                                          {gameEventHolder->GetFinishTime(asset->eventType)});
            w.GetPool<GameEventTypeComponent>().Set(e, {asset->eventType});
        }
    }
}

// The passes depend on their order: timed entities fill texts_, labels then copy from it, and
// changed events get a new finish time last, so their labels show it from the next update on.
void GameEventTimeSystem::OnUpdate(float) {
    for (std::string& text : texts_)
        text.clear();
    const DateTime now = RaviDateTime::Now();
    timed.ForEach([&](ecs::Entity, GameEventFinishTimeComponent& finish, GameEventTypeComponent& type,
                      GameEventStatusComponent& status) {
        const auto slot = static_cast<std::size_t>(type.eventType);
        // Indexed by event type; should two timed entities share a type, the later one's text
        // stays.
        if (slot < texts_.size()) texts_[slot] = TimeTextUtility::GetTimeText(finish.finishTime, now);
        // Closed is excluded so that a passed finish time cannot turn a closed event back into a
        // finished one. The comparison is strict: an event whose finish time equals now keeps its
        // status for this update.
        if (status.status != GameEventStatus::Finished && status.status != GameEventStatus::Closed &&
            finish.finishTime < now)
            status.status = GameEventStatus::Finished;
    });
    labels.ForEach([&](ecs::Entity, GameEventTimeTextComponent& label) {
        const auto slot = static_cast<std::size_t>(label.eventType);
        // A type with no text this frame leaves the label showing whatever it had before.
        if (slot >= texts_.size() || texts_[slot].empty()) return;
        if (engine::Text* text = label.text.Get(); text && text->text != texts_[slot])
            text->text = texts_[slot];
    });
    if (!gameEventHolder) return;
    changed.ForEach([&](ecs::Entity, GameEventFinishTimeComponent& finish, GameEventTypeComponent& type,
                        GameEventStatusChangeComponent&) {
        finish.finishTime = gameEventHolder->GetFinishTime(type.eventType);
    });
}

// Requests are applied first so that a status they alter is marked in this same update. Old marks
// are then removed before new ones are set; the other way round, the removal would wipe the fresh
// marks too.
void GameEventStatusChangeControlSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (gameEventHolder) {
        auto& pool = w.GetPool<GameEventStatusUpdateComponent>();
        requests.ForEach([&](ecs::Entity e, GameEventStatusUpdateComponent&, GameEventStatusComponent& status,
                             GameEventTypeComponent& type) {
            status.status = gameEventHolder->GetEventStatus(type.eventType);
            // The request goes even when the recomputed status is the same. Without a holder the
            // loop is skipped and requests stay pending.
            pool.Remove(e);
        });
    }
    marked.RemoveComponentForAll<GameEventStatusChangeComponent>();
    w.Commit();
    auto& changes = w.GetPool<GameEventStatusChangeComponent>();
    statuses.ForEach(
        [&](ecs::Entity e, GameEventStatusComponent& status, GameEventLastStatusComponent& last) {
            // Only the values at this moment are compared, so a status that changes and returns
            // between two updates is never marked.
            if (status.status == last.status) return;
            changes.Set(e, {last.status, status.status});
            // Without this copy the same change would be marked again on every update.
            last.status = status.status;
        });
}

void GameEventClockAnimSystem::OnAwake() {
    // No millisecond value lies below 0, so the first update cannot start a clock; it only records
    // a reading.
    _millisecondsInPreviousFrame = 0;
}

void GameEventClockAnimSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& started = w.GetPool<GameEventTimeClockStartedTagComponent>();
    const float m = static_cast<float>(RaviDateTime::Now().Millisecond());
    clocks.ForEach([&](ecs::Entity e, GameEventTimeClockComponent& clock) {
        if (started.Has(e)) return;
        // The millisecond part falls only when a new second has begun: 983 followed by 12 starts
        // the clocks, 12 followed by 29 does not.
        if (_millisecondsInPreviousFrame > m) {
            if (engine::GameObject* anim = clock.anim.Get())
                if (auto* hand = anim->GetComponent<GameEventTimeClockProvider>()) hand->StartAnim();
            // Tagged even if the object or its provider was not found, so such a clock is not
            // tried again.
            started.Set(e, {});
        }
    });
    _millisecondsInPreviousFrame = static_cast<float>(RaviDateTime::Now().Millisecond());
}

namespace {

// Null for an empty handle or an unlisted position; the caller then leaves the icon's parent as it
// is.
engine::Transform* Column(const GameEventCanvasComponent& canvas, GameEventIconPosition position) {
    switch (position) {
    case GameEventIconPosition::Left:
        return canvas.left.Get();
    case GameEventIconPosition::Right:
        return canvas.right.Get();
    case GameEventIconPosition::Top:
        return canvas.top.Get();
    }
    return nullptr;
}

} // namespace

void GameEventIconPlacementSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& pool = w.GetPool<GameEventIconPlacementComponent>();
    requests.ForEach([&](ecs::Entity e, GameEventIconPlacementComponent& request) {
        engine::Transform* icon = request.iconTransform.Get();
        if (icon && request.gameEventSo) {
            // An icon has one parent at a time, so with several canvases it ends under the last
            // one that has the column.
            canvases.ForEach([&](ecs::Entity, GameEventCanvasComponent& canvas) {
                if (engine::Transform* column = Column(canvas, request.gameEventSo->iconPosition))
                    icon->SetParent(column, true);
            });
            // Comes after the parenting, so the icon ends at local scale 1 whatever the move did
            // to it.
            icon->SetLocalScale({1, 1, 1});
            engine::Log::Info("GameEventIconPlacementSystem: " + request.gameEventSo->LogName() +
                              "'s icon placed in " +
                              std::string(kGameEventIconPositionNames[static_cast<std::size_t>(
                                  request.gameEventSo->iconPosition)]));
        }
        // Also drops a request whose icon or asset is missing; it is not retried.
        pool.Remove(e);
    });
    // Runs on every update, with or without requests, so the parent's size keeps following the top
    // column's.
    canvases.ForEach([&](ecs::Entity, GameEventCanvasComponent& canvas) {
        engine::RectTransform* parent = canvas.parent.Get();
        engine::RectTransform* top = canvas.top.Get();
        if (parent && top) parent->sizeDelta = top->size();
    });
}

void GameEventIconParticleSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const ::Setting::GameEventSettings& settings =
        (::Setting::currentSetting ? *::Setting::currentSetting : ::Setting::Defaults()).gameEventSettings;
    auto& spawnPool = w.GetPool<GameEventIconParticleSpawnComponent>();
    auto& transforms = w.GetPool<Ecs::ViewRef<engine::Transform>>();
    particles.ForEach([&](ecs::Entity e, GameEventIconParticleSpawnComponent& request) {
        // Without a transform the effect is skipped, yet the request is still removed below.
        engine::Transform* icon = transforms.Has(e) ? transforms.Get(e).Get() : nullptr;
        if (icon) {
            engine::Tweens::PunchScale(*icon, {0.15f, 0.15f, 0.15f}, 0.2f, 10, 1);
            // An event without an arrival particle just punches its icon.
            const auto particle = prefabHolder
                                      ? prefabHolder->gameEventPrefabs.GetIconParticle(request.gameEventType)
                                      : nullptr;
            if (particle)
                if (engine::GameObject* made = particle->Instantiate(icon)) {
                    // Moved onto the icon first, then raised by the configured offset: an icon at
                    // y 100 with an offset of 40 puts the particle at y 140.
                    made->transform().SetPosition(icon->position());
                    made->transform().SetLocalRotation(0);
                    const engine::Vec3 p = made->transform().position();
                    made->transform().SetPosition({p.x, p.y + settings.homeSceneArriveParticleYOffset, p.z});
                }
        }
        spawnPool.Remove(e);
    });
    auto& upPool = w.GetPool<GameEventProgressNotificationScaleUpComponent>();
    scaleUps.ForEach([&](ecs::Entity e, GameEventProgressNotificationScaleUpComponent& request) {
        engine::Transform* note = transforms.Has(e) ? transforms.Get(e).Get() : nullptr;
        if (note) {
            const auto plusOne = prefabHolder ? prefabHolder->gameEventPrefabs.plusOnePrefab : nullptr;
            canvases.ForEach([&](ecs::Entity, GameEventCanvasComponent& canvas) {
                engine::Transform* left = canvas.left.Get();
                // The text goes under the left column's parent rather than under the note, so it
                // does not inherit the note's scale, which is set to zero below.
                engine::Transform* under = left ? left->parent() : nullptr;
                if (!plusOne || !under) return;
                if (engine::GameObject* made = plusOne->Instantiate(under)) {
                    made->transform().SetPosition(note->position());
                    if (auto* text = made->GetComponent<HomeSceneIconPlusOneProvider>())
                        text->SetText(request.plusCount);
                }
            });
            // The tween grows from the current scale, so it has to start at zero; EaseOutBack
            // overshoots 1 briefly before settling.
            note->SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(*note, 1.f, 0.3f)
                .SetEase(engine::Ease::EaseOutBack)
                .SetLink(note->gameObject());
        }
        upPool.Remove(e);
    });
    auto& downPool = w.GetPool<GameEventProgressNotificationScaleDownComponent>();
    scaleDowns.ForEach([&](ecs::Entity e, GameEventProgressNotificationScaleDownComponent&) {
        // The destroy component is set only when the shrink ends, so the entity lives through the
        // 0.15 seconds. The request can go at once because the tween is already stored on the
        // entity.
        Tw::TweenExtension::AddOrSetTransformTween(
            w, e,
            Tw::MakeTweenList(Tw::TweenExtension::OnEndSetComponent<Game::ManagerSystem::DestroyComponent>(
                Tw::TweenLib::ScaleTween(engine::AnimationCurveDatabase::Linear(), 0.15f, {0, 0, 0}),
                {0.f})));
        downPool.Remove(e);
    });
}

} // namespace Ravi
