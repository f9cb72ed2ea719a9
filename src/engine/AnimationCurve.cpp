#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool InWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}
bool OutWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}

double Hermite(const Keyframe& a, const Keyframe& b, double s, double dt) {
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

double Bernstein(double p0, double p1, double p2, double p3, double u) {
    const double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// Segment in normalised time s in 0..1: x runs 0, w0, 1 - w1, 1, which is non-decreasing in
// u for weights in 0..1, so bisection on x always finds the one parameter.
double WeightedBezier(const Keyframe& a, const Keyframe& b, double s, double dt) {
    const double w0 = std::clamp<double>(OutWeighted(a) ? a.outWeight : Keyframe::kDefaultWeight, 0, 1);
    const double w1 = std::clamp<double>(InWeighted(b) ? b.inWeight : Keyframe::kDefaultWeight, 0, 1);
    double lo = 0, hi = 1, u = s;
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
        u = 0.5 * (lo + hi);
        if (Bernstein(0, w0, 1 - w1, 1, u) < s)
            lo = u;
        else
            hi = u;
    }
    u = 0.5 * (lo + hi);
    const double y1 = a.value + w0 * dt * a.outTangent;
    const double y2 = b.value - w1 * dt * b.inTangent;
    return Bernstein(a.value, y1, y2, b.value, u);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value; // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment whose start is the last key at or before time; equal-time keys are skipped
    // so a jump takes the later key's value from its time on.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const double dt = double(b.time) - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const double s = (double(time) - a.time) / dt;
    const double v = (OutWeighted(a) || InWeighted(b)) ? WeightedBezier(a, b, s, dt) : Hermite(a, b, s, dt);
    return float(v);
}

} // namespace engine
