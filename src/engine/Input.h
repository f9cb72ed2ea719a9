#pragma once
#include "engine/Window.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pointer (mouse = touch) as seen by this frame, in screen pixels (origin top-left, y down).
struct PointerState {
    bool down = false; // went down this frame
    bool held = false; // is down at the end of this frame's events
    bool up = false;   // went up this frame
    Vec2 position;
    Vec2 delta; // movement since the previous frame
};

class Input {
public:
    static const PointerState& pointer();
    // What was typed this frame (UTF-8), while text typing is on.
    static std::string_view inputString();
    // A key (SDL keycode) went down this frame, for shortcuts and development keys. While a text
    // field has the keyboard (this frame or since it took it), every key is the field's: false.
    static bool GetKeyDown(int key);
    // A key went down this frame, whoever has the keyboard: only the focused text field reads this.
    static bool GetFieldKeyDown(int key);
    // A key is held (it went down this frame or before and has not been released before this
    // frame); false while a text field has the keyboard, like GetKeyDown.
    static bool GetKey(int key);
    // Ctrl (or the platform's command key) was held with a key of this frame.
    static bool controlHeld();

    // Text typing on or off (a text field being edited asks for it); the window follows at the
    // start of the next frame. Switching it on keeps this frame's keys from shortcuts at once;
    // switching it off hands keys back from the next frame, so the key that ended editing
    // (Return) is never also a shortcut.
    static void SetTextInputWanted(bool on);
    static bool textInputWanted();

    // Frame driver: folds this frame's platform events into the pointer record.
    static void Update(std::span<const PlatformEvent> events);
    static void Reset();
};

// Scripted input for headless runs: a JSON list of
//   {"frame": N, "action": "down" | "move" | "up" | "tap", "x": .., "y": ..}
//   {"frame": N, "action": "text", "text": "typed words"}
//   {"frame": N, "action": "key", "key": "Backspace"}      (SDL key names: Return, Escape, ...)
//   {"frame": N, "action": "key", "key": "a", "ctrl": true} (held with Ctrl)
// with frames counted from 0. A tap is a down at frame N and an up at frame N + 1.
class InputScript {
public:
    // Nothing, with a log line naming the file and entry, when the script is unusable.
    static std::optional<InputScript> LoadFile(const std::string& path);
    static std::optional<InputScript> Parse(std::string_view text, const std::string& source);

    void AppendEvents(std::int64_t frame, std::vector<PlatformEvent>& out) const;
    std::int64_t lastFrame() const { return entries_.empty() ? -1 : entries_.back().frame; }

private:
    struct Entry {
        std::int64_t frame;
        PlatformEvent event;
    };
    std::vector<Entry> entries_; // sorted by frame, file order kept within a frame
};

} // namespace engine
