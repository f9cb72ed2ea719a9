#pragma once
#include "common/json/JsonWriter.h"
#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Template.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Field-by-field JSON for plain records: the save, the remote assets and the designer assets.
// A record lists its fields once, in stored order:
//
//     template <class Self, class Visitor> static void Fields(Self& self, Visitor&& v) {
//         v("level", self.level);
//         v("money", self.money);
//     }
//
// and WriteJson / ReadJson handle ints, flags, reals, texts, enums, lists, fixed arrays,
// nested records and the engine's value types. Reading is tolerant: a value of the wrong
// shape keeps what the target already holds (the constructor's default) and logs one line
// naming its path and what was expected.
namespace common {

using Json = nlohmann::ordered_json;

// How strictly one document is read, and what its log lines start with. The save reads with
// the defaults; designer assets are written in full, so what they leave out or misspell is
// worth a line.
struct JsonReadRules {
    // Starts every log line ("setting.json: ...") when set. A shipped file is read with one
    // (the remote store's texts aside): a value of the wrong kind there reaches stderr.
    std::string source;
    bool reportMissing = false; // a field whose key is absent is logged
    bool reportUnknown = false; // a key that names no field is logged
    // The remote store keeps values as texts: a whole number or a flag may come as its text
    // (" 12", "False"), and a text field must hold one (null is not an empty text there).
    bool storeOfTexts = false;
    // When set, what the document leaves empty (an absent key, a named file that does not
    // exist yet) is listed here as "path (why)" for one summary line instead of a line each.
    std::vector<std::string>* gaps = nullptr;
    // When set, the path of every value refused for its kind is listed here too.
    std::vector<std::string>* refused = nullptr;
};

// Where a value sits in its document, for the log lines, and the rules it is read by.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(std::string text, const JsonReadRules* rules = nullptr)
        : text_(std::move(text)), rules_(rules) {}
    JsonPath(const char* text) : text_(text) {}

    JsonPath Key(std::string_view key) const;
    JsonPath Index(std::size_t index) const;

    const std::string& text() const { return text_; }
    const JsonReadRules& rules() const;

private:
    std::string text_;
    const JsonReadRules* rules_ = nullptr;
};

// Enumerations are stored as their integer value. One that designers write may list its
// names in value order; it then also reads from a name. Each stored enum says how many
// contiguous values (from 0) it has, so a value outside them reads as the default.
template <class E> inline constexpr std::span<const std::string_view> kEnumNames{};
template <class E> inline constexpr int kEnumCount = static_cast<int>(kEnumNames<E>.size());

template <class T>
concept JsonRecord = requires(T& t) {
    T::Fields(t, [](std::string_view, auto&) {});
};

// A list of keyed records drops an entry whose key field is absent or refused, rather than
// keep it under the default key where a lookup by key would find it.
template <class T>
concept KeyedJsonRecord = JsonRecord<T> && requires {
    { T::kJsonKey } -> std::convertible_to<std::string_view>;
};

template <class E>
concept StoredEnum = std::is_enum_v<E> &&(kEnumCount<E> > 0);

// A nested object kept exactly as it was read, for records whose fields belong to
// another feature and are not declared here yet; nothing in it is lost on a save.
struct OpaqueRecord {
    Json value = Json::object();
    bool operator==(const OpaqueRecord&) const = default;
};

// An object template named by its asset path.
using JsonTemplateRef = std::shared_ptr<const engine::Template>;

// Parses text into a value, refusing nesting deeper than maxDepth so no reader or
// writer has to recurse without bound; on failure returns nothing and sets error.
std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxDepth = 64);

// "<source>: '<path>' <problem>; kept its default", as a warning.
void LogJsonMismatch(const JsonPath& path, std::string_view problem);
// "<source>: '<path>' <text>", as a warning, for what keeps no default (an ignored key).
void LogJsonNote(const JsonPath& path, std::string_view text);
// An absent key: a gap when the rules gather them, a mismatch line otherwise.
void LogJsonMissing(const JsonPath& path);
// Something the document leaves empty on purpose: a gap when the rules gather them, a line
// otherwise.
void LogJsonGap(const JsonPath& path, std::string_view why);

bool ReadJson(const Json& v, int& out, const JsonPath& path);
bool ReadJson(const Json& v, bool& out, const JsonPath& path);
bool ReadJson(const Json& v, float& out, const JsonPath& path);
bool ReadJson(const Json& v, std::string& out, const JsonPath& path);
bool ReadJson(const Json& v, OpaqueRecord& out, const JsonPath& path);

// [x, y] and [x, y, z].
bool ReadJson(const Json& v, engine::Vec2& out, const JsonPath& path);
bool ReadJson(const Json& v, engine::Vec3& out, const JsonPath& path);
// [r, g, b, a] in 0..1, [r, g, b] (opaque), "#RRGGBB" or "#RRGGBBAA".
bool ReadJson(const Json& v, engine::Color& out, const JsonPath& path);
// The ease's name, e.g. "EaseOutQuad".
bool ReadJson(const Json& v, engine::Ease& out, const JsonPath& path);
// {"keys": [{"time", "value", optional "inTangent", "outTangent", "inWeight", "outWeight",
// "weightedMode": "None" | "In" | "Out" | "Both"}, ...]}; one bad key refuses the whole curve.
bool ReadJson(const Json& v, engine::AnimationCurve& out, const JsonPath& path);
// The template's asset path. A file that does not exist yet (or no name, or null) leaves
// the template empty and counts as a gap; a file that does not load is logged by the loader.
bool ReadJson(const Json& v, JsonTemplateRef& out, const JsonPath& path);

inline void WriteJson(JsonWriter& w, int v) {
    w.Int(v);
}
inline void WriteJson(JsonWriter& w, bool v) {
    w.Bool(v);
}
inline void WriteJson(JsonWriter& w, float v) {
    w.Float(v);
}
inline void WriteJson(JsonWriter& w, const std::string& v) {
    w.String(v);
}
inline void WriteJson(JsonWriter& w, const OpaqueRecord& v) {
    if (v.value.is_object())
        w.Value(v.value);
    else {
        w.BeginObject();
        w.EndObject();
    }
}
void WriteJson(JsonWriter& w, const engine::Vec2& v);
void WriteJson(JsonWriter& w, const engine::Vec3& v);
void WriteJson(JsonWriter& w, const engine::Color& v);
void WriteJson(JsonWriter& w, engine::Ease v);
void WriteJson(JsonWriter& w, const engine::AnimationCurve& v);
void WriteJson(JsonWriter& w, const JsonTemplateRef& v);

template <StoredEnum E> void WriteJson(JsonWriter& w, E v) {
    w.Int(static_cast<int>(v));
}

template <StoredEnum E> bool ReadJson(const Json& v, E& out, const JsonPath& path) {
    constexpr std::span<const std::string_view> names = kEnumNames<E>;
    static_assert(names.empty() || static_cast<int>(names.size()) == kEnumCount<E>);
    if (!names.empty() && v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                out = static_cast<E>(i);
                return true;
            }
        LogJsonMismatch(path, "is not a known name");
        return false;
    }
    if (!names.empty() && !v.is_number_integer()) {
        LogJsonMismatch(path, "should be a name or a whole number");
        return false;
    }
    int raw = 0;
    if (!ReadJson(v, raw, path)) return false;
    if (raw < 0 || raw >= kEnumCount<E>) {
        LogJsonMismatch(path, "is not a known value");
        return false;
    }
    out = static_cast<E>(raw);
    return true;
}

template <JsonRecord R> void WriteJson(JsonWriter& w, const R& r);
template <JsonRecord R> bool ReadJson(const Json& v, R& out, const JsonPath& path);
template <JsonRecord R> void WriteJson(JsonWriter& w, const std::optional<R>& r);
template <JsonRecord R> bool ReadJson(const Json& v, std::optional<R>& out, const JsonPath& path);

namespace detail {
template <JsonRecord R>
bool ReadFields(const Json& v, R& out, const JsonPath& path, std::string_view keyField);
} // namespace detail

template <class T> void WriteJson(JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const auto& e : list)
        WriteJson(w, e);
    w.EndArray();
}

template <class T, std::size_t N> void WriteJson(JsonWriter& w, const std::array<T, N>& a) {
    w.BeginArray();
    for (const auto& e : a)
        WriteJson(w, e);
    w.EndArray();
}

// A list without value (null) reads as empty. A bad element keeps its place with the
// element's default, so lists kept parallel to each other stay aligned; only a list of
// keyed records drops the entries it cannot key.
template <class T> bool ReadJson(const Json& v, std::vector<T>& out, const JsonPath& path) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_array()) {
        LogJsonMismatch(path, "should be a list");
        return false;
    }
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        T element{};
        if constexpr (KeyedJsonRecord<T>) {
            const std::string_view key = T::kJsonKey;
            if (!v[i].is_object()) {
                LogJsonNote(path.Index(i), "should be an object; entry skipped");
                continue;
            }
            if (!detail::ReadFields(v[i], element, path.Index(i), key)) {
                LogJsonNote(path.Index(i), "has no known '" + std::string(key) + "'; entry skipped");
                continue;
            }
        } else {
            ReadJson(v[i], element, path.Index(i));
        }
        out.push_back(std::move(element));
    }
    return true;
}

// A short array fills its first entries and leaves the rest at their defaults.
template <class T, std::size_t N> bool ReadJson(const Json& v, std::array<T, N>& out, const JsonPath& path) {
    if (v.is_null()) return true;
    if (!v.is_array()) {
        LogJsonMismatch(path, "should be a list");
        return false;
    }
    if (v.size() > N)
        LogJsonMismatch(path, "has more than " + std::to_string(N) + " entries; the rest are dropped");
    for (std::size_t i = 0; i < N && i < v.size(); ++i) {
        T element = out[i];
        if (ReadJson(v[i], element, path.Index(i))) out[i] = std::move(element);
    }
    return true;
}

template <JsonRecord R> void WriteJson(JsonWriter& w, const R& r) {
    w.BeginObject();
    R::Fields(r, [&w](std::string_view key, const auto& field) {
        w.Key(key);
        WriteJson(w, field);
    });
    w.EndObject();
}

namespace detail {

// Reads the fields that the object names; false when keyField (if any) is absent or refused.
template <JsonRecord R>
bool ReadFields(const Json& v, R& out, const JsonPath& path, std::string_view keyField) {
    const JsonReadRules& rules = path.rules();
    bool keyRead = keyField.empty();
    R::Fields(out, [&](std::string_view key, auto& field) {
        const auto it = v.find(key);
        if (it == v.end()) {
            // An entry without its key is reported once, as skipped, by its list.
            if (rules.reportMissing && key != keyField) LogJsonMissing(path.Key(key));
            return;
        }
        const bool read = ReadJson(*it, field, path.Key(key));
        if (key == keyField) keyRead = read;
    });
    if (rules.reportUnknown)
        for (const auto& item : v.items()) {
            bool known = false;
            R::Fields(out, [&](std::string_view key, auto&) { known = known || key == item.key(); });
            if (!known) LogJsonNote(path.Key(item.key()), "is not a field; ignored");
        }
    return keyRead;
}

} // namespace detail

// Fields whose keys are absent keep their values; unknown keys are ignored. A record
// without value (null) or of the wrong kind is replaced by a new one.
template <JsonRecord R> bool ReadJson(const Json& v, R& out, const JsonPath& path) {
    if (!v.is_object()) {
        if (!v.is_null()) LogJsonMismatch(path, "should be an object");
        out = R{};
        return v.is_null();
    }
    detail::ReadFields(v, out, path, {});
    return true;
}

// A record that may be absent is stored as null while it is; a value of the wrong
// kind keeps what the target holds.
template <JsonRecord R> void WriteJson(JsonWriter& w, const std::optional<R>& r) {
    if (r)
        WriteJson(w, *r);
    else
        w.Null();
}

template <JsonRecord R> bool ReadJson(const Json& v, std::optional<R>& out, const JsonPath& path) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    R value{};
    if (!ReadJson(v, value, path)) return false;
    out = std::move(value);
    return true;
}

template <JsonRecord R> std::string ToJsonText(const R& r) {
    JsonWriter w;
    WriteJson(w, r);
    return w.Take();
}

} // namespace common
