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
    return t.CurrentTime >= t.Duration * static_cast<float>(t.LoopCount) && t.LoopCount != -1;
}

} // namespace

void IComponentHolder::Apply(ecs::World& world, ecs::Entity entity) {
    for (IComponentHolder* h = this; h; h = h->HasParent ? h->Parent.get() : nullptr) {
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
    if (Duration == 0) return 1;
    const float d = Duration, t = CurrentTime;
    switch (LoopType) {
    case TweenLoopType::None:
        return Curve->Evaluate(t / d);
    case TweenLoopType::Linear:
        if (AfterLastPass(*this)) return Curve->Evaluate(1);
        return Curve->Evaluate(std::fmod(t, d) / d);
    case TweenLoopType::PingPong: {
        if (AfterLastPass(*this)) return Curve->Evaluate(LoopCount % 2 != 0 ? 1.f : 0.f);
        const float r = engine::Clamp(t - 2 * d * std::floor(t / (2 * d)), 0, 2 * d);
        return Curve->Evaluate((d - std::fabs(r - d)) / d);
    }
    }
    BadLoopType(LoopType);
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
