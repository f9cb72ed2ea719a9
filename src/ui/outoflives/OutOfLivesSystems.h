#pragma once
#include "common/data/DataManager.h"
#include "common/prices/PriceList.h"
#include "common/removal/Removal.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "services/ads/AdsWrapper.h"
#include "ui/lives/LivesComponents.h"
#include "ui/outoflives/OutOfLivesComponents.h"

#include <memory>

// The out-of-lives popup's systems: when it opens and closes in each scene, the refill for coins and
// the one more life for a rewarded video. They run in the game scene's mechanics group and in the
// home scene's group 1.
namespace ui {

// What both scenes' controls share: the open popups (a popup that is going counts as closed), the
// waiting request, and asking for the popup once while it waits or is open.
class OutOfLivesControlBase : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<OutOfLivesPopUpComponent> popups{this};
    Ravi::Ecs::Query<OutOfLivesPopUpRequestComponent> requests{this};
    void OnAwake() override;

protected:
    bool AnyOpen() const { return !popups.IsEmpty(); }
    // Plays "close" on every open popup and lets it go.
    void CloseAll();
    // Asks the queue for the popup unless one is open or its request waits.
    void RequestPopup();

private:
    bool reported_ = false; // the template was missing
};

// Game scene: the popup opens by itself at 0 lives; lives back or infinite lives close it; its
// close button leaves for the home screen.
class OutOfLivesControlSystem final : public OutOfLivesControlBase {
public:
    Ravi::Ecs::Query<CurrentHealthComponent> health{this};
    Ravi::Ecs::Query<CurrentHealthComponent, InfiniteHealthComponent> infiniteHealth{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Home scene: the popup opens only for a play press waiting for lives (OutOfLifeCheckComponent);
// lives back, infinite lives or the close button close it, and the home screen stays.
class OutOfLivesHomeSceneControlSystem final : public OutOfLivesControlBase {
public:
    Ravi::Ecs::Query<CurrentHealthComponent, OutOfLifeCheckComponent> waiting{this};
    Ravi::Ecs::Query<CurrentHealthComponent> health{this};
    Ravi::Ecs::Query<CurrentHealthComponent, InfiniteHealthComponent> infiniteHealth{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Fills each new popup's cost label and buys every life back for PriceList.lifeRefillCost coins;
// too few coins ask for the shop at its coins instead. Either way a waiting play press is dropped.
class LifeRefillSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Query<OutOfLivesPopUpComponent> unset{this};
    Ravi::Ecs::Query<OutOfLivesPopUpComponent> popups{this};
    Ravi::Ecs::Query<CurrentHealthComponent, MaxHealthComponent> health{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// One more life for a rewarded video: the popup's buttons wait while it plays; a full view grants
// the life through the ledger and flies it from the popup, a skip gives the buttons back.
class OneMoreLifeRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<services::AdsWrapper> adsWrapper{this};
    Ravi::Ecs::Query<OutOfLivesPopUpComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Watched();
    void SetButtons(bool interactable);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // a late answer finds nothing to do
};

} // namespace ui
