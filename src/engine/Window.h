#pragma once
#include "engine/Renderer2D.h"
#include "engine/WindowOverlay.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the OS told us since the last poll, positions in logical pixels (origin top-left, y down).
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        FocusLost,
        FocusGained,
        Quit,
        Key,
        KeyUp,
        TextInput
    };
    static constexpr std::size_t kTextCapacity = 32; // bytes of one TextInput event, with its NUL

    Kind kind = Kind::PointerMove;
    Vec2 position;
    int key = 0;                            // SDL keycode for Kind::Key and Kind::KeyUp
    bool control = false;                   // Kind::Key: pressed with Ctrl (or Command) held
    std::array<char, kTextCapacity> utf8{}; // Kind::TextInput: what was typed, NUL-terminated

    std::string_view text() const { return {utf8.data(), std::char_traits<char>::length(utf8.data())}; }
    // A TextInput event for text (cut at kTextCapacity - 1 bytes; callers split longer text).
    static PlatformEvent Typed(std::string_view text);
};

// The desktop window (SDL2). The game draws into renderer() at the logical size given at
// creation; the window letterboxes it into whatever size the user gives the window.
class Window {
public:
    virtual ~Window() = default;

    // Null, with a log line, when no display is available. The window opens at windowWidth x
    // windowHeight pixels (by default the logical size) and can be resized.
    static std::unique_ptr<Window> Create(const std::string& title, int logicalWidth, int logicalHeight,
                                          int windowWidth = 0, int windowHeight = 0);

    virtual Renderer2D& renderer() = 0;
    // Appends the pending OS events, with positions already mapped to logical pixels.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void Present() = 0;
    // Text typing (TextInput events, an on-screen keyboard where there is one) on or off.
    virtual void SetTextInput(bool on) = 0;
    // An overlay drawn over the scene and given the window's events first (null: none). The
    // window does not own it; it is detached when replaced and when the window goes.
    virtual void SetOverlay(WindowOverlay* overlay) = 0;
};

} // namespace engine
