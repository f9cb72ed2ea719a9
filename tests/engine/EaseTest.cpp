/*
 * Compares three forms of every ease: its equation, the equation's derivative and the keyed
 * animation curve built from Bezier control points. A table of known midpoint values anchors the
 * equations, and the equations then serve as the reference for the curves. Further tests cover
 * sampled curves, names and the errors for bad input. One error flag is global and has to be set
 * again after use.
 */
#include "engine/EngineTestSupport.h"

#include "engine/Ease.h"
#include "engine/EasingFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using engine::AnimationCurveDatabase;
using engine::Ease;
using engine::Vec2;
namespace EasingAnimationCurve = engine::EasingAnimationCurve;

namespace {

// The textbook value of each ease at 0.5, and how closely its curve follows the ease's equation:
// the curves are four-decimal Bezier fits, exact up to the rounding for the cubic forms (quad,
// cubic, back), close for the other powers, sine, bounce and circ, and rough for spring and the
// elastic swings, which one cubic per swing cannot follow.
struct Row {
    Ease ease;
    double atHalf;
    // The largest difference allowed between curve and equation at 0.25, 0.5 and 0.75.
    double fit;
    bool overshoots = false; // leaves 0..1 on the way
};
// Must stay above kRows: both are set up in the order they are written, and the sine and spring
// rows use kPi.
const double kPi = std::acos(-1.0);
constexpr double kExact = 5e-5;
const Row kRows[] = {
    {Ease::EaseInQuad, 0.25, kExact},
    {Ease::EaseOutQuad, 0.75, kExact},
    {Ease::EaseInOutQuad, 0.5, kExact},
    {Ease::EaseInCubic, 0.125, kExact},
    {Ease::EaseOutCubic, 0.875, kExact},
    {Ease::EaseInOutCubic, 0.5, kExact},
    {Ease::EaseInQuart, 0.0625, 5e-4},
    {Ease::EaseOutQuart, 0.9375, 5e-4},
    {Ease::EaseInOutQuart, 0.5, 5e-4},
    {Ease::EaseInQuint, 0.03125, 5e-4},
    {Ease::EaseOutQuint, 0.96875, 5e-4},
    {Ease::EaseInOutQuint, 0.5, 5e-4},
    {Ease::EaseInSine, 1 - std::cos(kPi / 4), 2e-4},
    {Ease::EaseOutSine, std::sin(kPi / 4), 2e-4},
    {Ease::EaseInOutSine, 0.5, 2e-4},
    {Ease::EaseInExpo, 0.03125, 1e-3},
    {Ease::EaseOutExpo, 0.96875, 1e-3},
    {Ease::EaseInOutExpo, 0.5, 1e-3},
    {Ease::EaseInCirc, 1 - std::sqrt(0.75), 2e-3},
    {Ease::EaseOutCirc, std::sqrt(0.75), 2e-3},
    {Ease::EaseInOutCirc, 0.5, 2e-3},
    {Ease::Linear, 0.5, kExact},
    {Ease::Spring, (std::sin(0.5 * kPi * (0.2 + 2.5 * 0.125)) * std::pow(0.5, 2.2) + 0.5) * 1.6, 5e-3, true},
    {Ease::EaseInBounce, 0.234375, 2e-4},
    {Ease::EaseOutBounce, 0.765625, 2e-4},
    {Ease::EaseInOutBounce, 0.5, 2e-4},
    {Ease::EaseInBack, 0.25 * (2.70158 * 0.5 - 1.70158), kExact, true},
    {Ease::EaseOutBack, 1 - 0.25 * (2.70158 * 0.5 - 1.70158), kExact, true},
    {Ease::EaseInOutBack, 0.5, kExact, true},
    {Ease::EaseInElastic, -0.015625, 0.015, true},
    {Ease::EaseOutElastic, 1.015625, 0.015, true},
    {Ease::EaseInOutElastic, 0.5, 0.02, true},
    {Ease::Step, 1, kExact},
};

// Evaluates the control-point strip directly as planar Bezier segments, by bisection on x.
double RawBezier(std::span<const Vec2> p, double x) {
    // Neighbouring segments share an end point, hence the step of 3: seven points give segments
    // 0-3 and 3-6. A remainder too short for a whole segment is not read.
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        // Goes on to the first segment that ends at or after x.
        if (x > p[i + 3].x) continue;
        // The cubic Bezier polynomial for one coordinate; coord picks x while searching and y for
        // the result.
        auto at = [&](double u, auto coord) {
            const double v = 1 - u;
            return v * v * v * coord(p[i]) + 3 * v * v * u * coord(p[i + 1]) +
                   3 * v * u * u * coord(p[i + 2]) + u * u * u * coord(p[i + 3]);
        };
        double lo = 0, hi = 1;
        // Sixty halvings narrow the range to the limits of a double. The search needs x to rise
        // with the parameter throughout the segment.
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (at(mid, [](Vec2 q) { return double(q.x); }) < x ? lo : hi) = mid;
        }
        return at(0.5 * (lo + hi), [](Vec2 q) { return double(q.y); });
    }
    // Beyond the last segment the end value holds.
    return p.back().y;
}

} // namespace

TEST(Ease, EveryCurveFollowsItsEquationRunsFromZeroToOneAndHoldsItsEnds) {
    // A new ease does not compile here until it has a row in the table.
    static_assert(std::size(kRows) == engine::kEaseCount);
    for (const Row& row : kRows) {
        const auto& curve = AnimationCurveDatabase::Get(row.ease);
        const auto equation = engine::EasingFunction::GetEasingFunction(row.ease);
        const std::string name = engine::EaseName(row.ease);
        // Ties the equation to the table first, so that the curve below is compared with a
        // reference that was itself checked.
        EXPECT_NEAR(equation(0, 1, 0.5f), row.atHalf, 1e-5) << name;
        // From 2 to 6 the result is 2 + 4 * v: a quadratic ease in with v = 0.25 gives 3.
        EXPECT_NEAR(equation(2, 6, 0.5f), 2 + 4 * row.atHalf, 1e-4) << name << " scales to its start and end";
        for (float t : {0.25f, 0.5f, 0.75f})
            EXPECT_NEAR(curve.Evaluate(t), equation(0, 1, t), row.fit) << name << " at " << t;
        EXPECT_NEAR(curve.Evaluate(0), 0, 1e-6) << name;
        EXPECT_NEAR(curve.Evaluate(1), 1, 1e-6) << name;
        // Times outside 0..1 give the end values and do not extrapolate.
        EXPECT_NEAR(curve.Evaluate(-0.5f), 0, 1e-6) << name;
        EXPECT_NEAR(curve.Evaluate(1.5f), 1, 1e-6) << name;
        // Starting from 0 and 1 means these move only when the curve leaves the range.
        float low = 0, high = 1;
        for (int i = 0; i <= 400; ++i) {
            const float v = curve.Evaluate(static_cast<float>(i) / 400);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Works both ways: a curve that overshoots without being marked fails, and so does a
        // marked one that stays inside.
        EXPECT_EQ(low < -1e-3f || high > 1 + 1e-3f, row.overshoots)
            << name << " spans " << low << ".." << high;
    }
    // The way out: back and elastic eases in dip below 0 near their start, out rise above 1.
    EXPECT_LT(AnimationCurveDatabase::EaseInBack().Evaluate(0.3f), -0.05f);
    // The limits for the two elastic eases mirror each other: 1 - 0.85 = 0.15 in time and 1 -
    // (-0.3) = 1.3 in value.
    EXPECT_LT(AnimationCurveDatabase::EaseInElastic().Evaluate(0.85f), -0.3f);
    EXPECT_GT(AnimationCurveDatabase::EaseOutBack().Evaluate(0.6f), 1.05f);
    EXPECT_GT(AnimationCurveDatabase::EaseOutElastic().Evaluate(0.15f), 1.3f);
}

TEST(Ease, DerivativeFormsAreTheSlopesOfTheirEquations) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto f = engine::EasingFunction::GetEasingFunction(Ease(i));
        const auto d = engine::EasingFunction::GetEasingFunctionDerivative(Ease(i));
        // Times clear of the bounces' and the step's corners.
        for (double t : {0.1, 0.3, 0.45, 0.6, 0.8, 0.93}) {
            // A smaller step would drown in float rounding: an error near 1e-7 divided by 2h is
            // already around 1e-4, still well below the tolerance of 2e-3.
            const double h = 1e-3;
            // Runs from 0 to 2, so a derivative that forgets to scale with the distance between
            // start and end is off by a factor of two.
            const double slope = (f(0, 2, float(t + h)) - f(0, 2, float(t - h))) / (2 * h);
            // The tolerance is absolute for slopes up to 1 and relative for steeper ones.
            EXPECT_NEAR(d(0, 2, float(t)), slope, 2e-3 * std::max(1.0, std::fabs(slope)))
                << engine::EaseName(Ease(i)) << " at " << t;
        }
    }
}

TEST(Ease, TheSampledCurveHitsItsEquationAtEveryKey) {
    const auto equation = engine::EasingFunction::GetEasingFunction(Ease::EaseOutBounce);
    // Nine keys span eight intervals, so they lie 0.125 apart.
    const auto curve = EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseOutBounce, 9);
    const auto keys = curve.keys();
    ASSERT_EQ(keys.size(), 9u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FLOAT_EQ(keys[i].time, static_cast<float>(i) / 8);
        EXPECT_FLOAT_EQ(curve.Evaluate(keys[i].time), equation(0, 1, keys[i].time));
    }
    // Inner keys take the mean slope of their neighbours on both sides; the ends stay flat.
    const float mean =
        ((keys[4].value - keys[3].value) / 0.125f + (keys[5].value - keys[4].value) / 0.125f) / 2;
    EXPECT_FLOAT_EQ(keys[4].inTangent, mean);
    EXPECT_FLOAT_EQ(keys[4].outTangent, mean);
    EXPECT_EQ(keys[0].outTangent, 0);
    EXPECT_EQ(keys[8].inTangent, 0);
    // A smooth ease sampled finely lies close to its equation between the keys too.
    const auto sine = EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInOutSine, 33);
    for (float t = 0; t <= 1; t += 0.01f)
        EXPECT_NEAR(sine.Evaluate(t), engine::EasingFunction::EaseInOutSine(0, 1, t), 1e-4) << t;

    enginetest::LogCapture log;
    // One key is too few, so the curve gets two, one for each end, and the log says so.
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::Linear, 1).keys().size(), 2u);
    EXPECT_TRUE(log.Contains("1 keys cannot span 0..1"));
    // Values run from 0 to 32, so 33 is the first one past the end.
    EXPECT_THROW(EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease(33), 8), std::invalid_argument);
}

TEST(Ease, BuiltCurvesFollowTheirControlPointsExactly) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto points = EasingAnimationCurve::ControlPoints(Ease(i));
        // An ease without control points has nothing to compare with here.
        if (points.empty()) continue;
        const auto curve = EasingAnimationCurve::EaseToAnimationCurve(Ease(i));
        // The uneven step (0.01, 0.0537, 0.0974 and so on) spreads 23 samples over the segments at
        // different places within each.
        for (double x = 0.01; x < 1; x += 0.0437)
            EXPECT_NEAR(curve.Evaluate(float(x)), RawBezier(points, x), 2e-5)
                << engine::EaseName(Ease(i)) << " at " << x;
    }
}

TEST(Ease, KnownValuesAndShapes) {
    EXPECT_FLOAT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::Linear).Evaluate(0.25f), 0.25f);
    const auto step = EasingAnimationCurve::StepAnimationCurve();
    // The jump lies between 0.49 and 0.51; the table above settles the value at 0.5 itself as 1.
    EXPECT_EQ(step.Evaluate(0.49f), 0);
    EXPECT_EQ(step.Evaluate(0.51f), 1);
    EXPECT_NEAR(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInQuad).Evaluate(0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseOutCubic).Evaluate(0.5f), 0.875f, 1e-4f);
    // Keys mark the ends of the pieces: 3 keys bound two pieces and 9 keys bound eight.
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutQuad).keys().size(), 3u);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutBounce).keys().size(), 9u);
    // Compares addresses: the named accessor and Get must return the same stored curve, not equal
    // copies.
    EXPECT_EQ(&AnimationCurveDatabase::EaseOutBack(), &AnimationCurveDatabase::Get(Ease::EaseOutBack));
}

TEST(Ease, BadTablesAndValuesAreArgumentErrors) {
    // Returns the text of the error, or "no error" when nothing was thrown, which then fails the
    // comparison. An exception of another type is not caught and fails the test.
    auto message = [](auto build) {
        try {
            build();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Valid sizes are 4, 7, 10 and so on. Five leaves a remainder of (5 - 4) % 3 = 1, while three
    // is below the minimum and has its own message.
    const Vec2 five[5] = {};
    const Vec2 three[3] = {};
    EXPECT_EQ(message([&] { EasingAnimationCurve::BezierToAnimationCurve(five); }),
              "The number of control point strips N should be (N-4)%3==0");
    EXPECT_EQ(message([&] { EasingAnimationCurve::BezierToAnimationCurve(three); }),
              "The number of control point strips should more than 4!");
    EXPECT_EQ(message([] { EasingAnimationCurve::EaseToAnimationCurve(Ease(40)); }),
              "Undefined Easing Function: 40");
    EXPECT_EQ(message([] { AnimationCurveDatabase::Get(Ease(-1)); }), "Undefined Easing Function: -1");
    EXPECT_EQ(message([] { engine::EasingFunction::GetEasingFunction(Ease(33)); }),
              "Undefined Easing Function: 33");
    EXPECT_EQ(message([] { engine::EasingFunction::GetEasingFunctionDerivative(Ease(99)); }),
              "Undefined Easing Function: 99");

    // With the flag cleared a bad table is only logged, and the curve keeps its keys.
    EXPECT_TRUE(EasingAnimationCurve::s_ThrowException) << "set from the start";
    // The flag is shared by the whole process, so it is cleared just for the calls below and set
    // again before anything is checked.
    EasingAnimationCurve::s_ThrowException = false;
    enginetest::LogCapture log;
    auto kept = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutQuad);
    EasingAnimationCurve::BezierToAnimationCurve(kept, five);
    EasingAnimationCurve::s_ThrowException = true;
    // Still the three keys of the quadratic ease: the rejected table has not touched the curve.
    EXPECT_EQ(kept.keys().size(), 3u);
    EXPECT_TRUE(log.Contains("(N-4)%3==0 (5 points)"));
}

TEST(Ease, NamesRoundTrip) {
    // Also shows that names are unique, since two eases with the same name could not both come
    // back as themselves.
    for (int i = 0; i < engine::kEaseCount; ++i)
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(Ease(i))), Ease(i));
    EXPECT_EQ(engine::EaseName(Ease::Linear), "Linear");
    EXPECT_FALSE(engine::EaseFromName("EaseSideways"));
}
