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

// c0 + c1 u + c2 u^2 + c3 u^3 of the cubic Bezier through p0..p3.
void BezierPower(double p0, double p1, double p2, double p3, double (&c)[4]) {
    c[0] = p0;
    c[1] = 3 * (p1 - p0);
    c[2] = 3 * (p0 - 2 * p1 + p2);
    c[3] = -p0 + 3 * (p1 - p2) + p3;
}

double Horner(const double (&c)[4], double u) {
    return ((c[3] * u + c[2]) * u + c[1]) * u + c[0];
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
    BuildSegments();
}

// Each segment is turned into polynomials once, so that evaluating costs a few multiplications:
// the Hermite form in the segment's normalised time s, or for a weighted segment the Bezier's x
// and y in its parameter u.
void AnimationCurve::BuildSegments() {
    segments_.assign(keys_.empty() ? 0 : keys_.size() - 1, Segment{});
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Keyframe& a = keys_[i];
        const Keyframe& b = keys_[i + 1];
        Segment& g = segments_[i];
        const double dt = double(b.time) - a.time;
        g.invLength = dt > 0 ? 1 / dt : 0;
        if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
            g.kind = Segment::Hold;
            g.y[0] = a.value;
            continue;
        }
        const double m0 = dt * a.outTangent, m1 = dt * b.inTangent;
        if (!OutWeighted(a) && !InWeighted(b)) {
            g.kind = Segment::Plain;
            g.y[0] = a.value;
            g.y[1] = m0;
            g.y[2] = -3.0 * a.value - 2 * m0 + 3.0 * b.value - m1;
            g.y[3] = 2.0 * a.value + m0 - 2.0 * b.value + m1;
            continue;
        }
        const double w0 = std::clamp<double>(OutWeighted(a) ? a.outWeight : Keyframe::kDefaultWeight, 0, 1);
        const double w1 = std::clamp<double>(InWeighted(b) ? b.inWeight : Keyframe::kDefaultWeight, 0, 1);
        g.kind = Segment::Weighted;
        BezierPower(0, w0, 1 - w1, 1, g.x);
        BezierPower(a.value, a.value + w0 * m0, b.value - w1 * m1, b.value, g.y);
    }
}

// x(u) runs 0, w0, 1 - w1, 1 as handles, which is non-decreasing in u for weights in 0..1, so
// there is one parameter for each s. Newton's steps find it in a few rounds; a step that would
// leave the bracket around it halves the bracket instead.
double AnimationCurve::Segment::SolveWeighted(double s) const {
    double lo = 0, hi = 1, u = s;
    for (int i = 0; i < 64; ++i) {
        const double f = Horner(x, u) - s;
        if (std::fabs(f) < 1e-9) break; // far below what a float value can show
        (f < 0 ? lo : hi) = u;
        const double slope = (3 * x[3] * u + 2 * x[2]) * u + x[1];
        const double next = slope > 1e-12 ? u - f / slope : lo - 1;
        u = next > lo && next < hi ? next : 0.5 * (lo + hi);
        if (hi - lo < 1e-12) break;
    }
    return Horner(y, u);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    const auto n = static_cast<int>(keys_.size());
    if (index <= 0 || index >= n - 1) return; // an end key has one neighbour: nothing to even out
    const Keyframe& prev = keys_[index - 1];
    const Keyframe& next = keys_[index + 1];
    Keyframe& k = keys_[index];
    const float left = (k.value - prev.value) / (k.time - prev.time);
    const float right = (next.value - k.value) / (next.time - k.time);
    const float w = std::clamp(weight, -1.f, 1.f);
    const float slope = (1 - w) / 2 * left + (1 + w) / 2 * right;
    // Keys sharing a time make an infinite slope: such a key stays as it was.
    if (!std::isfinite(slope)) return;
    k.inTangent = k.outTangent = slope;
    BuildSegments();
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value; // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment whose start is the last key at or before time; equal-time keys are skipped
    // so a jump takes the later key's value from its time on.
    std::size_t i = 0;
    if (keys_.size() > 2) {
        auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
        i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    }
    const Segment& g = segments_[i];
    const double s = (double(time) - keys_[i].time) * g.invLength;
    switch (g.kind) {
    case Segment::Hold:
        return float(g.y[0]);
    case Segment::Plain:
        return float(Horner(g.y, s));
    case Segment::Weighted:
        break;
    }
    return float(g.SolveWeighted(s));
}

} // namespace engine
