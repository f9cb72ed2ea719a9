#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Template.h"

#include <deque>
#include <memory>

// In-level banners: any feature asks for one with a request; they show one at a time, in the
// order asked, each for its own time, half a second apart.
namespace ui {

using BannerTemplate = std::shared_ptr<const engine::Template>;

// Show this banner (a template whose root carries an InGameNotificationProvider); written on a
// new entity, consumed by the banner queue in its next run.
struct RequestInGameNotificationComponent {
    BannerTemplate notificationPrefab;
};

// On the one queue entity: the banners waiting to be shown, oldest first.
struct InGameNotificationQueueComponent {
    std::deque<BannerTemplate> inGameNotificationQueue;

    void Enqueue(BannerTemplate t) { inGameNotificationQueue.push_back(std::move(t)); }
    // The oldest template, or none when the queue is empty.
    BannerTemplate Dequeue() {
        if (inGameNotificationQueue.empty()) return nullptr;
        BannerTemplate t = std::move(inGameNotificationQueue.front());
        inGameNotificationQueue.pop_front();
        return t;
    }
    void ClearQueue() { inGameNotificationQueue.clear(); }
};

// On the queue entity: show the next queued banner once delay has run out.
struct SendNextInGameNotificationComponent {
    float delay = 0;
};

// On a shown banner; a negative destroyTime keeps it until its owner removes it.
struct InGameNotificationComponent {
    float destroyTime = 3;
};

// Seconds left on a shown banner.
struct DestroyInGameNotificationComponent {
    float time = 0;
};

// The level screen's banner anchor: banners go under parent's own parent.
struct InGameNotificationMenuComponent {
    engine::Handle<engine::GameObject> parent;
};

// A shown banner whose time ran out: it is on its way out and no longer counts as shown.
struct InGameNotificationEndedTag {};

class InGameNotificationProvider final : public Ravi::Ecs::Provider<InGameNotificationComponent> {
public:
    using Provider::Provider;
    // Starts the banner's countdown when it has a time of its own.
    void Start() override;
};

class InGameNotificationMenuProvider final : public Ravi::Ecs::Provider<InGameNotificationMenuComponent> {
public:
    using Provider::Provider;
};

// Scene-file names: InGameNotificationProvider reads "destroyTime" (seconds, below 0 to stay),
// InGameNotificationMenuProvider "parent" ({"ref": id}).
void RegisterInGameNotificationTypes();

} // namespace ui
