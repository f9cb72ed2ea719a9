/*
 * Evaluates the easing equations and their slopes, and hands them out by Ease value as plain
 * function pointers. An ease adds a shape times the change (end - start) to start, and its D form
 * is the derivative of that by progress, so the two must be edited as a pair. The piecewise in-out
 * forms double the progress, run an in half up to the midpoint and an out half after it; in their
 * slopes the doubling cancels the halved change. No state is kept, so calls may come in any order.
 */
#include "engine/EasingFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine::EasingFunction {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The derivative of 2^x is ln 2 times 2^x, hence this factor in the exponential and elastic
// slopes.
constexpr float kLn2 = std::numbers::ln2_v<float>;
// With this value EaseInBack dips lowest near progress 0.42, about 10% of the change below start.
constexpr float kBack = 1.70158f; // the back eases' overshoot
// Each half of the in-out form covers only half of the change, so the constant is raised: a dip of
// about 20% of a half is again about 10% of the whole.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f; // of one swing, in progress
// Measured in u, which runs from -1 to 1 and so moves twice as fast as progress: 0.45 there is
// 0.225 of the progress.
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// One elastic swing with amplitude 1 (the whole change), a quarter period late: the value of
// 2^(10 u) sin((u - p/4) 2 pi / p) and its slope in u.
float Swing(float u, float period, float grow) {
    // The quarter-period shift makes the sine -1 at u = 0; the elastic eases rely on this to meet
    // start, end or the midpoint. grow is 1 for a swing that builds up towards u = 0 and -1 for
    // one that dies away after it.
    return std::exp2(grow * 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}
float SwingD(float u, float period, float grow) {
    const float angle = (u - period / 4) * 2 * kPi / period;
    return std::exp2(grow * 10 * u) *
           (grow * 10 * kLn2 * std::sin(angle) + std::cos(angle) * 2 * kPi / period);
}

// The bounce of the ease-out form for a change of 1: four parabolas of falling height.
float Bounce(float t, float& slope) {
    // k is 2.75 squared, which makes the arcs meet at height 1: the first reaches 7.5625 * (1 /
    // 2.75)^2 = 1, the second 0.25 + 0.75 = 1 at both edges. Changing k, a shift or a rest alone
    // would open a jump.
    constexpr float k = 7.5625f;
    float shift, rest;
    if (t < 1 / 2.75f) {
        shift = 0, rest = 0;
    } else if (t < 2 / 2.75f) {
        shift = 1.5f / 2.75f, rest = 0.75f;
    } else if (t < 2.5f / 2.75f) {
        shift = 2.25f / 2.75f, rest = 0.9375f;
    } else {
        shift = 2.625f / 2.75f, rest = 0.984375f;
    }
    const float u = t - shift;
    // rest is constant within an arc, so it drops out. The slope jumps where arcs meet, from 5.5
    // to -2.75 at the first bounce.
    slope = 2 * k * u;
    return k * u * u + rest;
}

} // namespace

float Linear(float start, float end, float value) {
    // Progress is not clamped here: 1.5 gives a point half the change past end.
    return start + (end - start) * value;
}
float LinearD(float start, float end, float) {
    return end - start;
}

float Spring(float start, float end, float value) {
    // Keeps 1 - t from going negative, where pow with a fractional exponent gives NaN.
    const float t = std::clamp(value, 0.f, 1.f);
    // A damped sine of rising frequency is laid over plain t. At t = 0 the sine is 0 and at t = 1
    // the power is 0, so both ends are met.
    const float shape =
        (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    return start + (end - start) * shape;
}
float SpringD(float start, float end, float value) {
    const float t = std::clamp(value, 0.f, 1.f);
    // The sine's argument multiplied out, so that phaseD follows term by term: 2.5 t^4 becomes 10
    // t^3.
    const float phase = kPi * (0.2f * t + 2.5f * t * t * t * t);
    const float phaseD = kPi * (0.2f + 10 * t * t * t);
    const float fall = std::pow(1 - t, 2.2f);
    const float fallD = -2.2f * std::pow(1 - t, 1.2f);
    const float a = std::sin(phase) * fall + t;
    const float aD = std::cos(phase) * phaseD * fall + std::sin(phase) * fallD + 1;
    const float b = 1 + 1.2f * (1 - t);
    // The shape is a * b, so its slope is aD * b + a * bD, with bD = -1.2.
    return (end - start) * (aD * b - 1.2f * a);
}

float EaseInQuad(float start, float end, float value) {
    return (end - start) * value * value + start;
}
float EaseInQuadD(float start, float end, float value) {
    return 2 * (end - start) * value;
}
float EaseOutQuad(float start, float end, float value) {
    return -(end - start) * value * (value - 2) + start;
}
float EaseOutQuadD(float start, float end, float value) {
    return 2 * (end - start) * (1 - value);
}
float EaseInOutQuad(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return c / 2 * t * t + start;
    const float u = t - 1;
    // u restarts at 0 at the midpoint. The bracket is -1 there and -2 at the end, giving half and
    // then all of the change.
    return -c / 2 * (u * (u - 2) - 1) + start;
}
float EaseInOutQuadD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    return t < 1 ? 2 * c * t : 2 * c * (2 - t);
}

float EaseInCubic(float start, float end, float value) {
    return (end - start) * value * value * value + start;
}
float EaseInCubicD(float start, float end, float value) {
    return 3 * (end - start) * value * value;
}
float EaseOutCubic(float start, float end, float value) {
    const float u = value - 1;
    // u runs from -1 to 0, so the cube plus 1 runs from 0 to 1; progress 0.5 gives 0.875 of the
    // change.
    return (end - start) * (u * u * u + 1) + start;
}
float EaseOutCubicD(float start, float end, float value) {
    const float u = value - 1;
    return 3 * (end - start) * u * u;
}
float EaseInOutCubic(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return c / 2 * t * t * t + start;
    const float u = t - 2;
    return c / 2 * (u * u * u + 2) + start;
}
float EaseInOutCubicD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    // The square has the same sign in both halves, so one formula serves, with u counted from the
    // nearer end.
    const float u = t < 1 ? t : t - 2;
    return 3 * c * u * u;
}

float EaseInQuart(float start, float end, float value) {
    return (end - start) * value * value * value * value + start;
}
float EaseInQuartD(float start, float end, float value) {
    return 4 * (end - start) * value * value * value;
}
float EaseOutQuart(float start, float end, float value) {
    const float u = value - 1;
    // The fourth power is positive for negative u as well, so unlike the cubic this form needs the
    // outer minus and the - 1.
    return -(end - start) * (u * u * u * u - 1) + start;
}
float EaseOutQuartD(float start, float end, float value) {
    const float u = value - 1;
    return -4 * (end - start) * u * u * u;
}
float EaseInOutQuart(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return c / 2 * t * t * t * t + start;
    const float u = t - 2;
    return -c / 2 * (u * u * u * u - 2) + start;
}
float EaseInOutQuartD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return 4 * c * t * t * t;
    const float u = t - 2;
    // u is negative here and so is its cube; the minus keeps the slope of a rising change
    // positive.
    return -4 * c * u * u * u;
}

float EaseInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}
float EaseInQuintD(float start, float end, float value) {
    return 5 * (end - start) * value * value * value * value;
}
float EaseOutQuint(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * (u * u * u * u * u + 1) + start;
}
float EaseOutQuintD(float start, float end, float value) {
    const float u = value - 1;
    return 5 * (end - start) * u * u * u * u;
}
float EaseInOutQuint(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return c / 2 * t * t * t * t * t + start;
    const float u = t - 2;
    return c / 2 * (u * u * u * u * u + 2) + start;
}
float EaseInOutQuintD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    const float u = t < 1 ? t : t - 2;
    return 5 * c * u * u * u * u;
}

float EaseInSine(float start, float end, float value) {
    const float c = end - start;
    return -c * std::cos(value * kPi / 2) + c + start;
}
float EaseInSineD(float start, float end, float value) {
    return (end - start) * kPi / 2 * std::sin(value * kPi / 2);
}
float EaseOutSine(float start, float end, float value) {
    return (end - start) * std::sin(value * kPi / 2) + start;
}
float EaseOutSineD(float start, float end, float value) {
    return (end - start) * kPi / 2 * std::cos(value * kPi / 2);
}
float EaseInOutSine(float start, float end, float value) {
    // The cosine goes from 1 to -1 over the range, so one expression covers both halves without a
    // branch.
    return -(end - start) / 2 * (std::cos(kPi * value) - 1) + start;
}
float EaseInOutSineD(float start, float end, float value) {
    return (end - start) * kPi / 2 * std::sin(kPi * value);
}

float EaseInExpo(float start, float end, float value) {
    return (end - start) * std::exp2(10 * (value - 1)) + start;
}
float EaseInExpoD(float start, float end, float value) {
    return (end - start) * 10 * kLn2 * std::exp2(10 * (value - 1));
}
float EaseOutExpo(float start, float end, float value) {
    return (end - start) * (1 - std::exp2(-10 * value)) + start;
}
float EaseOutExpoD(float start, float end, float value) {
    return (end - start) * 10 * kLn2 * std::exp2(-10 * value);
}
float EaseInOutExpo(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return c / 2 * std::exp2(10 * (t - 1)) + start;
    // At t = 1 both branches give half of the change: 2^0 in the first, 2 - 1 here.
    return c / 2 * (2 - std::exp2(-10 * (t - 1))) + start;
}
float EaseInOutExpoD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    return 10 * kLn2 * c * (t < 1 ? std::exp2(10 * (t - 1)) : std::exp2(-10 * (t - 1)));
}

float EaseInCirc(float start, float end, float value) {
    // A quarter circle. Progress must not pass 1, as the root of a negative number is NaN.
    return -(end - start) * (std::sqrt(1 - value * value) - 1) + start;
}
float EaseInCircD(float start, float end, float value) {
    // The arc ends upright, so the slope grows without bound towards 1; at 0.9 it is already about
    // 2.06 times the change.
    return (end - start) * value / std::sqrt(1 - value * value);
}
float EaseOutCirc(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * std::sqrt(1 - u * u) + start;
}
float EaseOutCircD(float start, float end, float value) {
    const float u = value - 1;
    return -(end - start) * u / std::sqrt(1 - u * u);
}
float EaseInOutCirc(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + start;
    const float u = t - 2;
    return c / 2 * (std::sqrt(1 - u * u) + 1) + start;
}
float EaseInOutCircD(float start, float end, float value) {
    const float c = end - start, t = value * 2;
    const float u = t < 1 ? t : t - 2;
    return (t < 1 ? c : -c) * u / std::sqrt(1 - u * u);
}

float EaseOutBounce(float start, float end, float value) {
    float slope;
    return (end - start) * Bounce(value, slope) + start;
}
float EaseOutBounceD(float start, float end, float value) {
    float slope;
    Bounce(value, slope);
    return (end - start) * slope;
}
float EaseInBounce(float start, float end, float value) {
    const float c = end - start;
    // The out bounce with progress and value both mirrored: at 0 it takes the full c from c, which
    // leaves start.
    return c - EaseOutBounce(0, c, 1 - value) + start;
}
float EaseInBounceD(float start, float end, float value) {
    // Mirroring both axes flips the sign twice, so the out form's slope is used unchanged.
    return EaseOutBounceD(0, end - start, 1 - value);
}
float EaseInOutBounce(float start, float end, float value) {
    const float c = end - start;
    // The halves are computed from 0 so that the factor 0.5 scales the change alone; start is
    // added afterwards.
    if (value < 0.5f) return EaseInBounce(0, c, value * 2) * 0.5f + start;
    return EaseOutBounce(0, c, value * 2 - 1) * 0.5f + c * 0.5f + start;
}
float EaseInOutBounceD(float start, float end, float value) {
    const float c = end - start;
    return value < 0.5f ? EaseInBounceD(0, c, value * 2) : EaseOutBounceD(0, c, value * 2 - 1);
}

float EaseInBack(float start, float end, float value) {
    const float t = value;
    return (end - start) * t * t * ((kBack + 1) * t - kBack) + start;
}
float EaseInBackD(float start, float end, float value) {
    const float t = value;
    return (end - start) * (3 * (kBack + 1) * t * t - 2 * kBack * t);
}
float EaseOutBack(float start, float end, float value) {
    const float u = value - 1;
    // At u = -1 the product is -1 and the + 1 brings it to 0. The curve rises about 10% past end
    // near progress 0.58 before it settles.
    return (end - start) * (u * u * ((kBack + 1) * u + kBack) + 1) + start;
}
float EaseOutBackD(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * (3 * (kBack + 1) * u * u + 2 * kBack * u);
}
float EaseInOutBack(float start, float end, float value) {
    const float c = end - start, t = value * 2, s = kBackInOut;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + start;
    const float u = t - 2;
    return c / 2 * (u * u * ((s + 1) * u + s) + 2) + start;
}
float EaseInOutBackD(float start, float end, float value) {
    const float c = end - start, t = value * 2, s = kBackInOut;
    if (t < 1) return c * (3 * (s + 1) * t * t - 2 * s * t);
    const float u = t - 2;
    return c * (3 * (s + 1) * u * u + 2 * s * u);
}

float EaseInElastic(float start, float end, float value) {
    // The formula leaves a remainder at 0, 2^-10 times a sine of about 0.5, so the ends are
    // returned directly.
    if (value <= 0) return start;
    if (value >= 1) return end;
    return -(end - start) * Swing(value - 1, kElasticPeriod, 1) + start;
}
float EaseInElasticD(float start, float end, float value) {
    // There is no shortcut at the ends as in EaseInElastic: at 1 this gives the formula's own
    // slope, about 6.93 times the change.
    return -(end - start) * SwingD(value - 1, kElasticPeriod, 1);
}
float EaseOutElastic(float start, float end, float value) {
    if (value <= 0) return start;
    if (value >= 1) return end;
    return (end - start) * Swing(value, kElasticPeriod, -1) + end;
}
float EaseOutElasticD(float start, float end, float value) {
    return (end - start) * SwingD(value, kElasticPeriod, -1);
}
float EaseInOutElastic(float start, float end, float value) {
    if (value <= 0) return start;
    if (value >= 1) return end;
    // u is 0 at the midpoint, where Swing is -1, so both branches give start plus half of the
    // change.
    const float c = end - start, u = value * 2 - 1;
    if (u < 0) return -c / 2 * Swing(u, kElasticInOutPeriod, 1) + start;
    return c / 2 * Swing(u, kElasticInOutPeriod, -1) + end;
}
float EaseInOutElasticD(float start, float end, float value) {
    const float c = end - start, u = value * 2 - 1;
    return u < 0 ? -c * SwingD(u, kElasticInOutPeriod, 1) : c * SwingD(u, kElasticInOutPeriod, -1);
}

float Step(float start, float end, float value) {
    // Progress 0.5 itself already belongs to end.
    return value < 0.5f ? start : end;
}
float StepD(float, float, float) {
    // Flat on both sides of the jump; the jump itself does not show in the slope.
    return 0;
}

// The cases are generated from KNOT_EASES, so an ease added to that list needs a function of the
// same name and its D form here, or the program will not link. A number outside the list, cast to
// Ease, matches no case and reaches the throw.
Function GetEasingFunction(Ease ease) {
    switch (ease) {
#define KNOT_EASE_CASE(name, id)                                                                             \
    case Ease::name:                                                                                         \
        return &name;
        KNOT_EASES(KNOT_EASE_CASE)
#undef KNOT_EASE_CASE
    }
    throw std::invalid_argument("Undefined Easing Function: " + EaseName(ease));
}

Function GetEasingFunctionDerivative(Ease ease) {
    switch (ease) {
// Pasting D onto the name picks the slope, such as EaseInQuadD for EaseInQuad.
#define KNOT_EASE_CASE(name, id)                                                                             \
    case Ease::name:                                                                                         \
        return &name##D;
        KNOT_EASES(KNOT_EASE_CASE)
#undef KNOT_EASE_CASE
    }
    throw std::invalid_argument("Undefined Easing Function: " + EaseName(ease));
}

} // namespace engine::EasingFunction
