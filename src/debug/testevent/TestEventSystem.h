#pragma once
#include "common/data/DataManager.h"
#include "common/events/GameEventSO.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"

// The smallest live event, for trying the framework: scheduled like any other, it shows its icon
// and starts its record, with no popup, progress or reward.
namespace GameEvents::TestEvent {

class TestEvent final : public Ravi::GameEventSO {
public:
    int test = 0; // read by nothing
    common::JsonTemplateRef iconPrefab;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager&) const override { return true; }
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

private:
    mutable Ravi::SavedGameEventData<Ravi::TestEventData> data_;
};

struct TestEventComponent {
    const TestEvent* testEvent = nullptr;
};

// At the scene's start: the icon of an event that is not Closed, and a Ready one started and saved.
class TestEventSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<TestEventComponent, Ravi::GameEventStatusComponent> events{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

// The test event's asset kind, in builds with the debug tools.
void RegisterTestEventTypes();

} // namespace GameEvents::TestEvent
