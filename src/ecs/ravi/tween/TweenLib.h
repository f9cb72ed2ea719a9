/*
 * Turns an eased progress into the value to write: a point on a line or Bezier, a hop, a damped
 * swing or a random shake. Each record holds its own start and shape, while curve, timing and loop
 * state sit in the ITween base, whose EvaluateTime yields the progress. The target interface used
 * as base fixes the tag that systems dispatch on. SetStartValue has to run before Evaluate gives a
 * useful result, and StartValueAssigned tells whether it has.
 */
#pragma once
#include "ecs/ravi/tween/Tween.h"

#include <vector>

// The tween kinds that game code puts into tween lists. Each has a constructor without a start,
// which takes the start from the target at its first running step, and one with an explicit start.
namespace Ravi::Ecs::Tween::TweenLib {

using engine::AnimationCurve;
using engine::Vec3;

// t is not limited to 0..1, so a curve that overshoots carries the value past the end: from 0 to
// 10, t = 1.2 gives 12.
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Shares its arithmetic with LocalMoveTween; the base class alone decides that the result is a
// Position and not a LocalPosition.
class MoveTween final : public IPositionTween {
public:
    Vec3 startPos, targetPos;

    // Leaves StartValueAssigned false, which marks the record as still waiting for its start.
    MoveTween(const AnimationCurve& curve, float duration, Vec3 targetPos, float delay = 0)
        : IPositionTween(curve, duration, delay), targetPos(targetPos) {}
    // The number of vectors picks the constructor: with two, the first is the start; with one, it
    // is the target, and a number after it is the delay.
    MoveTween(const AnimationCurve& curve, float duration, Vec3 startPos, Vec3 targetPos, float delay = 0)
        : MoveTween(curve, duration, targetPos, delay) {
        // A virtual call in a constructor runs this class's own override, so the value and its
        // flag are set together here.
        SetStartValue(startPos);
    }
    // A second call replaces the start and keeps the target, so the path then runs from the new
    // start.
    void SetStartValue(Vec3 start) override {
        startPos = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override { return LerpUnclamped(startPos, targetPos, t); }
};

class LocalMoveTween final : public ILocalPositionTween {
public:
    // Both points are local positions, since they are blended with each other and the result is
    // written as one.
    Vec3 StartPos, TargetPos;

    LocalMoveTween(const AnimationCurve& curve, float duration, Vec3 targetPos, float delay = 0)
        : ILocalPositionTween(curve, duration, delay), TargetPos(targetPos) {}
    LocalMoveTween(const AnimationCurve& curve, float duration, Vec3 startPos, Vec3 targetPos,
                   float delay = 0)
        : LocalMoveTween(curve, duration, targetPos, delay) {
        SetStartValue(startPos);
    }
    void SetStartValue(Vec3 start) override {
        StartPos = start;
        StartValueAssigned = true;
    }
    // Gives exactly StartPos at t = 0; the delay and the loops are already accounted for in t.
    Vec3 Evaluate(float t) const override { return LerpUnclamped(StartPos, TargetPos, t); }
};

// Euler angles in degrees, interpolated as numbers (not along the shortest arc).
class RotateTween final : public IRotationTween {
public:
    Vec3 startRot, targetRot;

    RotateTween(const AnimationCurve& curve, float duration, Vec3 targetRot, float delay = 0)
        : IRotationTween(curve, duration, delay), targetRot(targetRot) {}
    RotateTween(const AnimationCurve& curve, float duration, Vec3 startRot, Vec3 targetRot, float delay = 0)
        : RotateTween(curve, duration, targetRot, delay) {
        SetStartValue(startRot);
    }
    void SetStartValue(Vec3 start) override {
        startRot = start;
        StartValueAssigned = true;
    }
    // From 350 to 10, t = 0.5 gives 180: the turn runs 340 degrees backward. A target of 370 turns
    // 20 degrees forward instead.
    Vec3 Evaluate(float t) const override { return LerpUnclamped(startRot, targetRot, t); }
};

// Blends angles as RotateTween does, but for the LocalRotation target. A target beyond 360 makes
// full turns: from 0 to 720 is two of them.
class LocalRotateTween final : public ILocalRotationTween {
public:
    Vec3 startRot, targetRot;

    LocalRotateTween(const AnimationCurve& curve, float duration, Vec3 targetRot, float delay = 0)
        : ILocalRotationTween(curve, duration, delay), targetRot(targetRot) {}
    LocalRotateTween(const AnimationCurve& curve, float duration, Vec3 startRot, Vec3 targetRot,
                     float delay = 0)
        : LocalRotateTween(curve, duration, targetRot, delay) {
        SetStartValue(startRot);
    }
    void SetStartValue(Vec3 start) override {
        startRot = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override { return LerpUnclamped(startRot, targetRot, t); }
};

// The target is a scale to reach, not a factor on the start: from 2 to 3, t = 0.5 gives 2.5.
class ScaleTween final : public ILocalScaleTween {
public:
    Vec3 startScale, targetScale;

    ScaleTween(const AnimationCurve& curve, float duration, Vec3 targetScale, float delay = 0)
        : ILocalScaleTween(curve, duration, delay), targetScale(targetScale) {}
    ScaleTween(const AnimationCurve& curve, float duration, Vec3 startScale, Vec3 targetScale,
               float delay = 0)
        : ScaleTween(curve, duration, targetScale, delay) {
        SetStartValue(startScale);
    }
    void SetStartValue(Vec3 start) override {
        startScale = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override { return LerpUnclamped(startScale, targetScale, t); }
};

// A quadratic Bezier from p0 through the pull of m0 to p1.
class BezierTween final : public IPositionTween {
public:
    // The curve starts at p0 and ends at p1, and m0 only bends it; the path normally does not
    // touch m0.
    Vec3 p0, m0, p1;

    BezierTween(const AnimationCurve& curve, float duration, Vec3 m0, Vec3 p1, float delay = 0)
        : IPositionTween(curve, duration, delay), m0(m0), p1(p1) {}
    // Points come in path order. With only two vectors the first is m0, not the start, so dropping
    // an argument changes the meaning of the others.
    BezierTween(const AnimationCurve& curve, float duration, Vec3 p0, Vec3 m0, Vec3 p1, float delay = 0)
        : BezierTween(curve, duration, m0, p1, delay) {
        SetStartValue(p0);
    }
    void SetStartValue(Vec3 start) override {
        p0 = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override {
        // Blends along both legs and then between the two results. On one axis with p0 = 0, m0 =
        // 10 and p1 = 0, t = 0.5 gives 5, half way to m0.
        return LerpUnclamped(LerpUnclamped(p0, m0, t), LerpUnclamped(m0, p1, t), t);
    }
};

// The BezierTween curve for the LocalPosition target. m0 and p1 have to be local positions too, as
// they are blended with the local start.
class LocalBezierTween final : public ILocalPositionTween {
public:
    Vec3 p0, m0, p1;

    LocalBezierTween(const AnimationCurve& curve, float duration, Vec3 m0, Vec3 p1, float delay = 0)
        : ILocalPositionTween(curve, duration, delay), m0(m0), p1(p1) {}
    LocalBezierTween(const AnimationCurve& curve, float duration, Vec3 p0, Vec3 m0, Vec3 p1, float delay = 0)
        : LocalBezierTween(curve, duration, m0, p1, delay) {
        SetStartValue(p0);
    }
    void SetStartValue(Vec3 start) override {
        p0 = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override {
        return LerpUnclamped(LerpUnclamped(p0, m0, t), LerpUnclamped(m0, p1, t), t);
    }
};

// jumpCount hops of jumpHeight / 2 at their tops on the way from the start to the target.
class JumpTween final : public IPositionTween {
public:
    // The hops are added on y to the straight line between these two points, so the points may
    // differ in height.
    Vec3 startPoint, targetJumpPoint;
    float jumpHeight;
    // Splits the eased progress into equal shares: 4 hops land at 0.25, 0.5, 0.75 and 1. An easing
    // curve therefore makes hops differ in time.
    int jumpCount;

    JumpTween(const AnimationCurve& curve, float duration, float jumpHeight, Vec3 targetJumpPoint,
              int jumpCount, float delay = 0)
        : IPositionTween(curve, duration, delay), targetJumpPoint(targetJumpPoint), jumpHeight(jumpHeight),
          jumpCount(jumpCount) {}
    // The start goes before jumpHeight, while the constructor above has the height in that place;
    // the type of the third argument tells them apart.
    JumpTween(const AnimationCurve& curve, float duration, Vec3 startPos, float jumpHeight,
              Vec3 targetJumpPoint, int jumpCount, float delay = 0)
        : JumpTween(curve, duration, jumpHeight, targetJumpPoint, jumpCount, delay) {
        SetStartValue(startPos);
    }
    void SetStartValue(Vec3 start) override {
        startPoint = start;
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override;
};

// A swing by punch that dies out: zero at the start and the end, damped by 2^(-dampingRate t),
// its sine remapped to shrinkRatio..1 (1 keeps it on one side of the start).
struct Punch {
    // Evaluate does not use startPos; it is kept for the owning tween, which adds it to the
    // offset.
    Vec3 startPos, punch;
    // vibrato counts half periods of the sine over the whole progress, so 4 makes two full swings.
    // A shrinkRatio of -1 keeps the plain sine to both sides, 0 maps it to 0..1, and 1 makes the
    // factor a constant 1.
    float vibrato = 0, dampingRate = 0, shrinkRatio = 0;

    Punch(Vec3 punch, float vibrato, float dampingRate, float shrinkRatio)
        : punch(punch), vibrato(vibrato), dampingRate(dampingRate), shrinkRatio(shrinkRatio) {}
    void SetStart(Vec3 start) { startPos = start; }
    Vec3 Evaluate(float evaluatedTime) const; // the offset from the start
};

// The punch is added to the start scale, not multiplied with it: an offset of 0.5 on a scale of 2
// gives 2.5.
class PunchScaleTween final : public ILocalScaleTween {
public:
    Tween::TweenLib::Punch punch;

    PunchScaleTween(const AnimationCurve& curve, float duration, Vec3 punch, float vibrato, float dampingRate,
                    float shrinkRatio, float delay = 0)
        : ILocalScaleTween(curve, duration, delay), punch(punch, vibrato, dampingRate, shrinkRatio) {}
    // Start and punch are both vectors, so swapping them still compiles; the start comes first.
    PunchScaleTween(const AnimationCurve& curve, float duration, Vec3 startScale, Vec3 punch, float vibrato,
                    float dampingRate, float shrinkRatio, float delay = 0)
        : PunchScaleTween(curve, duration, punch, vibrato, dampingRate, shrinkRatio, delay) {
        SetStartValue(startScale);
    }
    void SetStartValue(Vec3 start) override {
        punch.SetStart(start);
        StartValueAssigned = true;
    }
    // At t = 1 the offset has shrunk to zero and the scale is back at its start.
    Vec3 Evaluate(float t) const override { return punch.startPos + punch.Evaluate(t); }
};

// Has no target position: the swing ends where it began, so a lasting move needs another tween.
class PunchPositionTween final : public IPositionTween {
public:
    Tween::TweenLib::Punch punch;

    PunchPositionTween(const AnimationCurve& curve, float duration, Vec3 punch, float vibrato,
                       float dampingRate, float shrinkRatio, float delay = 0)
        : IPositionTween(curve, duration, delay), punch(punch, vibrato, dampingRate, shrinkRatio) {}
    PunchPositionTween(const AnimationCurve& curve, float duration, Vec3 startPos, Vec3 punch, float vibrato,
                       float dampingRate, float shrinkRatio, float delay = 0)
        : PunchPositionTween(curve, duration, punch, vibrato, dampingRate, shrinkRatio, delay) {
        SetStartValue(startPos);
    }
    // Only the start changes here; the strength and rhythm of the swing stay as constructed.
    void SetStartValue(Vec3 start) override {
        punch.SetStart(start);
        StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override { return punch.startPos + punch.Evaluate(t); }
};

// Visits _shakeAmount random points within _shakePower of the start, in order, and rests at the
// start for the last share of the progress.
struct Shake {
    Vec3 startRotation; // the start of whatever is shaken
    // Offsets from the start, not positions. Empty until SetStart, which leaves a zero offset
    // followed by the random ones.
    std::vector<Vec3> points;
    // An amount of 4 makes 5 points and so 5 shares of 0.2; from 0.8 on the value rests at the
    // start.
    int _shakeAmount = 0;
    float _shakePower = 0;

    // Draws no points yet. A record copied before its start is set gets its own random path later;
    // one copied afterwards repeats the same path.
    Shake(int shakeAmount, float shakePower) : _shakeAmount(shakeAmount), _shakePower(shakePower) {}
    // Takes the start and draws the points from the engine's random source.
    void SetStart(Vec3 start);
    // Returns the whole value with the start included, unlike Punch::Evaluate, so ShakeTween must
    // not add the start again.
    Vec3 Evaluate(float evaluateTime) const;
};

// A shake of what the base tween drives (position, scale or rotation) around its start value.
template <class Base> class ShakeTween final : public Base {
public:
    Tween::TweenLib::Shake shake;

    ShakeTween(const AnimationCurve& curve, float duration, int shakeAmount, float shakePower,
               float delay = 0)
        : Base(curve, duration, delay), shake(shakeAmount, shakePower) {}
    ShakeTween(const AnimationCurve& curve, float duration, Vec3 start, int shakeAmount, float shakePower,
               float delay = 0)
        : ShakeTween(curve, duration, shakeAmount, shakePower, delay) {
        SetStartValue(start);
    }
    // Each call draws new points, so setting the start again in mid-shake makes the value jump to
    // another path.
    void SetStartValue(Vec3 start) override {
        shake.SetStart(start);
        // The base depends on the template parameter, so the inherited name is found only through
        // this->.
        this->StartValueAssigned = true;
    }
    Vec3 Evaluate(float t) const override { return shake.Evaluate(t); }
};

using ShakePositionTween = ShakeTween<IPositionTween>;
using ShakeScaleTween = ShakeTween<ILocalScaleTween>;
using ShakeRotateTween = ShakeTween<IRotationTween>;

// A UI rectangle's anchored position (x, y; z stays 0).
class AnchoredPositionTween final : public IAnchorPositionTween {
public:
    Vec3 startPos, targetPos;

    AnchoredPositionTween(const AnimationCurve& curve, float duration, Vec3 targetPos, float delay = 0)
        : IAnchorPositionTween(curve, duration, delay), targetPos(targetPos) {}
    AnchoredPositionTween(const AnimationCurve& curve, float duration, Vec3 startPos, Vec3 targetPos,
                          float delay = 0)
        : AnchoredPositionTween(curve, duration, targetPos, delay) {
        SetStartValue(startPos);
    }
    void SetStartValue(Vec3 start) override {
        startPos = start;
        StartValueAssigned = true;
    }
    // z is blended like x and y, so it is 0 when both ends have 0 there.
    Vec3 Evaluate(float t) const override { return LerpUnclamped(startPos, targetPos, t); }
};

} // namespace Ravi::Ecs::Tween::TweenLib
