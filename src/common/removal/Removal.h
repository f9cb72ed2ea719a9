#pragma once
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

namespace Game::ManagerSystem {

// Seconds until the entity is removed from the world (with its scene object, when a provider
// made it). 0 removes it at the end of the frame it was added in.
struct DestroyComponent {
    float time = 0;
};

// Seconds until this component removes itself; features treat an entity carrying it as waiting.
struct DelayComponent {
    float time = 0;
};

// Counts every DestroyComponent down in the cleanup pass, so an entity whose time runs out is
// still seen by every per-frame and late system of that frame.
class DestroySystem final : public Ravi::Ecs::CleanupSystem {
public:
    Ravi::Ecs::Query<DestroyComponent> destroyQuery{this};
    void OnUpdate(float deltaTime) override;
};

// Counts every DelayComponent down and removes it when it runs out; the entity stays.
class DelaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<DelayComponent> delayQuery{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace Game::ManagerSystem
