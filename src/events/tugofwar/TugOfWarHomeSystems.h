/*
 * Declares the six per-frame systems that drive the event on the home screen, and the call that
 * queues its menu. The systems hold no references to each other. They meet through the DataManager
 * and through components: a query that names two components pairs a lasting view with a request or
 * marker on the same entity, so work starts when some code adds the second component. The scene
 * providers supply several of these markers from their Start methods and click handlers.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/GameEventKit.h"
#include "events/tugofwar/TugOfWar.h"
#include "events/tugofwar/TugOfWarComponents.h"
#include "services/session/SessionComponents.h"

// Tug of War on the home screen: the icon with its two timers, the plus-points flight, the end of
// a battle on the clock, the menu with its ready panel, battle panel and tug scene.
namespace GameEvents::TugOfWar {

// The menu, queued at the event's priority (Open) or only when nothing else shows (TempOpen).
void RequestTugOfWarMenu(ecs::World& world, const Ravi::PrefabHolder& prefabs, const TugOfWar& tugOfWar,
                         Ravi::Ecs::PopupRequestType type);

class TugOfWarUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    // Each Inject and Query member is built with `this`, which ties it to the system object that
    // holds it.
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Query<TugOfWarComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<TugOfWarMenuComponent> menus{this};
    Ravi::Ecs::Query<TugOfWarIconComponent> icons{this};
    void OnUpdate(float deltaTime) override;

private:
    void ShowFinishedState(ecs::World& w, const TugOfWarMenuComponent& menu);
    // Kept by the system and not by a menu entity, so the value is one for all menus and outlasts
    // any single one. It starts as Closed.
    Ravi::GameEventStatus initialStatus_ = Ravi::GameEventStatus::Closed;
};

class TugOfWarMenuAnimSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<TugOfWarMenuAnimComponent, SetTugOfWarMenuAnimComponent> requests{this};
    Ravi::Ecs::Query<TugOfWarMenuAnimComponent> scenes{this};
    void OnUpdate(float deltaTime) override;

private:
    // The one running fill: from, to, at one fill unit a second.
    float fillFrom_ = 0.5f, fillTo_ = 0.5f, fillTime_ = 0, fillDuration_ = 0;
    // False at the start, with both ends of the fill at 0.5. That is the value
    // TugOfWarMenuAnimProvider::Start gives the flag, so change the two places together or the
    // first fill will start from a point that is not on screen.
    bool filling_ = false;
};

// Holds nothing but its query, so it remembers nothing from one frame to the next. The progress of
// a digit has to live in components on the digit's entity.
class TugOfWarDigitAnimationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<TugOfWarScoreDigitComponent, TugOfWarDigitAnimStartComponent> starts{this};
    void OnUpdate(float deltaTime) override;
};

class TugOfWarHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<TugOfWarComponent, Ravi::GameEventStatusComponent> events{this};
    // Pairs the event with a status change component, while `events` above pairs it with the
    // status itself. An event can therefore match `events` on a frame when it does not match this
    // query.
    Ravi::Ecs::Query<TugOfWarComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    Ravi::Ecs::Query<TugOfWarIconComponent> icons{this};
    Ravi::Ecs::Query<TugOfWarIconComponent, SetTugOfWarIconTimeAreaComponent> timeAreas{this};
    Ravi::Ecs::Query<TugOfWarMenuComponent> menus{this};
    Ravi::Ecs::Query<TugOfWarBattleTimeTextComponent> battleTimes{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    Ravi::Ecs::Query<Ravi::GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // The battle found over: Finished, the menu told or opened, the ended event sent.
    void CheckBattleEnd();
    void RemoveIcons();
    void FlyPoints();
    // A plain pointer that owns nothing and is null until it is set, so test it before use.
    const TugOfWar* tugOfWar_ = nullptr;
    Ravi::GameEventStatus status_ = Ravi::GameEventStatus::Closed;
};

class TugOfWarBattleReadyPanelSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ravi::Ecs::Query<TugOfWarComponent> events{this};
    Ravi::Ecs::Query<TugOfWarBattleReadyPanelComponent> panels{this};
    // Matches once TugOfWarBattleReadyPanelProvider::Start has put the init marker on the panel's
    // own entity.
    Ravi::Ecs::Query<TugOfWarBattleReadyPanelComponent, TugOfWarInitBattleReadyPanelComponent> inits{this};
    Ravi::Ecs::Query<TugOfWarBattleReadyPanelComponent, TugOfWarSearchTimerComponent> timers{this};
    // Matches a search timer on any entity, whereas `timers` above also needs the ready panel on
    // that entity.
    Ravi::Ecs::Query<TugOfWarSearchTimerComponent> anyTimer{this};
    // Asks for the click component alone, because ClickedStartHandler puts it on a new entity and
    // not on the panel. Adding the panel component to this query would make it miss those clicks.
    Ravi::Ecs::Query<TugOfWarPlayClickedComponent> clicks{this};
    Ravi::Ecs::Query<TugOfWarOpponentSearchComponent> searches{this};
    Ravi::Ecs::Query<TugOfWarOpponentSearchComponent, TugOfWarSearchAvatarMoveCompleteComponent> moved{this};
    Ravi::Ecs::Query<TugOfWarOpponentSearchComponent, StartOpponentSearchComponent> searchStarts{this};
    Ravi::Ecs::Query<TugOfWarOpponentSearchComponent, StopOpponentSearchComponent> searchStops{this};
    Ravi::Ecs::Query<TugOfWarIconComponent> icons{this};
    Ravi::Ecs::Query<TugOfWarBattlePanelComponent> battlePanels{this};
    void OnUpdate(float deltaTime) override;

private:
    int DrawAvatarOtherThan(int avatarId) const;
    void StartMove(ecs::World& w, ecs::Entity search);
    void StartBattleFound(ecs::World& w, const TugOfWar& tugOfWar, ecs::Entity panel);
};

class TugOfWarBattlePanelSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    // The marker comes from TugOfWarScorePanelProvider::Start, once for each score panel, so the
    // user's and the opponent's panels arrive here as separate entities.
    Ravi::Ecs::Query<TugOfWarScorePanelComponent, InitScorePanelComponent> inits{this};
    Ravi::Ecs::Query<TugOfWarBattlePanelComponent, SetTugOfWarOpponentViewComponent> opponentViews{this};
    Ravi::Ecs::Query<TugOfWarBattlePanelComponent, SetTugOfWarUserViewComponent> userViews{this};
    // TugOfWarBattlePanelProvider::Start adds the first of these requests with the value 0.5, so a
    // new panel has an update waiting before any real score is sent.
    Ravi::Ecs::Query<TugOfWarBattlePanelComponent, UpdateTugOfWarBattlePanelScoreComponent> updates{this};
    Ravi::Ecs::Query<TugOfWarScorePanelComponent, SetScorePanelComponent> rolls{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::TugOfWar
