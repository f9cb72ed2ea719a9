/*
 * Turns a frame's platform events into state that the game can ask for: the pointer, typed text,
 * keys pressed and keys held. That state lives in unlocked file-level variables which Update
 * rewrites, so Update has to run before the frame's queries and on the same thread. Whether a text
 * field owns the keyboard decides if the shortcut queries answer at all. The script half parses a
 * JSON list into entries sorted by frame and hands them out as PlatformEvents, the same type
 * Update takes.
 */
#include "engine/Input.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {
PointerState g_pointer;
// The wish as last set. It lasts across frames, and Update starts g_keysToField from it.
bool g_textWanted = false;
// A text field holds the keyboard in this frame: it did at the frame's start or took it since.
bool g_keysToField = false;
// Holds a key at most once, because Update looks before it adds.
std::vector<int> g_held;     // keys down and not yet released
std::vector<int> g_released; // released this frame: let go at the next

// This frame's typing; kept with room for a burst so typing takes no memory.
struct Typed {
    std::string text;
    std::vector<int> keys;
    bool control = false;
    Typed() {
        text.reserve(256);
        keys.reserve(32);
    }
};
Typed& Typing() {
    static Typed typed;
    return typed;
}
// The keycode of a key name of scripts (SDL's own names, which SDL itself can only look up once
// video is running): one character stands for its own key.
SDL_Keycode KeyNamed(const std::string& name) {
    static constexpr std::pair<const char*, SDL_Keycode> kKeys[] = {
        {"Backspace", SDLK_BACKSPACE},
        {"Return", SDLK_RETURN},
        {"Escape", SDLK_ESCAPE},
        {"Tab", SDLK_TAB},
        {"Space", SDLK_SPACE},
        {"Delete", SDLK_DELETE},
        {"Left", SDLK_LEFT},
        {"Right", SDLK_RIGHT},
        {"Up", SDLK_UP},
        {"Down", SDLK_DOWN},
        {"Home", SDLK_HOME},
        {"End", SDLK_END},
    };
    for (const auto& [keyName, key] : kKeys)
        if (name == keyName) return key;
    // Unsigned, so a byte of 0x80 or more fails the range test below instead of turning negative.
    // A name of any other length becomes 0 and ends as SDLK_UNKNOWN.
    const unsigned char c = name.size() == 1 ? static_cast<unsigned char>(name[0]) : 0;
    // SDL's letter keycodes are the lowercase characters, so "A" and "a" both give 97. A literal "
    // " is refused; the space bar goes by "Space".
    if (c > ' ' && c < 0x7F) return static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return SDLK_UNKNOWN;
}

} // namespace

const PointerState& Input::pointer() {
    return g_pointer;
}

// The view points into the typing buffer, which the next Update or Reset clears; copy the text to
// keep it longer.
std::string_view Input::inputString() {
    return Typing().text;
}

bool Input::GetFieldKeyDown(int key) {
    const auto& keys = Typing().keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKeyDown(int key) {
    return !g_keysToField && GetFieldKeyDown(key);
}

bool Input::GetKey(int key) {
    return !g_keysToField && std::find(g_held.begin(), g_held.end(), key) != g_held.end();
}

bool Input::controlHeld() {
    return Typing().control;
}

void Input::SetTextInputWanted(bool on) {
    g_textWanted = on;
    // Switching off leaves g_keysToField alone. If Return ends editing in frame 8, GetKeyDown
    // stays false for the rest of frame 8, and the Update of frame 9 copies the false wish over.
    if (on) g_keysToField = true;
}

bool Input::textInputWanted() {
    return g_textWanted;
}

void Input::Reset() {
    g_pointer = {};
    g_textWanted = g_keysToField = false;
    Typing().text.clear();
    Typing().keys.clear();
    Typing().control = false;
    g_held.clear();
    g_released.clear();
}

void Input::Update(std::span<const PlatformEvent> events) {
    // Taken before any event, so delta is the net movement: from (10, 10) through (14, 10) to (12,
    // 13) gives (2, 3).
    const Vec2 before = g_pointer.position;
    // Only the edges are reset; held carries over until a PointerUp. A press and release within
    // one frame leaves down and up true and held false.
    g_pointer.down = g_pointer.up = false;
    Typed& typed = Typing();
    typed.text.clear();
    typed.keys.clear();
    typed.control = false;
    g_keysToField = g_textWanted;
    // A key released last frame was still held in it (a press and release in one frame counts).
    for (const int key : g_released)
        std::erase(g_held, key);
    // Emptied before the new events are read, so releases collected below wait for the next
    // Update.
    g_released.clear();
    for (const PlatformEvent& e : events) {
        switch (e.kind) {
        case PlatformEvent::Kind::TextInput:
            typed.text += e.text();
            break;
        case PlatformEvent::Kind::Key:
            // Recorded for every Key event, even when the key is already held, so a repeat counts
            // as going down again.
            typed.keys.push_back(e.key);
            // One key with Ctrl marks the whole frame, whatever keys follow it.
            typed.control = typed.control || e.control;
            if (std::find(g_held.begin(), g_held.end(), e.key) == g_held.end()) g_held.push_back(e.key);
            break;
        case PlatformEvent::Kind::KeyUp:
            g_released.push_back(e.key);
            break;
        case PlatformEvent::Kind::PointerDown:
            g_pointer.down = g_pointer.held = true;
            g_pointer.position = e.position;
            break;
        case PlatformEvent::Kind::PointerMove:
            g_pointer.position = e.position;
            break;
        case PlatformEvent::Kind::PointerUp:
            g_pointer.up = true;
            g_pointer.held = false;
            g_pointer.position = e.position;
            break;
        default:
            break;
        }
    }
    g_pointer.delta = g_pointer.position - before;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open the input script");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// All or nothing: the first bad action drops the whole script. With exceptions turned off,
// malformed JSON comes back as a discarded value and is refused like a non-list.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        Log::Error(source + ": an input script is a JSON list of pointer actions");
        return std::nullopt;
    }
    InputScript script;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& a = j[i];
        const std::string where = source + ": action " + std::to_string(i);
        // The order matters: indexing a const JSON object with an absent key is undefined, so
        // contains() has to come before each lookup.
        if (!a.is_object() || !a.contains("frame") || !a["frame"].is_number_integer() ||
            a["frame"].get<std::int64_t>() < 0 || !a.contains("action") || !a["action"].is_string()) {
            Log::Error(where + ": needs \"frame\" (>= 0) and \"action\"");
            return std::nullopt;
        }
        const std::int64_t frame = a["frame"].get<std::int64_t>();
        const std::string action = a["action"].get<std::string>();
        using K = PlatformEvent::Kind;
        // Text and key actions are finished before the x and y check, since they carry no
        // position.
        if (action == "text") {
            if (!a.contains("text") || !a["text"].is_string()) {
                Log::Error(where + ": a text action needs \"text\"");
                return std::nullopt;
            }
            const std::string text = a["text"].get<std::string>();
            // In pieces that fit an event, cut between characters as the OS sends them.
            for (std::size_t at = 0; at < text.size();) {
                std::size_t n = std::min(text.size() - at, PlatformEvent::kTextCapacity - 1);
                // Steps back while the first byte left over is a UTF-8 continuation byte
                // (10xxxxxx). A two-byte character straddling the limit thus moves whole into the
                // next piece.
                while (at + n < text.size() && n > 0 &&
                       (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
                    --n;
                script.entries_.push_back(
                    {frame, PlatformEvent::Typed(std::string_view(text).substr(at, n))});
                at += n;
            }
            continue;
        }
        if (action == "key") {
            const SDL_Keycode key = a.contains("key") && a["key"].is_string()
                                        ? KeyNamed(a["key"].get<std::string>())
                                        : SDLK_UNKNOWN;
            if (key == SDLK_UNKNOWN) {
                Log::Error(where + ": a key action needs \"key\": a character or one of Backspace, Return, "
                                   "Escape, Tab, Space, Delete, Left, Right, Up, Down, Home, End");
                return std::nullopt;
            }
            PlatformEvent press{K::Key, {}, static_cast<int>(key)};
            press.control = a.contains("ctrl") && a["ctrl"].is_boolean() && a["ctrl"].get<bool>();
            script.entries_.push_back({frame, press});
            // A scripted key is let go at once: held in its own frame only.
            script.entries_.push_back({frame, {K::KeyUp, {}, static_cast<int>(key)}});
            continue;
        }
        if (!a.contains("x") || !a["x"].is_number() || !a.contains("y") || !a["y"].is_number()) {
            Log::Error(where + ": a pointer action needs \"x\" and \"y\"");
            return std::nullopt;
        }
        const Vec2 at{a["x"].get<float>(), a["y"].get<float>()};
        auto add = [&](std::int64_t f, K kind) { script.entries_.push_back({f, {kind, at, 0}}); };
        if (action == "down") {
            add(frame, K::PointerDown);
        } else if (action == "move") {
            add(frame, K::PointerMove);
        } else if (action == "up") {
            add(frame, K::PointerUp);
        } else if (action == "tap") {
            add(frame, K::PointerDown);
            // A tap at frame 10 is down in 10 and up in 11, so held is seen true at the end of
            // frame 10.
            add(frame + 1, K::PointerUp);
        } else {
            Log::Error(where + ": unknown action '" + action + "' (down, move, up, tap, text or key)");
            return std::nullopt;
        }
    }
    // AppendEvents searches by frame and needs this order. A tap at 4 followed by a move at 4 is
    // stored as frames 4, 5, 4 and becomes 4, 4, 5. The sort must be stable, or a KeyUp could land
    // before its own press.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

// Adds to out without clearing it. With entries at frames 0, 3, 3 and 7, asking for 3 appends two
// events, and asking for 5 stops at the 7 and appends none.
void InputScript::AppendEvents(std::int64_t frame, std::vector<PlatformEvent>& out) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const Entry& e, std::int64_t f) { return e.frame < f; });
    for (; it != entries_.end() && it->frame == frame; ++it)
        out.push_back(it->event);
}

} // namespace engine
