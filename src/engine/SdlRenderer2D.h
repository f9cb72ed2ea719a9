#pragma once
#include "engine/DrawList.h"
#include "engine/Renderer2D.h"
#include "engine/SpanFill.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct _TTF_Font;

namespace engine {

// Renderer2D over one SDL_Renderer, which it owns: either the window's renderer or a software
// renderer drawing into its own RGBA surface. The logical picture is letterboxed into whatever
// size the output has (bars in kLetterboxColor), and drawn at the output's resolution.
class SdlRenderer2D final : public Renderer2D, public PictureKeeper {
public:
    static constexpr Color kLetterboxColor{0.05f, 0.05f, 0.07f, 1};

    // Takes ownership of renderer and (if not null) of the surface it draws into.
    // width/height are the logical size the game draws at.
    SdlRenderer2D(SDL_Renderer* renderer, SDL_Surface* target, int width, int height);
    // Null, with a log line, when the surface or renderer cannot be made. The surface is
    // outWidth x outHeight (by default the logical size).
    static std::unique_ptr<SdlRenderer2D> CreateSoftware(int width, int height, int outWidth = 0,
                                                         int outHeight = 0);
    ~SdlRenderer2D() override;
    SdlRenderer2D(const SdlRenderer2D&) = delete;
    SdlRenderer2D& operator=(const SdlRenderer2D&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Letterbox view() const override { return view_; }
    // Reads the output's size again (the window was resized) and fits the letterbox to it.
    void SyncOutputSize();

    void Clear(Color c) override;
    void FillPolygon(std::span<const Vec2> points, Color c) override;
    void FillCircle(Vec2 centre, float radius, Color c) override;
    void FillRect(const RectF& r, Color c) override;
    void FillRoundedRect(const RectF& r, float radius, Color c) override;
    void DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) override;
    void DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) override;
    void DrawTextureMesh(const Texture& t, std::span<const Vec2> points, std::span<const Vec2> uvs,
                         std::span<const int> indices, Color tint) override;

    Vec2 MeasureText(std::string_view utf8, float pixelSize, FontFace face = FontFace::Body) override;
    void DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align,
                  FontFace face = FontFace::Body, float outline = 0) override;

    void SetClip(const RectF& r) override;
    void ClearClip() override;

    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    bool SavePng(const std::string& path) override;

    std::uint64_t pictureVersion() const override { return version_; }
    // Offscreen only: the surface's pixels are copied aside and back.
    bool KeepPicture() override;
    bool RestorePicture() override;
    bool RestorePictureWithin(const RectF& area) override;
    // The OS lost what was shown (a window uncovered, its renderer reset): the next frame is drawn.
    void PictureLost() { ++version_; }

    // What the target holds at output pixel (x, y); transparent black outside it.
    Color PixelAt(int x, int y);
    // Number of rasterised text lines currently kept.
    std::size_t CachedTextCount() const { return textLru_.size(); }

    static constexpr std::size_t kTextCacheCapacity = 256;

private:
    // A font is one face at one raster size, grown by an outline of so many raster pixels.
    struct FontKey {
        FontFace face = FontFace::Body;
        int rasterSize = 0;
        int outline = 0;
        friend bool operator==(const FontKey&, const FontKey&) = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& k) const noexcept;
    };
    struct TextLine {
        std::string text;
        FontKey font;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // Views into the TextLine held by the list node, so a lookup needs no string copy.
    struct TextKey {
        std::string_view text;
        FontKey font;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const noexcept;
    };

    _TTF_Font* Font(FontKey key);
    const TextLine* Line(std::string_view utf8, FontKey font);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
    void FillConvexFan(Vec2 centre, std::span<const Vec2> rim, Color c);
    // Logical to output pixels.
    Vec2 Out(Vec2 p) const { return view_.ToOutput(p); }
    // The clip asked for, within the game area.
    void ApplyClip();
    // The offscreen surface as a span target, once SDL has drawn what it was given; false for a
    // window, or while a scale or viewport moves SDL's drawing off the surface's own pixels.
    bool SpanTarget(SpanFiller::Target& t);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    int width_ = 0, height_ = 0;
    int outWidth_ = 0, outHeight_ = 0;
    Letterbox view_;
    // The game area on the output, in whole pixels, and the clip asked for (output pixels).
    int areaX0_ = 0, areaY0_ = 0, areaX1_ = 0, areaY1_ = 0;
    bool clipOn_ = false;
    RectF clip_;
    // Textures check this to know their SDL_Renderer (which frees them with it) is still there.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::unordered_map<FontKey, _TTF_Font*, FontKeyHash> fonts_;
    std::list<TextLine> textLru_; // most recently drawn first
    std::unordered_map<TextKey, std::list<TextLine>::iterator, TextKeyHash> textIndex_;
    std::string cstr_; // NUL-terminated copy of a text for SDL_ttf, reused
    std::uint64_t version_ = 1;
    std::vector<std::uint8_t> kept_; // the surface's pixels as KeepPicture found them
    int keptW_ = 0, keptH_ = 0;

    // Scratch buffers reused every call so steady drawing does not allocate.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> points_;
    std::vector<int> work_;
    std::vector<Vec2> meshPoints_;
    SpanFiller spans_;
};

} // namespace engine
