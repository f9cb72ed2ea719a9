#include "board/look/BoardLook.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace board {
namespace {

using nlohmann::json;

std::optional<json> ParseObject(std::string_view text, std::string_view source) {
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error(std::string(source) + ": not a JSON object; using every default");
        return std::nullopt;
    }
    return j;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const json& j, engine::Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

void Mismatch(std::string_view source, const std::string& path, std::string_view what) {
    engine::Log::Warning(std::string(source) + ": " + path + ": " + std::string(what) + "; kept its default");
}

} // namespace

// ---- ColorSetting ----

ColorSetting::ColorData* ColorSetting::Record(ColorType type) {
    return const_cast<ColorData*>(std::as_const(*this).Record(type));
}

const ColorSetting::ColorData* ColorSetting::Record(ColorType type) const {
    switch (type) {
    case ColorType::Green:
        return &lightGreen;
    case ColorType::Cyan:
        return &blue;
    case ColorType::Yellow:
        return &yellow;
    case ColorType::Blue:
        return &cyan;
    case ColorType::Lilac:
        return &lilac;
    case ColorType::Red:
        return &red;
    case ColorType::Pink:
        return &pink;
    case ColorType::Purple:
        return &purple;
    case ColorType::Orange:
        return &orange;
    case ColorType::Grey:
        return &darkGreen;
    }
    return nullptr;
}

namespace {
template <class D> auto* Channel(D& d, ColorReceiverType receiver) {
    switch (receiver) {
    case ColorReceiverType::Panel:
        return &d.panel;
    case ColorReceiverType::PanelShadow:
        return &d.panelShadow;
    case ColorReceiverType::Screw:
        return &d.screw;
    case ColorReceiverType::Module:
        return &d.module;
    }
    return static_cast<decltype(&d.panel)>(nullptr);
}
} // namespace

engine::Color ColorSetting::Get(ColorType type, ColorReceiverType receiver) const {
    const ColorData* d = Record(type);
    if (!d) return {0, 0, 0, 0};
    const engine::Color* c = Channel(*d, receiver);
    return c ? *c : engine::Color{1, 1, 1, 1};
}

void ColorSetting::Set(ColorType type, ColorReceiverType receiver, std::array<float, 4> mask, float value) {
    ColorData* d = Record(type);
    engine::Color* c = d ? Channel(*d, receiver) : nullptr;
    if (!c) return;
    float* ch[4] = {&c->r, &c->g, &c->b, &c->a};
    for (int i = 0; i < 4; ++i)
        *ch[i] += mask[static_cast<std::size_t>(i)] * (value - *ch[i]);
}

void ColorSetting::SetAlpha(ColorReceiverType receiver, float value) {
    for (int t = 0; t < kColorCount; ++t)
        Set(static_cast<ColorType>(t), receiver, {0, 0, 0, 1}, value);
}

ColorSetting ColorSetting::FromJsonText(std::string_view text, std::string_view source) {
    ColorSetting s;
    const auto j = ParseObject(text, source);
    if (!j) return s;
    if (auto it = j->find("aeroEffectOffsetPerLayer"); it != j->end()) {
        const json& v = *it;
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            s.aeroEffectOffsetPerLayer = {v[0].get<float>(), v[1].get<float>()};
        else
            Mismatch(source, "aeroEffectOffsetPerLayer", "not [x, y]");
    }
    const std::pair<const char*, ColorData*> records[] = {{"lightGreen", &s.lightGreen},
                                                          {"blue", &s.blue},
                                                          {"yellow", &s.yellow},
                                                          {"cyan", &s.cyan},
                                                          {"lilac", &s.lilac},
                                                          {"red", &s.red},
                                                          {"pink", &s.pink},
                                                          {"purple", &s.purple},
                                                          {"orange", &s.orange},
                                                          {"darkGreen", &s.darkGreen}};
    for (const auto& [name, record] : records) {
        auto it = j->find(name);
        if (it == j->end()) {
            Mismatch(source, name, "missing");
            continue;
        }
        const std::pair<const char*, engine::Color*> colours[] = {{"panel", &record->panel},
                                                                  {"panelShadow", &record->panelShadow},
                                                                  {"screw", &record->screw},
                                                                  {"module", &record->module}};
        for (const auto& [key, colour] : colours) {
            const std::string path = std::string(name) + "." + key;
            if (!it->is_object() || !it->contains(key))
                Mismatch(source, path, "missing");
            else if (!ReadColor((*it)[key], *colour))
                Mismatch(source, path, "not a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")");
        }
    }
    return s;
}

ColorSetting ColorSetting::Load(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    if (text.empty()) {
        engine::Log::Error(file.string() + ": cannot be read; using every default");
        return {};
    }
    return FromJsonText(text, file.string());
}

// ---- ScrewShapeData ----

const SpriteDrawing& ScrewShapeData::GetScrewShape(ScrewShape shape) const {
    static const SpriteDrawing none;
    switch (shape) {
    case ScrewShape::Phillips:
        return phillips;
    case ScrewShape::Star:
        return star;
    case ScrewShape::Diamond:
        return diamond;
    case ScrewShape::Triangle:
        return triangle;
    }
    return none;
}

const SpriteDrawing& ScrewShapeData::GetSlotShape(ScrewShape shape) const {
    static const SpriteDrawing none;
    switch (shape) {
    case ScrewShape::Phillips:
        return slotPhillips;
    case ScrewShape::Star:
        return slotStar;
    case ScrewShape::Diamond:
        return slotDiamond;
    case ScrewShape::Triangle:
        return slotTriangle;
    }
    return none;
}

ScrewShapeData ScrewShapeData::FromJsonText(std::string_view text, std::string_view source) {
    ScrewShapeData s;
    const auto j = ParseObject(text, source);
    if (!j) return s;
    const std::pair<const char*, SpriteDrawing*> fields[] = {
        {"phillips", &s.phillips}, {"diamond", &s.diamond},           {"star", &s.star},
        {"triangle", &s.triangle}, {"slotPhillips", &s.slotPhillips}, {"slotDiamond", &s.slotDiamond},
        {"slotStar", &s.slotStar}, {"slotTriangle", &s.slotTriangle}};
    for (const auto& [name, drawing] : fields) {
        auto it = j->find(name);
        if (it == j->end()) {
            Mismatch(source, name, "missing");
            continue;
        }
        std::string error;
        if (auto d = SpriteDrawing::FromJson(*it, error))
            *drawing = std::move(*d);
        else
            Mismatch(source, name, error);
    }
    return s;
}

ScrewShapeData ScrewShapeData::Load(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    if (text.empty()) {
        engine::Log::Error(file.string() + ": cannot be read; using every default");
        return {};
    }
    return FromJsonText(text, file.string());
}

} // namespace board
