#pragma once
#include "engine/Math.h"

#include <functional>
#include <string_view>

namespace Ravi {

struct MatrixPosition;

// The studio's log and debug-drawing wrapper. It writes and draws nothing in this program;
// game code that wants a log line writes to engine::Log.
struct RaviDebug {
    inline static bool gizmosClear = true; // RaviMonoHelper empties its gizmo list every frame
    inline static engine::Color _defaultColor{0.5f, 0.5f, 0.5f, 1};

    static void ChangeDefaultColor(engine::Color color) { _defaultColor = color; }

    static void Log(std::string_view message) { (void)message; }
    static void LogWithColor(std::string_view message, engine::Color color) { (void)message, (void)color; }
    static void LogVariable(std::string_view message) { (void)message; }
    static void DebugMatrixPosition(const MatrixPosition& position) { (void)position; }
    static void DrawGizmos(const std::function<void()>& action) { (void)action; }
    static void DrawLabel(engine::Vec3 position, std::string_view text) { (void)position, (void)text; }
};

} // namespace Ravi
