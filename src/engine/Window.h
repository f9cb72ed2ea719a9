#pragma once
#include "engine/Renderer2D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the OS told us since the last poll, in window pixels (origin top-left, y down).
struct PlatformEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, FocusLost, FocusGained, Quit, Key };
    Kind kind = Kind::PointerMove;
    Vec2 position;
    int key = 0; // SDL keycode for Kind::Key
};

// The desktop window (SDL2). The game draws into renderer() at the logical size given at
// creation; the window scales it to whatever size the user gives the window.
class Window {
public:
    virtual ~Window() = default;

    // Null, with a log line, when no display is available.
    static std::unique_ptr<Window> Create(const std::string& title, int logicalWidth, int logicalHeight);

    virtual Renderer2D& renderer() = 0;
    // Appends the pending OS events, with positions already mapped to logical pixels.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void Present() = 0;
};

} // namespace engine
