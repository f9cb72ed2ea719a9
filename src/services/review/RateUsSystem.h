#pragma once
#include "common/data/DataManager.h"
#include "ecs/ravi/Injection.h"
#include "services/review/ReviewManager.h"

#include <memory>

namespace services {

// Once per save, when the remote "rate_us_level" loads, asks the store for its review dialog.
// The flag is cleared before the store is asked, so a refused or failed review is never asked
// again. Group 0 of both scenes; the level-loaded event comes only in the game scene.
class RateUsSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::shared_ptr<ReviewManager> _reviewManager;
};

} // namespace services
