/*
 * Stateless helpers for pointer hits, ray and plane geometry, text and colours. The UI test
 * without arguments casts a fresh ray and hands the hits to the span overload, so a caller that
 * already holds results can pass them and save a cast. The three ray functions share one formula,
 * with the axis chosen by a member pointer.
 */
#include "core/Extension.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UiEvents.h"

#include <charconv>
#include <cmath>

namespace Ravi {
namespace Extension {
namespace {
// t = (o.axis - value) / (-d.axis).
engine::Vec3 PointAt(const Ray& ray, float engine::Vec3::*axis, float value) {
    // With origin z -10, direction z 2 and value 0, t is -10 / -2 = 5 and the point lands on z =
    // 0. The direction needs no unit length, as t scales with it.
    const float t = (ray.origin.*axis - value) / -(ray.direction.*axis);
    return ray.origin + ray.direction * t;
}
} // namespace

std::vector<engine::GameObject*> GetEventSystemRaycastResults() {
    return engine::EventSystem::RaycastAll(engine::Input::pointer().position);
}

bool IsPointerOverUIElement(std::span<engine::GameObject* const> eventSystemRaysastResults) {
    for (const engine::GameObject* o : eventSystemRaysastResults)
        if (o && o->layer() == engine::kUILayer) return true;
    return false;
}

bool IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

engine::Vec3 RayToPointAtX(const Ray& ray, float x) {
    return PointAt(ray, &engine::Vec3::x, x);
}
engine::Vec3 RayToPointAtY(const Ray& ray, float y) {
    return PointAt(ray, &engine::Vec3::y, y);
}
engine::Vec3 RayToPointAtZ(const Ray& ray, float z) {
    return PointAt(ray, &engine::Vec3::z, z);
}

engine::Vec3 LerpVector3List(std::span<const engine::Vec3> points, engine::Vec3 startPoint, float time) {
    if (points.empty()) {
        engine::Log::Warning("LerpVector3List: no points; giving the start point");
        return startPoint;
    }
    const auto n = static_cast<long>(points.size());
    const float s = 1.f / static_cast<float>(n);
    // Four points give s = 0.25; time 0.3 falls in segment 1, and 0.05 / 0.25 puts the result 0.2
    // of the way from points[1] to points[2]. A negative time, or one from 0.75 up, takes the last
    // return.
    const auto i = static_cast<long>(std::floor(time / s));
    if (i >= 0 && i < n - 1) {
        const auto at = static_cast<std::size_t>(i);
        return engine::Lerp(points[at], points[at + 1], engine::Clamp01(std::fmod(time, s) / s)) + startPoint;
    }
    return points[0] + startPoint;
}

std::optional<int> ToInt(std::string_view input) {
    const auto first = input.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    input = input.substr(first, input.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars accepts no plus sign, so one is removed; "+-5" keeps its plus and is thus
    // rejected.
    if (input.size() > 1 && input.front() == '+' && input[1] != '-') input.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), value);
    // The end check refuses "12a", where parsing stops early; ec covers overflow and text without
    // digits.
    if (ec != std::errc() || end != input.data() + input.size()) return std::nullopt;
    return value;
}

// func is taken by value, so the coroutine owns it through the wait.
engine::Routine Wait(float delay, std::function<void()> func) {
    co_await engine::WaitForSeconds(delay);
    if (func) func();
}

} // namespace Extension

namespace ColorExtensions {
float Compare(engine::Color color1, engine::Color color2) {
    return (std::fabs(color1.r - color2.r) + std::fabs(color1.g - color2.g) +
            std::fabs(color1.b - color2.b)) *
           0.333f;
}
} // namespace ColorExtensions

namespace StringExtensions {
std::string ToHtmlStringRGBA(engine::Color col) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {col.r, col.g, col.b, col.a}) {
        // Clamping first keeps v in 0..255 and both digits inside kHex; 0.5 becomes 127.5, rounds
        // to 128 and prints as 80.
        const int v = static_cast<int>(std::lround(engine::Clamp01(c) * 255));
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}
} // namespace StringExtensions

} // namespace Ravi
