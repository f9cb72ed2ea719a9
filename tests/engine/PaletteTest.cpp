/*
 * Checks how colour text in a scene file turns into a colour, and how a palette file is read. The
 * fixture loads a small scene through the real document loader, so the "@name" lookup, the hex
 * form and the log lines are tested together. The last test reads palettes directly, from the
 * shipped file and from text with bad entries.
 */
#include "EngineTestSupport.h"
#include "support/LogCapture.h"

#include "engine/Palette.h"
#include "engine/Paths.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/WorldRenderers.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

class PaletteTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("Palette");

    // Wraps the text in a one-sprite scene and returns the colour the loaded component ended up
    // with. dump() adds the quotes and escapes, and "dot.json" is the name that log lines are
    // expected to mention.
    Color SpriteColor(const std::string& color) {
        const std::string text =
            R"({"objects": [{"name": "Dot", "components": [{"type": "SpriteRenderer", "color": )" +
            nlohmann::json(color).dump() + "}]}]}";
        auto doc = Document::Parse(text, "dot.json");
        auto roots = doc->InstantiateInScene(*scene);
        return roots.at(0)->GetComponent<SpriteRenderer>()->color;
    }
};

} // namespace

TEST_F(PaletteTest, SceneColourFieldsNameTheShippedPalettesColours) {
    const Palette& palette = Palette::Current();
    ASSERT_TRUE(palette.Find("background"));
    LogCapture log;
    EXPECT_EQ(SpriteColor("@background"), *palette.Find("background"));
    EXPECT_EQ(SpriteColor("@coinGold"), *palette.Find("coinGold"));
    // Two hex digits per channel, alpha last, each divided by 255: 0x10 is 16, 0x40 is 64.
    EXPECT_EQ(SpriteColor("#10203040"), (Color{16 / 255.f, 32 / 255.f, 48 / 255.f, 64 / 255.f}));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(PaletteTest, AnUnknownNameIsALogLineAndDrawsMagenta) {
    // A name that is absent, an empty name, and one that differs from a shipped name in case
    // alone.
    for (const char* name : {"@noSuchColour", "@", "@Background"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(SpriteColor(name), Palette::kUnknown);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("dot.json"), std::string::npos) << log.lines[0];
        // name + 1 skips the "@", so for the bare "@" the line must contain ''.
        EXPECT_NE(log.lines[0].find("'" + std::string(name + 1) + "'"), std::string::npos) << log.lines[0];
    }
}

TEST(PaletteFile, EveryShippedEntryIsAColourAndBadEntriesAreLeftOutWithALine) {
    {
        LogCapture log;
        const std::string path = Paths::Asset(Palette::kAsset);
        const Palette shipped = Palette::Load(path);
        std::ifstream in(path);
        // Equal counts mean that no shipped entry was left out as bad.
        EXPECT_EQ(shipped.size(), nlohmann::json::parse(in).size());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    LogCapture log;
    const Palette p = Palette::Parse(
        R"({"ink": "#102030", "wash": "#10203080", "bad": "#1020", "num": 3, "hex": "#GG0000"})", "p");
    // Of five entries, "ink" and "wash" are kept; the other three cost one log line each.
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.Find("wash")->a, 128 / 255.f);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Contains("'bad'") && log.Contains("'num'") && log.Contains("'hex'"));
    // A document that is not an object, or a path that does not exist, gives an empty palette and
    // no exception.
    EXPECT_EQ(Palette::Parse("[1, 2]", "list").size(), 0u);
    EXPECT_EQ(Palette::Load("/nonexistent/palette.json").size(), 0u);
}
