/*
 * Reads small JSON texts into structs that list their members in a static Fields function, and
 * checks the values, the log lines and the text written back. Look covers the engine value types,
 * while Entry and Basket cover lists whose entries are identified by a key. Read parses a text and
 * fills a fresh Look, so a field the text leaves out shows its default. The tests go from accepted
 * shapes to rejected ones, then the round trip, and end with the stricter reporting rules.
 */
#include "common/json/JsonFields.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
enum class Fruit { Apple, Pear };
// The position in this array is the enum's value, so the order must match Fruit: 0 is Apple, 1 is
// Pear, and 2 is out of range.
constexpr std::array<std::string_view, 2> kFruitNames{"Apple", "Pear"};
} // namespace

// A specialisation has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It also has to come before the first use of the names for Fruit.
template <> inline constexpr std::span<const std::string_view> common::kEnumNames<Fruit> = kFruitNames;

namespace {

// A curve with a single key has the same value at whatever time it is evaluated, so one number is
// enough to recognise the default.
engine::AnimationCurve Flat(float value) {
    engine::Keyframe key;
    key.value = value;
    return engine::AnimationCurve(std::vector<engine::Keyframe>(1, key));
}

// Every engine value type the designer assets use, each with a default no case reads.
struct Look {
    engine::Vec2 offset{7, 7};
    engine::Vec3 spawn{7, 7, 7};
    engine::Color tint{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Ease ease = engine::Ease::Spring;
    engine::AnimationCurve curve = Flat(7);
    Fruit fruit = Fruit::Pear;

    // Self is deduced as const or non-const, so one list of members serves both writing and
    // reading. The visitor receives the JSON key and a reference to the member.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("offset", s.offset);
        v("spawn", s.spawn);
        v("tint", s.tint);
        v("ease", s.ease);
        v("curve", s.curve);
        v("fruit", s.fruit);
    }
};

struct Entry {
    // Names the member that identifies an entry in a list. An entry whose key is absent or unknown
    // is dropped instead of being kept with the default Apple.
    static constexpr std::string_view kJsonKey = "fruit";
    Fruit fruit = Fruit::Apple;
    int count = 0;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("fruit", s.fruit);
        v("count", s.count);
    }
};

struct Basket {
    std::vector<Entry> entries;
    int size = 0;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("entries", s.entries);
        v("size", s.size);
    }
};

Look Read(const std::string& text) {
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(doc) << error;
    Look look;
    // The last argument is the root of the path in messages, which is why the expected lines say
    // 'look.offset'.
    common::ReadJson(*doc, look, "look");
    return look;
}

} // namespace

TEST(JsonFields, EngineValueTypesReadTheirShapes) {
    // Colours come in three forms: four numbers, three numbers with alpha filled in as 1, or a hex
    // string, where 80 is 128 of 255. An enum may be given by name or by its number.
    const struct {
        const char* text;
        bool (*holds)(const Look&);
    } cases[] = {
        {R"({"offset": [1, -2]})",
         [](const Look& l) {
             return l.offset == engine::Vec2{1, -2};
         }},
        {R"({"spawn": [1, 2, 3.5]})",
         [](const Look& l) {
             return l.spawn == engine::Vec3{1, 2, 3.5f};
         }},
        {R"({"tint": [1, 0, 0.25, 0.5]})",
         [](const Look& l) {
             return l.tint == engine::Color{1, 0, 0.25f, 0.5f};
         }},
        {R"({"tint": [0, 1, 0]})",
         [](const Look& l) {
             return l.tint == engine::Color{0, 1, 0, 1};
         }},
        {R"({"tint": "#FF000080"})",
         [](const Look& l) {
             return l.tint == engine::Color{1, 0, 0, 128 / 255.f};
         }},
        {R"({"ease": "EaseOutQuad"})", [](const Look& l) { return l.ease == engine::Ease::EaseOutQuad; }},
        {R"({"curve": {"keys": [{"time": 0, "value": 0, "outWeight": 0.5, "weightedMode": "Out"},
                                {"time": 1, "value": 2}]}})",
         [](const Look& l) {
             return l.curve.keys().size() == 2 &&
                    l.curve.keys()[0].weightedMode == engine::WeightedMode::Out && l.curve.Evaluate(1) == 2;
         }},
        {R"({"fruit": "Apple"})", [](const Look& l) { return l.fruit == Fruit::Apple; }},
        {R"({"fruit": 0})", [](const Look& l) { return l.fruit == Fruit::Apple; }},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.holds(Read(c.text))) << c.text;
        // A correct value must also be read quietly. The conditional keeps the message from
        // indexing an empty list.
        EXPECT_TRUE(log.lines.empty()) << c.text << "\n" << (log.lines.empty() ? "" : log.lines[0]);
    }
}

TEST(JsonFields, AWrongShapeKeepsTheDefaultAndSaysWhereAndWhat) {
    const Look fresh;
    // Near misses: a list of the wrong length, a string in place of a number, five hex digits, a
    // key without a value. The three fruit rows show that an unknown name, a number out of range
    // and a fraction each get their own message.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"({"offset": [1, 2, 3]})", "'look.offset' should be [x, y]; kept its default"},
        {R"({"offset": [1, "2"]})", "'look.offset' should be [x, y]"},
        {R"({"spawn": [1, 2]})", "'look.spawn' should be [x, y, z]"},
        {R"({"tint": "#12345"})", "'look.tint' should be a colour"},
        {R"({"tint": [1, 1]})", "'look.tint' should be a colour"},
        {R"({"ease": "EaseSideways"})", "'look.ease' should be an ease name"},
        {R"({"ease": 3})", "'look.ease' should be an ease name"},
        {R"({"curve": [0, 1]})", "'look.curve' should be a curve"},
        {R"({"curve": {"keys": [{"time": 0}]}})", "'look.curve' should be a curve"},
        {R"({"curve": {"keys": [{"time": 0, "value": 1, "weightedMode": "Sideways"}]}})",
         "'look.curve' should be a curve"},
        {R"({"fruit": "Plum"})", "'look.fruit' is not a known name"},
        {R"({"fruit": 2})", "'look.fruit' is not a known value"},
        {R"({"fruit": 0.5})", "'look.fruit' should be a name or a whole number"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const Look look = Read(c.text);
        // All the fields are compared, not just the one named in the text, so a bad value that
        // spilled into a neighbour would show.
        EXPECT_EQ(look.offset, fresh.offset) << c.text;
        EXPECT_EQ(look.spawn, fresh.spawn) << c.text;
        EXPECT_EQ(look.tint, fresh.tint) << c.text;
        EXPECT_EQ(look.ease, fresh.ease) << c.text;
        EXPECT_EQ(look.curve.Evaluate(0), 7) << c.text;
        EXPECT_EQ(look.fruit, fresh.fruit) << c.text;
        // Exactly one line per bad value. The check is fatal because the next statement indexes
        // the list.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_NE(log.lines[0].find(c.line), std::string::npos) << log.lines[0];
    }
}

TEST(JsonFields, EngineValueTypesWriteWhatTheyRead) {
    Look look;
    look.offset = {1.5f, -2};
    look.tint = {1, 0, 0.25f, 1};
    look.ease = engine::Ease::EaseInOutBack;
    // The numbers used here are exact in binary, so the comparisons after the round trip can be
    // exact as well.
    look.curve.SetKeys({{0, 0, 0, 2, 0.25f, 0.5f, engine::WeightedMode::Both}, {1, 1}});
    const std::string text = common::ToJsonText(look);
    std::string error;
    Look back;
    common::ReadJson(*common::ParseJsonText(text, error), back, "");
    // Comparing the second text with the first also covers the fields this test never sets, such
    // as spawn and fruit.
    EXPECT_EQ(common::ToJsonText(back), text);
    EXPECT_EQ(back.ease, engine::Ease::EaseInOutBack);
    ASSERT_EQ(back.curve.keys().size(), 2u);
    EXPECT_EQ(back.curve.keys()[0].weightedMode, engine::WeightedMode::Both);
    EXPECT_EQ(back.curve.keys()[0].outWeight, 0.5f);
}

TEST(JsonFields, DesignerRulesReportMissingAndUnknownKeysAndKeyedListsDropUnkeyedEntries) {
    std::string error;
    const auto doc = common::ParseJsonText(
        R"({"entries": [{"fruit": "Pear", "count": 2}, {"count": 3}, 4, {"fruit": "Plum"}], "sizes": 1})",
        error);
    // source is put in front of the messages. The path holds a pointer to the rules, so they have
    // to outlive the read.
    const common::JsonReadRules rules{.source = "basket.json", .reportMissing = true, .reportUnknown = true};
    LogCapture log;
    Basket basket;
    common::ReadJson(*doc, basket, common::JsonPath("", &rules));
    // Of four entries only the first survives: the second has no fruit, the third is a number and
    // the fourth names an unknown fruit.
    ASSERT_EQ(basket.entries.size(), 1u);
    EXPECT_EQ(basket.entries[0].fruit, Fruit::Pear);
    EXPECT_EQ(basket.entries[0].count, 2);
    // Looks for each message anywhere in the log, so their order is free. The text says 'sizes'
    // where the struct has 'size', which gives two reports: one key absent and one unknown.
    for (const char* line :
         {"basket.json: 'entries[1]' has no known 'fruit'; entry skipped",
          "'entries[2]' should be an object; entry skipped", "'entries[3].fruit' is not a known name",
          "'entries[3]' has no known 'fruit'", "'entries[3].count' is missing",
          "basket.json: 'size' is missing; kept its default", "'sizes' is not a field; ignored"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FALSE(log.Contains("'entries[0]")) << "a whole entry is quiet";
    EXPECT_FALSE(log.Contains("'entries[1].fruit'")) << "an absent key is told once, by the list";
}
