/*
 * Turns the two look assets from JSON into objects and answers the board's colour and drawing
 * lookups from them. Load reads a file whole and hands its text to the same parser FromJsonText
 * uses, which fills a default-built asset field by field, so a failed read still yields a usable
 * object and a log line. Colour reads and writes share one path: Record picks the record of a
 * colour type, then Channel picks the receiver's colour inside it. Drawing lookups return
 * references into the asset, so they are valid only as long as it lives.
 */
#include "board/look/BoardLook.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace board {
namespace {

// Both assets are written in full, so a key they lack is as worth a line as a bad value.
template <class Asset> Asset ReadAsset(std::string_view text, std::string_view source) {
    Asset asset;
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(std::string(source) + ": not a JSON object; using every default");
        return asset;
    }
    // The path keeps a pointer to these rules, so they must stay alive until ReadJson returns; a
    // temporary would not do.
    const common::JsonReadRules rules{.source = std::string(source), .reportMissing = true};
    common::ReadJson(*doc, asset, common::JsonPath("", &rules));
    return asset;
}

template <class Asset> Asset LoadAsset(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // A file that will not open and one with no bytes both leave the text empty, so both end here
    // instead of reaching the parser.
    if (text.str().empty()) {
        engine::Log::Error(file.string() + ": cannot be read; using every default");
        return {};
    }
    return ReadAsset<Asset>(text.str(), file.string());
}

} // namespace

// Beside SpriteDrawing, where the reader's templates look for it. A drawing is one value: any
// problem in it refuses the whole drawing.
bool ReadJson(const common::Json& v, SpriteDrawing& out, const common::JsonPath& path) {
    // The drawing is built apart from out and moved in only on success, so a refused drawing
    // leaves out with the value it had before.
    std::string error;
    auto drawing = SpriteDrawing::FromJson(nlohmann::json(v), error);
    if (!drawing) {
        common::LogJsonMismatch(path, "should be a drawing (" + error + ")");
        return false;
    }
    out = std::move(*drawing);
    return true;
}

// ---- ColorSetting ----

ColorSetting::ColorData* ColorSetting::Record(ColorType type) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is sound because this object is not const here.
    return const_cast<ColorData*>(std::as_const(*this).Record(type));
}

// The record names are not a guide to the type: Cyan reads the blue record and Blue reads the cyan
// one, so match on the case label when editing. A value outside the enum gives null, which Get and
// Set both check.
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
// A template so that one switch serves both the const record of Get and the mutable one of Set;
// the pointer's constness follows D.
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
    // A deduced return type must be the same in every return, so the null is cast to the pointer
    // type of the fields.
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
    // The mask works per channel as a blend: 0 leaves a channel alone, 1 replaces it. With a mask
    // of 0.5 and a value of 1, a channel at 0.2 becomes 0.2 + 0.5 x 0.8 = 0.6.
    float* ch[4] = {&c->r, &c->g, &c->b, &c->a};
    for (int i = 0; i < 4; ++i)
        *ch[i] += mask[static_cast<std::size_t>(i)] * (value - *ch[i]);
}

void ColorSetting::SetAlpha(ColorReceiverType receiver, float value) {
    for (int t = 0; t < kColorCount; ++t)
        Set(static_cast<ColorType>(t), receiver, {0, 0, 0, 1}, value);
}

ColorSetting ColorSetting::FromJsonText(std::string_view text, std::string_view source) {
    return ReadAsset<ColorSetting>(text, source);
}

ColorSetting ColorSetting::Load(const std::filesystem::path& file) {
    return LoadAsset<ColorSetting>(file);
}

// ---- ScrewShapeData ----

const SpriteDrawing& ScrewShapeData::GetScrewShape(ScrewShape shape) const {
    // Static because the function returns a reference; a local drawing would be gone by the time
    // the caller used it.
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
    return ReadAsset<ScrewShapeData>(text, source);
}

ScrewShapeData ScrewShapeData::Load(const std::filesystem::path& file) {
    return LoadAsset<ScrewShapeData>(file);
}

} // namespace board
