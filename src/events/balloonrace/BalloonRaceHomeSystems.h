#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/balloonrace/BalloonRace.h"
#include "events/balloonrace/BalloonRaceComponents.h"
#include "events/balloonrace/BalloonRaceSystems.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/StartPopUpKit.h"
#include "services/ads/AdsWrapper.h"
#include "services/session/SessionComponents.h"

// The Balloon Race on the home screen: its icon, the start popup opening once per race, the
// refill of joins by a video, the staged search and the join that starts the next level at once.
namespace GameEvents::BalloonRace {

// The race menu once joined, else the start popup, queued at the event's priority.
void RequestBalloonRacePopUp(ecs::World& world, const Ravi::PrefabHolder& prefabs, const BalloonRace& race,
                             const Ravi::BalloonRaceData& record, Ravi::Ecs::PopupRequestType type);

class BalloonRaceHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<BalloonRaceComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<BalloonRaceComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    Ravi::Ecs::Query<BalloonRaceIconComponent> icons{this};
    Ravi::Ecs::Query<BalloonRaceIconComponent, SetBalloonRaceIconRankVisibilityComponent> visibility{this};
    Ravi::Ecs::Query<BalloonRaceSetTMPComponent> labelTexts{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    Ravi::Ecs::Query<Ravi::GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    const BalloonRace* race_ = nullptr;
    void RemoveIcons();
    // A won level's progress flies into the icon (or, without a particle, shows at once).
    void FlyProgress();
    // The player's count as the icon shows it now; popped, the label shrinks away and comes
    // back with it.
    void ShowProgress(bool pop = false);
};

// The start popup as the kit runs it: a race of maxUserCount racers, joins refilled at the race's
// own video placement.
struct BalloonRaceStartPopUp {
    using Own = BalloonRaceComponent;
    using Asset = BalloonRace;
    static constexpr auto ownAsset = &BalloonRaceComponent::balloonRace;
    using View = BalloonRaceStartPopUpComponent;
    using Init = InitBalloonRaceStartPopUpComponent;
    using RefillClick = BalloonRaceRefillClickComponent;
    using StartClick = BalloonRaceStartClickComponent;
    using Search = BalloonRaceOpponentSearchComponent;
    static constexpr auto record = &Ravi::Data::balloonRaceData;
    static constexpr auto refillPlacement = services::RewardImpressionType::rw_balloon_race;
    static constexpr float closeDelay = Ravi::Ecs::DestroyTime::BalloonRaceStartPopup;
    static int Opponents(const BalloonRace& race) { return race.maxUserCount - 1; }
    static float SearchEndDelay(const ::Setting& setting) {
        return setting.balloonRaceSettings.searchEndDelay;
    }
    static constexpr auto Join = &JoinRace;
};

class BalloonRaceStartPopUpSystem final : public Ravi::GameEventKit::StartPopUpSystem<BalloonRaceStartPopUp> {
};

} // namespace GameEvents::BalloonRace
