/*
 * Divides the offer's work on the home screen among systems that keep no state of their own beyond
 * injected services and queries. What one system has to tell another therefore travels as
 * components on entities: a click or a close request is an extra component that makes a popup
 * match a narrower query. The systems that fill a popup and sell from it ask for the same pair,
 * the popup and its purchase holder, and read the event through a query of their own.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/cityoffer/CityOffer.h"
#include "events/cityoffer/CityOfferComponents.h"
#include "events/framework/GameEventComponents.h"
#include "services/session/SessionComponents.h"

#include <vector>

// The City Offer on the home screen, in its group order: the home start (group 1), then filling
// a popup, buying, closing, the icons and the availability label (group 2).
namespace GameEvents::Offers {

// The popup of offer index through the queue; its init marks which offer it shows.
void RequestCityOfferPopup(ecs::World& world, Ravi::DataManager& dataManager, const CityOfferEvent& offer,
                           int index, Ravi::Ecs::PopupRequestType type);
// OnUpdate is empty, so OnAwake is the entry point for whatever this system does with its queries;
// work added for each frame needs a body there.
class CityOfferEventSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<CityOfferEventComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    void OnAwake() override;
    void OnUpdate(float) override {}
};

// A popup entity without the purchase holder does not match the popups query, so both components
// must be present before this system can fill it.
class CityOfferPopupInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<CityOfferEventComponent> events{this};
    Ravi::Ecs::Query<CityOfferPopupComponent, CityOfferEventIAPHolderComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class CityOfferPurchaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<CityOfferEventComponent> events{this};
    Ravi::Ecs::Query<CityOfferPopupComponent, CityOfferEventIAPHolderComponent> popups{this};
    // The popups pair plus the click component, so a click put on an entity that lacks either of
    // the other two is not matched.
    Ravi::Ecs::Query<CityOfferPopupComponent, CityOfferEventIAPHolderComponent,
                     CityOfferPopupPurchaseClickComponent>
        clicks{this};
    Ravi::Ecs::Query<CityOfferIconComponent, CityOfferIndexComponent> icons{this};
    void OnUpdate(float deltaTime) override;
};

// Needs no save data or rewards: the close component on a popup entity is its whole input.
class CityOfferPopupCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<CityOfferPopupComponent, CityOfferPopupCloseComponent> closing{this};
    void OnUpdate(float deltaTime) override;
};

class CityOfferIconSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<CityOfferEventComponent> events{this};
    // Requires the index as well, since the click component by itself does not tell which offer
    // was chosen.
    Ravi::Ecs::Query<CityOfferIconComponent, CityOfferClickComponent, CityOfferIndexComponent> clicks{this};
    Ravi::Ecs::Query<CityOfferIconComponent> icons{this};
    Ravi::Ecs::Query<CityOfferEventComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    void OnUpdate(float deltaTime) override;
};

class CityOfferAvailableTextSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    // The labels are found by popup and index together; a popup entity without an index stays out
    // of this query.
    Ravi::Ecs::Query<CityOfferPopupComponent, CityOfferIndexComponent> labels{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::Offers
