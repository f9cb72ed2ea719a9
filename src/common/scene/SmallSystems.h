#pragma once
#include "common/scene/SceneComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Game::ManagerSystem {

class ShadowObjectProvider final : public Ravi::Ecs::Provider<ShadowObject> {
public:
    using Provider::Provider;
};

// Clears every click tag, so a click lives for the rest of the frame it was made in only.
class ClickedClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ClickedComponent> clickedQuery{this};
    void OnUpdate(float deltaTime) override;
};

// Re-parents keeping world position, rotation and scale, then drops the request.
class ParentChangeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SetParentComponent, Ravi::Ecs::ViewRef<engine::Transform>> parentQuery{this};
    void OnUpdate(float deltaTime) override;
};

// Keeps every shadow at its parent's position shifted by the setting's shadow direction (x, y).
class ShadowSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ShadowObject, Ravi::Ecs::ViewRef<engine::Transform>> shadowQuery{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    void OnUpdate(float deltaTime) override;

private:
    bool warnedNoSetting_ = false;
};

// Measures once, at start, where the screen's corners lie on the board plane (z = 0) seen from
// the current camera, and keeps that on a new ScreenLimitComponent entity.
class GetScreenLimitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    void OnAwake() override;
};

} // namespace Game::ManagerSystem
