#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxRequests.h"
#include "board/hammer/HammerComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/data/DataManager.h"
#include "common/prices/PriceList.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

#include <array>

// From a press of a power-up button to the board, and the stock: the unlock gift, the stock test,
// the hand-over, the buy and gift panels, and taking a unit once the board confirms its use.
namespace board {

// At the scene's start, once: each power-up reached for the first time gets its button's unlock
// flourish and a gift panel, and is recorded as offered.
class PowerUpUnlockSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<PowerUpDataList> dataList{this};
    Ravi::Ecs::Query<PowerUpButtonComponent> buttons{this};

    void OnAwake() override;
    void OnUpdate(float) override {}
};

// Each press: with no stock, the buy panel; else, when a unit can be reserved for it, the
// hand-over. A unit is reserved from the hand-over until the board uses it or lets it go, so a
// press finds only the units no earlier press holds; a press on an armed hammer is ignored.
class PowerUpTriggerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<PowerUpActivateComponent> activating{this};
    Ravi::Ecs::Query<PowerUpUsedComponent> using_{this};
    Ravi::Ecs::Query<NewSlotPurchasedComponent> slotRequests{this};
    Ravi::Ecs::Query<BonusModuleActivateComponent> boxRequests{this};
    Ravi::Ecs::Query<HammerReadyComponent> hammerReady{this};
    Ravi::Ecs::Query<HammerHitComponent> hammerHits{this};

    void OnUpdate(float deltaTime) override;

    // Units of type handed to the board and not yet used or let go, as of the last commit.
    int Reserved(Ravi::ItemType type);
};

// Hands each activated power-up to the board: an extra holding slot, an armed hammer, or the
// extra box.
class PowerUpActivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<PowerUpActivateComponent> requests{this};

    void OnUpdate(float deltaTime) override;
};

// Opens the buy panel for an empty stock and the gift panel for a first unlock, through the popup
// queue, and settles their buttons through the coin checkout.
class PowerUpSupplySystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float kCloseDelay = 0.625f;

    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<PowerUpPurchaseData> purchaseData{this};
    Ravi::Ecs::Inject<PowerUpDataList> dataList{this};
    Ravi::Ecs::Query<PowerUpNotEnoughComponent> notEnough{this};
    Ravi::Ecs::Query<PowerUpGiftComponent> gifts{this};

    void OnUpdate(float deltaTime) override;

private:
    void Open(Ravi::ItemType type, bool gift);
    bool templateLogged_ = false;
};

// Takes one unit of stock for each power-up the board confirms.
class PowerUpUsedSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<PowerUpUsedComponent> used{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
