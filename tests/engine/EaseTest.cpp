#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using engine::AnimationCurveDatabase;
using engine::Ease;
using engine::Vec2;
namespace EasingAnimationCurve = engine::EasingAnimationCurve;

namespace {

// The textbook value of each ease at 0.5; the curves are four-decimal Bezier fits of them.
struct Row {
    Ease ease;
    double atHalf;
};
const double kPi = std::acos(-1.0);
const Row kRows[] = {
    {Ease::EaseInQuad, 0.25},
    {Ease::EaseOutQuad, 0.75},
    {Ease::EaseInOutQuad, 0.5},
    {Ease::EaseInCubic, 0.125},
    {Ease::EaseOutCubic, 0.875},
    {Ease::EaseInOutCubic, 0.5},
    {Ease::EaseInQuart, 0.0625},
    {Ease::EaseOutQuart, 0.9375},
    {Ease::EaseInOutQuart, 0.5},
    {Ease::EaseInQuint, 0.03125},
    {Ease::EaseOutQuint, 0.96875},
    {Ease::EaseInOutQuint, 0.5},
    {Ease::EaseInSine, 1 - std::cos(kPi / 4)},
    {Ease::EaseOutSine, std::sin(kPi / 4)},
    {Ease::EaseInOutSine, 0.5},
    {Ease::EaseInExpo, 0.03125},
    {Ease::EaseOutExpo, 0.96875},
    {Ease::EaseInOutExpo, 0.5},
    {Ease::EaseInCirc, 1 - std::sqrt(0.75)},
    {Ease::EaseOutCirc, std::sqrt(0.75)},
    {Ease::EaseInOutCirc, 0.5},
    {Ease::Linear, 0.5},
    {Ease::Spring, (std::sin(0.5 * kPi * (0.2 + 2.5 * 0.125)) * std::pow(0.5, 2.2) + 0.5) * 1.6},
    {Ease::EaseInBounce, 0.234375},
    {Ease::EaseOutBounce, 0.765625},
    {Ease::EaseInOutBounce, 0.5},
    {Ease::EaseInBack, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {Ease::EaseOutBack, 1 - 0.25 * (2.70158 * 0.5 - 1.70158)},
    {Ease::EaseInOutBack, 0.5},
    {Ease::EaseInElastic, -0.015625},
    {Ease::EaseOutElastic, 1.015625},
    {Ease::EaseInOutElastic, 0.5},
    {Ease::Step, 1},
};

// Evaluates the control-point strip directly as planar Bezier segments, by bisection on x.
double RawBezier(std::span<const Vec2> p, double x) {
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        if (x > p[i + 3].x) continue;
        auto at = [&](double u, auto coord) {
            const double v = 1 - u;
            return v * v * v * coord(p[i]) + 3 * v * v * u * coord(p[i + 1]) +
                   3 * v * u * u * coord(p[i + 2]) + u * u * u * coord(p[i + 3]);
        };
        double lo = 0, hi = 1;
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (at(mid, [](Vec2 q) { return double(q.x); }) < x ? lo : hi) = mid;
        }
        return at(0.5 * (lo + hi), [](Vec2 q) { return double(q.y); });
    }
    return p.back().y;
}

} // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneAndHoldsItsEnds) {
    static_assert(std::size(kRows) == engine::kEaseCount);
    for (const Row& row : kRows) {
        const auto& curve = AnimationCurveDatabase::Get(row.ease);
        const std::string name = engine::EaseName(row.ease);
        EXPECT_NEAR(curve.Evaluate(0), 0, 1e-6) << name;
        EXPECT_NEAR(curve.Evaluate(0.5f), row.atHalf, 0.005) << name;
        EXPECT_NEAR(curve.Evaluate(1), 1, 1e-6) << name;
        EXPECT_NEAR(curve.Evaluate(-0.5f), 0, 1e-6) << name;
        EXPECT_NEAR(curve.Evaluate(1.5f), 1, 1e-6) << name;
    }
}

TEST(Ease, BuiltCurvesFollowTheirControlPointsExactly) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto points = EasingAnimationCurve::ControlPoints(Ease(i));
        if (points.empty()) continue;
        const auto curve = EasingAnimationCurve::EaseToAnimationCurve(Ease(i));
        for (double x = 0.01; x < 1; x += 0.0437)
            EXPECT_NEAR(curve.Evaluate(float(x)), RawBezier(points, x), 2e-5)
                << engine::EaseName(Ease(i)) << " at " << x;
    }
}

TEST(Ease, KnownValuesAndShapes) {
    EXPECT_FLOAT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::Linear).Evaluate(0.25f), 0.25f);
    const auto step = EasingAnimationCurve::StepAnimationCurve();
    EXPECT_EQ(step.Evaluate(0.49f), 0);
    EXPECT_EQ(step.Evaluate(0.51f), 1);
    EXPECT_NEAR(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInQuad).Evaluate(0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseOutCubic).Evaluate(0.5f), 0.875f, 1e-4f);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutQuad).keys().size(), 3u);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutBounce).keys().size(), 9u);
    EXPECT_EQ(&AnimationCurveDatabase::EaseOutBack(), &AnimationCurveDatabase::Get(Ease::EaseOutBack));
}

TEST(Ease, BadTablesAndValuesAreArgumentErrors) {
    auto message = [](auto build) {
        try {
            build();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const Vec2 five[5] = {};
    const Vec2 three[3] = {};
    EXPECT_EQ(message([&] { EasingAnimationCurve::BezierToAnimationCurve(five); }),
              "The number of control point strips 5 should be (N-4)%3==0");
    EXPECT_EQ(message([&] { EasingAnimationCurve::BezierToAnimationCurve(three); }),
              "The number of control point strips should more than 4!");
    EXPECT_EQ(message([] { EasingAnimationCurve::EaseToAnimationCurve(Ease(40)); }),
              "Undefined Easing Function: 40");
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < engine::kEaseCount; ++i)
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(Ease(i))), Ease(i));
    EXPECT_EQ(engine::EaseName(Ease::Linear), "Linear");
    EXPECT_FALSE(engine::EaseFromName("EaseSideways"));
}
