#include "events/framework/GameEventKit.h"

#include "ecs/ravi/EntityProvider.h"
#include "engine/Log.h"
#include "events/framework/GameEventComponents.h"

namespace Ravi::GameEventKit {

void RunHomeHandler(GameEventStatus status, const HomeHandlerSteps& steps) {
    switch (status) {
    case GameEventStatus::Closed:
        return;
    case GameEventStatus::Finished:
        if (steps.settleAndClear) steps.settleAndClear();
        return;
    case GameEventStatus::Ready:
        if (steps.startRecord) steps.startRecord();
        break;
    case GameEventStatus::Locked:
    case GameEventStatus::Started:
        break;
    }
    if (steps.placeIcon) steps.placeIcon();
}

engine::GameObject* PlaceIcon(ecs::World& world, const common::JsonTemplateRef& iconPrefab,
                              const GameEventSO& gameEvent) {
    if (!iconPrefab) {
        engine::Log::Warning("GameEventKit: " + gameEvent.LogName() + " has no icon template; no icon shows");
        return nullptr;
    }
    engine::GameObject* icon = iconPrefab->Instantiate();
    if (!icon) return nullptr;
    const ecs::Entity e = world.CreateEntity();
    world.GetPool<GameEventIconPlacementComponent>().Set(e, {&icon->transform(), &gameEvent});
    return icon;
}

} // namespace Ravi::GameEventKit
