#pragma once
#include "board/level/LevelComponents.h"
#include "common/data/DataManager.h"
#include "common/level/LevelEvents.h"
#include "common/prices/PriceList.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "ui/outcome/ResultPanelComponents.h"

#include <memory>
#include <string>

namespace ui {

// Stand-in for the fail popup until the fail menu is built. A fail opens the fail panel: a continue
// for the price of the fail type's next continue, and try again, which restarts the level; a
// granted continue closes it, and a later fail opens it again with the next price. After a win
// (the success screen's) it opens no more.
class ResultPanelStandInSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr const char* kFailPanel = "prefabs/standin/failPanel.json";
    // What the player is told for each way of losing.
    static const char* FailText(Game::ManagerSystem::FailType type);
    // The continue's price after a fail of that type, at the level's continue count.
    static int ContinuePrice(const common::PriceList& prices, Game::ManagerSystem::FailType type,
                             int continues);

    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    engine::GameObject* failPanel() const { return failPanel_.Get(); }

private:
    void ShowFail(Game::ManagerSystem::FailType type);

    std::shared_ptr<const engine::Template> failTemplate_;
    engine::Handle<engine::GameObject> failPanel_;
    bool won_ = false;
};

} // namespace ui
