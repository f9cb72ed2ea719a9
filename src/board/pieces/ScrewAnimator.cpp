/*
 * Scales a screw's body over time to show beats and punches. Play picks a looping or one-shot
 * state and SetTrigger starts a punch that runs beside it on its own clock; Update advances both
 * and writes the larger swell to the body. EnsureScrewAnimator must have been called for a screw
 * before AnimatorOf can find an animator it made.
 */
#include "board/pieces/ScrewAnimator.h"

#include "board/pieces/BoardProviders.h"
#include "board/pieces/PieceComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace board {

namespace {

// Swells are added to a scale of 1, so a beat peaks at 1.14 times the normal size.
constexpr float kBeatSwell = 0.14f;
constexpr float kFinalSwell = 0.1f;
constexpr float kPunchSwell = 0.28f;

// 0 at both ends, 1 in the middle.
float Bump(float t) {
    // Without the clamp, a frame past the end would make the sine negative and shrink the body.
    return std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.f, 1.f));
}

} // namespace

void ScrewAnimator::Play(std::string_view state) {
    if (state == "idle") {
        state_ = State::Idle;
    } else if (state == "bombTick") {
        state_ = State::Tick;
    } else if (state == "bombTickFinal") {
        state_ = State::Final;
    } else {
        engine::Log::Warning("ScrewAnimator: no state '" + std::string(state) + "'");
        return;
    }
    // Playing the running state again restarts its beat; a punch in progress is not touched.
    time_ = 0;
}

void ScrewAnimator::SetTrigger(std::string_view trigger) {
    if (trigger != "Swap") {
        engine::Log::Warning("ScrewAnimator: no trigger '" + std::string(trigger) + "'");
        return;
    }
    punch_ = 0;
}

std::string_view ScrewAnimator::state() const {
    switch (state_) {
    case State::Tick:
        return "bombTick";
    case State::Final:
        return "bombTickFinal";
    default:
        return "idle";
    }
}

void ScrewAnimator::Update() {
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    float swell = 0;
    if (state_ == State::Tick) {
        swell = kBeatSwell * Bump(time_ / kBeatTime);
        if (time_ >= kBeatTime) state_ = State::Idle;
    } else if (state_ == State::Final) {
        // Repeats until another state is played. At 0.5 s, 0.5 * 3 = 1.5 leaves 0.5, the middle of
        // the second beat, so the scale is 1.1.
        swell = kFinalSwell * Bump(std::fmod(time_ * kFinalRate, 1.f));
    }
    if (punch_ >= 0) {
        punch_ += dt;
        // The larger swell counts, not the sum, so a punch over a beat stays within 1.28.
        swell = std::max(swell, kPunchSwell * Bump(punch_ / kPunchTime));
        if (punch_ >= kPunchTime) punch_ = -1;
    }
    // Written in idle too, which brings the body back to 1 and overrides a scale set elsewhere.
    if (engine::Transform* t = body.Get()) t->SetLocalScale({1 + swell, 1 + swell, 1});
}

ScrewAnimator* AnimatorOf(const ScrewComponent& screw) {
    engine::Component* c = screw.animator.Get();
    return c ? engine::ComponentAs<ScrewAnimator>(c) : nullptr;
}

ScrewAnimator* EnsureScrewAnimator(engine::GameObject& screwObject, ScrewComponent& screw) {
    if (ScrewAnimator* existing = AnimatorOf(screw)) return existing;
    auto& animator = screwObject.AddComponent<ScrewAnimator>();
    // Without a body provider the handle stays empty and Update scales nothing; later calls return
    // above and do not set it.
    if (ScrewBodyProvider* body = screw.bodyProvider.Get()) animator.body = &body->transform();
    screw.animator = &animator;
    return &animator;
}

} // namespace board
