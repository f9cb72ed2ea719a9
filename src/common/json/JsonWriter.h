#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Compact JSON text in the exact byte form the save uses: no whitespace, integers as
// plain digits, reals as the shortest text that reads back to the same value, texts
// escaped minimally and always valid UTF-8 (broken bytes become U+FFFD).
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Int(std::int64_t value);
    void Bool(bool value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view text);
    void Null();
    // Writes a parsed value back (objects keep the order they were read in).
    void Value(const nlohmann::ordered_json& value);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();
    void AppendString(std::string_view text);

    std::string out_;
    std::vector<bool> hasItem_; // per open container: a comma is due before the next item
    bool afterKey_ = false;
};

} // namespace common
