#pragma once
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/rope/RopeComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Transform.h"

#include <vector>

// A screw's way from its hole to its reserved slot: the move start, the turning out and in
// (body lift, pattern spin, shaft growth), the flight, the sorting layer above the board, the
// mark of a player's move and the collider that is off while the screw is out of the board.
namespace board {

using TransformView = Ravi::Ecs::ViewRef<engine::Transform>;

// The setting's motion values, copied at a system's awake step: a change to the asset during a
// level does not reach a screw already on its way.
struct ScrewMotionTuning {
    engine::Vec3 bodyUnscrewOffset{0, 0.8f, 0};
    float unscrewDuration = 0.1f;
    engine::AnimationCurve unscrewCurve;
    float moveDuration = 0.2f;
    engine::AnimationCurve moveCurve;
    float ropeFailMoveDuration = 0.5f;

    static ScrewMotionTuning From(const Setting& setting);
};

// Turns reservations into moves: the screw takes its slot, starts turning out and gets its
// target. A waiting screw first frees the holding slot it leaves; a rope screw leaves only once
// its partner is known to be free or when it is dragged along.
class ScrewDisplacementPrepareSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent, ConnectableComponent, UnblockedComponent>
        ropeUnblocked{this};
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent, ConnectableComponent, ConnectablePullingComponent>
        ropePulled{this};
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent> plain{this};
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent, PlacedOnGemericSlotComponent> leavingHolding{
        this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Start(ecs::Entity screw);
};

// Turns screws out of and into their holes, posing the body along the unscrew curve.
class ScrewUnscrewSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewedComponent, ScrewUpDownComponent> leavingScrewed{this};
    Ravi::Ecs::Query<UnscrewedComponent, ScrewUpDownComponent> arrivingUnscrewed{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent> turning{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    ScrewMotionTuning tuning_;
};

// Sends every fully turned-out screw on its flight to the slot it is leaving for, under which it
// is re-parented.
class ScrewRearrangementSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<GoToSlotComponent, UnscrewedComponent, TransformView> ready{this};

    void OnUpdate(float deltaTime) override;
};

// Flies screws to their slots along the move curve, then starts them turning in; also plays the
// hop of a refused rope screw's body.
class ScrewMoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewMoveComponent, TransformView> flying{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewCurvedMoveComponent> hopping{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    ScrewMotionTuning tuning_;
};

// Draws a screw above the board from its first frame of turning out until it starts turning in.
class ScerwLayerIncreaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent> raising{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent, MovedTopLayer> lowering{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Marks, on an entity of its own, every move the player's tap started in this frame; the marks
// live until this system's next step, so the blockers of the next frame see them.
class SelectedSuccessCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> marks{this};
    Ravi::Ecs::Query<ScrewComponent, SelectedComponent, GoToSlotComponent> moved{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    static constexpr std::size_t kReservedMarks = 32; // more screws than move in one frame
    std::vector<ecs::Entity> madeMarks_;
};

// Keeps a screw's collider off exactly while the screw hangs fully out or flies, so the panel it
// pinned is free and the cover tests do not see it.
class ScrewColliderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ScrewedComponent> screwedIn{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent> turningIn{this};
    Ravi::Ecs::Query<ScrewComponent, UnscrewedComponent, ScrewColliderEnabledComponent> out{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Switch(ScrewComponent& screw, bool on);
    bool missingLogged_ = false;
};

} // namespace board
