#pragma once
#include "board/level/LevelComponents.h"
#include "common/data/DataManager.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "services/analytics/IAnalytics.h"

#include <memory>
#include <vector>

namespace Game::ManagerSystem {

// The one place where the game's events become analytics calls: features only send their
// one-frame events, and every frame this system hands each event it finds to every back end,
// in a fixed order, once per back end. An event sent in frame N is reported in frame N+1.
class AnalyticsSystem final : public Ravi::Ecs::UpdateSystem {
public:
    explicit AnalyticsSystem(services::AnalitycsType type) : _type(type) {}

    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};

    // The back ends the launch options ask for (the outward one by default).
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    // Tests put their own recorders in.
    std::vector<std::unique_ptr<services::IAnalytics>>& Sinks() { return _analyticsList; }

private:
    template <class E, class Call> void Each(Call&& call);
    // The level entity's level and scene name; the save's level when the scene has none.
    int LevelOfEntity();
    std::string SceneName();

    Ravi::Ecs::Query<LevelDataComponent> _levels{this};
    std::vector<std::unique_ptr<services::IAnalytics>> _analyticsList;
    services::AnalitycsType _type;
};

} // namespace Game::ManagerSystem
