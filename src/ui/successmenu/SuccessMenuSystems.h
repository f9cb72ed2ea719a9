#pragma once
#include "common/data/DataManager.h"
#include "common/prices/PriceList.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/successmenu/SuccessMenuComponents.h"

#include <string>

namespace ui {

// On a win: the success screen shows the level's coins, and the multiplier dial with its rewarded
// button once the level is past first_rw_claim_level.
class SuccessMenuSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Query<SuccessMenuComponent> menus{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace ui
