#pragma once
#include <span>
#include <vector>

namespace engine {

// Which sides of a key use their tangent weight; an unused side acts as the default 1/3.
enum class WeightedMode { None, In, Out, Both };

// One key of a curve. Tangents are slopes (value per time unit). A weight is the share of the
// neighbouring segment's duration that the key's Bezier handle spans on that side.
struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;
};

// A function of time through keys.
//
// Between two keys the segment is a cubic: with neither side weighted it is the Hermite
// spline of the two values and tangents. When a side is weighted, the segment is the planar
// cubic Bezier from (t0, v0) through the handles (t0 + w0*dt, v0 + w0*dt*m0) and
// (t1 - w1*dt, v1 - w1*dt*m1) to (t1, v1), evaluated at the point whose x is the asked time;
// weights are clamped to 0..1 so x never runs backwards. With both weights 1/3 the two forms
// agree. A non-finite tangent makes its segment hold the start key's value (a step).
//
// Before the first key and after the last the curve holds the end key's value; an empty
// curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept ordered by time; keys sharing a time keep their given order, so two keys
    // at one time make a jump.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    std::span<const Keyframe> keys() const { return keys_; }
    // Gives the inner key at index one slope on both sides: the mean of the slopes to its two
    // neighbours for weight 0, leaning to the right one's as weight goes to 1 (the left one's
    // towards -1). End keys and indices outside the curve are left alone.
    void SmoothTangents(int index, float weight);
    void SetKeys(std::vector<Keyframe> keys);

private:
    // What lies between two neighbouring keys, ready to evaluate.
    struct Segment {
        enum Kind { Hold, Plain, Weighted } kind = Hold;
        double invLength = 0; // 1 / the time between its keys
        double x[4] = {};     // weighted: the Bezier's time in its parameter, 0 at 0 and 1 at 1
        double y[4] = {};     // the value: in normalised time (plain) or in the parameter (weighted)
        double SolveWeighted(double s) const;
    };
    void BuildSegments();

    std::vector<Keyframe> keys_;
    std::vector<Segment> segments_;
};

} // namespace engine
