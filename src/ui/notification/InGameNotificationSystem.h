#pragma once
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/notification/InGameNotificationComponents.h"

namespace ui {

// The banner queue. Requests queue up; a request that finds no banner shown is shown at once.
// A banner's countdown ending, or the last shown banner going any other way (a banner without a
// time of its own removed by its owner), arms the next show 0.5 s later.
class InGameNotificationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float kGap = 0.5f; // seconds between one banner's end and the next

    Ravi::Ecs::Query<DestroyInGameNotificationComponent> countdowns{this};
    Ravi::Ecs::Query<RequestInGameNotificationComponent> requests{this};
    Ravi::Ecs::Query<InGameNotificationComponent> banners{this};
    Ravi::Ecs::Query<InGameNotificationQueueComponent> queues{this};
    Ravi::Ecs::Query<InGameNotificationQueueComponent, SendNextInGameNotificationComponent> armed{this};
    Ravi::Ecs::Query<InGameNotificationMenuComponent> anchors{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Arm(float delay);
    int Shown();

    ecs::Entity queue_{};
    int lastShown_ = 0; // banners shown at the end of the last run
};

} // namespace ui
