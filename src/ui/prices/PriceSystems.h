#pragma once
#include "board/powerups/PowerUpComponents.h"
#include "common/data/DataManager.h"
#include "common/prices/PriceComponents.h"
#include "common/prices/PriceList.h"
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

// Coins: the starting coins, the price labels, the coin checkout of power-ups and the per-level
// spending record.
namespace ui {

// Grants the price list's starting coins once per save, when its group starts.
class MoneyInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    void OnAwake() override;
    void OnUpdate(float) override {}
};

// Fills each price label once with its type's price, and every label again on request.
class PriceDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Query<common::ItemComponent, common::PriceTagComponent> newLabels{this};
    Ravi::Ecs::Query<common::ItemComponent, common::PriceTagComponent> labels{this};
    Ravi::Ecs::Query<common::UpdatePricesComponent> requests{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Fill(common::PriceTagComponent& tag) const;
};

// Tests each waiting checkout against the balance: affordable when the price is at most the coins.
class AffordableCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Query<common::CheckAffordableComponent, common::PowerUpCheckOutComponent,
                     common::PriceTagComponent>
        waiting{this};
    void OnUpdate(float deltaTime) override;
};

// Settles tested checkouts: an affordable one spends the coins, stocks the power-up and flies one
// particle per unit; one that is not opens the shop at its coins. Either is removed at the end of
// the frame.
class PurchaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<common::AffordableComponent, common::PowerUpCheckOutComponent, common::PriceTagComponent>
        affordable{this};
    Ravi::Ecs::Query<common::NotAffordableComponent, common::PowerUpCheckOutComponent,
                     common::PriceTagComponent>
        notAffordable{this};
    // The buy and gift panels: the units fly from the panel's icon.
    Ravi::Ecs::Query<board::PowerUpPurchasePanelComponent> panels{this};
    void OnUpdate(float deltaTime) override;
};

// Clears the coins spent in the level when it is won; the next save stores it.
class ResetMoneySpentInLevelSystem final : public Ravi::Ecs::LateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
