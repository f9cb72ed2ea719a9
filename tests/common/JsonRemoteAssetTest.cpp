/*
 * Applies JSON texts to an asset that already holds values and checks which of them change.
 * TestAsset lists its members in Fields, and GetFromJson overwrites those the text names;
 * ConvertToJson goes the other way. Bad texts must leave the asset as it was, which
 * ExpectUnchanged checks against a newly made one.
 */
#include "common/json/JsonRemoteAsset.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ravi;

namespace {

struct Caps {
    int tier = 0;
    bool operator==(const Caps&) const = default;
    template <class Self, class V> static void Fields(Self& s, V&& v) { v("tier", s.tier); }
};

// Passes itself to its base as a template argument, so the base can reach Fields without a virtual
// call.
struct TestAsset : JsonRemoteAsset<TestAsset> {
    int coins = 10;
    float scale = 1.5f;
    std::string title = "start";
    std::vector<int> costs{1, 2};
    Caps caps;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("coins", s.coins);
        v("scale", s.scale);
        v("title", s.title);
        v("costs", s.costs);
        v("caps", s.caps);
    }
};

void ExpectUnchanged(const TestAsset& a) {
    const TestAsset fresh;
    EXPECT_EQ(a.coins, fresh.coins);
    EXPECT_EQ(a.scale, fresh.scale);
    EXPECT_EQ(a.title, fresh.title);
    EXPECT_EQ(a.costs, fresh.costs);
    EXPECT_EQ(a.caps, fresh.caps);
}

} // namespace

TEST(JsonRemoteAsset, OverwritesOnlyTheFieldsTheTextNames) {
    TestAsset a;
    a.GetFromJson(R"({"coins": 250, "costs": [5, 6, 7], "caps": {"tier": 3}, "unknown": true})");
    EXPECT_EQ(a.coins, 250);
    // The list is replaced, not appended to: {1, 2} becomes {5, 6, 7}.
    EXPECT_EQ(a.costs, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(a.caps.tier, 3);
    EXPECT_EQ(a.scale, 1.5f);
    EXPECT_EQ(a.title, "start");
}

TEST(JsonRemoteAsset, AFieldOfTheWrongKindKeepsItsValueAndTheRestApply) {
    LogCapture log;
    TestAsset a;
    a.GetFromJson(R"({"coins": "many", "title": "remote"})");
    EXPECT_EQ(a.coins, 10);
    EXPECT_EQ(a.title, "remote");
    // The message names the field, so a wrong remote value can be traced.
    EXPECT_TRUE(log.Contains("coins"));
}

TEST(JsonRemoteAsset, TextThatIsNotADocumentIsLoggedAndChangesNothing) {
    // An unfinished object and plain words fail to parse; the other three are valid JSON whose top
    // level is not an object.
    for (const char* text : {"{\"coins\": 5", "not json", "[1, 2]", "7", "\"text\""}) {
        SCOPED_TRACE(text);
        LogCapture log;
        TestAsset a;
        a.GetFromJson(text);
        ExpectUnchanged(a);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(log.lines[0].rfind("Json Error = ", 0), 0u);
    }
}

TEST(JsonRemoteAsset, TheEmptyRemoteDefaultChangesNothingSilently) {
    LogCapture log;
    TestAsset a;
    // Empty text counts as nothing to apply, unlike the bad texts above, so no error is logged.
    a.GetFromJson("");
    ExpectUnchanged(a);
    EXPECT_TRUE(log.lines.empty());
}

TEST(JsonRemoteAsset, ConvertedTextReadsBackIntoAnotherAsset) {
    TestAsset a;
    a.coins = 77;
    // The quote has to be escaped on writing, or the text would not parse again.
    a.title = "q\"uote";
    a.caps.tier = 4;
    TestAsset b;
    b.GetFromJson(a.ConvertToJson());
    EXPECT_EQ(b.coins, 77);
    EXPECT_EQ(b.title, "q\"uote");
    EXPECT_EQ(b.caps.tier, 4);
}
