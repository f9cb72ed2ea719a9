/*
 * Turns the JSON text of a level into LevelFileData, or into a list of problems naming the objects
 * at fault. ParseLevelFile parses the text into a Json tree, walks the same text a second time for
 * repeated keys, and then lets the Read functions fill the data structs from the tree. They work
 * through Reader objects that all append to one shared problem list, so reading goes on after a
 * mistake and one run can report many. Data is handed out only if that list is still empty at the
 * end. LoadLevelFile wraps this with reading the file, running ValidateLevel on the parsed data
 * and logging a refusal.
 */
#include "board/levelfile/LevelFileParser.h"

#include "board/levelfile/LevelValidator.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

namespace board {

namespace {

using Json = nlohmann::json;

// The position of a name is the numeric value of its ColorType: reading casts the index to the
// enum and ColorName indexes with the enum. A new colour needs its name at the same position; with
// too few names the last entries would be empty strings.
constexpr std::array<std::string_view, kColorCount> kColorNames{"Green", "Cyan", "Yellow", "Blue",   "Lilac",
                                                                "Red",   "Pink", "Purple", "Orange", "Grey"};
// Same rule as the colours: the order must follow the values of ScrewShape.
constexpr std::array<std::string_view, kShapeCount> kShapeNames{"Phillips", "Star", "Diamond", "Triangle"};

// Reads one object's keys, reporting every wrong one against the object's id.
class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the Reader. Several Readers may
    // share one list, each with its own id; problems then stand in the order they were found.
    Reader(std::vector<Problem>& problems, std::string id) : problems_(problems), id_(std::move(id)) {}

    void Fail(const std::string& message) { problems_.push_back({id_, message}); }

    // An object whose keys are all among `known`; anything else is reported (typos would
    // otherwise fall back to defaults without a word).
    bool Object(const Json& j, std::string_view what, std::initializer_list<std::string_view> known) {
        if (!j.is_object()) {
            Fail(std::string(what) + " must be an object");
            return false;
        }
        // An unknown key is reported but does not stop the reading: the result stays true, so the
        // known keys of the same object are still checked in the same run.
        for (const auto& [key, value] : j.items()) {
            bool ok = false;
            for (auto k : known)
                ok = ok || key == k;
            if (!ok) Fail("unknown key \"" + key + "\" in " + std::string(what));
        }
        return true;
    }

    // Returns a pointer into the parsed document, valid only while that document lives, or null
    // when the key is absent. A key present with the value null counts as found and then fails the
    // caller's type check.
    const Json* Find(const Json& j, const char* key, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    // Reads a whole number within lo..hi, both ends included. When the key is absent or the value
    // is refused, out keeps what the caller put there, so callers set the default, or a marker
    // such as -1, before the call. A value such as 3.0 is refused, since the JSON parser stores it
    // as a floating-point number.
    void Int(const Json& j, const char* key, int& out, bool required, int lo, int hi) {
        const Json* v = Find(j, key, required);
        if (!v) return;
        if (!v->is_number_integer()) return Fail(std::string("\"") + key + "\" must be an integer");
        // Read as long long and compared before the narrowing to int, so a number such as
        // 4294967297 is refused instead of turning into 1.
        long long n = v->get<long long>();
        if (n < lo || n > hi)
            return Fail(std::string("\"") + key + "\" is " + std::to_string(n) + ", must be " +
                        std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<int>(n);
    }

    // A number past the float range is refused too: it would be read as an infinity.
    bool Number(const Json& v, const std::string& what, float& out) {
        // The value is tested as a double because the narrowing to float comes later: 1e39 is
        // finite as a double but lies over the float maximum of about 3.4e38.
        if (!v.is_number() || !std::isfinite(v.get<double>()) ||
            std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
            Fail(what + " must be a number");
            return false;
        }
        out = v.get<float>();
        return true;
    }

    // Like Int, but with a lower bound only; lo itself is accepted. The value goes through a local
    // so that out changes only after both checks have passed.
    void Float(const Json& j, const char* key, float& out, bool required, float lo) {
        const Json* v = Find(j, key, required);
        if (!v) return;
        float f = 0;
        if (!Number(*v, std::string("\"") + key + "\"", f)) return;
        if (f < lo) return Fail(std::string("\"") + key + "\" must be at least " + std::to_string(lo));
        out = f;
    }

    void Bool(const Json& j, const char* key, bool& out) {
        const Json* v = Find(j, key, false);
        if (!v) return;
        if (!v->is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        out = v->get<bool>();
    }

    // The y value is read only if x was good, so a point with two bad numbers gives one problem.
    // In that order out.x may already be set when the result is false.
    bool Point(const Json& v, const std::string& what, Vec2& out) {
        if (!v.is_array() || v.size() != 2) {
            Fail(what + " must be [x, y]");
            return false;
        }
        return Number(v[0], what, out.x) && Number(v[1], what, out.y);
    }

    void PointKey(const Json& j, const char* key, Vec2& out, bool required) {
        if (const Json* v = Find(j, key, required)) Point(*v, std::string("\"") + key + "\"", out);
    }

    void Id(const Json& j, const char* key, std::string& out) {
        const Json* v = Find(j, key, true);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().empty())
            return Fail(std::string("\"") + key + "\" must be a non-empty text");
        out = v->get<std::string>();
    }

    // Matches the text exactly, case included, and casts the position of the match to E. The names
    // must therefore stand in the order of E's values, counting from 0. On failure out is
    // untouched and the message lists the accepted names.
    template <class E, size_t N>
    bool Name(const Json& v, const std::array<std::string_view, N>& names, const std::string& what, E& out) {
        if (v.is_string()) {
            auto s = v.get<std::string>();
            for (size_t i = 0; i < N; ++i)
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return true;
                }
        }
        std::string list;
        for (auto n : names)
            list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(what + " must be one of " + list);
        return false;
    }

    void Color(const Json& j, ColorType& out) {
        if (const Json* v = Find(j, "color", true)) Name(*v, kColorNames, "\"color\"", out);
    }
    void Shape(const Json& v, ScrewShape& out) { Name(v, kShapeNames, "\"shape\"", out); }

private:
    std::vector<Problem>& problems_;
    std::string id_;
};

// Finds the name for an object's problems before its keys are checked. An object with a missing,
// empty or non-text id goes by the fallback, for example "panel 3", where the number is its list
// position from 0.
std::string IdOf(const Json& j, const std::string& fallback) {
    if (j.is_object()) {
        auto it = j.find("id");
        if (it != j.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    return fallback;
}

// One step from an object down to a value inside it: a key, or a list position.
struct Step {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};

// One entry per repetition: a key given three times in one object is found twice.
struct DuplicateKey {
    std::vector<Step> path; // down to the object that has the key twice
    std::string key;
};

// Walks the text's events to find keys given twice in one object, which the document parser
// settles without a word by keeping the last.
class DuplicateKeyFinder final : public nlohmann::json_sax<Json> {
public:
    std::vector<DuplicateKey> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // The handlers return true to keep the walk going; the parser stops at the first false.
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        Frame& f = frames_.back();
        f.key = key;
        // The set holds the keys seen so far in this object only, so the same key in a sibling or
        // a nested object is no repetition.
        if (!f.keys.insert(key).second) found.push_back({Path(), key});
        return true;
    }
    bool end_object() override {
        // The frame must go before Value runs: the finished object counts as one value of the list
        // around it, so it is the outer frame whose index moves on.
        frames_.pop_back();
        return Value();
    }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override {
        frames_.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0; // in a list: the position of the value being read
        std::string key;       // in an object: the key of the value being read
        std::set<std::string> keys;
    };

    bool Open(bool array) {
        frames_.emplace_back().array = array;
        return true;
    }
    // A value has been read whole: in a list, the next one comes at the next position.
    bool Value() {
        // The stack is empty once the outermost value has ended, and also when the whole text is a
        // single plain value such as 5.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    // Leaves out the innermost frame, which belongs to the object holding the repeated key and so
    // is the end of the path. With "id" given twice in the second panel, the frames are the root
    // at "panels", the list at index 1 and the panel itself, and the path is "panels" then 1.
    std::vector<Step> Path() const {
        std::vector<Step> path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            path.push_back(
                {frames_[i].array ? std::string() : frames_[i].key, frames_[i].index, frames_[i].array});
        return path;
    }

    std::vector<Frame> frames_;
};

// Writes the path the way a designer would look it up: the steps "blockers", "ice" and 0 become
// "blockers.ice[0]". An empty path means the root object.
std::string PathText(const std::vector<Step>& path) {
    if (path.empty()) return "the level";
    std::string text;
    for (const Step& s : path)
        text += s.isIndex ? "[" + std::to_string(s.index) + "]" : (text.empty() ? "" : ".") + s.key;
    return text;
}

// The value the path's first steps lead to in the parsed document, or null.
const Json& At(const Json& root, const std::vector<Step>& path, std::size_t steps) {
    static const Json kNone;
    Json::json_pointer pointer;
    for (std::size_t i = 0; i < steps && i < path.size(); ++i)
        pointer = path[i].isIndex ? pointer / path[i].index : pointer / path[i].key;
    // The path was recorded from the text, while the document kept only the last of repeated keys.
    // If "panels" was given twice and the second list is shorter, a position from the first may
    // not exist here, hence the check before at(), which would throw.
    return root.contains(pointer) ? root.at(pointer) : kNone;
}

// The name the rest of the parser gives the object the path leads into, so that a repeated key
// is reported against the same object as its other problems.
std::string OwnerOf(const Json& root, const std::vector<Step>& path) {
    // Only the first two steps matter for these lists, so a key repeated deep inside a panel, such
    // as in its shape, is still reported against that panel.
    if (path.size() >= 2 && path[1].isIndex) {
        const std::string& list = path[0].key;
        const std::string at = std::to_string(path[1].index);
        if (list == "panels") return IdOf(At(root, path, 2), "panel " + at);
        if (list == "screws") return IdOf(At(root, path, 2), "screw " + at);
        if (list == "boxes") return "box " + at;
        if (list == "holdingSlots") return "holding slot " + at;
    }
    // A per-screw blocker entry goes by its screw.
    if (path.size() >= 3 && path[0].key == "blockers" && path[2].isIndex) {
        const Json& entry = At(root, path, 3);
        if (entry.is_object() && entry.contains("screw") && entry["screw"].is_string())
            return entry["screw"].get<std::string>();
    }
    return "level";
}

void ReadBox(const Json& j, int index, std::vector<Problem>& problems, std::vector<BoxData>& out) {
    Reader r(problems, "box " + std::to_string(index));
    if (!r.Object(j, "a box", {"color", "slots", "shapes"})) return;
    BoxData box;
    r.Color(j, box.color);
    // -1 marks "no usable count yet" and lies outside the accepted 1..64. It lets the code below
    // tell a left-out "slots" from a given one.
    box.slotCount = -1;
    r.Int(j, "slots", box.slotCount, false, 1, 64);
    if (const Json* shapes = r.Find(j, "shapes", false)) {
        if (!shapes->is_array()) {
            r.Fail("\"shapes\" must be a list of head shapes");
        } else {
            for (const auto& s : *shapes) {
                ScrewShape shape{};
                if (r.Name(s, kShapeNames, "each of \"shapes\"", shape)) box.shapes.push_back(shape);
            }
        }
        // "shapes" alone also gives the count: three shapes make a box of three slots. A given
        // "slots" is kept as it is.
        if (box.slotCount < 0) box.slotCount = static_cast<int>(box.shapes.size());
    } else if (box.slotCount >= 0) {
        // "slots" alone gives every slot the Phillips head, so shapes has slotCount entries.
        box.shapes.assign(static_cast<size_t>(box.slotCount), ScrewShape::Phillips);
    } else {
        r.Fail("a box needs \"slots\" or \"shapes\"");
    }
    out.push_back(std::move(box));
}

void ReadHoldingSlot(const Json& j, int index, std::vector<Problem>& problems,
                     std::vector<HoldingSlotData>& out) {
    Reader r(problems, "holding slot " + std::to_string(index));
    if (!r.Object(j, "a holding slot", {"position", "order"})) return;
    HoldingSlotData slot;
    // The list position serves as the order unless the file gives one; a given order must lie in
    // 0..5, as kMaxHoldingSlots is 6.
    slot.order = index;
    r.PointKey(j, "position", slot.position, true);
    r.Int(j, "order", slot.order, false, 0, kMaxHoldingSlots - 1);
    out.push_back(slot);
}

// Reads the type first, since it decides which other keys are needed and which are refused. With
// an unreadable type the remaining values are not judged at all.
void ReadPanelShape(Reader& r, const Json& j, PanelShape& shape) {
    if (!r.Object(j, "\"shape\"", {"type", "size", "radius", "points"})) return;
    const Json* type = r.Find(j, "type", true);
    if (!type) return;
    // The position of each name is its PanelShapeType value, because Name casts the index.
    static constexpr std::array<std::string_view, 4> kTypes{"rect", "roundedRect", "circle", "polygon"};
    if (!r.Name(*type, kTypes, "\"type\"", shape.type)) return;
    // A key of another shape type is known to Object and passes there, so it is refused here.
    // Reading "type" as text cannot throw at this point, as Name has already matched it.
    auto forbid = [&](const char* key) {
        if (j.contains(key))
            r.Fail(std::string("\"") + key + "\" does not belong to a " + j["type"].get<std::string>());
    };
    switch (shape.type) {
    case PanelShapeType::Rect:
    case PanelShapeType::RoundedRect:
        r.PointKey(j, "size", shape.size, true);
        // A missing or refused size leaves zeros here unless it was partly read, so this message
        // can follow the one about the key itself.
        if (shape.size.x <= 0 || shape.size.y <= 0) r.Fail("\"size\" must be positive");
        if (shape.type == PanelShapeType::RoundedRect) {
            r.Float(j, "radius", shape.radius, true, 0);
            // The two corner arcs on a side need 2 * radius of its length. A 4 by 1 panel may have
            // a radius of 0.5, which makes its short ends half circles, but 0.6 needs 1.2 and is
            // refused.
            if (2 * shape.radius > std::min(shape.size.x, shape.size.y))
                r.Fail("corner \"radius\" is more than half the shorter side");
        } else {
            forbid("radius");
        }
        forbid("points");
        break;
    case PanelShapeType::Circle:
        r.Float(j, "radius", shape.radius, true, 0);
        // Float accepts its lower bound 0, which a rounded rectangle may use for square corners; a
        // circle needs more than that.
        if (shape.radius <= 0) r.Fail("\"radius\" must be positive");
        forbid("size");
        forbid("points");
        break;
    case PanelShapeType::Polygon:
        if (const Json* pts = r.Find(j, "points", true)) {
            if (!pts->is_array() || pts->size() < 3) {
                r.Fail("\"points\" must list at least 3 points");
            } else {
                for (const auto& p : *pts) {
                    Vec2 v;
                    if (r.Point(p, "each of \"points\"", v)) shape.points.push_back(v);
                }
            }
        }
        forbid("size");
        forbid("radius");
        break;
    }
}

void ReadIdList(Reader& r, const Json& j, const char* key, std::vector<std::string>& out) {
    const Json* v = r.Find(j, key, false);
    if (!v) return;
    if (!v->is_array()) return r.Fail(std::string("\"") + key + "\" must be a list of screw ids");
    for (const auto& s : *v) {
        if (s.is_string() && !s.get<std::string>().empty())
            out.push_back(s.get<std::string>());
        else
            r.Fail(std::string("each of \"") + key + "\" must be a screw id");
    }
}

void ReadPanel(const Json& j, int index, std::vector<Problem>& problems, std::vector<PanelData>& out) {
    Reader r(problems, IdOf(j, "panel " + std::to_string(index)));
    if (!r.Object(j, "a panel",
                  {"id", "color", "layer", "objectLayer", "position", "rotation", "shape", "screws"}))
        return;
    PanelData panel;
    r.Id(j, "id", panel.id);
    r.Color(j, panel.color);
    r.Int(j, "layer", panel.layer, true, kMinBoardLayer, kMaxBoardLayer);
    // Must come after "layer" is read and before "objectLayer": a panel on layer 12 without an
    // object layer gets 12, and a given one replaces it.
    panel.objectLayer = panel.layer;
    r.Int(j, "objectLayer", panel.objectLayer, false, 0, kMaxObjectLayer);
    r.PointKey(j, "position", panel.position, true);
    if (const Json* rot = r.Find(j, "rotation", false)) r.Number(*rot, "\"rotation\"", panel.rotation);
    if (const Json* shape = r.Find(j, "shape", true)) ReadPanelShape(r, *shape, panel.shape);
    ReadIdList(r, j, "screws", panel.screws);
    out.push_back(std::move(panel));
}

// A screw's layers may be left out; the validator then takes them from its panels. -1 marks that.
void ReadScrew(const Json& j, int index, std::vector<Problem>& problems, std::vector<ScrewData>& out) {
    Reader r(problems, IdOf(j, "screw " + std::to_string(index)));
    if (!r.Object(j, "a screw", {"id", "color", "shape", "layer", "objectLayer", "position"})) return;
    ScrewData screw;
    r.Id(j, "id", screw.id);
    r.Color(j, screw.color);
    if (const Json* s = r.Find(j, "shape", false)) r.Shape(*s, screw.shape);
    // -1 lies outside both accepted ranges, 9..19 and 0..31, so it cannot be mistaken for a value
    // from the file. ParseLevelFile fills it in once all panels are read.
    screw.layer = -1;
    screw.objectLayer = -1;
    r.Int(j, "layer", screw.layer, false, kMinBoardLayer, kMaxBoardLayer);
    r.Int(j, "objectLayer", screw.objectLayer, false, 0, kMaxObjectLayer);
    r.PointKey(j, "position", screw.position, true);
    out.push_back(std::move(screw));
}

// Reads an entry of exactly two screw ids. The result is true only when both were read, and the
// callers drop the entry otherwise; Id has by then reported what was missing. The strings passed
// in must start empty for that test to hold.
bool ReadPair(Reader& r, const Json& j, const char* a, const char* b, std::string& first,
              std::string& second) {
    std::string what = std::string("{\"") + a + "\", \"" + b + "\"}";
    if (!r.Object(j, what, {a, b})) return false;
    r.Id(j, a, first);
    r.Id(j, b, second);
    return !first.empty() && !second.empty();
}

// Runs fn on each entry of an optional list. An absent key is no problem, as a level may leave out
// any kind of blocker.
template <class Fn> void EachEntry(Reader& r, const Json& blockers, const char* key, Fn&& fn) {
    auto it = blockers.find(key);
    if (it == blockers.end()) return;
    if (!it->is_array()) return r.Fail(std::string("\"") + key + "\" must be a list");
    for (const auto& e : *it)
        fn(e);
}

void ReadBlockers(const Json& j, std::vector<Problem>& problems, BlockerData& out) {
    Reader r(problems, "level");
    if (!r.Object(j, "\"blockers\"", {"ropes", "chains", "ice", "bombs", "keys", "shutters", "colorSwaps"}))
        return;
    EachEntry(r, j, "ropes", [&](const Json& e) {
        ScrewPair p;
        if (ReadPair(r, e, "a", "b", p.first, p.second)) out.ropes.push_back(p);
    });
    EachEntry(r, j, "colorSwaps", [&](const Json& e) {
        ScrewPair p;
        if (ReadPair(r, e, "a", "b", p.first, p.second)) out.colorSwaps.push_back(p);
    });
    EachEntry(r, j, "chains", [&](const Json& e) {
        ChainData c;
        if (ReadPair(r, e, "master", "slave", c.master, c.slave)) out.chains.push_back(c);
    });
    EachEntry(r, j, "keys", [&](const Json& e) {
        KeyLockData k;
        if (ReadPair(r, e, "key", "lock", k.key, k.lock)) out.keys.push_back(k);
    });
    // Per-screw blockers: one entry per screw, a second one is a mistake.
    auto perScrew = [&](const char* key, std::initializer_list<std::string_view> known, auto&& read) {
        EachEntry(r, j, key, [&](const Json& e) {
            // Problems of an entry go by the screw it names, or by a text such as "ice entry" when
            // it names none. The name is picked before the entry is checked, so even an unknown
            // key is reported against the right screw.
            std::string named = e.is_object() && e.contains("screw") && e["screw"].is_string()
                                    ? e["screw"].get<std::string>()
                                    : std::string(key) + " entry";
            Reader er(problems, named);
            std::string what = std::string("a \"") + key + "\" entry";
            if (!er.Object(e, what, known)) return;
            std::string screw;
            er.Id(e, "screw", screw);
            // Without a screw id there is nothing to file the entry under; Id has already reported
            // it, so read can rely on a non-empty key.
            if (!screw.empty()) read(er, e, screw);
        });
    };
    perScrew("ice", {"screw", "count"}, [&](Reader& er, const Json& e, const std::string& screw) {
        int count = 0;
        er.Int(e, "count", count, false, 0, 2);
        // emplace leaves an existing entry alone and returns false in its second value, which is
        // how the repetition shows. A left-out count means 0 melt steps taken.
        if (!out.ice.emplace(screw, count).second) problems.push_back({screw, "has ice twice"});
    });
    perScrew("bombs", {"screw", "count"}, [&](Reader& er, const Json& e, const std::string& screw) {
        int count = 0;
        er.Int(e, "count", count, true, 1, 1000);
        // A bomb has no default count, so a missing one is reported by Int and the entry is not
        // stored.
        if (e.contains("count") && !out.bombs.emplace(screw, count).second)
            problems.push_back({screw, "has a bomb twice"});
    });
    perScrew("shutters", {"screw", "open"}, [&](Reader& er, const Json& e, const std::string& screw) {
        bool open = false;
        er.Bool(e, "open", open);
        if (!out.shutters.emplace(screw, open).second) problems.push_back({screw, "has a shutter twice"});
    });
}

} // namespace

// Indexes the table without a check, so c must be one of the kColorCount named colours.
std::string_view ColorName(ColorType c) {
    return kColorNames[static_cast<size_t>(c)];
}
std::string_view ShapeName(ScrewShape s) {
    return kShapeNames[static_cast<size_t>(s)];
}

// The match is exact, case included: "Red" is found, while "red" gives nullopt.
std::optional<ColorType> ColorFromName(std::string_view name) {
    for (size_t i = 0; i < kColorNames.size(); ++i)
        if (kColorNames[i] == name) return static_cast<ColorType>(i);
    return std::nullopt;
}

std::optional<ScrewShape> ShapeFromName(std::string_view name) {
    for (size_t i = 0; i < kShapeNames.size(); ++i)
        if (kShapeNames[i] == name) return static_cast<ScrewShape>(i);
    return std::nullopt;
}

std::string FormatProblem(const Problem& p) {
    return p.id + ": " + p.message;
}

// Does not throw for bad JSON; that becomes a problem of "level". The result carries either data
// or at least one problem, never both, so a caller may test just data.
ParseResult ParseLevelFile(std::string_view text) {
    ParseResult result;
    auto& problems = result.problems;
    Json root;
    try {
        // This pass must come first: it proves the text well formed, which the event walk below
        // relies on, and it gives the document in which OwnerOf looks up the ids.
        root = Json::parse(text);
    } catch (const Json::exception& e) { // a syntax error, or a number too large for any real
        problems.push_back({"level", std::string("not valid JSON: ") + e.what()});
        return result;
    }
    DuplicateKeyFinder duplicates;
    Json::sax_parse(text, &duplicates);
    for (const DuplicateKey& d : duplicates.found)
        problems.push_back(
            {OwnerOf(root, d.path), "key \"" + d.key + "\" given twice in " + PathText(d.path)});
    Reader r(problems, "level");
    if (!r.Object(
            root, "the level",
            {"format", "screwRadius", "boxRow", "boxes", "holdingSlots", "panels", "screws", "blockers"}))
        return result;

    LevelFileData data;
    // Only format 1 is accepted, and the key is required. A different number is reported, but the
    // rest is still read by the rules of format 1.
    r.Int(root, "format", data.format, true, 1, 1);
    r.Float(root, "screwRadius", data.screwRadius, false, 0.01f);
    if (const Json* row = r.Find(root, "boxRow", false)) {
        if (r.Object(*row, "\"boxRow\"", {"anchor"})) r.PointKey(*row, "anchor", data.boxRowAnchor, false);
    }
    // Reads one of the four required lists and passes each entry with its position, counted from
    // 0. An empty list passes here.
    auto list = [&](const char* key, auto&& read) {
        const Json* v = r.Find(root, key, true);
        if (!v) return;
        if (!v->is_array()) return r.Fail(std::string("\"") + key + "\" must be a list");
        int i = 0;
        for (const auto& e : *v)
            read(e, i++);
    };
    list("boxes", [&](const Json& e, int i) { ReadBox(e, i, problems, data.boxes); });
    list("holdingSlots", [&](const Json& e, int i) { ReadHoldingSlot(e, i, problems, data.holdingSlots); });
    list("panels", [&](const Json& e, int i) { ReadPanel(e, i, problems, data.panels); });
    list("screws", [&](const Json& e, int i) { ReadScrew(e, i, problems, data.screws); });
    if (const Json* b = r.Find(root, "blockers", false)) ReadBlockers(*b, problems, data.blockers);

    // A screw without layers takes those of the highest panel it pins; an object layer left
    // out next to a given layer equals it.
    for (auto& screw : data.screws) {
        // Taken before the layer is filled in below, since the object layer's default depends on
        // whether the file gave the layer itself.
        const bool layerGiven = screw.layer >= 0;
        int panelLayer = -1, panelObjectLayer = -1;
        for (const auto& panel : data.panels)
            for (const auto& id : panel.screws)
                if (id == screw.id) {
                    // For a screw pinning panels on layers 10 and 12 this ends at 12. The object
                    // layer's maximum is kept separately, so the two values may come from
                    // different panels.
                    panelLayer = std::max(panelLayer, panel.layer);
                    panelObjectLayer = std::max(panelObjectLayer, panel.objectLayer);
                }
        if (!layerGiven) screw.layer = panelLayer;
        if (screw.objectLayer < 0) screw.objectLayer = layerGiven ? screw.layer : panelObjectLayer;
        // Still negative means that no layer was accepted from the file and no panel lists this
        // screw, so there is nothing to take one from.
        if (screw.layer < 0) problems.push_back({screw.id, "pins no panel, so it needs a \"layer\""});
    }

    // A partly read object may sit in data with default values, which is why a single problem
    // withholds the whole level.
    if (problems.empty()) result.data = std::move(data);
    return result;
}

// Gives the level only if it passes both the parser and ValidateLevel; each refusal is logged and
// gives nullopt.
std::optional<LevelFileData> LoadLevelFile(const std::filesystem::path& file, const Setting& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Report("Level file " + file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    // For an empty file nothing is inserted and str() is empty, so the parser refuses it as
    // invalid JSON.
    text << in.rdbuf();
    ParseResult parsed = ParseLevelFile(text.str());
    std::vector<Problem> problems = std::move(parsed.problems);
    // Winnability is the level checker's proof, made for every authored level before it ships.
    if (parsed.data) problems = ValidateLevel(*parsed.data, settings, Winnability::Trust);
    if (problems.empty()) return parsed.data;
    // One reported line names the first problem; the log lists the others.
    const std::string refused = "Level file " + file.string() + " refused: ";
    std::string line = refused + FormatProblem(problems.front());
    if (problems.size() > 1)
        line += " (and " + std::to_string(problems.size() - 1) + " more; --log lists them)";
    engine::Log::Report(line);
    // Starts at 1 because the first problem is already in the reported line.
    for (std::size_t i = 1; i < problems.size(); ++i)
        engine::Log::Error(refused + FormatProblem(problems[i]));
    return std::nullopt;
}

} // namespace board
