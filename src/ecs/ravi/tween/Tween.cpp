/*
 * Computes how far a tween has come and whether it is over, and runs the actions attached to its
 * end. CurrentTime and the loop settings give the place within a pass, which the curve then eases.
 * The time queries leave the record unchanged; advancing CurrentTime is up to the caller.
 */
#include "ecs/ravi/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Ravi::Ecs::Tween {
namespace {

[[noreturn]] void BadLoopType(TweenLoopType type) {
    throw std::out_of_range("tween loop type " + std::to_string(static_cast<int>(type)) +
                            " is not a TweenLoopType");
}

bool AfterLastPass(const ITween& t) {
    // With Duration 2 and LoopCount 3 the end is at 6; a LoopCount of 0 is over at time 0.
    return t.CurrentTime >= t.Duration * static_cast<float>(t.LoopCount) && t.LoopCount != -1;
}

} // namespace

void IComponentHolder::Apply(ecs::World& world, ecs::Entity entity) {
    for (IComponentHolder* h = this; h; h = h->HasParent ? h->Parent.get() : nullptr) {
        // Asked again for each holder: once the entity is dead, the rest of the chain is dropped.
        if (!world.IsAlive(entity)) return;
        switch (h->HolderType) {
        case Tween::HolderType::Add:
            h->AddAllComponent(world, entity);
            break;
        case Tween::HolderType::Remove:
            h->RemoveAllComponent(world, entity);
            break;
        case Tween::HolderType::Set:
            h->SetAllComponent(world, entity);
            break;
        default:
            throw std::out_of_range("holder type " + std::to_string(static_cast<int>(h->HolderType)) +
                                    " is not a HolderType");
        }
    }
}

bool ITween::IsComplete() const {
    switch (LoopType) {
    case TweenLoopType::None:
        return Duration <= CurrentTime && Delay <= 0;
    case TweenLoopType::Linear:
    case TweenLoopType::PingPong:
        return AfterLastPass(*this) && Delay <= 0;
    }
    BadLoopType(LoopType);
}

float ITween::EvaluateTime() const {
    if (LoopType != TweenLoopType::None && LoopType != TweenLoopType::Linear &&
        LoopType != TweenLoopType::PingPong)
        BadLoopType(LoopType);
    // Has to come before the divisions by Duration below; the curve is not asked.
    if (Duration == 0) return 1;
    if (LoopType == TweenLoopType::None) return Curve->Evaluate(CurrentTime / Duration);
    // A finished loop rests on an end of the curve. Three full Linear passes would otherwise have
    // fraction 0 and jump back; two PingPong passes end at 0, three at 1.
    if (AfterLastPass(*this))
        return Curve->Evaluate(LoopType == TweenLoopType::PingPong && LoopCount % 2 == 0 ? 0.f : 1.f);
    // Passes played, in durations: one division for both loop kinds.
    const float passes = CurrentTime / Duration;
    if (LoopType == TweenLoopType::Linear) return Curve->Evaluate(passes - std::trunc(passes)); // sign of T
    // Forward in even passes, backward in odd ones.
    const float r = engine::Clamp(passes - 2 * std::floor(passes / 2), 0, 2);
    return Curve->Evaluate(1 - std::fabs(r - 1));
}

float BasicTweenComponent::EvaluateTime() const {
    if (!_curve) return 0;
    // A zero duration is over at once: its progress is the curve's end, not 0/0.
    if (_duration <= 0) return _curve->Evaluate(1);
    return _curve->Evaluate(std::min(currentTime, _duration) / _duration);
}

bool TweenListComponent::IsComplete() const {
    for (const auto& t : TweenList)
        if (!t->IsComplete()) return false;
    return true;
}

} // namespace Ravi::Ecs::Tween
