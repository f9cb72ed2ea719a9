#include "engine/DrawList.h"
#include "engine/SdlRenderer2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSize = 96;

// What one frame draws, from a few numbers: a clear, a static panel and label, a clipped shape,
// a line, a moving disc (the top of the picture) and a count that changes now and then.
struct Frame {
    Color background{0.1f, 0.2f, 0.3f, 1};
    float clippedX = 10;
    float discX = 30;
    std::string count = "3";
    bool line = true;
    bool extra = false; // one more call on top

    void Draw(Renderer2D& out) const {
        out.Clear(background);
        out.FillRoundedRect({4, 4, 88, 40}, 8, {0.9f, 0.8f, 0.2f, 1});
        out.DrawText("Level 7", {48, 8}, 14, {0, 0, 0, 1}, TextAlign::Center);
        out.SetClip({0, 50, 48, 30});
        const Vec2 tri[] = {{clippedX, 48}, {clippedX + 40, 60}, {clippedX + 5, 84}};
        out.FillPolygon(tri, {0.2f, 0.9f, 0.4f, 0.8f});
        out.ClearClip();
        if (line) {
            const Vec2 pts[] = {{5, 90}, {50, 70}, {90, 88}};
            out.DrawPolyline(pts, 3, {1, 1, 1, 0.6f}, false);
        }
        out.FillCircle({discX, 64}, 9, {0.8f, 0.1f, 0.1f, 0.9f});
        out.DrawText(count, {80, 50}, 20, {1, 1, 1, 1}, TextAlign::Right, FontFace::Display, 2);
        if (extra) out.FillRect({60, 20, 20, 20}, {0, 0, 1, 0.5f});
    }
};

std::vector<Color> Pixels(SdlRenderer2D& r) {
    std::vector<Color> px;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            px.push_back(r.PixelAt(x, y));
    return px;
}

// Frame after frame, what the cache leaves on a software target is, pixel for pixel, the picture
// drawn whole on a fresh one; frames that draw what is already there draw nothing.
TEST(FrameCache, EveryFrameShowsWhatDrawingItWholeShows) {
    struct Step {
        const char* what;
        Frame frame;
        bool drawn;
    };
    Frame base;
    auto with = [&base](auto change) {
        Frame f = base;
        change(f);
        base = f;
        return f;
    };
    std::vector<Step> steps = {
        {"first frame", base, true},
        {"the same again", base, false},
        {"the clipped shape moves, so what is set aside is low", with([](Frame& f) { f.clippedX = 12; }),
         true},
        {"the disc moves", with([](Frame& f) { f.discX = 40; }), true},
    };
    // Long enough for the cache to set aside more of the picture, and on past that.
    for (int i = 0; i < 40; ++i)
        steps.push_back(
            {"the disc keeps moving", with([i](Frame& f) { f.discX = 20 + 0.75f * float(i); }), true});
    const std::vector<Step> more = {
        {"the disc moves again", with([](Frame& f) { f.discX = 52.5f; }), true},
        {"the count changes, above the disc", with([](Frame& f) { f.count = "2"; }), true},
        {"the disc moves once more", with([](Frame& f) { f.discX = 60; }), true},
        {"the clipped shape moves, below what was set aside", with([](Frame& f) { f.clippedX = 14; }), true},
        {"the disc moves after that", with([](Frame& f) { f.discX = 20; }), true},
        {"the background changes", with([](Frame& f) {
             f.background = {0.3f, 0.3f, 0.3f, 1};
         }),
         true},
        {"a call less", with([](Frame& f) { f.line = false; }), true},
        {"a call more on top", with([](Frame& f) { f.extra = true; }), true},
        {"the same again", base, false},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    auto cached = SdlRenderer2D::CreateSoftware(kSize, kSize);
    ASSERT_NE(cached, nullptr);
    DrawList list;
    FrameCache cache;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list.Begin(*cached);
        step.frame.Draw(list);
        EXPECT_EQ(cache.Show(list, *cached, cached.get()), step.drawn);
        auto whole = SdlRenderer2D::CreateSoftware(kSize, kSize);
        ASSERT_NE(whole, nullptr);
        step.frame.Draw(*whole);
        const std::vector<Color> got = Pixels(*cached), want = Pixels(*whole);
        int differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            differ += got[i] == want[i] ? 0 : 1;
        EXPECT_EQ(differ, 0);
    }
}

// A target that keeps its picture and can set it aside, counting what is drawn on it.
class CountingTarget final : public Renderer2D, public PictureKeeper {
public:
    int calls = 0, keeps = 0, restores = 0;
    std::uint64_t version = 1;

    Letterbox shownAs;

    int Width() const override { return kSize; }
    int Height() const override { return kSize; }
    Letterbox view() const override { return shownAs; }
    void Clear(Color) override { Drawn(); }
    void FillPolygon(std::span<const Vec2>, Color) override { Drawn(); }
    void FillCircle(Vec2, float, Color) override { Drawn(); }
    void FillRect(const RectF&, Color) override { Drawn(); }
    void FillRoundedRect(const RectF&, float, Color) override { Drawn(); }
    void DrawPolyline(std::span<const Vec2>, float, Color, bool) override { Drawn(); }
    void DrawTexture(const Texture&, const RectF&, Color, float) override { Drawn(); }
    void DrawTextureMesh(const Texture&, std::span<const Vec2>, std::span<const Vec2>, std::span<const int>,
                         Color) override {
        Drawn();
    }
    Vec2 MeasureText(std::string_view s, float px, FontFace) override {
        return {px * 0.5f * static_cast<float>(s.size()), px};
    }
    void DrawText(std::string_view, Vec2, float, Color, TextAlign, FontFace, float) override { Drawn(); }
    void SetClip(const RectF&) override {}
    void ClearClip() override {}
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
    bool SavePng(const std::string&) override { return true; }
    std::uint64_t pictureVersion() const override { return version; }
    bool KeepPicture() override { return ++keeps, true; }
    bool RestorePicture() override { return ++restores, ++version, true; }

private:
    void Drawn() {
        ++calls;
        ++version;
    }
};

TEST(FrameCache, OnlyWhatChangedIsDrawnAgain) {
    CountingTarget target;
    target.shownAs.scale = 2; // scaled: drawn from the picture set aside, never redrawn in place
    DrawList list;
    FrameCache cache;
    Frame frame;
    PictureKeeper* keeper = &target;
    auto show = [&] {
        target.calls = 0;
        list.Begin(target);
        frame.Draw(list);
        return cache.Show(list, target, keeper);
    };
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 7);
    EXPECT_FALSE(show());
    EXPECT_EQ(target.calls, 0);

    // The disc changes: drawn whole once more, with the picture below the disc set aside ...
    frame.discX = 40;
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 7);
    EXPECT_EQ(target.keeps, 1);
    // ... from which the next moves of the disc start: the disc and the count on it.
    frame.discX = 50;
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(target.restores, 1);
    EXPECT_EQ(target.keeps, 1);

    // Something else drew on the target: the same list is drawn again, from the kept picture.
    target.version += 5;
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 2);

    // At its own size, a small change is redrawn in place: the calls that reach into it.
    target.shownAs = {};
    frame.discX = 52;
    ASSERT_TRUE(show());
    EXPECT_GT(target.calls, 0);
    EXPECT_LT(target.calls, 7);
    EXPECT_EQ(target.restores, 2);

    // A target that keeps nothing gets every call of every frame.
    keeper = nullptr;
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 7);
    ASSERT_TRUE(show());
    EXPECT_EQ(target.calls, 7);
}

} // namespace
