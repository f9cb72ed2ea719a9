#pragma once
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"

#include <array>
#include <string>

// The systems that keep the live events' entities current and place their icons. Each event's own
// systems read the entities these make and react to the status and its change marks.
namespace Ravi {

// At the scene's start: one entity per active event with its status (column caps applied), its
// own component and, unless it is Closed or permanent, its finish time and type.
class GameEventInitSystem final : public Ecs::UpdateSystem {
public:
    static constexpr int kMaxActiveCountPerColumn = 5;

    Ecs::Inject<GameEventHolderSO> gameEventHolder{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

// Every frame: the remaining-time labels, and Finished for an event whose finish time has passed;
// a changed event's finish time is recomputed.
class GameEventTimeSystem final : public Ecs::LateSystem {
public:
    Ecs::Inject<GameEventHolderSO> gameEventHolder{this};
    Ecs::Query<GameEventFinishTimeComponent, GameEventTypeComponent, GameEventStatusComponent> timed{this};
    Ecs::Query<GameEventTimeTextComponent> labels{this};
    Ecs::Query<GameEventFinishTimeComponent, GameEventTypeComponent, GameEventStatusChangeComponent> changed{
        this};
    void OnUpdate(float deltaTime) override;

private:
    // The frame's text of each event type; an empty text is no entry.
    std::array<std::string, kGameEventTypeCount> texts_;
};

// Home scene: applies recompute requests, then marks every status change for one frame.
class GameEventStatusChangeControlSystem final : public Ecs::LateSystem {
public:
    Ecs::Inject<GameEventHolderSO> gameEventHolder{this};
    Ecs::Query<GameEventStatusUpdateComponent, GameEventStatusComponent, GameEventTypeComponent> requests{
        this};
    Ecs::Query<GameEventStatusChangeComponent> marked{this};
    Ecs::Query<GameEventStatusComponent, GameEventLastStatusComponent> statuses{this};
    void OnUpdate(float deltaTime) override;
};

// Home scene: starts every waiting icon clock in the frame in which a whole second of the game
// clock begins, so all clocks tick together.
class GameEventClockAnimSystem final : public Ecs::UpdateSystem {
public:
    Ecs::Query<GameEventTimeClockComponent> clocks{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    float _millisecondsInPreviousFrame = 0;
};

// Home scene: parents each requested icon into the column its event names, on every icon area.
class GameEventIconPlacementSystem final : public Ecs::LateSystem {
public:
    Ecs::Query<GameEventIconPlacementComponent> requests{this};
    Ecs::Query<GameEventCanvasComponent> canvases{this};
    void OnUpdate(float deltaTime) override;
};

// Home scene: the shared icon effects: the punch and arrival particle, the plus-count text and
// the progress notification's growing in and shrinking out.
class GameEventIconParticleSystem final : public Ecs::UpdateSystem {
public:
    Ecs::Inject<PrefabHolder> prefabHolder{this};
    Ecs::Query<GameEventIconParticleSpawnComponent> particles{this};
    Ecs::Query<GameEventProgressNotificationScaleUpComponent> scaleUps{this};
    Ecs::Query<GameEventProgressNotificationScaleDownComponent> scaleDowns{this};
    Ecs::Query<GameEventCanvasComponent> canvases{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace Ravi
