/*
 * Declares five update systems that have no members in common and meet through the injected
 * DataManager and the entities their queries match. Requests and stages of work are components, so
 * pairing a view with an init, close or ended component selects just the views with that work
 * waiting. Longer-lived progress sits in the components, while the systems themselves keep little
 * more than a pointer to the event's asset. The free functions hold the bar's arithmetic and its
 * reward view apart from any one system.
 */
#pragma once
#include "board/level/LevelComponents.h"
#include "common/data/DataManager.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/dynamicevent/DynamicEvent.h"
#include "events/dynamicevent/DynamicEventComponents.h"
#include "events/framework/GameEventComponents.h"
#include "services/session/SessionComponents.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/meta/MetaComponents.h"

// The Dynamic Event's systems: screws collected by won levels in the game scene; at home the
// icon, the start popup where the player joins, the road menu, and the screw bar that fills and
// grants every step reached.
namespace GameEvents::DynamicEvent {

// The bar's arithmetic for n screws arriving toward a step of cost.
int GetParticleCount(int n);
float GetFillAmountPerParticle(int n, int cost);
// The count the bar shows: fill (kept in 0 .. 1) of required, rounded half to even.
int ShownCount(float fill, int required);

// Has no fields beyond its injection and queries, so whatever must survive from one update to the
// next has to live in the components or in the saved data.
class DynamicEventDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<DynamicEventFailContentComponent, SetDynamicEventFailScrewCountComponent> failCards{
        this};
    // Needs both components on one entity: a level without a screw count is not matched.
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, ui::ScrewCountComponent> levels{this};
    void OnUpdate(float deltaTime) override;
};

class DynamicEventHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<DynamicEventComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<DynamicEventIconComponent> icons{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // A borrowed asset, null at construction. It is const, so the settings other systems also read
    // cannot be changed through it.
    const DynamicEvent* asset_ = nullptr;
};

class DynamicEventUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chests{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ravi::Ecs::Query<DynamicEventComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<DynamicEventIconComponent> icons{this};
    Ravi::Ecs::Query<DynamicEventMenuComponent, InitDynamicEventMenuComponent> menuInits{this};
    Ravi::Ecs::Query<DynamicEventStartPopUpComponent, InitDynamicEventStartPopUpComponent> popupInits{this};
    Ravi::Ecs::Query<DynamicEventMenuComponent, Ravi::OpenInfoWindowComponent> infoRequests{this};
    Ravi::Ecs::Query<DynamicEventMenuComponent, Ravi::GameEventCloseWindowComponent> menuCloses{this};
    Ravi::Ecs::Query<DynamicEventStartPopUpComponent, Ravi::GameEventCloseWindowComponent> popupCloses{this};
    void OnUpdate(float deltaTime) override;

private:
    // Starts as Closed, so a comparison made before the first assignment sees a closed event.
    Ravi::GameEventStatus _initialStatus = Ravi::GameEventStatus::Closed;
    // The status is an optional out parameter: a caller that needs just the asset leaves it out,
    // and the body has to allow for null. The menu's init takes the asset by reference, so the
    // pointer returned here must be known to be non-null before it is dereferenced for that call.
    const DynamicEvent* Asset(Ravi::GameEventStatus* status = nullptr);
    void InitDynamicEventMenu(ecs::Entity entity, DynamicEventMenuComponent& menu, const DynamicEvent& asset);
};

class DynamicEventProgressDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chests{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ravi::Ecs::Query<DynamicEventComponent> events{this};
    // Matches a bar with or without the icon's component, so it covers at least the entities of
    // the narrower query below. Choose between the two by whether bars outside the icon should be
    // affected.
    Ravi::Ecs::Query<DynamicEventProgressDisplayComponent> allBars{this};
    Ravi::Ecs::Query<DynamicEventProgressDisplayComponent, DynamicEventIconProgressDisplayComponent> bars{
        this};
    Ravi::Ecs::Query<DynamicEventProgressDisplayComponent, InitDynamicEventProgressDisplayComponent> inits{
        this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent, PopUpBlockerRemoverComponent> removers{this};
    Ravi::Ecs::Query<DynamicEventSpawnParticleComponent> spawns{this};
    Ravi::Ecs::Query<DynamicEventProgressPauseComponent> pauses{this};
    Ravi::Ecs::Query<DynamicEventScrewRewardParticleArrivedComponent> arrivals{this};
    Ravi::Ecs::Query<DynamicEventNewScrewCountComponent> bursts{this};
    Ravi::Ecs::Query<DynamicEventActiveAnimComponent> active{this};
    Ravi::Ecs::Query<DynamicEventIconComponent> icons{this};
    Ravi::Ecs::Query<ui::WaitingCoinParticleSpawnPointComponent> coinSpawnPoints{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // Held separately from the home screen system's pointer of the same name: setting one does not
    // set the other.
    const DynamicEvent* asset_ = nullptr;
    void SpawnParticle();
    void Restart();
    // Advances one bar by the frame's time. The bar comes in by mutable reference because its
    // progress belongs to the component, which lets several bars be stepped independently.
    void StepBar(ecs::Entity entity, DynamicEventProgressDisplayComponent& bar, float deltaTime);
};

// The bar's reward view for the next step: its chest with the chest's lines, or the single reward.
void SetReward(DynamicEventProgressDisplayComponent& bar, const DynamicEvent& asset,
               const Ravi::DynamicEventData& data, const Reward::ChestHolder* chests,
               const Reward::RewardHolder* rewards);

class DynamicEventRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chests{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ravi::Ecs::Query<DynamicEventComponent> events{this};
    Ravi::Ecs::Query<DynamicEventGiveRewardComponent> grants{this};
    // Narrower than the display system's query for icon bars: a bar without a start screw count is
    // not seen here.
    Ravi::Ecs::Query<DynamicEventProgressDisplayComponent, DynamicEventIconProgressDisplayComponent,
                     DynamicEventStartScrewCountComponent>
        bars{this};
    // Selected by the ended marker and not by a timer, so the follow-up work depends on that
    // component being present on the bar's entity.
    Ravi::Ecs::Query<DynamicEventProgressDisplayComponent, DynamicEventRewardIconScaleDownEndedComponent>
        shrunk{this};
    Ravi::Ecs::Query<DynamicEventIconComponent> icons{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    void OnUpdate(float deltaTime) override;

private:
    void RemoveIcon();
};

} // namespace GameEvents::DynamicEvent
