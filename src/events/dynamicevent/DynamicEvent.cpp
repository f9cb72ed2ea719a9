/*
 * Holds the rules of the step road: reads and checks the designer's steps and turns the saved
 * totals into progress inside one step. The save keeps a running screw total and the index of the
 * last unlocked step, and the arithmetic here only reads them. Costs are per step, so the screw
 * counts come from subtracting costs from the front of the road. The fill amounts, the earn test
 * and the reward lookup then look at the step after the last unlocked one.
 */
#include "events/dynamicevent/DynamicEvent.h"

#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/data/DataManager.h"
#include "common/remote/RemoteManager.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Query.h"
#include "events/dynamicevent/DynamicEventComponents.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>

namespace GameEvents::DynamicEvent {

namespace {

// A missing key leaves out untouched, so the field keeps its default; the key is added to the path
// for the nested read.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// The casts avoid integer division, and a cost of 0, which GetCost gives outside the road, yields
// 0 instead of a division by zero.
float Fill(int screws, int cost) {
    return cost > 0 ? std::clamp(static_cast<float>(screws) / static_cast<float>(cost), 0.f, 1.f) : 0.f;
}

} // namespace

// The returned reference is to this object's own mutable wrapper, bound anew on each call, so it
// follows the manager passed last.
const Ravi::IGameEventData& DynamicEvent::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.dynamicEventData);
    return data_;
}

// The component keeps a plain pointer to this event, so the event must outlive the entity's use of
// it.
void DynamicEvent::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<DynamicEventComponent>().Set(entity, {this});
}

// The sum relies on a screw carrying one slot mark at a time; a screw with both would count twice.
int ScrewsInSlots(ecs::World& world) {
    Ravi::Ecs::Query<board::ScrewComponent, board::PlacedOnGemericSlotComponent> holding(world);
    Ravi::Ecs::Query<board::ScrewComponent, board::PlacedOnColorSlotComponent> colour(world);
    return holding.GetLengthSlow() + colour.GetLengthSlow();
}

bool DynamicEvent::IsShowFailContent(Ravi::DataManager& dataManager) const {
    const auto& data = dataManager.GameData.dynamicEventData;
    ecs::World* w = ecs::World::Default();
    // The world is tested before ScrewsInSlots, which needs a real one.
    return !data.gotAllRewards && data.isStarted && w && ScrewsInSlots(*w) > 3;
}

void DynamicEvent::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "iconPrefab", iconPrefab, path);
    ReadField(document, "rewards", rewards, path);
    ReadField(document, "prefabHolder", prefabHolder, path);
    ReadField(document, "forthOfJulyPrefabHolder", forthOfJulyPrefabHolder, path);
}

void DynamicEvent::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("rewards", rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto& step = rewards[i];
        const std::string field = "rewards[" + std::to_string(i) + "]";
        validation.RequirePositive(field + ".cost", step.cost);
        // An empty chest name is valid: it means a single reward, which the check below holds to
        // one line.
        const bool known = step.reward.chest.empty() ||
                           std::find(Reward::kChestTypeNames.begin(), Reward::kChestTypeNames.end(),
                                     step.reward.chest) != Reward::kChestTypeNames.end();
        if (!known)
            validation.Refuse(field + ".reward.chest", "names no chest look: '" + step.reward.chest + "'");
        if (step.reward.rewards.empty()) validation.Refuse(field + ".reward.rewards", "pays nothing");
        if (step.reward.chest.empty() && step.reward.rewards.size() > 1)
            validation.Refuse(field + ".reward.rewards", "a single reward without a chest has one line");
        for (const auto& line : step.reward.rewards)
            if (line.amount <= 0) validation.Refuse(field + ".reward.rewards", "an amount is not positive");
    }
}

const DynamicEventPrefabHolder& DynamicEvent::GetPrefabHolder() const {
    return Ravi::RemoteManager::ForthOfJulyEnabled() ? forthOfJulyPrefabHolder : prefabHolder;
}

int DynamicEvent::GetCost(int index) const {
    return index >= 0 && index < StepCount() ? rewards[static_cast<std::size_t>(index)].cost : 0;
}

// With costs 10, 20, 30 and a total of 35, last index 0 leaves 25 and last index 1 leaves 5. A
// cost larger than what remains is not subtracted.
int DynamicEvent::GetCurrentScrewCount(const Ravi::DynamicEventData& data) const {
    int screws = data.screwCount;
    for (int i = 0; i <= data.lastUnlockedRewardIndex && i < StepCount(); ++i)
        if (screws >= GetCost(i)) screws -= GetCost(i);
    return std::max(0, screws);
}

float DynamicEvent::GetCurrentFillAmount(const Ravi::DynamicEventData& data) const {
    return Fill(GetCurrentScrewCount(data), GetCost(data.lastUnlockedRewardIndex + 1));
}

// Finds the step by costs alone, without the unlocked index. With costs 10, 20, 30, a total of 35
// and 12 new screws, it starts at 23 and returns 13. A total past the whole road gives 0.
int DynamicEvent::GetPreviousScrewCount(const Ravi::DynamicEventData& data) const {
    int previous = std::max(0, data.screwCount - data.newScrewCount);
    for (int i = 0; i < StepCount(); ++i) {
        if (previous < GetCost(i)) return previous;
        previous -= GetCost(i);
    }
    return 0;
}

float DynamicEvent::GetPreviousFillAmount(const Ravi::DynamicEventData& data) const {
    return Fill(GetPreviousScrewCount(data), GetCost(data.lastUnlockedRewardIndex + 1));
}

// The fill is clamped, so 25 screws against a cost of 20 give exactly 1 and pass. Once every step
// is unlocked the cost is 0, the fill is 0 and nothing more is earned.
bool DynamicEvent::ShouldEarnReward(const Ravi::DynamicEventData& data) const {
    return GetCurrentFillAmount(data) >= 1;
}

const DynamicEventRewardData& DynamicEvent::GetRewards(const Ravi::DynamicEventData& data) const {
    // Static, so the reference returned past the end of the road stays valid after the call.
    static const DynamicEventRewardData none;
    const int next = data.lastUnlockedRewardIndex + 1;
    return next >= 0 && next < StepCount() ? rewards[static_cast<std::size_t>(next)].reward : none;
}

void RegisterDynamicEventTypes() {
    Ravi::RegisterGameEventKind("DynamicEvent", [] { return std::make_unique<DynamicEvent>(); });
}

} // namespace GameEvents::DynamicEvent
