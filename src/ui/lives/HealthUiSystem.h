#pragma once
#include "common/data/DataManager.h"
#include "common/items/DurationText.h"
#include "common/rewards/RewardParticleComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/lives/HealthDisplayProviders.h"
#include "ui/lives/LivesComponents.h"

#include <string_view>

namespace ui {

// What the lives widgets show, from the health entity and the clock.
struct HealthDisplay {
    bool infinite = false;      // the infinity sign instead of the number
    int lives = 0;              // the number
    std::string_view countdown; // "MAX", the time to the next life, or the infinite time left
};
// lives of maxLives with the next life at periodStart + periodSeconds; infiniteLeft while infinite
// lives run. A time left below zero reads 00:00. countdown is written into buffer.
HealthDisplay LivesDisplay(int lives, int maxLives, bool infinite, Ravi::TimeSpan infiniteLeft,
                           Ravi::DateTime periodStart, int periodSeconds, Ravi::DateTime now,
                           Ravi::DurationTextBuffer& buffer);

// Fills every lives widget each frame, except while lives or infinite lives fly to them: their
// receivers count the widgets up then.
class HealthUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    Ravi::Ecs::Query<CurrentHealthDisplayComponent> numbers{this};
    Ravi::Ecs::Query<HealthRewardDisplayComponent> countdowns{this};
    Ravi::Ecs::Query<InfiniteHealthSymbolComponent> symbols{this};
    Ravi::Ecs::Query<Reward::ItemTextBlockerComponent> blockers{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
