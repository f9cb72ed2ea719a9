#pragma once
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/tooltip/TooltipComponents.h"

namespace ui {

// Turns tooltip requests into a tooltip under the request's parent, one at a time: a request
// made while a tooltip is shown (or another was honoured this frame) is dropped, not queued.
class TooltipSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<TooltipSpawnComponent> requests{this};
    Ravi::Ecs::Query<GameEventTooltipComponent> shown{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
