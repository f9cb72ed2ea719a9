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
    // A key (SDL keycode) went down this frame.
    static bool GetKeyDown(int key);

    // Text typing on or off (a text field being edited asks for it); the window follows at the
    // start of the next frame.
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
