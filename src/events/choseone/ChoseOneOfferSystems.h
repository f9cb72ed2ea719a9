/*
 * Declares five update systems whose injected managers and entity queries are bound to the owning
 * system through the `this` each member is built with. They hold no other state here, so work
 * passes between them as components on entities: a query that also names a click, close or
 * status-change component matches an entity just while it carries one. The first two override
 * OnAwake as well as OnUpdate, the other three OnUpdate alone.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/choseone/ChoseOneOffer.h"
#include "events/choseone/ChoseOneOfferComponents.h"
#include "events/framework/GameEventComponents.h"
#include "services/session/SessionComponents.h"

// The Chose-One offer on the home screen, in its group order: the home start and the start on a
// City Offer sell-out (group 1), then filling the popup, buying, closing and the icon (group 2).
namespace GameEvents::Offers {

class ChoseOneOfferEventSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<ChoseOneOfferEventComponent, Ravi::GameEventStatusComponent> events{this};
    // Names no event component, so it matches session-start entities independently of the events
    // query; the two are never joined on one entity.
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class ChoseOneOfferPopupInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<ChoseOneOfferEventComponent> events{this};
    Ravi::Ecs::Query<ChoseOnePopupComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class ChoseOnePurchaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<ChoseOnePopupComponent, ChoseOneOfferHolderComponent> popups{this};
    // Narrower than popups: the added click component separates a popup whose purchase was pressed
    // from one that is merely open.
    Ravi::Ecs::Query<ChoseOnePopupComponent, ChoseOneOfferHolderComponent,
                     ChoseOneOfferPopupPurchaseClickComponent>
        clicks{this};
    Ravi::Ecs::Query<ChoseOneIconComponent> icons{this};
    void OnUpdate(float deltaTime) override;
};

class ChoseOneOfferCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ChoseOnePopupComponent, ChoseOneOfferPopupCloseComponent> closing{this};
    void OnUpdate(float deltaTime) override;
};

class ChoseOneOfferIconSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<ChoseOneOfferEventComponent> events{this};
    Ravi::Ecs::Query<ChoseOneIconComponent, ChoseOneClickComponent> clicks{this};
    Ravi::Ecs::Query<ChoseOneIconComponent> icons{this};
    // Matches an event entity only while a status change is attached to it, unlike events, which
    // matches it at any time.
    Ravi::Ecs::Query<ChoseOneOfferEventComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::Offers
