/*
 * Checks AnimationCurve::Evaluate against values worked out by hand: cubic segments between sorted
 * keys, constant values outside them, and the weighted form in which a key's handles may have
 * other lengths. Curves are built from a key list and then only evaluated, so the tests share no
 * state.
 */
#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WeightedMode;

namespace {
// Leaves the weights and the weighted mode at their defaults; tests that need others set them on
// the returned key.
Keyframe Key(float time, float value, float inTangent = 0, float outTangent = 0) {
    return {.time = time, .value = value, .inTangent = inTangent, .outTangent = outTangent};
}
} // namespace

TEST(AnimationCurve, UnweightedSegmentsAreHermite) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // With flat ends from 0 to 1 the segment is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    const Case cases[] = {
        {"flat ends give smoothstep", AnimationCurve({Key(0, 0), Key(1, 1)}), 0.25f, 0.15625f},
        {"flat ends midpoint", AnimationCurve({Key(0, 0), Key(1, 1)}), 0.5f, 0.5f},
        {"unit tangents are a line", AnimationCurve({Key(0, 0, 1, 1), Key(1, 1, 1, 1)}), 0.3f, 0.3f},
        // dt = 2: 0.5*10 + 0.125*2*4 + 0.5*20 - 0.125*2*0
        {"tangents scale with the segment length", AnimationCurve({Key(2, 10, 0, 4), Key(4, 20)}), 3, 16},
        {"second segment of three keys", AnimationCurve({Key(0, 0), Key(1, 2), Key(3, 0)}), 2, 1},
        {"keys given out of order are sorted", AnimationCurve({Key(3, 0), Key(0, 0), Key(1, 2)}), 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeys) {
    // The end slopes of 5 would show at once if the curve ran on past its keys.
    const AnimationCurve curve({Key(0.5f, 3, 5, 5), Key(2, -1, 5, 5)});
    EXPECT_EQ(curve.Evaluate(-100), 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_EQ(curve.Evaluate(2), -1);
    EXPECT_EQ(curve.Evaluate(1e6f), -1);
    // NaN fails every ordered comparison, so it belongs to neither side of the keys; the rule is
    // that it gives the first value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({Key(1, 7)}).Evaluate(0), 7);
}

TEST(AnimationCurve, KeysSharingATimeMakeAJump) {
    const AnimationCurve curve({Key(0, 0), Key(0.5f, 0), Key(0.5f, 1), Key(1, 1)});
    EXPECT_EQ(curve.Evaluate(0.49f), 0);
    // At the shared time itself the later of the two keys wins.
    EXPECT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(curve.Evaluate(0.51f), 1);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheStartValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the cubic, an infinite slope would give no finite result, so the segment becomes a
    // step that holds 2 until the next key.
    const AnimationCurve curve({Key(0, 2, 0, inf), Key(1, 5)});
    EXPECT_EQ(curve.Evaluate(0.7f), 2);
}

TEST(AnimationCurve, DefaultWeightsMatchTheUnweightedCurve) {
    std::vector<Keyframe> keys = {Key(0, 0, 0, 3), Key(0.4f, 1, -2, -2), Key(1, 0.5f, 1, 0)};
    const AnimationCurve plain(keys);
    // Only the mode changes. The default weights put the handles at a third of the segment, where
    // the weighted form equals the plain cubic.
    for (Keyframe& k : keys)
        k.weightedMode = WeightedMode::Both;
    const AnimationCurve weighted(keys);
    for (float t = 0; t <= 1; t += 0.05f)
        EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f) << t;
}

TEST(AnimationCurve, WeightedSegmentIsThePlanarBezierOfItsHandles) {
    // Handles at (0.5, 1) and (0.5, 1): the Bezier point at u = 0.5 is (0.5, 0.875). The
    // unweighted Hermite of the same tangents gives 0.75 there.
    Keyframe a = Key(0, 0, 0, 2), b = Key(1, 1, 0, 0);
    a.outWeight = b.inWeight = 0.5f;
    a.weightedMode = b.weightedMode = WeightedMode::Both;
    EXPECT_NEAR(AnimationCurve({a, b}).Evaluate(0.5f), 0.875f, 1e-5f);

    // Only the start key's out side weighted: the end keeps the 1/3 handle.
    b.weightedMode = WeightedMode::None;
    b.inWeight = 0.9f; // ignored
    Keyframe b3 = b;
    b3.inWeight = 1.0f / 3;
    b3.weightedMode = WeightedMode::In;
    // `b3` spells out the third that `b` must fall back to, so equal results show that the 0.9 was
    // not used.
    EXPECT_NEAR(AnimationCurve({a, b}).Evaluate(0.3f), AnimationCurve({a, b3}).Evaluate(0.3f), 1e-6f);
}
