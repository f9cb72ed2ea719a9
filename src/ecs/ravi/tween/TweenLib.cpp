/*
 * Works out the tween values that take more than a straight blend: hops, a damped swing, and a
 * walk through random points drawn when the start is set.
 */
#include "ecs/ravi/tween/TweenLib.h"

#include "engine/Random.h"

#include <cmath>
#include <numbers>

namespace Ravi::Ecs::Tween::TweenLib {
namespace {

Vec3 InsideUnitSphere() {
    while (true) {
        const Vec3 p{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f),
                     engine::Random::Range(-1.f, 1.f)};
        // Points in the corners of the cube are drawn again; about half of the draws pass.
        if (engine::Length(p) <= 1) return p;
    }
}

// Walks the points in order over 0..1; the last share of the way (and beyond) is the first point.
Vec3 LerpVector3List(const std::vector<Vec3>& points, Vec3 fallback, float t) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return fallback;
    const float s = 1.f / static_cast<float>(n);
    const int i = static_cast<int>(std::floor(t / s));
    if (i < 0 || i >= n - 1) return points[0];
    // With 4 points a share is 0.25: t = 0.3 gives i = 1 and lies 0.2 of the way from points[1] to
    // points[2].
    return LerpUnclamped(points[i], points[i + 1], engine::Clamp01(std::fmod(t, s) / s));
}

} // namespace

Vec3 JumpTween::Evaluate(float t) const {
    const float count = static_cast<float>(jumpCount);
    const float p = std::fmod(t, 1.f / count) * count; // progress within the current hop
    Vec3 v = LerpUnclamped(startPoint, targetJumpPoint, t);
    // A parabola, 0 at both ends of a hop. With 2 hops, t = 0.75 gives p = 0.5 and a lift of
    // jumpHeight / 2.
    v.y += 2 * jumpHeight * p * (1 - p);
    return v;
}

Vec3 Punch::Evaluate(float evaluatedTime) const {
    const float t = evaluatedTime;
    const float swing = (std::sin(vibrato * std::numbers::pi_v<float> * t) + 1) / 2; // -1..1 to 0..1
    const float m = shrinkRatio + swing * (1 - shrinkRatio);
    return punch * ((1 - t) * std::exp2(-dampingRate * t) * m);
}

void Shake::SetStart(Vec3 start) {
    startRotation = start;
    points.clear();
    // The zero offset comes first: the shake leaves from it and returns to it.
    points.push_back({});
    for (int i = 0; i < _shakeAmount; ++i)
        points.push_back(InsideUnitSphere() * _shakePower);
}

Vec3 Shake::Evaluate(float evaluateTime) const {
    return startRotation + LerpVector3List(points, {}, evaluateTime);
}

} // namespace Ravi::Ecs::Tween::TweenLib
