#pragma once
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routines.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Ravi {

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;
};

namespace Extension {

// UI raycast targets under the current pointer position, topmost first.
std::vector<engine::GameObject*> GetEventSystemRaycastResults();
// Whether any of the results lies on the UI layer.
bool IsPointerOverUIElement(std::span<engine::GameObject* const> eventSystemRaysastResults);
bool IsPointerOverUIElement();

// Where the ray meets the plane axis = value. A ray parallel to the plane gives an infinite
// point (callers use camera rays, which are not parallel to their planes).
engine::Vec3 RayToPointAtX(const Ray& ray, float x);
engine::Vec3 RayToPointAtY(const Ray& ray, float y);
engine::Vec3 RayToPointAtZ(const Ray& ray, float z);

// value mapped linearly from from1..to1 onto from2..to2 (not clamped).
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// Walks the points in order over time 0..1, each segment 1/n long, resting on the first point
// for the last segment; offset by startPoint. No points (logged): startPoint.
engine::Vec3 LerpVector3List(std::span<const engine::Vec3> points, engine::Vec3 startPoint, float time);

// The text as a decimal int (surrounding spaces and a sign allowed); nothing when it is no int.
std::optional<int> ToInt(std::string_view input);

// A uniformly chosen element (engine random source). Throws std::out_of_range on an empty list.
template <class List> auto& RandomElement(List& list) {
    const auto count = static_cast<int>(std::size(list));
    if (count == 0) throw std::out_of_range("RandomElement of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

constexpr engine::Vec2 ToVector2(engine::Vec3 input) {
    return {input.x, input.y};
}
constexpr engine::Vec3 ToVector3(engine::Vec2 input, float z = 0) {
    return {input.x, input.y, z};
}
constexpr engine::Vec3 ChangeX(engine::Vec3 input, float x) {
    return {x, input.y, input.z};
}
constexpr engine::Vec3 ChangeY(engine::Vec3 input, float y) {
    return {input.x, y, input.z};
}
constexpr engine::Vec3 ChangeZ(engine::Vec3 input, float z) {
    return {input.x, input.y, z};
}
constexpr bool Contains(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}
// Quadratic Bezier from p0 over m0 to p1 at clamp01(normalizedTime).
constexpr engine::Vec3 GetPointOnBezier(engine::Vec3 p0, engine::Vec3 m0, engine::Vec3 p1,
                                        float normalizedTime) {
    const float t = engine::Clamp01(normalizedTime), u = 1 - t;
    return p0 * (u * u) + m0 * (2 * u * t) + p1 * (t * t);
}

// A routine that waits delay seconds, then calls func.
engine::Routine Wait(float delay, std::function<void()> func);

} // namespace Extension

namespace ColorExtensions {
// Mean absolute difference of red, green and blue (alpha ignored).
float Compare(engine::Color color1, engine::Color color2);
inline bool IsEqualTo(engine::Color color1, engine::Color color2, float errorThreshold) {
    return Compare(color1, color2) <= errorThreshold;
}
} // namespace ColorExtensions

namespace StringExtensions {
// "RRGGBBAA", each channel rounded to 0..255.
std::string ToHtmlStringRGBA(engine::Color col);
inline std::string AddColor(std::string_view text, engine::Color col) {
    return "<color=#" + ToHtmlStringRGBA(col) + ">" + std::string(text) + "</color>";
}
inline std::string AddStrikethrough(std::string_view text) {
    return "<s>" + std::string(text) + "</s>";
}
} // namespace StringExtensions

// A cell of a grid.
struct MatrixPosition {
    int row = 0;
    int column = 0;
    friend constexpr MatrixPosition operator+(MatrixPosition a, MatrixPosition b) {
        return {a.row + b.row, a.column + b.column};
    }
    friend constexpr MatrixPosition operator-(MatrixPosition a, MatrixPosition b) {
        return {a.row - b.row, a.column - b.column};
    }
    friend constexpr bool operator==(MatrixPosition, MatrixPosition) = default;
};

} // namespace Ravi

template <> struct std::hash<Ravi::MatrixPosition> {
    std::size_t operator()(const Ravi::MatrixPosition& p) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(p.column ^ (p.row * 397)));
    }
};
