/*
 * Reads named colours from a JSON object and looks them up by name. Current loads the palette
 * asset through Load and Parse and keeps the result. Bad input is logged rather than thrown: a bad
 * entry is skipped, an unreadable file gives an empty palette, and Get answers a missing name with
 * kUnknown.
 */
#include "engine/Palette.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool HexByte(std::string_view s, float& out) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // Both characters must be used up, so "1g" fails although from_chars reads the 1. "80" gives
    // 128 / 255, about 0.502.
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    out = static_cast<float>(v) / 255.f;
    return true;
}

} // namespace

bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    Color c;
    if (!HexByte(s.substr(1, 2), c.r) || !HexByte(s.substr(3, 2), c.g) || !HexByte(s.substr(5, 2), c.b))
        return false;
    if (s.size() == 9 && !HexByte(s.substr(7, 2), c.a)) return false;
    // Written only once every part has parsed, so a failure leaves the caller's colour as it was.
    // Without alpha digits, c.a keeps Color's default.
    out = c;
    return true;
}

Palette Palette::Parse(std::string_view text, std::string_view source) {
    Palette p;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    // Also catches malformed JSON, which parses to a discarded value here.
    if (!doc.is_object()) {
        Log::Error(std::string(source) + ": a palette is an object of name -> \"#RRGGBB(AA)\"; none read");
        return p;
    }
    for (const auto& [name, value] : doc.items()) {
        Color c;
        // The string check has to come first, as get_ref throws on another type.
        if (!value.is_string() || !ParseHexColor(value.get_ref<const std::string&>(), c)) {
            Log::Error(std::string(source) + ": palette colour '" + name +
                       "' is not \"#RRGGBB\" or \"#RRGGBBAA\"; left out");
            continue;
        }
        p.colors_.emplace(name, c);
    }
    return p;
}

Palette Palette::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty()) {
        Log::Error(path + ": the palette cannot be read; every named colour shows as magenta");
        return {};
    }
    return Parse(text.str(), path);
}

std::optional<Color> Palette::Find(std::string_view name) const {
    const auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

Color Palette::Get(std::string_view name, std::string_view where) const {
    if (auto c = Find(name)) return *c;
    Log::Error(std::string(where) + ": no colour '" + std::string(name) + "' in the palette; drawn magenta");
    return kUnknown;
}

const Palette& Palette::Current() {
    static std::string loadedFrom;
    static Palette current;
    const std::string path = Paths::Asset(kAsset);
    if (path != loadedFrom) {
        current = Load(path);
        // Set even after a failed load, so a missing file is not read and logged again on each
        // call.
        loadedFrom = path;
    }
    return current;
}

} // namespace engine
