#include "common/json/JsonFields.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace common {
namespace {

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
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && IsNumberChar(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            double value = 0;
            const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
            const auto exp = token.find_first_of("eE");
            const bool underflow =
                exp != std::string_view::npos && token.find('-', exp) != std::string_view::npos;
            // Only an exponent of 309 or more (or over 300 digits) overflows, so the
            // matched text is always longer than "null".
            const auto matched = static_cast<std::size_t>(r.ptr - token.data());
            if (r.ec == std::errc::result_out_of_range && !underflow && matched >= 4) {
                if (prepared.empty()) prepared.assign(text);
                prepared.replace(i, matched, "null" + std::string(matched - 4, ' '));
                engine::Log::Warning("Json: the number " + std::string(token.substr(0, 24)) +
                                     " is too large; read as no value");
            }
            i = end - 1;
        }
    }
    return true;
}

} // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    std::string prepared;
    if (!Prepare(text, maxDepth, prepared, error)) return std::nullopt;
    try {
        return prepared.empty() ? Json::parse(text) : Json::parse(prepared);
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
    // Below this bound a double rounds to a finite float (FLT_MAX plus half its step).
    if (!(std::fabs(d) < 0x1.ffffffp127)) {
        LogJsonMismatch(path, "is out of the real-number range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadJson(const Json& v, std::string& out, const std::string& path) {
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
    out = OpaqueRecord{};
    return v.is_null();
}

} // namespace common
