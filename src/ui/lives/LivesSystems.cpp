/*
 * Keeps the health entity in step with the save, where the lives and their dates are kept. Timed
 * refills and the cost of a level go through Items().AddItem, while HealthUseSystem answers gain
 * and loss requests by copying the save's count to the entity. HealthInitSystem makes that entity
 * with a maximum of 0, so MaxHealthUpdateSystem has to run before the systems that compare or cap
 * lives.
 */
#include "ui/lives/LivesSystems.h"

#include "common/items/ItemsSave.h"
#include "common/level/GiveUpEvent.h"
#include "common/level/LevelEvents.h"
#include "common/lives/LivesSave.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdint>

namespace ui {

using Ravi::DateTime;
using Ravi::TimeSpan;

using Ravi::ItemType;

int MaxHealth(const Setting& setting, const Ravi::Data& data) {
    // A designer maximum of 5 becomes 8 with the golden pass.
    return setting.maxHealth + (data.battlePassData.hasGoldenPass ? kGoldenPassExtraHealth : 0);
}

// With 1800-second periods, a start at 10:00, now 11:10 and 3 of 5 lives, 4200 seconds hold 2
// whole periods: 2 lives are granted and the start moves to 11:00, so the 10 minutes already
// waited still count.
LifeRefill NextLifeRefill(DateTime periodStart, DateTime now, int periodSeconds, int lives, int maxLives) {
    LifeRefill refill;
    refill.periodStart = periodStart;
    if (lives >= maxLives || periodSeconds <= 0) return refill;
    if (periodStart > now) {
        refill.periodStart = now;
        refill.moved = true;
        return refill;
    }
    const std::int64_t seconds = (now - periodStart).Ticks() / TimeSpan::TicksPerSecond;
    const std::int64_t periods = seconds / periodSeconds;
    if (periods <= 0) return refill;
    // A negative count is treated as 0 here, so one look grants at most maxLives.
    const std::int64_t room = static_cast<std::int64_t>(maxLives) - std::max(lives, 0);
    // The smaller value is taken before the cast, so a very long absence cannot overflow the int.
    refill.granted = static_cast<int>(std::min(periods, room));
    // Periods without room for a life are used up too: at 4 of 5 lives, 2 periods grant 1 life but
    // move the start by both.
    refill.periodStart = periodStart + TimeSpan::FromSeconds(periods * periodSeconds);
    refill.moved = true;
    return refill;
}

// ---- HealthInitSystem ----

void HealthInitSystem::OnAwake() {
    if (!dataManager || !setting) {
        engine::Log::Error("HealthInitSystem: no DataManager or Setting injected; the scene has no lives");
        return;
    }
    auto& data = dataManager->GameData;
    if (data.currentHealth == kHealthNotSet) {
        data.currentHealth = setting->initHealth;
        dataManager->Save();
    }
    ecs::World& w = *world();
    const ecs::Entity e = w.CreateEntity();
    w.GetPool<CurrentHealthComponent>().Set(e, {data.currentHealth});
    // The maximum stays 0 until the first update of MaxHealthUpdateSystem.
    w.GetPool<MaxHealthComponent>().Add(e);
}

// ---- MaxHealthUpdateSystem ----

void MaxHealthUpdateSystem::OnAwake() {
    if (!dataManager || !setting)
        engine::Log::Error(
            "MaxHealthUpdateSystem: no DataManager or Setting injected; lives have no maximum");
}

void MaxHealthUpdateSystem::OnUpdate(float) {
    if (!dataManager || !setting) return;
    auto& data = dataManager->GameData;
    const int max = MaxHealth(*setting, data);
    if (max < 1 && !warned_) {
        warned_ = true;
        engine::Log::Error("MaxHealthUpdateSystem: the lives maximum is " + std::to_string(max) +
                           " (Setting.maxHealth); no level can be played");
    }
    health.ForEach([&](ecs::Entity, CurrentHealthComponent& current, MaxHealthComponent& maximum) {
        maximum.amount = max;
        // The save is looked at too, so that a grant past the maximum is cut before it is shown.
        if (current.amount > max || data.currentHealth > max) {
            current.amount = std::min(current.amount, max);
            data.currentHealth = max;
            dataManager->Save();
        }
    });
}

// ---- HealthUseSystem ----

void HealthUseSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    if (!infinite.IsEmpty()) {
        // Dropped ahead of the loop over losses, so that neither the shown count nor the refill
        // clock reacts to them.
        losses.RemoveAllEntities();
        w.Commit();
    }
    auto& data = dataManager->GameData;
    auto& gainPool = w.GetPool<Ravi::HealthGainComponent>();
    gains.ForEach([&](ecs::Entity e, Ravi::HealthGainComponent& gain) {
        if (gain.amount != 0)
            health.ForEach([&](ecs::Entity, CurrentHealthComponent& current, MaxHealthComponent& max) {
                // The gain's amount is not added here: the save's count is copied, so several
                // gains in one frame are not counted twice.
                current.amount = std::min(data.currentHealth, max.amount);
            });
        gainPool.Remove(e);
    });
    auto& losePool = w.GetPool<Ravi::HealthLoseComponent>();
    losses.ForEach([&](ecs::Entity e, Ravi::HealthLoseComponent& lose) {
        if (lose.amount != 0)
            health.ForEach([&](ecs::Entity, CurrentHealthComponent& current, MaxHealthComponent& max) {
                // Has to be checked before the count is refreshed below, while the entity still
                // shows the lives from before the loss. At full lives the stored date may be hours
                // old; without a new start, a date two hours back with 1800-second periods would
                // return the lost life at once.
                if (current.amount == max.amount) {
                    data.lastHealthRewardedDate = std::to_string(Ravi::RaviDateTime::Now().ToBinary());
                    dataManager->Save();
                }
                current.amount = std::min(data.currentHealth, max.amount);
            });
        losePool.Remove(e);
    });
}

// ---- HealthRewardSystem ----

void HealthRewardSystem::OnAwake() {
    health.Without<Ravi::HealthGainComponent>();
}

void HealthRewardSystem::OnUpdate(float) {
    if (!dataManager || !setting) return;
    const int period = setting->healthRewardDuration;
    if (period < 1) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Error("HealthRewardSystem: Setting.healthRewardDuration is " +
                               std::to_string(period) + " seconds; no life comes back on the clock");
        }
        return;
    }
    health.ForEach([&](ecs::Entity, CurrentHealthComponent& current, MaxHealthComponent& max) {
        if (current.amount >= max.amount) return; // at full lives the clock stands still
        const DateTime now = Ravi::RaviDateTime::Now();
        // The room is worked out from the save's count, which may already hold a life the entity
        // does not show yet.
        const LifeRefill refill = NextLifeRefill(dataManager->Lives().LastRewardTime(), now, period,
                                                 dataManager->GameData.currentHealth, max.amount);
        if (refill.granted > 0) dataManager->Items().AddItem(ItemType::Health, refill.granted, "");
        if (refill.moved) {
            // The moved start must be stored along with the grant, or the next frame would find
            // the same periods and grant them again.
            dataManager->GameData.lastHealthRewardedDate = std::to_string(refill.periodStart.ToBinary());
            dataManager->Save();
        }
    });
}

// ---- InfiniteHealthInitSystem ----

void InfiniteHealthInitSystem::OnAwake() {
    if (!dataManager) return;
    // Only entities that already exist are marked, so HealthInitSystem has to have made the health
    // entity before this.
    if (dataManager->Lives().InfiniteLifeFinishTime() > Ravi::RaviDateTime::Now())
        health.AddComponentForAll<InfiniteHealthComponent>();
}

// ---- InfiniteHealthApplySystem ----

void InfiniteHealthApplySystem::OnUpdate(float) {
    ecs::World& w = *world();
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    if (dataManager && engine::Input::GetKeyDown('i'))
        dataManager->Items().AddItem(ItemType::InfiniteHealth, kDebugInfiniteHealthMinutes, "");
#endif
    auto& pool = w.GetPool<Ravi::InfiniteHealthTriggerComponent>();
    triggers.ForEach([&](ecs::Entity e, Ravi::InfiniteHealthTriggerComponent&) {
        health.AddComponentForAll<InfiniteHealthComponent>();
        // Each trigger is used up once handled; left in place, it would mark the entity again
        // after the infinite lives had ended.
        pool.Remove(e);
    });
}

// ---- InfiniteHealthFinishSystem ----

void InfiniteHealthFinishSystem::OnUpdate(float) {
    if (!dataManager || infinite.IsEmpty()) return;
    // At the exact end time the mark comes off, which agrees with InfiniteHealthInitSystem: it
    // sets the mark only for an end later than now.
    if (Ravi::RaviDateTime::Now() < dataManager->Lives().InfiniteLifeFinishTime()) return;
    infinite.RemoveComponentForAll<InfiniteHealthComponent>();
}

// ---- HealthUsedCheckSystem ----

void HealthUsedCheckSystem::OnAwake() {
    if (!dataManager) {
        engine::Log::Error("HealthUsedCheckSystem: no DataManager injected; levels cost no lives");
        return;
    }
    if (!dataManager->GameData.healthUsed) return;
    // InfiniteHealthInitSystem must have run by now, or a player with infinite lives would be
    // charged. The flag is reset below in either case, so one level is not charged at two scene
    // starts.
    if (infinite.IsEmpty()) dataManager->Items().AddItem(ItemType::Health, -1, "");
    dataManager->Lives().ResetHealthUsed();
}

void HealthUsedCheckSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    using namespace Game::ManagerSystem;
    if (Ravi::Ecs::HasEvent<LevelStartedEvent>(w) || Ravi::Ecs::HasEvent<common::GiveUpEvent>(w))
        dataManager->Lives().SetHealthUsed();
    // Looked at last, so a win in the same frame as a start or a give-up leaves the flag cleared.
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(w)) dataManager->Lives().ResetHealthUsed();
}

} // namespace ui
