#pragma once
#include "board/hardlevel/HardLevelComponents.h"
#include "board/level/LevelComponents.h"
#include "common/data/DataManager.h"
#include "common/input/InputData.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "services/shop/PurchaseHandlerTypes.h"
#include "services/shop/ShopComponents.h"

#include <functional>
#include <set>
#include <string>

// The store's systems: recording what the store delivers, granting it, the buy buttons and
// bundle cards, the price labels, the waiting overlay and the fail menu's one-time offers.
namespace services {

// Group 0 of both scenes: writes every purchase the store delivered into the save before
// anything grants it. A transaction the save knows and has granted is confirmed to the store
// again (it was delivered twice, or the confirmation was lost with a kill).
class IapPurchaseDataSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    void OnUpdate(float deltaTime) override;
};

// The fulfilment, in home group 1 and the game's mechanics group: grants each recorded
// transaction once (table products; products of a feature through its handler), in the write
// that marks it granted, then shows it (coin burst, bundle popup), refreshes the shop, sends
// IAPPurchaseEvent and LtvUpdateEvent and confirms it to the store. A restore grants only the
// no-ads entitlement; a permanent product owned already grants nothing.
class IapPurchasedSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    Ravi::Ecs::Inject<IapProductData> iapProductData{this};
    void OnUpdate(float deltaTime) override;

private:
    std::set<std::string> waitingLogged_; // records without a grant, logged once each
};

// Wires each new buy button once to BuyProduct of its row's product and a light haptic; a button
// whose id has no row is hidden (logged), never sold as another product.
class IapButtonInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    Ravi::Ecs::Inject<IapProductData> iapProductData{this};
    Ravi::Ecs::Query<IapButtonComponent> buttons{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Fills the item rows of each new bundle card from its row.
class BundleBuildSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<IapProductData> iapProductData{this};
    Ravi::Ecs::Query<BundleComponent, IapButtonComponent> cards{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Price labels: the store's price once it has started, the loading placeholder until then.
class IAPTextSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    Ravi::Ecs::Query<IAPTextComponent, IAPTextSetIDComponent> requests{this};
    Ravi::Ecs::Query<IAPTextComponent, IAPTextSetIDComponent> waiting{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The waiting overlay and the buy buttons: an overlay per started product, buttons switched off
// while any overlay waits for its answer; a failure, a deferral or kTimeout seconds without an
// answer settle it (the tap after closes it), the delivery of its product removes it.
class IAPPurchasingUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<IAPPurchasingUIComponent> overlays{this};
    Ravi::Ecs::Query<IapButtonComponent> buttons{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool reported_ = false;
};

// The fail menu's offers (game scene): a bought offer tags the level, hides its panel for the
// rest of the level; a won level clears both locks. The locks themselves are written by the
// fulfilment, so an offer bought in any scene is locked.
class OfferPurchaseListenSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<board::HardLevelComponent> hardLevels{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levelData{this};
    void OnUpdate(float deltaTime) override;
};
class OfferCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<HardLevelOfferComponent> hardOffers{this};
    Ravi::Ecs::Query<FailOfferComponent> failOffers{this};
    Ravi::Ecs::Query<board::HardLevelComponent> hardLevels{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levelData{this};
    void OnUpdate(float deltaTime) override;
};
class OfferClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace services
