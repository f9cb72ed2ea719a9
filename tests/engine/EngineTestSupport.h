/*
 * Lets engine tests run without a window and observe what the engine does as lists of text.
 * Drawing calls, log lines and component hooks each end up as strings in a vector that a test can
 * compare. MakeEngine ties the recording renderer to an engine, and the log capture and scratch
 * folder undo their changes when they go out of scope.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer2D.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// Has a size but no pixels, which is enough for code that lays out pictures.
class FakeTexture final : public engine::Texture {
public:
    FakeTexture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    int w_, h_;
};

// Records every drawing call as one line of text.
class FakeRenderer final : public engine::Renderer2D {
public:
    // Grows from frame to frame; a test interested in a single frame has to clear it first.
    std::vector<std::string> calls;

    // A fixed size, so positions worked out from the screen are the same on every machine.
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Clear(engine::Color) override { calls.push_back("clear"); }
    void FillPolygon(std::span<const engine::Vec2> p, engine::Color) override {
        calls.push_back("polygon " + std::to_string(p.size()));
    }
    void FillCircle(engine::Vec2 c, float r, engine::Color) override {
        calls.push_back("circle " + Num(c.x) + "," + Num(c.y) + " r" + Num(r));
    }
    void FillRect(const engine::RectF& r, engine::Color c) override {
        // For example "rect 10,20 30x40 a50" for a half-transparent rectangle; the colour itself
        // is not recorded.
        calls.push_back("rect " + Rect(r) + Alpha(c));
    }
    void FillRoundedRect(const engine::RectF& r, float, engine::Color c) override {
        // The corner radius is left out of the text.
        calls.push_back("rounded " + Rect(r) + Alpha(c));
    }
    void DrawPolyline(std::span<const engine::Vec2>, float, engine::Color, bool) override {
        calls.push_back("polyline");
    }
    void DrawTexture(const engine::Texture&, const engine::RectF& r, engine::Color, float) override {
        calls.push_back("texture " + Rect(r));
    }
    void DrawTextureMesh(const engine::Texture&, std::span<const engine::Vec2> points,
                         std::span<const engine::Vec2>, std::span<const int> indices,
                         engine::Color) override {
        calls.push_back("mesh " + std::to_string(points.size()) + " points " +
                        std::to_string(indices.size() / 3) + " triangles");
    }
    // Text is half as wide as it is high per byte, and a line is pixelSize high.
    engine::Vec2 MeasureText(std::string_view s, float px, engine::FontFace) override {
        // "abcd" at 20 px measures 40 by 20. Bytes are counted, so a two-byte UTF-8 letter is
        // twice as wide as an ASCII one.
        return {px * 0.5f * static_cast<float>(s.size()), px};
    }
    // Display face, outline and alpha appear only when they apply, in that order: "text 'Hi' 10,20
    // px32 display outline2 a50". The alignment is not recorded, and the position is the one
    // passed in, not the resulting left edge.
    void DrawText(std::string_view s, engine::Vec2 pos, float px, engine::Color c, engine::TextAlign,
                  engine::FontFace face, float outline) override {
        calls.push_back("text '" + std::string(s) + "' " + Num(pos.x) + "," + Num(pos.y) + " px" + Num(px) +
                        (face == engine::FontFace::Display ? " display" : "") +
                        (outline > 0 ? " outline" + Num(outline) : "") + Alpha(c));
    }
    void SetClip(const engine::RectF& r) override { calls.push_back("clip " + Rect(r)); }
    void ClearClip() override { calls.push_back("unclip"); }
    // Pictures: none, unless textureSize is set (then every path loads as a picture of that size).
    engine::Vec2 textureSize;
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&) override {
        // The width alone decides whether pictures load.
        if (!(textureSize.x > 0)) return nullptr;
        return std::make_shared<FakeTexture>(static_cast<int>(textureSize.x),
                                             static_cast<int>(textureSize.y));
    }
    // Reports success but writes no file.
    bool SavePng(const std::string&) override { return true; }

    // The cast cuts towards zero, so half a unit is added in the direction of the sign: 2.5
    // becomes 3 and -2.5 becomes -3. Expected strings thus do not depend on tiny float
    // differences.
    static std::string Num(float v) { return std::to_string(static_cast<int>(v + (v < 0 ? -0.5f : 0.5f))); }
    static std::string Rect(const engine::RectF& r) {
        return Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h);
    }
    // Opaque colours add nothing, which keeps the common lines short.
    static std::string Alpha(engine::Color c) { return c.a < 1 ? " a" + Num(c.a * 100) : ""; }
};

// Switches the engine log on and keeps its lines for the test.
class LogCapture {
public:
    std::vector<std::string> lines;
    LogCapture() {
        wasOn_ = engine::Log::Enabled();
        engine::Log::SetEnabled(true);
        // The sink holds a pointer to this object, so it must stay where it was created. It
        // replaces the earlier sink and does not pass lines on: while one capture is nested in
        // another, the outer one receives nothing, and the inner one must end first.
        previous_ =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogCapture() {
        engine::Log::SetSink(previous_);
        engine::Log::SetEnabled(wasOn_);
    }
    // Looks within single lines; text spread over two lines is not found.
    bool Contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    engine::Log::Sink previous_;
    bool wasOn_ = false;
};

// Writes its hooks, tagged with its object's name, into a shared journal.
class Recorder : public engine::Behaviour {
public:
    // The journal is borrowed and must outlive the component, whose OnDestroy still writes to it.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }

protected:
    // An object named "player" gives entries such as "player.Awake", so one journal shows the
    // order of hooks across several objects.
    void Note(const std::string& hook) { journal_->push_back(gameObject().name() + "." + hook); }
    std::vector<std::string>* journal_;
};

inline std::unique_ptr<engine::Engine> MakeEngine(FakeRenderer** out = nullptr) {
    auto r = std::make_unique<FakeRenderer>();
    // Taken before the move below empties r. The engine owns the renderer, so the pointer is valid
    // only as long as the engine lives.
    if (out) *out = r.get();
    return std::make_unique<engine::Engine>(engine::EngineOptions{}, std::move(r));
}

// A scratch folder for files a test writes, removed afterwards.
class TempDir {
public:
    // The process id separates test programs running side by side, and the counter separates
    // folders within one process, as in "knot-engine-4711-0".
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("knot-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    // The temporary stream closes at the end of its statement, so the file is complete when its
    // path is returned. An existing file is overwritten; folders within the name are not created.
    std::string Write(const std::string& name, const std::string& text) const {
        const auto p = path_ / name;
        std::ofstream(p) << text;
        return p.string();
    }

private:
    // Inline gives all source files that include this header the same counter, so their folder
    // names do not collide.
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

} // namespace enginetest
