/*
 * Drives a reward token's two-step animation: a punch in place, then a curved flight that ends by
 * destroying the token's own object. StartPawAnim records the end points and starts the punch, the
 * punch's completion calls StartMoveAnim, and from then on Update moves and scales the object
 * until it lands. The _startAnim flag is the gate between the steps, so Update does nothing until
 * the punch is done. OnAnimEnd runs last, after the object has been handed to Destroy.
 */
#include "events/fest/FestPawAnimControl.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace GameEvents::Fest {

void CatFestPawAnimControl::Awake() {
    _image = gameObject().GetComponent<engine::Image>();
}

engine::Vec3 CatFestPawAnimControl::ArcPoint(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 target,
                                             float c) {
    // At c = 0.5 the result is a quarter start, half mid and a quarter target, so a mid point
    // raised by 400 lifts the path by 200.
    return engine::Lerp(engine::Lerp(start, mid, c), engine::Lerp(mid, target, c), c);
}

void CatFestPawAnimControl::StartPawAnim(engine::Transform& targetTransform, float moveDuration,
                                         float scaleDuration, const engine::AnimationCurve& scaleAnimCurve) {
    _moveAnimTime = moveDuration;
    _scaleAnimTime = scaleDuration;
    _scaleAnimCurve = scaleAnimCurve;
    // Under the target it outlives its rung button, which leaves the list meanwhile.
    engine::Transform& own = transform();
    own.SetParent(&targetTransform, true);
    _startPos = own.position();
    _targetPos = targetTransform.position();
    _midPos = engine::Lerp(_startPos, _targetPos, 0.5f);
    _midPos.y += kArcHeight;
    // The punch can outlast the token, so its completion goes through a handle and does nothing
    // once the token is gone.
    engine::Handle<CatFestPawAnimControl> self(this);
    engine::Tweens::PunchScale(own, {-0.3f, -0.3f, -0.3f}, scaleDuration, 3, 1).OnComplete([self] {
        if (CatFestPawAnimControl* token = self.Get()) token->StartMoveAnim();
    });
}

void CatFestPawAnimControl::StartMoveAnim() {
    _startAnim = true;
    _time = 0;
}

void CatFestPawAnimControl::Update() {
    if (!_startAnim) return;
    _time += engine::Time::deltaTime();
    // A duration of zero or less gives 2, which skips the flight and lands on this same update.
    const float t = _moveAnimTime > 0 ? _time / _moveAnimTime : 2.f;
    engine::Transform& own = transform();
    if (t <= 1) {
        own.SetPosition(ArcPoint(_startPos, _midPos, _targetPos, std::clamp(t, 0.f, 1.f)));
        const float s = _scaleAnimCurve.Evaluate(t);
        own.SetLocalScale({s, s, s});
        return;
    }
    own.SetPosition(_targetPos);
    own.SetLocalScale({1, 1, 1});
    _startAnim = false;
    if (engine::Image* image = _image.Get()) engine::Tweens::Kill(*image, true);
    engine::Tweens::Kill(own, true);
    // The callback is moved into a local first, so running it after Destroy does not touch this
    // object's members.
    auto end = std::exchange(OnAnimEnd, nullptr);
    engine::GameObject::Destroy(&gameObject());
    if (end) end();
}

void StartPawScaleAnim(const engine::Handle<engine::Image>& pawImage, float duration) {
    engine::Image* paw = pawImage.Get();
    if (!paw) return;
    // A punch still running ends at its rest scale before the next one starts from there.
    engine::Tweens::Kill(paw->transform(), true);
    engine::Tweens::PunchScale(paw->transform(), {0.4f, 0.4f, 0.4f}, duration, 3, 1);
}

void RegisterFestPawAnimControl() {
    engine::TypeRegistry::Register("CatFestPawAnimControl", [](engine::GameObject& o, const engine::Fields&) {
        o.AddComponent<CatFestPawAnimControl>();
    });
}

} // namespace GameEvents::Fest
