#pragma once
#include "common/json/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Field-by-field JSON for plain records. A record lists its fields once, in stored order:
//
//     template <class Self, class Visitor> static void Fields(Self& self, Visitor&& v) {
//         v("level", self.level);
//         v("money", self.money);
//     }
//
// and WriteJson / ReadJson handle ints, flags, reals, texts, enums, lists, fixed arrays
// and nested records. Reading is tolerant: a value of the wrong shape keeps what the
// target already holds (the constructor's default) and logs one line naming its path.
namespace common {

using Json = nlohmann::ordered_json;

// Enumerations are stored as their integer value; each stored enum says how many
// contiguous values (from 0) it has, so a value outside them reads as the default.
template <class E> inline constexpr int kEnumCount = 0;

template <class T>
concept JsonRecord = requires(T& t) {
    T::Fields(t, [](std::string_view, auto&) {});
};

template <class E>
concept StoredEnum = std::is_enum_v<E> &&(kEnumCount<E> > 0);

// A nested object kept exactly as it was read, for records whose fields belong to
// another feature and are not declared here yet; nothing in it is lost on a save.
struct OpaqueRecord {
    Json value = Json::object();
    bool operator==(const OpaqueRecord&) const = default;
};

// Parses text into a value, refusing nesting deeper than maxDepth so no reader or
// writer has to recurse without bound; on failure returns nothing and sets error.
std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxDepth = 64);

// Logs "<path>: <problem>; kept its default" as a warning.
void LogJsonMismatch(std::string_view path, std::string_view problem);

bool ReadJson(const Json& v, int& out, const std::string& path);
bool ReadJson(const Json& v, bool& out, const std::string& path);
bool ReadJson(const Json& v, float& out, const std::string& path);
bool ReadJson(const Json& v, std::string& out, const std::string& path);
bool ReadJson(const Json& v, OpaqueRecord& out, const std::string& path);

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

template <StoredEnum E> void WriteJson(JsonWriter& w, E v) {
    w.Int(static_cast<int>(v));
}

template <StoredEnum E> bool ReadJson(const Json& v, E& out, const std::string& path) {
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
template <JsonRecord R> bool ReadJson(const Json& v, R& out, const std::string& path);
template <JsonRecord R> void WriteJson(JsonWriter& w, const std::optional<R>& r);
template <JsonRecord R> bool ReadJson(const Json& v, std::optional<R>& out, const std::string& path);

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
// element's default, so lists kept parallel to each other stay aligned.
template <class T> bool ReadJson(const Json& v, std::vector<T>& out, const std::string& path) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_array()) {
        LogJsonMismatch(path, "is not a list");
        return false;
    }
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        T element{};
        ReadJson(v[i], element, path + "[" + std::to_string(i) + "]");
        out.push_back(std::move(element));
    }
    return true;
}

// A short array fills its first entries and leaves the rest at their defaults.
template <class T, std::size_t N>
bool ReadJson(const Json& v, std::array<T, N>& out, const std::string& path) {
    if (v.is_null()) return true;
    if (!v.is_array()) {
        LogJsonMismatch(path, "is not a list");
        return false;
    }
    if (v.size() > N)
        LogJsonMismatch(path, "has more than " + std::to_string(N) + " entries; the rest are dropped");
    for (std::size_t i = 0; i < N && i < v.size(); ++i) {
        T element = out[i];
        if (ReadJson(v[i], element, path + "[" + std::to_string(i) + "]")) out[i] = std::move(element);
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

// Fields whose keys are absent keep their values; unknown keys are ignored. A record
// without value (null) or of the wrong kind is replaced by a new one.
template <JsonRecord R> bool ReadJson(const Json& v, R& out, const std::string& path) {
    if (!v.is_object()) {
        if (!v.is_null()) LogJsonMismatch(path, "is not an object");
        out = R{};
        return v.is_null();
    }
    R::Fields(out, [&v, &path](std::string_view key, auto& field) {
        const auto it = v.find(key);
        if (it == v.end()) return;
        ReadJson(*it, field, path.empty() ? std::string(key) : path + "." + std::string(key));
    });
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

template <JsonRecord R> bool ReadJson(const Json& v, std::optional<R>& out, const std::string& path) {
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
