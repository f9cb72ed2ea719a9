/*
 * Steps a loading bar frame by frame through a real scene load and checks its fill and the frame
 * in which it goes. The load accounts for the first half of the fill, and the curve, run over the
 * extra time, for the second. The fixture's Show creates the bar and records its last state from a
 * destroy listener, because the bar and its image are gone by the time StepFrame returns.
 */
#include "engine/EngineTestSupport.h"

#include "common/ui/LoadingUI.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UiComponents.h"

#include <gtest/gtest.h>

namespace {

// A bar whose curve reaches 0.6 at the end, so the last fill tells the curve's part apart.
std::shared_ptr<const engine::Template> Bar(float extraTime) {
    return engine::Template::Parse(
        R"({"objects": [{"name": "LoadingUI", "rect": {}, "components": [{"type": "Canvas"},
            {"type": "LoadingUI", "loading": {"ref": "fill"}, "extraTime": )" +
            std::to_string(extraTime) + R"(,
             "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 0.6}, {"time": 1, "value": 0.6, "inTangent": 0.6}]}}],
            "children": [{"id": "fill", "name": "Fill", "rect": {}, "components": [{"type": "Image"}]}]}]})",
        "bar.json");
}

// Frames of 1/64 s, so that times add up exactly.
class LoadingUITest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> engine = [] {
        engine::EngineOptions options;
        // 1/64 is a power of two, so 32 such frames make exactly 0.5 s with no rounding.
        options.headlessDeltaTime = 1.f / 64;
        return std::make_unique<engine::Engine>(options, std::make_unique<enginetest::FakeRenderer>());
    }();
    common::LoadingUI* bar = nullptr;
    engine::Image* fill = nullptr;
    float lastFill = -1;
    // Stays -1 while the bar exists, which is how a test tells that it has not gone yet.
    std::int64_t goneInFrame = -1;

    void SetUp() override {
        common::RegisterUiHelperTypes();
        engine::SceneManager::SetBuildList(
            {{"start", dir.Write("start.json", R"({"objects": [{"name": "A"}]})")},
             {"next", dir.Write("next.json", R"({"objects": [{"name": "B"}]})")}});
        engine::SceneManager::LoadSceneAsync("start");
        engine->StepFrame();
    }
    void Show(float extraTime, std::shared_ptr<engine::AsyncOperation> load) {
        bar = common::LoadingUI::Show(*Bar(extraTime), std::move(load));
        ASSERT_TRUE(bar);
        fill = bar->loading;
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->fillAmount, 0);
        // The fill image is still alive when the listener runs, so this is the last moment its
        // value can be read.
        bar->gameObject().AddDestroyListener([this](engine::GameObject&) {
            lastFill = fill->fillAmount;
            goneInFrame = engine::Time::frameCount();
        });
    }
    static float Curve(float t) { return 0.6f * t; }
};

TEST_F(LoadingUITest, WithNoExtraTimeTheBarGoesInTheFirstFrameAfterTheLoad) {
    Show(0, engine::SceneManager::LoadSceneAsync("next"));
    const std::int64_t frame = engine::Time::frameCount();
    engine->StepFrame(); // the load finishes at the start of this frame
    EXPECT_EQ(goneInFrame, frame);
    // The full load gives 0.5 and the curve's end value 0.6 * 0.5 = 0.3, so the bar goes at 0.8
    // and not at 1.
    EXPECT_FLOAT_EQ(lastFill, 1 * 0.5f + Curve(1) * 0.5f);
}

TEST_F(LoadingUITest, ALoadDoneAtOnceStartsTheExtraPhaseInTheFirstFrame) {
    auto load = engine::SceneManager::LoadSceneAsync("next");
    engine->StepFrame();
    ASSERT_TRUE(load->isDone());
    Show(0.5f, load);
    engine->StepFrame();
    // One frame is 1/32 of the extra time, so the fill is 0.5 + 0.6 / 32 * 0.5 = 0.509375.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f + Curve((1.f / 64) / 0.5f) * 0.5f);
}

// The frame that finishes the load already counts towards the extra time. After 16 frames, 0.25 s,
// the curve is half way and the fill is 0.65. The bar must still be there after 31 frames and gone
// after the 32nd. It can outlast the old scene because it lives in DontDestroyOnLoad.
TEST_F(LoadingUITest, TheBarOutlivesTheSceneChangeAndFillsOverItsExtraTime) {
    Show(0.5f, engine::SceneManager::LoadSceneAsync("next"));
    engine->StepFrame();
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "next");
    EXPECT_EQ(bar->gameObject().scene()->name(), "DontDestroyOnLoad");
    for (int i = 1; i < 16; ++i)
        engine->StepFrame();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f + Curve(0.5f) * 0.5f);
    for (int i = 16; i < 31; ++i)
        engine->StepFrame();
    EXPECT_EQ(goneInFrame, -1);
    engine->StepFrame(); // the 32nd frame after the load reaches the 0.5 s
    EXPECT_FLOAT_EQ(lastFill, 0.5f + Curve(1) * 0.5f);
    EXPECT_NE(goneInFrame, -1);
}

TEST_F(LoadingUITest, ABarThatWasNeverInitialisedSaysSoOnce) {
    enginetest::LogCapture log;
    // Instantiating the template directly skips Show, so the bar is never given a load. Two frames
    // then show that the message is not repeated.
    Bar(0.5f)->Instantiate();
    engine->StepFrame();
    engine->StepFrame();
    int lines = 0;
    for (const auto& l : log.lines)
        lines += l.find("LoadingUI 'LoadingUI': Init was not called") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
