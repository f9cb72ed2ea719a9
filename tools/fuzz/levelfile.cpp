// The level-file parser: any text is read without harm, and a level it accepts, written back as a
// level file (every key spelled out), parses again and is written as the same text.
#include "board/levelfile/LevelFileParser.h"

#include "FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::ordered_json;
using namespace board;

// A point is a two-number array: (1.5, -2.5) becomes [1.5,-2.5].
Json Point(Vec2 p) {
    return Json::array({p.x, p.y});
}

// Copies the view into a string, so the JSON value owns its text.
Json Name(std::string_view name) {
    return std::string(name);
}

// kTypes is indexed by the enum's number, so its order must match PanelShapeType, and a new shape
// needs both an entry there and a case below. Only the keys a type uses are written: a circle of
// radius 2.5 has a type and a radius, but no size or points.
Json ShapeOf(const PanelShape& s) {
    static constexpr const char* kTypes[] = {"rect", "roundedRect", "circle", "polygon"};
    Json j{{"type", kTypes[static_cast<int>(s.type)]}};
    switch (s.type) {
    case PanelShapeType::Rect:
        j["size"] = Point(s.size);
        break;
    case PanelShapeType::RoundedRect:
        j["size"] = Point(s.size);
        j["radius"] = s.radius;
        break;
    case PanelShapeType::Circle:
        j["radius"] = s.radius;
        break;
    case PanelShapeType::Polygon:
        // Set before the loop, so that a polygon without points still gets its key, with an empty
        // array.
        j["points"] = Json::array();
        for (Vec2 p : s.points)
            j["points"].push_back(Point(p));
        break;
    }
    return j;
}

// The get callback turns an element into a std::pair, so structs with other field names, such as a
// chain's master and slave, can share this loop.
template <class Pairs, class Get> Json PairList(const Pairs& pairs, const char* a, const char* b, Get&& get) {
    Json list = Json::array();
    for (const auto& p : pairs) {
        const auto [first, second] = get(p);
        list.push_back({{a, first}, {b, second}});
    }
    return list;
}

// Entries come out in the map's own order, and the final text comparison needs that order to be
// the same after a parse.
template <class Map> Json PerScrew(const Map& map, const char* key) {
    Json list = Json::array();
    for (const auto& [screw, value] : map)
        list.push_back({{"screw", screw}, {key, value}});
    return list;
}

// Json is the ordered kind, which keeps keys as they were inserted, so equal data gives equal
// text. A field added to LevelFileData must be written here too: one left out would be missing
// from both texts, and the comparison would not notice.
std::string Write(const LevelFileData& d) {
    Json j{{"format", d.format},
           {"screwRadius", d.screwRadius},
           {"boxRow", {{"anchor", Point(d.boxRowAnchor)}}}};
    j["boxes"] = Json::array();
    for (const BoxData& b : d.boxes) {
        // Three shapes with a slotCount of 3 get no slots key; with a slotCount of 4 they get
        // slots 4.
        Json box{{"color", Name(ColorName(b.color))}, {"shapes", Json::array()}};
        for (ScrewShape s : b.shapes)
            box["shapes"].push_back(Name(ShapeName(s)));
        // A box read from its shapes alone has as many slots as shapes, which may be none.
        if (b.slotCount != static_cast<int>(b.shapes.size())) box["slots"] = b.slotCount;
        j["boxes"].push_back(box);
    }
    j["holdingSlots"] = Json::array();
    for (const HoldingSlotData& h : d.holdingSlots)
        j["holdingSlots"].push_back({{"position", Point(h.position)}, {"order", h.order}});
    j["panels"] = Json::array();
    for (const PanelData& p : d.panels)
        j["panels"].push_back({{"id", p.id},
                               {"color", Name(ColorName(p.color))},
                               {"layer", p.layer},
                               {"objectLayer", p.objectLayer},
                               {"position", Point(p.position)},
                               {"rotation", p.rotation},
                               {"shape", ShapeOf(p.shape)},
                               {"screws", p.screws}});
    j["screws"] = Json::array();
    for (const ScrewData& s : d.screws)
        j["screws"].push_back({{"id", s.id},
                               {"color", Name(ColorName(s.color))},
                               {"shape", Name(ShapeName(s.shape))},
                               {"layer", s.layer},
                               {"objectLayer", s.objectLayer},
                               {"position", Point(s.position)}});
    const BlockerData& b = d.blockers;
    const auto pair = [](const ScrewPair& p) { return std::pair{p.first, p.second}; };
    // All seven lists are written even when empty, as empty arrays.
    j["blockers"] = {{"ropes", PairList(b.ropes, "a", "b", pair)},
                     {"chains", PairList(b.chains, "master", "slave",
                                         [](const ChainData& c) {
                                             return std::pair{c.master, c.slave};
                                         })},
                     {"ice", PerScrew(b.ice, "count")},
                     {"bombs", PerScrew(b.bombs, "count")},
                     {"keys", PairList(b.keys, "key", "lock",
                                       [](const KeyLockData& k) {
                                           return std::pair{k.key, k.lock};
                                       })},
                     {"shutters", PerScrew(b.shutters, "open")},
                     {"colorSwaps", PairList(b.colorSwaps, "a", "b", pair)}};
    // The library prints a finite float with enough digits to read back as the same value, which
    // the comparison of the two texts relies on.
    return j.dump();
}

std::string Problems(const ParseResult& r) {
    std::string all;
    for (const Problem& p : r.problems)
        all += FormatProblem(p) + "\n";
    return all;
}

} // namespace

// Parses the input, writes the level, parses that text and writes it again, then compares the two
// written texts. The input itself is not compared, since it may be spaced differently or leave out
// keys that Write spells out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParseResult first = ParseLevelFile(fuzz::Text(data, size));
    // Checked both ways: a refused level must name a problem, and an accepted one must have none.
    fuzz::Check(first.data.has_value() == first.problems.empty(), "a level is refused without a problem");
    // Refusal is a normal result for malformed input, and leaves nothing to write back.
    if (!first.data) return 0;
    const std::string written = Write(*first.data);
    const ParseResult second = ParseLevelFile(written);
    fuzz::Check(second.data.has_value(), "a written level does not parse", written + "\n" + Problems(second));
    const std::string again = Write(*second.data);
    fuzz::Check(again == written, "a level parsed back is written as another text", written + "\n" + again);
    return 0;
}
