#pragma once
#include "engine/Ease.h"

namespace engine {

// The easing equations behind the named eases, as functions of (start, end, value) with value
// the progress in 0..1, and their slopes with respect to value (the "D" forms). Only the
// sampled curve builder reads them; tweens use the ready curves of AnimationCurveDatabase.
namespace EasingFunction {

using Function = float (*)(float start, float end, float value);

#define KNOT_EASE_FUNCTION(name, id)                                                                         \
    float name(float start, float end, float value);                                                         \
    float name##D(float start, float end, float value);
KNOT_EASES(KNOT_EASE_FUNCTION)
#undef KNOT_EASE_FUNCTION

// Throw std::invalid_argument "Undefined Easing Function: " and the value for one outside Ease.
Function GetEasingFunction(Ease ease);
Function GetEasingFunctionDerivative(Ease ease);

} // namespace EasingFunction

} // namespace engine
