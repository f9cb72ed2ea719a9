#pragma once
#include "ecs/ravi/Query.h"
#include "ui/chest/ChestUIComponents.h"

namespace ui {

// Chest widgets: an icon request is shown and removed; a tap on a widget whose rewards are set
// asks for a reward tooltip below its tooltip point (when the widget shows tooltips). A tap is
// consumed either way.
class ChestUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ChestUIComponent, SetChestIconComponent> icons{this};
    Ravi::Ecs::Query<ChestUIComponent, ChestRewardsComponent, ChestClickComponent> clicked{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
