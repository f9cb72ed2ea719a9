/*
 * Runs the banner queue in a fixed order: count down or end what is shown, take in new requests,
 * then show the next banner if one is armed. A single entity made in OnAwake holds the waiting
 * templates, and its SendNextInGameNotificationComponent is the timer that Arm sets and the last
 * step consumes. lastShown_ carries the count between runs, so a drop to zero is noticed whoever
 * removed the banner.
 */
#include "ui/notification/InGameNotificationSystem.h"

#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace ui {

void InGameNotificationSystem::OnAwake() {
    queue_ = world()->CreateEntity();
    world()->GetPool<InGameNotificationQueueComponent>().Set(queue_, {});
}

void InGameNotificationSystem::Arm(float delay) {
    if (world()->IsAlive(queue_))
        world()->GetPool<SendNextInGameNotificationComponent>().Set(queue_, {delay});
}

int InGameNotificationSystem::Shown() {
    auto& ended = world()->GetPool<InGameNotificationEndedTag>();
    int shown = 0;
    banners.ForEach([&](ecs::Entity e, InGameNotificationComponent&) { shown += !ended.Has(e); });
    return shown;
}

void InGameNotificationSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
    auto& ended = w.GetPool<InGameNotificationEndedTag>();

    // 1. Countdowns.
    countdowns.ForEach([&](ecs::Entity e, DestroyInGameNotificationComponent& c) {
        // An ended banner may still exist for a while; skipping it keeps it from arming the next
        // show again.
        if (ended.Has(e)) return;
        if (c.time > 0) {
            c.time -= deltaTime;
            return;
        }
        Arm(kGap);
        ended.Add(e);
        destroy.Set(e, {0});
    });
    // The last shown banner went without its countdown (its owner removed it): arm the next.
    const int shown = Shown();
    if (lastShown_ > 0 && shown == 0) Arm(kGap);
    lastShown_ = shown;

    // 2. Requests.
    const bool anyBanner = !banners.IsEmpty();
    requests.ForEach([&](ecs::Entity e, RequestInGameNotificationComponent& r) {
        if (w.IsAlive(queue_))
            w.GetPool<InGameNotificationQueueComponent>().Get(queue_).Enqueue(r.notificationPrefab);
        if (!anyBanner) Arm(0);
        w.GetPool<RequestInGameNotificationComponent>().Remove(e);
    });

    // 3.
    w.Commit();

    // 4. Showing.
    armed.ForEach([&](ecs::Entity e, InGameNotificationQueueComponent& queue,
                      SendNextInGameNotificationComponent& next) {
        // With a delay of 0.5 and runs of 0.25 s, two runs bring it to 0 and the third shows the
        // banner.
        if (next.delay > 0) {
            next.delay -= deltaTime;
            return;
        }
        // Disarms before looking in the queue, so with nothing waiting the timer is gone until the
        // next Arm.
        w.GetPool<SendNextInGameNotificationComponent>().Remove(e);
        const BannerTemplate banner = queue.Dequeue();
        if (!banner) return;
        anchors.ForEach([&](ecs::Entity, InGameNotificationMenuComponent& anchor) {
            engine::GameObject* parent = anchor.parent.Get();
            if (!parent) return;
            banner->Instantiate(parent->transform().parent());
            // Counted here so that a banner gone by the next run still registers as a drop.
            ++lastShown_;
        });
    });
}

} // namespace ui
