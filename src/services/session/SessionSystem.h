#pragma once
#include "common/data/DataManager.h"
#include "ecs/ravi/Injection.h"

namespace services {

// At the first home scene of a process, marks a new session (SessionStartComponent) when the
// game clock is more than the remote session delay past the last time the game lost focus. The
// last system of the home scene's group 0, so the mark is there before groups 1 and 2 wake.
class SessionSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnAwake() override;
};

} // namespace services
