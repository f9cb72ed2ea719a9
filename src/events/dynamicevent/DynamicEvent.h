#pragma once
#include "common/events/GameEventSO.h"
#include "common/json/JsonFields.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"

#include <string>
#include <vector>

// The Dynamic Event: a road of steps paid in screws. Every won level adds its screws; at home a
// bar under the icon fills toward the next step and grants each step whose cost is reached.
namespace GameEvents::DynamicEvent {

// A step's reward as the designer writes it: a chest look by name with its lines, or without a
// chest a single reward (its one line).
using DynamicEventRewardData = Ravi::BalloonRacePrizeData;

struct DynamicEventStepData {
    int cost = 0; // screws from the end of the previous step
    DynamicEventRewardData reward;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("cost", s.cost);
        v("reward", s.reward);
    }
};

// The views' templates, in a regular and a holiday set.
struct DynamicEventPrefabHolder {
    common::JsonTemplateRef screwSparklePrefab;
    common::JsonTemplateRef infoWindowPrefab;
    common::JsonTemplateRef dynamicEventMenuPrefab;
    common::JsonTemplateRef dynamicEventStartPopUpPrefab;
    common::JsonTemplateRef rewardParticlePrefab; // DynamicEventScrewRewardParticleProvider
    common::JsonTemplateRef scrollItemPrefab;     // DynamicEventScrollItemProvider
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("screwSparklePrefab", s.screwSparklePrefab);
        v("infoWindowPrefab", s.infoWindowPrefab);
        v("dynamicEventMenuPrefab", s.dynamicEventMenuPrefab);
        v("dynamicEventStartPopUpPrefab", s.dynamicEventStartPopUpPrefab);
        v("rewardParticlePrefab", s.rewardParticlePrefab);
        v("scrollItemPrefab", s.scrollItemPrefab);
    }
};

class DynamicEvent final : public Ravi::GameEventSO {
public:
    common::JsonTemplateRef iconPrefab;
    std::vector<DynamicEventStepData> rewards;
    DynamicEventPrefabHolder prefabHolder;
    DynamicEventPrefabHolder forthOfJulyPrefabHolder;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // More than three screws stand in slots of the level being given up.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    // The holiday set while the remote configuration turns it on, else the regular one.
    const DynamicEventPrefabHolder& GetPrefabHolder() const;
    int StepCount() const { return static_cast<int>(rewards.size()); }
    // The step's cost; 0 outside the road.
    int GetCost(int index) const;
    // Screws inside the next step.
    int GetCurrentScrewCount(const Ravi::DynamicEventData& data) const;
    float GetCurrentFillAmount(const Ravi::DynamicEventData& data) const;
    // Screws inside the step where the total stood before the newest screws.
    int GetPreviousScrewCount(const Ravi::DynamicEventData& data) const;
    float GetPreviousFillAmount(const Ravi::DynamicEventData& data) const;
    bool ShouldEarnReward(const Ravi::DynamicEventData& data) const;
    // The next step's reward lines (the chest's list, or the single reward) and its chest look
    // by name (empty for a single reward).
    const DynamicEventRewardData& GetRewards(const Ravi::DynamicEventData& data) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::DynamicEventData> data_;
};

// Screws standing on the holding and colour slots of the level in world.
int ScrewsInSlots(ecs::World& world);

void RegisterDynamicEventTypes();

} // namespace GameEvents::DynamicEvent
