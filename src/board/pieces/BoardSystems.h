#pragma once
#include "board/level/LevelComponents.h"
#include "board/pieces/PieceComponents.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/Query.h"

namespace board {

// In the frame after the level scene has loaded, hands the scene's box list to the level entity
// (the list itself, shared) and tags the level injected.
class LevelDataInjectSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<LevelDataInjectComponent> injectors{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Arms every screw once, in the first frame in which both it and the injected level exist.
class ScrewInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<ScrewComponent> screws{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Switches a screw body's head, shaft and pattern off on a hide request and on again on a show
// request; a request that does not fit the body's state waits.
class ShowHideSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewBodyComponent, HideComponent> toHide{this};
    Ravi::Ecs::Query<ScrewBodyComponent, HiddenComponent, ShowComponent> toShow{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace board
