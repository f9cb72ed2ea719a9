/*
 * Turns an Ease into its name, its Bezier control points and a keyframed AnimationCurve. The names
 * and control points sit in tables indexed by the enum's value, so their order has to follow the
 * enum. A curve is normally made by looking up the control points and converting each Bezier
 * segment into tangents and weights on the keys at its ends; Linear and Step are written as keys
 * directly. The database builds all curves once and hands out references, while the brute force
 * way samples the easing function instead of using the tables.
 */
#include "engine/Ease.h"

#include "engine/EasingFunction.h"
#include "engine/Log.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace engine {
namespace {

// Control points of each Bezier-built ease, to four decimals.
constexpr Vec2 kEaseInQuad[] = {{0, 0}, {0.3333, 0}, {0.6667, 0.3333}, {1, 1}};
// The ease-in points turned half round: (0.6667, 0.3333) becomes (0.3333, 0.6667), and the order
// is reversed.
constexpr Vec2 kEaseOutQuad[] = {{0, 0}, {0.3333, 0.6667}, {0.6667, 1}, {1, 1}};
// Seven points make two segments that share (0.5, 0.5); the first half is kEaseInQuad at half
// size.
constexpr Vec2 kEaseInOutQuad[] = {{0, 0},      {0.1667, 0}, {0.3333, 0.1667}, {0.5, 0.5}, {0.6667, 0.8333},
                                   {0.8333, 1}, {1, 1}};
constexpr Vec2 kEaseInCubic[] = {{0, 0}, {0.3333, 0}, {0.6667, 0}, {1, 1}};
constexpr Vec2 kEaseOutCubic[] = {{0, 0}, {0.3333, 1}, {0.6667, 1}, {1, 1}};
constexpr Vec2 kEaseInOutCubic[] = {{0, 0},      {0.1667, 0}, {0.3333, 0}, {0.5, 0.5},
                                    {0.6667, 1}, {0.8333, 1}, {1, 1}};
constexpr Vec2 kEaseInQuart[] = {{0, 0}, {0.4348, 0.0061}, {0.7309, -0.0726}, {1, 1}};
constexpr Vec2 kEaseOutQuart[] = {{0, 0}, {0.2691, 1.0726}, {0.5652, 0.9939}, {1, 1}};
constexpr Vec2 kEaseInOutQuart[] = {
    {0, 0}, {0.2174, 0.003}, {0.3655, -0.0363}, {0.5, 0.5}, {0.6345, 1.0363}, {0.7826, 0.997}, {1, 1}};
constexpr Vec2 kEaseInQuint[] = {{0, 0}, {0.5196, 0.0125}, {0.774, -0.1189}, {1, 1}};
constexpr Vec2 kEaseOutQuint[] = {{0, 0}, {0.226, 1.1193}, {0.4811, 0.9875}, {1, 1}};
constexpr Vec2 kEaseInOutQuint[] = {
    {0, 0}, {0.2598, 0.0063}, {0.387, -0.0595}, {0.5, 0.5}, {0.613, 1.0596}, {0.7405, 0.9937}, {1, 1}};
constexpr Vec2 kEaseInSine[] = {{0, 0}, {0.3608, -0.0004}, {0.6735, 0.4866}, {1, 1}};
constexpr Vec2 kEaseOutSine[] = {{0, 0}, {0.3309, 0.5207}, {0.6413, 1.0003}, {1, 1}};
constexpr Vec2 kEaseInOutSine[] = {
    {0, 0}, {0.1804, -0.0002}, {0.3367, 0.2433}, {0.5, 0.5}, {0.6655, 0.7603}, {0.8207, 1.0002}, {1, 1}};
constexpr Vec2 kEaseInExpo[] = {{0, 0}, {0.637, 0.0199}, {0.8443, -0.0609}, {1, 1}};
constexpr Vec2 kEaseOutExpo[] = {{0, 0}, {0.1557, 1.0609}, {0.363, 0.9801}, {1, 1}};
constexpr Vec2 kEaseInOutExpo[] = {
    {0, 0}, {0.3185, 0.01}, {0.4222, -0.0305}, {0.5, 0.5}, {0.5778, 1.0305}, {0.6815, 0.99}, {1, 1}};
constexpr Vec2 kEaseInCirc[] = {{0, 0}, {0.554, 0.0012}, {0.9988, 0.4498}, {1, 1}};
constexpr Vec2 kEaseOutCirc[] = {{0, 0}, {0.0012, 0.5532}, {0.446, 0.9988}, {1, 1}};
constexpr Vec2 kEaseInOutCirc[] = {
    {0, 0}, {0.277, 0.0006}, {0.4994, 0.2234}, {0.5, 0.5}, {0.5006, 0.7766}, {0.723, 0.9994}, {1, 1}};
// Sixteen points make five segments, whose ends swing about 1 ever more closely: 0.8283, 1.0797,
// 0.9746, 1.0037, then 1.
constexpr Vec2 kSpring[] = {{0, 0},           {0.0803, 0.2876}, {0.1894, 0.568},  {0.3366, 0.8283},
                            {0.384, 0.9121},  {0.4501, 1.0485}, {0.5507, 1.0797}, {0.6457, 1.1091},
                            {0.6974, 0.9937}, {0.7795, 0.9746}, {0.8224, 0.9646}, {0.8585, 0.9926},
                            {0.898, 1.0037},  {0.9317, 1.0131}, {0.9664, 1.0068}, {1, 1}};
// Every third point is a key; the curve comes back to 0 at 0.0909, 0.2727 and 0.6364, where the
// slope changes abruptly.
constexpr Vec2 kEaseInBounce[] = {
    {0, 0},      {0.0303, 0.0208}, {0.0606, 0.0208}, {0.0909, 0}, {0.1515, 0.0833}, {0.2121, 0.0833},
    {0.2727, 0}, {0.3939, 0.3333}, {0.5152, 0.3333}, {0.6364, 0}, {0.7576, 0.6667}, {0.8788, 1},
    {1, 1}};
constexpr Vec2 kEaseOutBounce[] = {
    {0, 0},      {0.1212, 0},      {0.2424, 0.3333}, {0.3636, 1}, {0.4848, 0.6667}, {0.6061, 0.6667},
    {0.7273, 1}, {0.7879, 0.9167}, {0.8485, 0.9167}, {0.9091, 1}, {0.9394, 0.9792}, {0.9697, 0.9792},
    {1, 1}};
constexpr Vec2 kEaseInOutBounce[] = {
    {0, 0},           {0.0152, 0.0104}, {0.0303, 0.0104}, {0.0455, 0},      {0.0758, 0.0417},
    {0.1061, 0.0417}, {0.1364, 0},      {0.197, 0.1667},  {0.2576, 0.1667}, {0.3182, 0},
    {0.3788, 0.3333}, {0.4394, 0.5},    {0.5, 0.5},       {0.5606, 0.5},    {0.6212, 0.6667},
    {0.6818, 1},      {0.7424, 0.8333}, {0.803, 0.8333},  {0.8636, 1},      {0.8939, 0.9583},
    {0.9242, 0.9583}, {0.955, 1},       {0.9697, 0.9896}, {0.9848, 0.9896}, {1, 1}};
// The control point at -0.5672 pulls the curve below 0 before it rises, so values outside 0 to 1
// are to be expected.
constexpr Vec2 kEaseInBack[] = {{0, 0}, {0.3333, 0}, {0.6667, -0.5672}, {1, 1}};
constexpr Vec2 kEaseOutBack[] = {{0, 0}, {0.3333, 1.5672}, {0.6667, 1}, {1, 1}};
constexpr Vec2 kEaseInOutBack[] = {{0, 0},      {0.1667, 0}, {0.3333, -0.4325}, {0.5, 0.5}, {0.6667, 1.4325},
                                   {0.8333, 1}, {1, 1}};
constexpr Vec2 kEaseInElastic[] = {
    {0, 0},     {0.175, 0.0025},  {0.1735, 0},      {0.175, 0}, {0.4425, -0.0184}, {0.3525, 0.05},
    {0.475, 0}, {0.735, -0.1431}, {0.6575, 0.3833}, {0.775, 0}, {0.9081, -0.5861}, {0.8669, -0.6667},
    {1, 1}};
constexpr Vec2 kEaseOutElastic[] = {
    {0, 0},     {0.1331, 1.6667}, {0.0919, 1.5861}, {0.225, 1}, {0.3425, 0.6167}, {0.265, 1.1431},
    {0.525, 1}, {0.6475, 0.95},   {0.5575, 1.0184}, {0.825, 1}, {0.8265, 1},      {0.825, 0.9975},
    {1, 1}};
constexpr Vec2 kEaseInOutElastic[] = {
    {0, 0},      {0.0875, 0.0013},  {0.0868, 0},      {0.0875, 0}, {0.2212, -0.0092}, {0.1762, 0.025},
    {0.2375, 0}, {0.3675, -0.0715}, {0.3288, 0.1917}, {0.3875, 0}, {0.4541, -0.2931}, {0.4334, -0.3333},
    {0.5, 0.5},  {0.5666, 1.3333},  {0.5459, 1.2931}, {0.6125, 1}, {0.6712, 0.8083},  {0.6325, 1.0715},
    {0.7625, 1}, {0.8238, 0.975},   {0.7788, 1.0092}, {0.9125, 1}, {0.9132, 1},       {0.9125, 0.9987},
    {1, 1}};

// Expanded from the KNOT_EASES list, so each name is spelled exactly as its entry there.
constexpr std::string_view kNames[] = {
#define KNOT_EASE_NAME(name, id) #name,
    KNOT_EASES(KNOT_EASE_NAME)
#undef KNOT_EASE_NAME
};
static_assert(std::size(kNames) == kEaseCount);

// In Ease order; Linear and Step are built directly.
const std::span<const Vec2> kTables[] = {kEaseInQuad,
                                         kEaseOutQuad,
                                         kEaseInOutQuad,
                                         kEaseInCubic,
                                         kEaseOutCubic,
                                         kEaseInOutCubic,
                                         kEaseInQuart,
                                         kEaseOutQuart,
                                         kEaseInOutQuart,
                                         kEaseInQuint,
                                         kEaseOutQuint,
                                         kEaseInOutQuint,
                                         kEaseInSine,
                                         kEaseOutSine,
                                         kEaseInOutSine,
                                         kEaseInExpo,
                                         kEaseOutExpo,
                                         kEaseInOutExpo,
                                         kEaseInCirc,
                                         kEaseOutCirc,
                                         kEaseInOutCirc,
                                         {},
                                         kSpring,
                                         kEaseInBounce,
                                         kEaseOutBounce,
                                         kEaseInOutBounce,
                                         kEaseInBack,
                                         kEaseOutBack,
                                         kEaseInOutBack,
                                         kEaseInElastic,
                                         kEaseOutElastic,
                                         kEaseInOutElastic,
                                         {}};
// Checks the number of entries only: two swapped rows would still compile and give each ease the
// other's curve. The empty rows keep the places of Linear and Step.
static_assert(std::size(kTables) == kEaseCount);

// An enum made by a cast can hold a number that names no ease, such as Ease(-1) or Ease(99); this
// guards each table lookup.
bool InRange(Ease ease) {
    return int(ease) >= 0 && int(ease) < kEaseCount;
}

} // namespace

// A value outside the enum comes back as its number, "99" for Ease(99), which lets the error
// messages below name it. The buffer has room for any 32-bit int, at most 11 characters.
std::string EaseName(Ease ease) {
    if (InRange(ease)) return std::string(kNames[int(ease)]);
    char buffer[16];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, int(ease));
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

namespace EasingAnimationCurve {

// Empty for Linear, for Step and for values outside the enum; BezierToAnimationCurve refuses an
// empty strip, so callers deal with these cases first.
std::span<const Vec2> ControlPoints(Ease ease) {
    return InRange(ease) ? kTables[int(ease)] : std::span<const Vec2>();
}

// The slope of a Bezier handle. Two points with the same x divide by zero, giving an infinite
// slope or NaN.
float Tangent(Vec2 from, Vec2 to) {
    return (to.y - from.y) / (to.x - from.x);
}
// The handle's length along time as a share of its segment, which is how a weighted key stores it.
float Weight(Vec2 from, Vec2 to, float length) {
    return (to.x - from.x) / length;
}

// Neighbouring segments share their end point, so a strip has 4, 7, 10 and so on points. Each
// segment fills the out side of one key and the in side of the next.
void BezierToAnimationCurve(AnimationCurve& outCurve, std::span<const Vec2> p) {
    const size_t n = p.size();
    // The length test comes first because n is unsigned: n - 4 would wrap round for a shorter
    // strip.
    const char* fault = n < 4              ? "The number of control point strips should more than 4!"
                        : (n - 4) % 3 != 0 ? "The number of control point strips N should be (N-4)%3==0"
                                           : nullptr;
    if (fault) {
        // s_ThrowException chooses between an exception and a log entry; either way outCurve has
        // not been touched yet.
        if (s_ThrowException) throw std::invalid_argument(fault);
        Log::Error(std::string(fault) + " (" + std::to_string(n) + " points); the curve is left as it was");
        return;
    }
    // One key more than there are segments: 7 points give 3 / 3 + 2 = 3 keys.
    std::vector<Keyframe> keys((n - 4) / 3 + 2);
    keys[0].time = p[0].x;
    keys[0].value = p[0].y;
    // Both sides are weighted; without this mode the handle lengths would not count and the curve
    // would no longer follow the Bezier.
    keys[0].weightedMode = WeightedMode::Both;
    // For kEaseInQuad the single segment has length 1. Key 0 leaves with slope 0 and weight
    // 0.3333; key 1 is reached with slope 0.6667 / 0.3333, about 2, and weight 0.3333. In longer
    // strips, key j + 1 gets its out side on the next turn.
    for (size_t j = 0, i = 0; i + 3 < n; ++j, i += 3) {
        const float length = p[i + 3].x - p[i].x;
        keys[j].outTangent = Tangent(p[i], p[i + 1]);
        keys[j].outWeight = Weight(p[i], p[i + 1], length);
        Keyframe& end = keys[j + 1];
        end.time = p[i + 3].x;
        end.value = p[i + 3].y;
        end.inTangent = Tangent(p[i + 2], p[i + 3]);
        end.inWeight = (p[i + 3].x - p[i + 2].x) / length;
        end.weightedMode = WeightedMode::Both;
    }
    outCurve.SetKeys(std::move(keys));
}

// A refused strip that is only logged gives back a default-constructed curve.
AnimationCurve BezierToAnimationCurve(std::span<const Vec2> controlPointStrips) {
    AnimationCurve curve;
    BezierToAnimationCurve(curve, controlPointStrips);
    return curve;
}

// Two keys at 0.5 with different values make the jump, so the order of the list matters there.
AnimationCurve StepAnimationCurve() {
    return AnimationCurve({{.time = 0, .value = 0},
                           {.time = 0.5f, .value = 0},
                           {.time = 0.5f, .value = 1},
                           {.time = 1, .value = 1}});
}

// Despite its name, segements is the number of keys: 5 gives times 0, 0.25, 0.5, 0.75 and 1, hence
// four intervals.
AnimationCurve EaseToAnimationCurveBruteForce(Ease ease, int segements) {
    const EasingFunction::Function function = EasingFunction::GetEasingFunction(ease);
    // A single key would make the division below 0 / 0, and none would leave the curve without a
    // start or an end.
    if (segements < 2) {
        Log::Warning("EaseToAnimationCurveBruteForce: " + std::to_string(segements) +
                     " keys cannot span 0..1; sampling 2");
        segements = 2;
    }
    std::vector<Keyframe> keys(static_cast<size_t>(segements));
    for (int i = 0; i < segements; ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(segements - 1);
        keys[static_cast<size_t>(i)] = {.time = time, .value = function(0, 1, time)};
    }
    AnimationCurve curve(std::move(keys));
    // Runs after all keys are in place, as smoothing looks at a key's neighbours; the first and
    // last have only one and are left out.
    for (int i = 1; i + 1 < segements; ++i)
        curve.SmoothTangents(i, 0);
    return curve;
}

// Linear and Step must be handled before the lookup, since their table rows are empty and would be
// refused as too short.
AnimationCurve EaseToAnimationCurve(Ease ease) {
    // Both keys have slope 1, the slope of the straight line from (0, 0) to (1, 1).
    if (ease == Ease::Linear)
        return AnimationCurve({{.time = 0, .value = 0, .inTangent = 1, .outTangent = 1},
                               {.time = 1, .value = 1, .inTangent = 1, .outTangent = 1}});
    if (ease == Ease::Step) return StepAnimationCurve();
    if (!InRange(ease)) throw std::invalid_argument("Undefined Easing Function: " + EaseName(ease));
    return BezierToAnimationCurve(ControlPoints(ease));
}

} // namespace EasingAnimationCurve

const AnimationCurve& AnimationCurveDatabase::Get(Ease ease) {
    // The first call builds the curves of all eases, whichever one is asked for. The language runs
    // this initialisation once even when threads arrive together, and the references handed out
    // stay valid until the program's statics are destroyed.
    static const std::array<AnimationCurve, kEaseCount> curves = [] {
        std::array<AnimationCurve, kEaseCount> built;
        for (int i = 0; i < kEaseCount; ++i)
            built[i] = EasingAnimationCurve::EaseToAnimationCurve(Ease(i));
        return built;
    }();
    if (!InRange(ease)) throw std::invalid_argument("Undefined Easing Function: " + EaseName(ease));
    return curves[int(ease)];
}

} // namespace engine
