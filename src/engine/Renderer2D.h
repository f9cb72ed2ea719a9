#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Pixel rectangle: origin top-left, y down.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { Left, Center, Right };

// The typefaces text can be drawn in: body (DejaVu Sans) and display (Comfortaa Bold, for titles
// and big numbers; the body face stands in when it is not installed).
enum class FontFace { Body, Display };

// Where a renderer's logical picture lands on its output: scaled uniformly and moved by offset
// (output pixels). Outside it the output shows bars.
struct Letterbox {
    float scale = 1;
    Vec2 offset;

    // The largest centred fit of a logical w x h picture into an output of outW x outH pixels.
    static Letterbox Fit(float w, float h, float outW, float outH);
    Vec2 ToOutput(Vec2 logical) const { return {logical.x * scale + offset.x, logical.y * scale + offset.y}; }
    Vec2 ToLogical(Vec2 output) const {
        return {(output.x - offset.x) / scale, (output.y - offset.y) / scale};
    }
    RectF ToOutputRect(const RectF& r) const {
        return {r.x * scale + offset.x, r.y * scale + offset.y, r.w * scale, r.h * scale};
    }
};

// An image loaded by a renderer; shared by the sprites that use it. Drawable only by the
// renderer that loaded it.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Immediate-mode 2D drawing in pixels on one target: a window's back buffer or an offscreen
// surface (headless runs, screenshots). The scene renderer turns the scene graph into these calls.
// Every position and size is in logical pixels (Width() x Height()); a renderer whose output has
// another size maps them through its letterbox, so shapes and text are drawn at the output's
// own resolution.
class Renderer2D {
public:
    virtual ~Renderer2D() = default;

    // A software renderer on a surface of w x h pixels; needs no display.
    static std::unique_ptr<Renderer2D> CreateOffscreen(int w, int h);
    // The same on a surface of outW x outH pixels showing a logical w x h picture letterboxed.
    static std::unique_ptr<Renderer2D> CreateOffscreen(int outW, int outH, int w, int h);

    // The logical size.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Logical pixels to output pixels; the identity for a renderer drawing at its own size.
    virtual Letterbox view() const { return {}; }

    virtual void Clear(Color c) = 0;
    // Simple polygon (convex or not, not self-intersecting), points in order.
    virtual void FillPolygon(std::span<const Vec2> points, Color c) = 0;
    virtual void FillCircle(Vec2 centre, float radius, Color c) = 0;
    virtual void FillRect(const RectF& r, Color c) = 0;
    virtual void FillRoundedRect(const RectF& r, float radius, Color c) = 0;
    virtual void DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) = 0;
    // angleDegrees turns the picture about the centre of dst, counter-clockwise on screen.
    virtual void DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) = 0;
    // Triangles of a picture: points on screen, uvs in 0..1 of the picture (v down), three indices
    // per triangle (sliced and partly filled UI images).
    virtual void DrawTextureMesh(const Texture& t, std::span<const Vec2> points, std::span<const Vec2> uvs,
                                 std::span<const int> indices, Color tint) = 0;

    // UTF-8 text in face at pixelSize; pos is the top of the line, at the left edge, centre or
    // right edge depending on align. outline > 0 draws the glyphs grown by that many pixels
    // instead (an outline, drawn before the text itself); the text keeps its place.
    virtual Vec2 MeasureText(std::string_view utf8, float pixelSize, FontFace face = FontFace::Body) = 0;
    virtual void DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align,
                          FontFace face = FontFace::Body, float outline = 0) = 0;

    // Drawing is limited to r until ClearClip (sprite masks, scroll views).
    virtual void SetClip(const RectF& r) = 0;
    virtual void ClearClip() = 0;

    // Null (and a log line) when the file is missing or not an image.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;

    // Writes what has been drawn so far as a PNG; false (and a log line) on failure.
    virtual bool SavePng(const std::string& path) = 0;
};

} // namespace engine
