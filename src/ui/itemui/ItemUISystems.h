#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardParticleComponents.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ui/itemui/ItemUIComponents.h"
#include "ui/menus/MenuComponents.h"

#include <array>

namespace ui {

// Keeps one counter of each kind that a visible view wants: opens the missing ones from their
// templates and closes the unwanted ones (not static ones, and not while a popup blocker holds
// the queue). A kind without a template is logged once and skipped.
class ItemUIRequiredSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<Ravi::ItemUIRequiredComponent> views{this};
    Ravi::Ecs::Query<Ravi::ItemUIComponent, Ravi::ItemUIAnimationComponent> counters{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent> blockers{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::array<bool, 2> reported_{}; // a missing template was logged, by kind
};

// Writes the balance into each new coin counter, and into all of them after a coin change while
// no coin burst is flying (the bursts count the counters up themselves); shakes the coin labels
// when a power-up cannot be afforded. Builds with the debug tools: key M triples the coins, plus one.
class MoneyTextSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<MoneyTextComponent> newTexts{this};
    Ravi::Ecs::Query<MoneyTextComponent> texts{this};
    Ravi::Ecs::Query<Reward::ItemTextBlockerComponent> blockers{this};
    Ravi::Ecs::Query<MoneyLabelComponent> labels{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool wasBlocked_ = false; // a coin flight held the counters back in the last frame
};

} // namespace ui
