#pragma once
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/battlepass/BattlePass.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/framework/GameEventComponents.h"
#include "services/shop/IAPManager.h"

// The battle pass in both scenes: the wins that climb the ladder, and the gold pass purchase
// window with what a delivered gold pass changes on the screens.
namespace GameEvents::BattlePass {

// The battle pass asset of the holder, or null.
const BattlePass* FindBattlePass(const Ravi::GameEventHolderSO* holder);

// Game scene: every won level of a started run counts, also after the window has closed.
class BattlePassDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> holder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    void OnUpdate(float deltaTime) override;
};

// Both scenes: opens the purchase window on request (inside an open menu directly, else through
// the popup queue), buys either grade, and shows what a delivered gold pass granted: the window
// closes, the menus redraw, and at home the menu opens on its own.
class BattlePassPurchaseWindowSystem final : public Ravi::Ecs::UpdateSystem {
public:
    explicit BattlePassPurchaseWindowSystem(bool isHomeScene = false) : isHomeScene(isHomeScene) {}
    bool isHomeScene;

    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> holder{this};
    Ravi::Ecs::Inject<::IAPManager> iapManager{this};
    Ravi::Ecs::Query<GoldPassPurchaseWindowComponent> windows{this};
    Ravi::Ecs::Query<GoldPassPurchaseWindowComponent, ShowKeepPlayingComponent> keepPlaying{this};
    Ravi::Ecs::Query<GoldPassPurchaseWindowComponent, Ravi::GameEventCloseWindowComponent> closing{this};
    Ravi::Ecs::Query<GoldPassPurchaseWindowComponent, BattlePassClickedRegularPurchaseComponent> regular{
        this};
    Ravi::Ecs::Query<GoldPassPurchaseWindowComponent, BattlePassClickedUltimatePurchaseComponent> ultimate{
        this};
    Ravi::Ecs::Query<OpenBattlePassPurchaseWindowComponent> requests{this};
    Ravi::Ecs::Query<BattlePassMenuComponent> menus{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::BattlePass
