#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// What a screw plays on its head: the countdown beats of a bomb it carries and the punch of a
// colour swap. Our screws are drawn in code, so this is a small animator of the body's scale.
namespace board {

struct ScrewComponent;

class ScrewAnimator final : public engine::Behaviour {
public:
    static constexpr float kBeatTime = 0.3f;  // one "bombTick" beat
    static constexpr float kPunchTime = 0.3f; // the "Swap" punch
    static constexpr float kFinalRate = 3.f;  // beats per second of "bombTickFinal"

    engine::Handle<engine::Transform> body;

    // "idle", "bombTick", "bombTickFinal"; logs a state it does not know.
    void Play(std::string_view state);
    // "Swap"; logs a trigger it does not know.
    void SetTrigger(std::string_view trigger);
    std::string_view state() const;
    bool punching() const { return punch_ >= 0; }

    void Update() override;

private:
    enum class State { Idle, Tick, Final };
    State state_ = State::Idle;
    float time_ = 0;
    float punch_ = -1; // time into the punch; below 0 when none runs
};

// The screw's animator, made on its object at the first ask (a level starts with none).
ScrewAnimator* EnsureScrewAnimator(engine::GameObject& screwObject, ScrewComponent& screw);
// The screw's animator when it has one.
ScrewAnimator* AnimatorOf(const ScrewComponent& screw);

} // namespace board
