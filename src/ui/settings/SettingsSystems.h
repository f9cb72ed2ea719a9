#pragma once
#include "common/data/DataManager.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/settings/SettingsComponents.h"

namespace ui {

// Opens the settings popup through the popup queue, over whatever is open, when asked.
class SettingsOpenSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    void OnUpdate(float deltaTime) override;
};

// Keeps every settings popup's switches on the saved flags (without firing their actions) and
// eases each knob towards its side: a share of 20 x the frame time of the way left each frame.
class SettingsUiUpdateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<SettingsUiComponent> popups{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
