#pragma once
#include "common/items/ItemRequests.h"
#include "ecs/ravi/Injection.h"

namespace Ravi {

// Turns each item change of the previous frame into the follow-up requests of the features
// concerned, in the order the changes were made.
class ItemChangeListenSystem final : public Ecs::UpdateSystem {
public:
    Ecs::Inject<IAdsRemover> adsWrapper{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace Ravi
