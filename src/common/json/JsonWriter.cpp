/*
 * Builds compact JSON text by appending to out_ as each call arrives, with no tree in between. The
 * value methods first go through BeforeValue, which decides on the comma from two pieces of shared
 * state: hasItem_, a stack with one flag per open object or array, and afterKey_, set between a
 * key and its value. Callers therefore pair every Begin with its End and, inside an object, call
 * Key before each value. Value walks a parsed tree through these same methods.
 */
#include "common/json/JsonWriter.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>

namespace common {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only code points past 10FFFF, so
    // none of them counts as a lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return 0;
    // Must come before the loop, which reads up to s[i + len - 1].
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0, below the three-byte minimum 0x800, and ED A0 80 decodes to the
    // surrogate D800; both are refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

} // namespace

// In {"a":1,"b":2} the first key finds the flag false and sets it, the 1 only clears afterKey_,
// and the second key finds the flag true and writes the comma. At top level the stack is empty and
// no comma is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItem_.empty()) {
        if (hasItem_.back()) out_ += ',';
        hasItem_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushed after BeforeValue, which has to work on the enclosing level's flag.
    hasItem_.push_back(false);
}

void JsonWriter::EndObject() {
    out_ += '}';
    // The parent's flag was set when this object began, so the next sibling gets its comma.
    hasItem_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    hasItem_.push_back(false);
}

void JsonWriter::EndArray() {
    out_ += ']';
    hasItem_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendString(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) {
        // JSON has no form for these; writing one would make the whole save unreadable.
        engine::Log::Warning("Json: a non-finite real number was written as 0");
        value = 0.0f;
    }
    BeforeValue();
    char buf[32];
    // Gives the shortest text that reads back as the same float: 0.1f becomes 0.1, where widening
    // to double first would give 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Json: a non-finite real number was written as 0");
        value = 0.0;
    }
    BeforeValue();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendString(text);
}

void JsonWriter::AppendString(std::string_view text) {
    out_ += '"';
    bool repaired = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t len = Utf8SequenceLength(text, i);
            if (len == 0) {
                // Writes U+FFFD and steps over one byte only, so the bytes C3 41 keep their 'A'.
                out_ += "\xEF\xBF\xBD";
                repaired = true;
                ++i;
            } else {
                out_.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 0xF];
            } else {
                out_ += static_cast<char>(c);
            }
        }
        ++i;
    }
    out_ += '"';
    if (repaired) engine::Log::Warning("Json: a text with broken UTF-8 was repaired on writing");
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Value(const nlohmann::ordered_json& value) {
    using T = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case T::object:
        BeginObject();
        for (const auto& [k, v] : value.items()) {
            Key(k);
            Value(v);
        }
        EndObject();
        break;
    case T::array:
        BeginArray();
        for (const auto& v : value)
            Value(v);
        EndArray();
        break;
    case T::string:
        String(value.get_ref<const std::string&>());
        break;
    case T::boolean:
        Bool(value.get<bool>());
        break;
    case T::number_integer:
        Int(value.get<std::int64_t>());
        break;
    // Not passed to Int, since a value above the int64 maximum would come out negative.
    case T::number_unsigned: {
        BeforeValue();
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value.get<std::uint64_t>());
        out_.append(buf, r.ptr);
        break;
    }
    case T::number_float:
        Double(value.get<double>());
        break;
    default:
        Null();
        break;
    }
}

} // namespace common
