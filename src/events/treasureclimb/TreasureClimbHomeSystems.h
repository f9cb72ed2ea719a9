#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/StartPopUpKit.h"
#include "events/treasureclimb/TreasureClimb.h"
#include "events/treasureclimb/TreasureClimbComponents.h"
#include "events/treasureclimb/TreasureClimbSystems.h"
#include "services/ads/AdsWrapper.h"
#include "services/session/SessionComponents.h"

// The Treasure Climb on the home screen: its icon with the climb's progress bar, the start popup
// with the refill of joins by a video and the staged search, the climb menu opening by itself
// when there is something to show, and the plus-one flying into the icon after a climbed step.
namespace GameEvents::TreasureClimb {

// The climb menu while in a race, else the start popup, queued at the event's priority.
void RequestTreasureClimbPopUp(ecs::World& world, const Ravi::PrefabHolder& prefabs,
                               const TreasureClimb& climb, const Ravi::TreasureClimbData& record,
                               Ravi::Ecs::PopupRequestType type);

class TreasureClimbHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<TreasureClimbComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<TreasureClimbComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    Ravi::Ecs::Query<TreasureClimbIconComponent> icons{this};
    Ravi::Ecs::Query<TreasureClimbIconComponent, TreasureClimbSetIconProgressBarVisibilityComponent>
        visibility{this};
    Ravi::Ecs::Query<TreasureClimbIconComponent, TreasureClimbIconFillTweenComponent> fills{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    Ravi::Ecs::Query<Ravi::GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    const TreasureClimb* climb_ = nullptr;
    void RemoveIcons();
    // Every icon's bar: shown at the player's step (one lower while its plus-one is still to fly).
    void ShowProgress();
    void SetBar(ecs::Entity icon, bool visible);
    void FlyProgress();
    std::vector<ecs::Entity> scratch_; // reused, so a frame at rest allocates nothing
};

// The start popup as the kit runs it: nine opponents found whatever the climb's size (the counter
// reads "/10" with the player), joins refilled at the climb's own video placement.
struct TreasureClimbStartPopUp {
    using Own = TreasureClimbComponent;
    using Asset = TreasureClimb;
    static constexpr auto ownAsset = &TreasureClimbComponent::treasureClimb;
    using View = TreasureClimbStartPopUpComponent;
    using Init = InitTreasureClimbStartPopUpComponent;
    using RefillClick = TreasureClimbRefillClickComponent;
    using StartClick = TreasureClimbStartClickComponent;
    using Search = TreasureClimbOpponentSearchComponent;
    static constexpr auto record = &Ravi::Data::treasureClimbData;
    static constexpr auto refillPlacement = services::RewardImpressionType::rw_treasure_climb;
    static constexpr float closeDelay = Ravi::Ecs::DestroyTime::TreasureClimbStartPopup;
    static int Opponents(const TreasureClimb&) { return 9; }
    static float SearchEndDelay(const ::Setting& setting) {
        return setting.treasureClimbSettings.searchEndDelay;
    }
    static constexpr auto Join = &JoinClimb;
};

class TreasureClimbStartPopUpSystem final
    : public Ravi::GameEventKit::StartPopUpSystem<TreasureClimbStartPopUp> {
public:
    Ravi::Ecs::Query<TreasureClimbIconComponent> icons{this};

private:
    // Joined: every icon shows the climb's bar.
    void OnJoined() override;
};

} // namespace GameEvents::TreasureClimb
