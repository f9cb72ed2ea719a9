#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemRequests.h"
#include "common/setting/Setting.h"
#include "core/DateTime.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/lives/LivesComponents.h"

// Lives: the count in the save and on the scene's health entity, the maximum, the refill clock,
// the life a started level costs at the next scene start, and infinite lives. Every system here
// runs in the game scene's mechanics group and in the home scene's group 1, in declaration order.
namespace ui {

// The lives a gold pass adds to the designer's maximum.
inline constexpr int kGoldenPassExtraHealth = 3;
// The save's currentHealth of a player whose lives were never set.
inline constexpr int kHealthNotSet = -999;

// The maximum of lives for this save.
int MaxHealth(const Setting& setting, const Ravi::Data& data);

// One look at the refill clock. Lives come one per period since periodStart, never past maxLives
// (however long the game was away), while the period start moves on by every period that passed;
// a period start later than now (the clock went back) becomes now, so the refill neither stalls
// nor pays ahead. At full lives the clock stands still.
struct LifeRefill {
    int granted = 0;            // lives to add now
    bool moved = false;         // periodStart changed
    Ravi::DateTime periodStart; // the start of the running period afterwards
};
LifeRefill NextLifeRefill(Ravi::DateTime periodStart, Ravi::DateTime now, int periodSeconds, int lives,
                          int maxLives);

// Scene start: a new player's lives become the designer's initial lives; the health entity is made.
class HealthInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    void OnAwake() override;
};

// Keeps the maximum up to date and cuts lives above it back to it, in the save too.
class MaxHealthUpdateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool warned_ = false; // a maximum below 1 was logged
};

// Lives gained and lost: the shown count follows the save; a loss from full lives starts the refill
// clock. While infinite lives run, losses are dropped unseen.
class HealthUseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    Ravi::Ecs::Query<Ravi::HealthGainComponent> gains{this};
    Ravi::Ecs::Query<Ravi::HealthLoseComponent> losses{this};
    Ravi::Ecs::Query<InfiniteHealthComponent> infinite{this};
    void OnUpdate(float deltaTime) override;
};

// The timed refill below the maximum (NextLifeRefill), granted through the item ledger.
class HealthRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool warned_ = false; // a refill period below 1 second was logged
};

// Scene start: infinite lives whose end lies ahead mark the health entity.
class InfiniteHealthInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    void OnAwake() override;
};

// The minutes of infinite lives the development key grants.
inline constexpr int kDebugInfiniteHealthMinutes = 30;

// An infinite-lives grant marks the health entity. In builds with the debug tools the key I grants
// kDebugInfiniteHealthMinutes of them through the item ledger: a mark alone would be taken off
// again by InfiniteHealthFinishSystem in the same frame, the end time being behind.
class InfiniteHealthApplySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Ravi::InfiniteHealthTriggerComponent> triggers{this};
    Ravi::Ecs::Query<CurrentHealthComponent> health{this};
    void OnUpdate(float deltaTime) override;
};

// Infinite lives end when the game clock reaches their end time.
class InfiniteHealthFinishSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<InfiniteHealthComponent> infinite{this};
    void OnUpdate(float deltaTime) override;
};

// The life a level costs: a level started or given up marks it, a win clears it, and the next scene
// start charges it (nothing while infinite lives run).
class HealthUsedCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<InfiniteHealthComponent> infinite{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
