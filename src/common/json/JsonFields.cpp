/*
 * Turns JSON text into typed field values, and some of those types back into JSON. ParseJsonText
 * runs Prepare over the text before the library parses it; each ReadJson overload then checks one
 * value and reports a mismatch under the JsonPath that led to it. The path also carries the read
 * rules, which affect what is accepted and where complaints go. A refused value leaves its target
 * as it was, except that an OpaqueRecord is emptied and a template reference whose load fails
 * becomes null.
 */
#include "common/json/JsonFields.h"

#include "engine/Log.h"
#include "engine/Palette.h"
#include "engine/Paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>

namespace common {
namespace {

// Looser than JSON's own grammar: "1-2" counts as one run. It only finds where a token ends;
// malformed numbers are left for the parser to refuse.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text, outside string literals: refuses nesting deeper than maxDepth
// (so nothing downstream recurses without bound) and turns numbers too large for any
// real type into null, which the field readers then treat as a wrong value. Returns
// false when the text must be refused.
bool Prepare(std::string_view text, int maxDepth, std::string& prepared, std::string& error) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) {
                error = "nested deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            // A stray closing bracket can take the depth below zero; the parser refuses the text
            // at that bracket.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && IsNumberChar(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            double value = 0;
            const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
            const auto exp = token.find_first_of("eE");
            // from_chars gives the same error for too large and too small, so a minus in the
            // exponent tells them apart: 1e400 is replaced, 1e-400 is left as it stands.
            const bool underflow =
                exp != std::string_view::npos && token.find('-', exp) != std::string_view::npos;
            // Only an exponent of 309 or more (or over 300 digits) overflows, so the
            // matched text is always longer than "null".
            const auto matched = static_cast<std::size_t>(r.ptr - token.data());
            if (r.ec == std::errc::result_out_of_range && !underflow && matched >= 4) {
                // The text is copied only when the first such number turns up; an empty copy tells
                // ParseJsonText to use the original.
                if (prepared.empty()) prepared.assign(text);
                // Padding keeps the length unchanged, so i stays valid in both texts: 1e400
                // becomes null and one space.
                prepared.replace(i, matched, "null" + std::string(matched - 4, ' '));
                engine::Log::Warning("Json: the number " + std::string(token.substr(0, 24)) +
                                     " is too large; read as no value");
            }
            // The loop's own increment then lands on the first character after the token.
            i = end - 1;
        }
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// " -4 " and "+12" are whole numbers; "10.5", "ten" and "" are not.
bool IntFromText(std::string_view text, int& out) {
    text = Trim(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Reading "10.5" stops at the dot, which end != last catches; a number too large for int sets
    // ec. The target is written only after these tests.
    if (ec != std::errc{} || end != last || first == last) return false;
    out = value;
    return true;
}

// A number that a float holds; curves and vectors refuse their whole value on one that is not.
bool NumberToFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    // The comparison below is negated so that NaN fails it too. 3.5e38 is refused, being above the
    // largest float of about 3.4e38.
    const double d = v.get<double>();
    // Below this bound a double rounds to a finite float (FLT_MAX plus half its step).
    if (!(std::fabs(d) < 0x1.ffffffp127)) return false;
    out = static_cast<float>(d);
    return true;
}

// [a, b, ...] with exactly as many numbers as there are targets.
bool NumbersToFloats(const Json& v, std::initializer_list<float*> out) {
    if (!v.is_array() || v.size() != out.size()) return false;
    std::size_t i = 0;
    // Targets ahead of a bad element have already been written when this fails, so callers read
    // into a local and copy it on success.
    for (float* f : out)
        if (!NumberToFloat(v[i++], *f)) return false;
    return true;
}

void WriteFloats(JsonWriter& w, std::initializer_list<float> numbers) {
    w.BeginArray();
    for (const float f : numbers)
        w.Float(f);
    w.EndArray();
}

// The curve writer indexes this table by the enum's value while the reader searches it by name, so
// the entries must stay in the order of the values.
constexpr std::array<std::pair<std::string_view, engine::WeightedMode>, 4> kWeightedModes{{
    {"None", engine::WeightedMode::None},
    {"In", engine::WeightedMode::In},
    {"Out", engine::WeightedMode::Out},
    {"Both", engine::WeightedMode::Both},
}};

// Only time and value are required. Other absent fields keep the Keyframe defaults, but one that
// is present with a wrong kind or an unknown mode name refuses the key.
bool KeyframeFromJson(const Json& k, engine::Keyframe& key) {
    if (!k.is_object()) return false;
    const auto number = [&k](const char* name, float& field, bool required) {
        const auto it = k.find(name);
        if (it == k.end()) return !required;
        return NumberToFloat(*it, field);
    };
    if (!number("time", key.time, true) || !number("value", key.value, true) ||
        !number("inTangent", key.inTangent, false) || !number("outTangent", key.outTangent, false) ||
        !number("inWeight", key.inWeight, false) || !number("outWeight", key.outWeight, false))
        return false;
    const auto mode = k.find("weightedMode");
    if (mode == k.end()) return true;
    if (!mode->is_string()) return false;
    for (const auto& [name, value] : kWeightedModes)
        if (name == mode->get_ref<const std::string&>()) {
            key.weightedMode = value;
            return true;
        }
    return false;
}

} // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    std::string prepared;
    if (!Prepare(text, maxDepth, prepared, error)) return std::nullopt;
    try {
        // The copy is used only when Prepare replaced a number in it.
        return prepared.empty() ? Json::parse(text) : Json::parse(prepared);
    } catch (const Json::exception& e) {
        // Malformed text makes the library throw; the exception ends here, and callers see only an
        // empty result and its message.
        error = e.what();
        return std::nullopt;
    }
}

// Key("b") on the path a gives "a.b", and Index(2) on that gives "a.b[2]". The new path shares the
// same rules by pointer, so the rules must outlive every path made from them.
JsonPath JsonPath::Key(std::string_view key) const {
    return JsonPath(text_.empty() ? std::string(key) : text_ + "." + std::string(key), rules_);
}

JsonPath JsonPath::Index(std::size_t index) const {
    return JsonPath(text_ + "[" + std::to_string(index) + "]", rules_);
}

// A path made without rules gets one shared default set, so callers need no null check.
const JsonReadRules& JsonPath::rules() const {
    static const JsonReadRules kDefaults;
    return rules_ ? *rules_ : kDefaults;
}

// An empty path is the root of the document and is named as such instead of by a pair of empty
// quotes.
void LogJsonNote(const JsonPath& path, std::string_view text) {
    std::string line = path.rules().source;
    if (!line.empty()) line += ": ";
    if (path.text().empty()) {
        line += "the document";
    } else {
        line += '\'';
        line += path.text();
        line += '\'';
    }
    line += ' ';
    line += text;
    engine::Log::Warning(line);
}

void LogJsonMismatch(const JsonPath& path, std::string_view problem) {
    // The path is collected in addition to the log line below, unlike gaps, which go either to
    // their list or to the log.
    if (auto* refused = path.rules().refused) refused->push_back(path.text());
    // In a designer asset a refused value is a fault of the shipped files: the player's stderr
    // hears of it, with or without the log.
    if (!path.rules().source.empty() && !path.rules().storeOfTexts) {
        std::string line = path.rules().source;
        engine::Log::Report((line.empty() ? line : line + ": ") + "'" + path.text() + "' " +
                            std::string(problem) + "; kept its default");
        return;
    }
    LogJsonNote(path, std::string(problem) + "; kept its default");
}

void LogJsonMissing(const JsonPath& path) {
    if (path.rules().gaps)
        LogJsonGap(path, "not named");
    else
        LogJsonNote(path, "is missing; kept its default");
}

void LogJsonGap(const JsonPath& path, std::string_view why) {
    if (auto* gaps = path.rules().gaps)
        gaps->push_back(path.text() + " (" + std::string(why) + ")");
    else
        LogJsonNote(path, "is left empty (" + std::string(why) + ")");
}

bool ReadJson(const Json& v, int& out, const JsonPath& path) {
    // With storeOfTexts a number may come as text, so " 12 " reads as 12; plain JSON numbers are
    // still accepted below.
    if (v.is_string() && path.rules().storeOfTexts) {
        if (IntFromText(v.get_ref<const std::string&>(), out)) return true;
        LogJsonMismatch(path, "should be a whole number");
        return false;
    }
    if (v.is_number_integer()) {
        // Unsigned values arrive here too; compare before narrowing either kind.
        if (v.is_number_unsigned()) {
            // Compared at full width because a plain cast would wrap: 4294967295 would become -1.
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(u);
                return true;
            }
        } else {
            const auto i = v.get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(i);
                return true;
            }
        }
        LogJsonMismatch(path, "is out of the whole-number range");
        return false;
    }
    // Besides other kinds, this takes 3.0 and integers beyond 64 bits, since the library holds
    // both as floating point.
    LogJsonMismatch(path, "should be a whole number");
    return false;
}

bool ReadJson(const Json& v, bool& out, const JsonPath& path) {
    // Surrounding spaces and letter case are ignored, so " TRUE " is true; other words such as
    // "yes" fall through to the mismatch.
    if (v.is_string() && path.rules().storeOfTexts) {
        const std::string_view text = Trim(v.get_ref<const std::string&>());
        if (EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false")) {
            out = EqualsIgnoringCase(text, "true");
            return true;
        }
    }
    if (!v.is_boolean()) {
        LogJsonMismatch(path, "should be true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadJson(const Json& v, float& out, const JsonPath& path) {
    // A number like 1e400 was turned into null by Prepare and stops here, while 1e39 fits a double
    // and fails the range check below.
    if (!v.is_number()) {
        LogJsonMismatch(path, "should be a number");
        return false;
    }
    if (!NumberToFloat(v, out)) {
        LogJsonMismatch(path, "is out of the real-number range");
        return false;
    }
    return true;
}

bool ReadJson(const Json& v, std::string& out, const JsonPath& path) {
    // Null stands for an empty text in ordinary documents, but is refused when storeOfTexts is
    // set.
    if (v.is_null() && !path.rules().storeOfTexts) {
        out.clear();
        return true;
    }
    if (!v.is_string()) {
        LogJsonMismatch(path, "should be a text");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadJson(const Json& v, OpaqueRecord& out, const JsonPath& path) {
    if (v.is_object()) {
        out.value = v;
        return true;
    }
    // Null is a valid way to write an empty record and passes without a log line; other kinds
    // empty the record too, but are reported and return false.
    if (!v.is_null()) LogJsonMismatch(path, "should be an object");
    out = OpaqueRecord{};
    return v.is_null();
}

bool ReadJson(const Json& v, engine::Vec2& out, const JsonPath& path) {
    // Read into a local first, so that [1, "a"] does not leave a half-changed vector behind.
    engine::Vec2 read;
    if (!NumbersToFloats(v, {&read.x, &read.y})) {
        LogJsonMismatch(path, "should be [x, y]");
        return false;
    }
    out = read;
    return true;
}

bool ReadJson(const Json& v, engine::Vec3& out, const JsonPath& path) {
    engine::Vec3 read;
    if (!NumbersToFloats(v, {&read.x, &read.y, &read.z})) {
        LogJsonMismatch(path, "should be [x, y, z]");
        return false;
    }
    out = read;
    return true;
}

bool ReadJson(const Json& v, engine::Color& out, const JsonPath& path) {
    engine::Color read;
    // Three numbers leave the alpha at Color's own default. Everything that is neither a text nor
    // a three-element array goes to the four-number reader, which itself refuses non-arrays and
    // other lengths.
    const bool ok = v.is_string() ? engine::ParseHexColor(v.get_ref<const std::string&>(), read)
                    : v.is_array() && v.size() == 3
                        ? NumbersToFloats(v, {&read.r, &read.g, &read.b})
                        : NumbersToFloats(v, {&read.r, &read.g, &read.b, &read.a});
    if (!ok) {
        LogJsonMismatch(path, "should be a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")");
        return false;
    }
    out = read;
    return true;
}

bool ReadJson(const Json& v, engine::Ease& out, const JsonPath& path) {
    const auto ease = v.is_string() ? engine::EaseFromName(v.get_ref<const std::string&>()) : std::nullopt;
    if (!ease) {
        LogJsonMismatch(path, "should be an ease name");
        return false;
    }
    out = *ease;
    return true;
}

bool ReadJson(const Json& v, engine::AnimationCurve& out, const JsonPath& path) {
    const auto keys = v.is_object() ? v.find("keys") : v.end();
    // The order of these tests matters: keys may be dereferenced only once it is known to point at
    // an entry.
    bool ok = v.is_object() && keys != v.end() && keys->is_array();
    std::vector<engine::Keyframe> read;
    // One bad key refuses the whole curve, while an empty list is accepted and gives a curve
    // without keys.
    for (std::size_t i = 0; ok && i < keys->size(); ++i) {
        engine::Keyframe key;
        ok = KeyframeFromJson((*keys)[i], key);
        read.push_back(key);
    }
    if (!ok) {
        LogJsonMismatch(path, "should be a curve {\"keys\": [{\"time\", \"value\", ...}]}");
        return false;
    }
    out.SetKeys(std::move(read));
    return true;
}

// Null, an empty path and a file that is not there all count as gaps: the reference becomes null
// and the read succeeds. A value of another kind, or a file that exists but does not load, returns
// false.
bool ReadJson(const Json& v, JsonTemplateRef& out, const JsonPath& path) {
    if (!v.is_null() && !v.is_string()) {
        LogJsonMismatch(path, "should be a file path");
        // The mismatch is already logged, so the gap is added only when a list collects gaps;
        // otherwise the same field would be logged twice.
        if (path.rules().gaps) LogJsonGap(path, "not named");
        return false;
    }
    out = nullptr;
    const std::string file = v.is_string() ? v.get<std::string>() : std::string();
    if (file.empty()) {
        LogJsonGap(path, "not named");
        return true;
    }
    std::error_code ec;
    // Passing ec keeps a file system error from throwing; it then counts as a missing file.
    if (!std::filesystem::is_regular_file(engine::Paths::Asset(file), ec)) {
        LogJsonGap(path, file);
        return true;
    }
    out = engine::Template::Load(file);
    return out != nullptr;
}

void WriteJson(JsonWriter& w, const engine::Vec2& v) {
    WriteFloats(w, {v.x, v.y});
}

void WriteJson(JsonWriter& w, const engine::Vec3& v) {
    WriteFloats(w, {v.x, v.y, v.z});
}

// Alpha is written even when the colour was read from three numbers, so the reader's default plays
// no part in a round trip.
void WriteJson(JsonWriter& w, const engine::Color& v) {
    WriteFloats(w, {v.r, v.g, v.b, v.a});
}

void WriteJson(JsonWriter& w, engine::Ease v) {
    w.String(engine::EaseName(v));
}

void WriteJson(JsonWriter& w, const engine::AnimationCurve& v) {
    w.BeginObject();
    w.Key("keys");
    w.BeginArray();
    for (const auto& key : v.keys()) {
        w.BeginObject();
        // All six numbers are written, including those the reader treats as optional, so a curve
        // read back does not depend on the Keyframe defaults.
        const std::pair<const char*, float> numbers[] = {
            {"time", key.time},           {"value", key.value},
            {"inTangent", key.inTangent}, {"outTangent", key.outTangent},
            {"inWeight", key.inWeight},   {"outWeight", key.outWeight}};
        for (const auto& [name, number] : numbers) {
            w.Key(name);
            w.Float(number);
        }
        w.Key("weightedMode");
        w.String(kWeightedModes[static_cast<std::size_t>(key.weightedMode)].first);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// An empty reference is written as null, which the reader turns back into an empty reference.
void WriteJson(JsonWriter& w, const JsonTemplateRef& v) {
    if (v)
        w.String(v->source());
    else
        w.Null();
}

} // namespace common
