#pragma once
#include "common/data/DataManager.h"
#include "common/input/InputData.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "services/shop/ShopComponents.h"
#include "services/shop/ShopEvents.h"
#include "ui/menus/MenuComponents.h"
#include "ui/shop/ShopPopupComponents.h"

// The shop popup's and the remove-ads popup's systems, in the UI group of both scenes in this
// order: ShopOpenSystem, ShopRefreshSystem, ShopFocusSystem, RemoveAdsPopUpSystem.
namespace ui {

// Opens the shop on OpenShopEvent (once while one is on its way) and asks each new shop to
// scroll to the last asked section.
class ShopOpenSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<ShopComponent> unfocused{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    services::ShopOpenCommands _shopCommand = services::ShopOpenCommands::None;
    bool requested_ = false; // a shop asked for and not yet made
};

// On a refresh request: which sections show, then each button's label and price.
class ShopRefreshSystem final : public Ravi::Ecs::UpdateSystem {
public:
    explicit ShopRefreshSystem(bool isHomeScene = false) : _isHomeScene(isHomeScene) {}
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<IAPManager> iapManager{this};
    Ravi::Ecs::Inject<services::IapProductData> iapProductData{this};
    Ravi::Ecs::Query<services::ShopRefreshComponent> requests{this};
    Ravi::Ecs::Query<ShopComponent> shops{this};
    Ravi::Ecs::Query<ShopButtonUpdatedComponent> updated{this};
    Ravi::Ecs::Query<services::IapButtonComponent, IapInfoReceiverComponent> buttons{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool _isHomeScene;
};

// Scrolls a new shop's content to its asked section: after shopFocusDelay, over
// shopFocusDuration; a touch stops it where it is.
class ShopFocusSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<ShopComponent, ShopFocusInProgress> starting{this};
    Ravi::Ecs::Query<ShopComponent, ShopFocusInProgress, FocusDataSetComponent> moving{this};
    Ravi::Ecs::Query<ShopFocusReceiverComponent> receivers{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Opens the remove-ads popup, closes it on request, and shows the menus' remove-ads buttons only
// while ads are not removed.
class RemoveAdsPopUpSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<services::RemoveAdsRefreshComponent> refreshes{this};
    Ravi::Ecs::Query<RemoveAdsPopupCloseComponent> closes{this};
    Ravi::Ecs::Query<RemoveAdsPopupComponent> popups{this};
    Ravi::Ecs::Query<MainMenuComponent> mainMenus{this};
    Ravi::Ecs::Query<HomeMenuComponent> homeMenus{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool reported_ = false;
};

} // namespace ui
