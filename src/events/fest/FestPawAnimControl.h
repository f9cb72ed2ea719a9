#pragma once
#include "core/RaviBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <functional>

// The token on a rung button (both fests): when its rung is taken it punches in place, then
// flies on an arc to the popup's paw, scaled along a curve, and is gone on arrival.
namespace GameEvents::Fest {

class CatFestPawAnimControl final : public Ravi::RaviBehaviour {
public:
    // Runs once the token has landed (and been destroyed).
    std::function<void()> OnAnimEnd;

    // The arc's middle point sits this far above the middle of the straight way.
    static constexpr float kArcHeight = 400.f;

    void Awake() override;
    void Update() override;

    // Moves the token under targetTransform where it stands, punches it for scaleDuration, then
    // flies it for moveDuration.
    void StartPawAnim(engine::Transform& targetTransform, float moveDuration, float scaleDuration,
                      const engine::AnimationCurve& scaleAnimCurve);
    void StartMoveAnim();

    bool flying() const { return _startAnim; }
    // The point of the flight at c (0..1) along the quadratic Bezier through start, mid and target.
    static engine::Vec3 ArcPoint(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 target, float c);

private:
    engine::Handle<engine::Image> _image;
    engine::AnimationCurve _scaleAnimCurve;
    engine::Vec3 _startPos{}, _targetPos{}, _midPos{};
    bool _startAnim = false;
    float _time = 0;
    float _moveAnimTime = 0;
    float _scaleAnimTime = 0;
};

// The popup's paw answers a landing with a punch of its own.
void StartPawScaleAnim(const engine::Handle<engine::Image>& pawImage, float duration);

// The token's type for templates ("CatFestPawAnimControl", no fields).
void RegisterFestPawAnimControl();

} // namespace GameEvents::Fest
