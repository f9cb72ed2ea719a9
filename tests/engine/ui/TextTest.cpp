/*
 * Checks how text is broken into lines, placed in its box and drawn. The layout tests set fields
 * of one Text component, step a frame and compare its lines and the draw calls recorded by a fake
 * renderer with fixed glyph widths, which keeps the numbers exact. One test uses TextLayout
 * directly to see when it lays out anew, and the last one draws with real fonts on a software
 * renderer and reads pixels back, so it works with tolerances.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/SdlRenderer2D.h"
#include "engine/UiComponents.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The fake renderer's text is 10 px a byte at size 20, a line 20 px high: the 100 x 200 box
// (x 220..320, y 380..580 on screen) holds ten bytes a line.
const char* kStory = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Story", "rect": {"sizeDelta": [100, 200]},
                 "components": [{"type": "Text", "fontSize": 20}]}]}
]})";

class TextLayoutTest : public ::testing::Test {
protected:
    // Has to stand before engine: MakeEngine fills it in through the pointer, and an initialiser
    // that ran later would set it back to null.
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine(&out);
    Text* text = nullptr;

    void SetUp() override {
        Scene* scene = SceneManager::CreateScene("ui");
        Document::Parse(kStory, "story.json")->InstantiateInScene(*scene);
        text = scene->Find("Canvas/Story")->GetComponent<Text>();
    }
    std::vector<std::string> Drawn() {
        // Cleared first so that one frame is returned. The frame's first call is the renderer's
        // clear; skipping it relies on there being at least that one.
        out->calls.clear();
        engine->StepFrame();
        return {out->calls.begin() + 1, out->calls.end()}; // after the clear
    }
};

TEST_F(TextLayoutTest, WrapsBreaksAndCutsToMaxLines) {
    struct Case {
        const char* what;
        const char* text;
        bool wrap;
        int maxLines;
        std::vector<std::string> lines;
    };
    // Ten bytes fit: 'one two three' has 13 and breaks after 'two', while 'three four' has exactly
    // 10. The ellipsis is three bytes in UTF-8 and so counts as 30 px here, which leaves seven for
    // 'three f'. A maxLines of 0 sets no limit, and an empty line is still drawn while an empty
    // text has no lines.
    const Case cases[] = {
        {"without wrap a line runs on", "one two three four", false, 0, {"one two three four"}},
        {"wrap breaks at spaces to fit", "one two three four", true, 0, {"one two", "three four"}},
        {"a word wider than the box breaks between characters",
         "abcdefghijklmno",
         true,
         0,
         {"abcdefghij", "klmno"}},
        {"line breaks stay, empty lines too", "a\nb\n\nc", false, 0, {"a", "b", "", "c"}},
        {"maxLines drops the rest; the last line ends in an ellipsis that fits",
         "one two three four five",
         true,
         2,
         {"one two", "three f\xE2\x80\xA6"}},
        {"nothing dropped, no ellipsis", "one two", true, 1, {"one two"}},
        {"no text, no lines", "", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text->text = c.text;
        text->wrap = c.wrap;
        text->maxLines = c.maxLines;
        const auto calls = Drawn();
        EXPECT_EQ(text->lineCount(), static_cast<int>(c.lines.size()));
        EXPECT_EQ(std::vector<std::string>(text->lines().begin(), text->lines().end()), c.lines);
        EXPECT_EQ(calls.size(), c.lines.size()) << "one draw per line";
    }
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    text->text = "ab\ncd";
    struct Case {
        TextAlign horizontal;
        VerticalAlign vertical;
        std::vector<std::string> calls;
    };
    // x is the edge or middle that the line is aligned to, y the line's top. Two 20 px lines take
    // 40 of the 200 px: the middle starts at 380 + 80 = 460, the bottom at 580 - 40 = 540.
    const Case cases[] = {
        {TextAlign::Left, VerticalAlign::Top, {"text 'ab' 220,380 px20", "text 'cd' 220,400 px20"}},
        {TextAlign::Center, VerticalAlign::Middle, {"text 'ab' 270,460 px20", "text 'cd' 270,480 px20"}},
        {TextAlign::Right, VerticalAlign::Bottom, {"text 'ab' 320,540 px20", "text 'cd' 320,560 px20"}},
    };
    for (const Case& c : cases) {
        text->alignment = c.horizontal;
        text->verticalAlignment = c.vertical;
        EXPECT_EQ(Drawn(), c.calls);
    }
}

TEST_F(TextLayoutTest, ShadowAndOutlineAreDrawnUnderTheText) {
    text->text = "Hi";
    text->font = FontFace::Display;
    text->outlineWidth = 2;
    text->shadowOffset = {3, -3}; // right and down
    text->color = {1, 1, 1, 0.5f};
    // Later calls cover earlier ones, so the shadow comes first and the fill last. One line in the
    // middle starts at y 470, and the shadow 3 px lower at 473. The shadow has the outline's width
    // too, and the text's alpha of 0.5 carries over to the outline.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text 'Hi' 273,473 px20 display outline2 a25",
                                                 "text 'Hi' 270,470 px20 display outline2 a50",
                                                 "text 'Hi' 270,470 px20 display a50"}));
}

TEST(TextLayout, LaysOutAgainOnlyWhenSomethingChanged) {
    enginetest::FakeRenderer a, b;
    TextLayout layout;
    const TextLayoutParams params{20, FontFace::Body, 100, true, 0};
    EXPECT_TRUE(layout.Update(a, "one two three", params));
    EXPECT_FALSE(layout.Update(a, "one two three", params)) << "a still frame";
    EXPECT_TRUE(layout.Update(a, "one two three!", params));
    TextLayoutParams narrower = params;
    narrower.width = 60;
    EXPECT_TRUE(layout.Update(a, "one two three!", narrower));
    EXPECT_TRUE(layout.Update(b, "one two three!", narrower)) << "another renderer measures anew";
    // 60 px hold six bytes: 'one', 'two' and 'three!', which just fits.
    EXPECT_EQ(layout.lines().size(), 3u);
}

TEST(TextRendering, FacesOutlinesAndScaleOnARealRenderer) {
    auto r = SdlRenderer2D::CreateSoftware(200, 100);
    ASSERT_NE(r, nullptr);
    const float body = r->MeasureText("Knot Rush", 40).x;
    const float display = r->MeasureText("Knot Rush", 40, FontFace::Display).x;
    EXPECT_GT(body, 100);
    EXPECT_GT(display, 100);
    EXPECT_GT(std::fabs(body - display), 2) << "the display face is another font";

    // A red outline round white text: along a row through the letter, red comes first.
    r->Clear({0, 0, 0, 1});
    r->DrawText("H", {20, 10}, 60, {1, 0, 0, 1}, TextAlign::Left, FontFace::Body, 4);
    r->DrawText("H", {20, 10}, 60, {1, 1, 1, 1}, TextAlign::Left);
    int firstLit = -1, firstWhite = -1;
    // Row 50 crosses the letter's left stem. Both colours pass the red test, so the first hit is
    // the outer edge, and green tells white from red; the scan ends at the first white pixel. An
    // edge that is not found stays -1, and the asserts stop the test.
    for (int x = 0; x < 200 && firstWhite < 0; ++x) {
        const Color c = r->PixelAt(x, 50);
        if (firstLit < 0 && c.r > 0.5f) firstLit = x;
        if (c.r > 0.9f && c.g > 0.9f) firstWhite = x;
    }
    ASSERT_GE(firstLit, 0);
    ASSERT_GT(firstWhite, firstLit);
    EXPECT_NEAR(firstWhite - firstLit, 4, 1.5) << "the outline is as wide as asked";
    EXPECT_LT(r->PixelAt(firstLit + 1, 50).g, 0.3f) << "and red";

    // Drawn at twice the size on a twice as big output, text measures the same in logical pixels.
    auto big = SdlRenderer2D::CreateSoftware(200, 100, 400, 200);
    EXPECT_NEAR(big->MeasureText("Knot Rush", 40).x, body, body * 0.03f);
}

} // namespace
