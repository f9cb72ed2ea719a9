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
#include "ui/successmenu/SuccessMenuComponents.h"

#include <memory>
#include <string>

namespace ui {

// Stand-in for the success screen and the fail popup until the menus are built. A win opens the
// success panel: the level's coins, the multiplier dial with its needle, the continue button and
// (while first_rw_claim_level is below the level) the rewarded button, which hand over to the
// level-end coins. A fail opens the fail panel: a continue for the price of the fail type's next
// continue, and try again, which restarts the level; a granted continue closes it, and a later
// fail opens it again with the next price.
class ResultPanelStandInSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr const char* kSuccessPanel = "prefabs/standin/successPanel.json";
    static constexpr const char* kFailPanel = "prefabs/standin/failPanel.json";
    static constexpr const char* kWinText = "Level complete!";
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

    engine::GameObject* successPanel() const { return successPanel_.Get(); }
    engine::GameObject* failPanel() const { return failPanel_.Get(); }

private:
    void ShowSuccess();
    void ShowFail(Game::ManagerSystem::FailType type);

    std::shared_ptr<const engine::Template> successTemplate_, failTemplate_;
    engine::Handle<engine::GameObject> successPanel_, failPanel_;
    bool won_ = false;
};

} // namespace ui
