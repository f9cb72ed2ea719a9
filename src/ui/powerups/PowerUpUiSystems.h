#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/data/DataManager.h"
#include "common/items/ItemRequests.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

// The power-up buttons of the HUD, their stock labels, when they can be pressed, and the closing
// of the buy panel after a purchase.
namespace ui {

// Locks a button below its unlock level ("Level N", not pressable for the scene) and arms it
// from then on: a press sends PowerUpTriggerEvent with a light haptic.
class PowerUpButtonInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<board::PowerUpDataList> dataList{this};
    Ravi::Ecs::Query<board::PowerUpButtonComponent> buttons{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// On request (and once at the start) every stock label shows its count, or the add badge when
// the stock is empty.
class PowerUpAmountDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Ravi::PowerUpDisplayUpdateComponent> requests{this};
    Ravi::Ecs::Query<board::PowerUpAmountDisplayComponent> labels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Takes away the press of a power-up that cannot work now: the extra holding slot once the board
// has kMaxHoldingSlots holding slots (for the rest of the level), the extra box while one is open.
class PowerupButtonBlockSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr int kMaxHoldingSlots = 7;

    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<board::PowerUpButtonComponent> buttons{this};
    Ravi::Ecs::Query<board::GenericSlotComponent> holdingSlots{this};
    Ravi::Ecs::Query<board::BonusModuleComponent> openExtraBoxes{this};

    void OnUpdate(float deltaTime) override;
};

// After a purchase every buy panel plays "purchase" and closes.
class PowerUpPurchasePanelCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float kCloseDelay = 0.583f;

    Ravi::Ecs::Query<board::PowerUpPurchasePanelComponent> panels{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace ui
