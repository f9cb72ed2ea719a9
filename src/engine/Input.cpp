#include "engine/Input.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
PointerState g_pointer;
} // namespace

const PointerState& Input::pointer() { return g_pointer; }

void Input::Reset() { g_pointer = {}; }

void Input::Update(std::span<const PlatformEvent> events) {
    const Vec2 before = g_pointer.position;
    g_pointer.down = g_pointer.up = false;
    for (const PlatformEvent& e : events) {
        switch (e.kind) {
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
        if (!a.is_object() || !a.contains("frame") || !a["frame"].is_number_integer() || a["frame"].get<std::int64_t>() < 0 ||
            !a.contains("action") || !a["action"].is_string() || !a.contains("x") || !a["x"].is_number() ||
            !a.contains("y") || !a["y"].is_number()) {
            Log::Error(where + ": needs \"frame\" (>= 0), \"action\", \"x\" and \"y\"");
            return std::nullopt;
        }
        const std::int64_t frame = a["frame"].get<std::int64_t>();
        const Vec2 at{a["x"].get<float>(), a["y"].get<float>()};
        const std::string action = a["action"].get<std::string>();
        using K = PlatformEvent::Kind;
        auto add = [&](std::int64_t f, K kind) { script.entries_.push_back({f, {kind, at, 0}}); };
        if (action == "down") {
            add(frame, K::PointerDown);
        } else if (action == "move") {
            add(frame, K::PointerMove);
        } else if (action == "up") {
            add(frame, K::PointerUp);
        } else if (action == "tap") {
            add(frame, K::PointerDown);
            add(frame + 1, K::PointerUp);
        } else {
            Log::Error(where + ": unknown action '" + action + "' (down, move, up or tap)");
            return std::nullopt;
        }
    }
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::AppendEvents(std::int64_t frame, std::vector<PlatformEvent>& out) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const Entry& e, std::int64_t f) { return e.frame < f; });
    for (; it != entries_.end() && it->frame == frame; ++it) out.push_back(it->event);
}

} // namespace engine
