#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Renderer2D.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The named eases of the tween layer, each an animation curve over 0..1, with stable ids.
// clang-format off
#define KNOT_EASES(X)                                                                                      \
    X(EaseInQuad, 0) X(EaseOutQuad, 1) X(EaseInOutQuad, 2) X(EaseInCubic, 3) X(EaseOutCubic, 4)            \
    X(EaseInOutCubic, 5) X(EaseInQuart, 6) X(EaseOutQuart, 7) X(EaseInOutQuart, 8) X(EaseInQuint, 9)       \
    X(EaseOutQuint, 10) X(EaseInOutQuint, 11) X(EaseInSine, 12) X(EaseOutSine, 13) X(EaseInOutSine, 14)    \
    X(EaseInExpo, 15) X(EaseOutExpo, 16) X(EaseInOutExpo, 17) X(EaseInCirc, 18) X(EaseOutCirc, 19)         \
    X(EaseInOutCirc, 20) X(Linear, 21) X(Spring, 22) X(EaseInBounce, 23) X(EaseOutBounce, 24)              \
    X(EaseInOutBounce, 25) X(EaseInBack, 26) X(EaseOutBack, 27) X(EaseInOutBack, 28) X(EaseInElastic, 29)  \
    X(EaseOutElastic, 30) X(EaseInOutElastic, 31) X(Step, 32)
// clang-format on

enum class Ease {
#define KNOT_EASE_ENUM(name, id) name = id,
    KNOT_EASES(KNOT_EASE_ENUM)
#undef KNOT_EASE_ENUM
};

inline constexpr int kEaseCount = 33;

// "EaseOutQuad" for Ease::EaseOutQuad; the number as text for a value outside the list.
std::string EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// Builds curves from Bezier control-point strips: P0, then per segment the start key's out
// handle, the end key's in handle and the end key (x = time, y = value).
namespace EasingAnimationCurve {

// While set, a table of the wrong length is an argument error; it is set from the start and
// nothing clears it. Cleared, such a table is logged and leaves the curve as it was.
inline bool s_ThrowException = true;

// Throws std::invalid_argument for a value outside the list.
AnimationCurve EaseToAnimationCurve(Ease ease);
// 0 before 0.5 and 1 from 0.5 on.
AnimationCurve StepAnimationCurve();
// Throws std::invalid_argument for fewer than 4 points or a count other than 4 + 3k.
AnimationCurve BezierToAnimationCurve(std::span<const Vec2> controlPointStrips);
void BezierToAnimationCurve(AnimationCurve& outCurve, std::span<const Vec2> controlPointStrips);
// segements keys sampled from the ease's equation (EasingFunction) at even times over 0..1, the
// inner keys' tangents smoothed. Throws std::invalid_argument for a value outside the list; fewer
// than 2 keys are logged and taken as 2.
AnimationCurve EaseToAnimationCurveBruteForce(Ease ease, int segements);
float Tangent(Vec2 from, Vec2 to);
float Weight(Vec2 from, Vec2 to, float length);
// The control-point table of an ease; empty for Linear, Step and values outside the list.
std::span<const Vec2> ControlPoints(Ease ease);

} // namespace EasingAnimationCurve

// One shared, ready curve per ease, built on first use. Nobody may change them.
struct AnimationCurveDatabase {
    static const AnimationCurve& Get(Ease ease);
#define KNOT_EASE_ACCESSOR(name, id)                                                                         \
    static const AnimationCurve& name() {                                                                    \
        return Get(Ease::name);                                                                              \
    }
    KNOT_EASES(KNOT_EASE_ACCESSOR)
#undef KNOT_EASE_ACCESSOR
};

} // namespace engine
