/*
 * Turns JSON text into a value tree and copies single values from it into typed fields.
 * ParseJsonText bounds the nesting first, then parses, and hands failures back through its error
 * text. The ReadJson overloads check type and range before they write; on a mismatch they log the
 * path and return false, so loading can go on with the remaining fields.
 */
#include "data/json/JsonFields.h"

#include "engine/Log.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ravi {
namespace {

// Deepest nesting of objects and arrays, counted outside string literals; stops
// counting as soon as the limit is passed.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
            // With limit 2, "[[[" stops here and returns 3, which is enough for the caller's
            // comparison.
            if (deepest > limit) break;
        } else if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

} // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    // Must come before the parse, so that text nested too deep never becomes a tree.
    if (NestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

void LogJsonMismatch(std::string_view path, std::string_view problem) {
    std::string line(path);
    line += ": ";
    line += problem;
    line += "; kept its default";
    engine::Log::Warning(line);
}

bool ReadJson(const Json& v, int& out, const std::string& path) {
    if (v.is_number_integer()) {
        // Unsigned values arrive here too; compare before narrowing either kind.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // Compared as 64-bit: 2147483648 is refused here instead of wrapping to a negative
            // int.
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
        LogJsonMismatch(path, "is out of the integer range");
        return false;
    }
    // A number written as 3.0 is held as floating point, so it ends up here too.
    LogJsonMismatch(path, "is not an integer");
    return false;
}

bool ReadJson(const Json& v, bool& out, const std::string& path) {
    if (!v.is_boolean()) {
        LogJsonMismatch(path, "is not true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadJson(const Json& v, float& out, const std::string& path) {
    if (!v.is_number()) {
        LogJsonMismatch(path, "is not a number");
        return false;
    }
    const double d = v.get<double>();
    // 1e39 is finite as a double but above FLT_MAX; casting it to float would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        LogJsonMismatch(path, "is out of the real-number range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadJson(const Json& v, std::string& out, const std::string& path) {
    // Null counts as a valid empty text, without a warning.
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) {
        LogJsonMismatch(path, "is not a text");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadJson(const Json& v, OpaqueRecord& out, const std::string& path) {
    if (v.is_object()) {
        out.value = v;
        return true;
    }
    if (!v.is_null()) LogJsonMismatch(path, "is not an object");
    // Null and wrong types both reset the record, unlike the number overloads, which leave out
    // untouched; only null counts as success.
    out = OpaqueRecord{};
    return v.is_null();
}

} // namespace Ravi
