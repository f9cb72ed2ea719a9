#pragma once
#include "engine/Renderer2D.h"

#include <cstddef>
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
// renderer drawing into its own RGBA surface.
class SdlRenderer2D final : public Renderer2D {
public:
    // Takes ownership of renderer and (if not null) of the surface it draws into.
    // width/height are the logical size the game draws at.
    SdlRenderer2D(SDL_Renderer* renderer, SDL_Surface* target, int width, int height);
    // Null, with a log line, when the surface or renderer cannot be made.
    static std::unique_ptr<SdlRenderer2D> CreateSoftware(int width, int height);
    ~SdlRenderer2D() override;
    SdlRenderer2D(const SdlRenderer2D&) = delete;
    SdlRenderer2D& operator=(const SdlRenderer2D&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Clear(Color c) override;
    void FillPolygon(std::span<const Vec2> points, Color c) override;
    void FillCircle(Vec2 centre, float radius, Color c) override;
    void FillRect(const RectF& r, Color c) override;
    void FillRoundedRect(const RectF& r, float radius, Color c) override;
    void DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) override;
    void DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) override;

    Vec2 MeasureText(std::string_view utf8, float pixelSize) override;
    void DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align) override;

    void SetClip(const RectF& r) override;
    void ClearClip() override;

    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    bool SavePng(const std::string& path) override;

    // What the target holds at output pixel (x, y); transparent black outside it.
    Color PixelAt(int x, int y);
    // Number of rasterised text lines currently kept.
    std::size_t CachedTextCount() const { return textLru_.size(); }

    static constexpr std::size_t kTextCacheCapacity = 256;

private:
    struct TextLine {
        std::string text;
        int rasterSize = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // Views into the TextLine held by the list node, so a lookup needs no string copy.
    struct TextKey {
        std::string_view text;
        int rasterSize = 0;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const noexcept;
    };

    _TTF_Font* Font(int rasterSize);
    const TextLine* Line(std::string_view utf8, int rasterSize);
    void Geometry(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // The draw blend mode for what comes next: blending only for what is not opaque.
    void UseBlending(bool blend);
    void FillConvexFan(Vec2 centre, std::span<const Vec2> rim, Color c);

    SDL_Renderer* renderer_ = nullptr;
    bool blending_ = true; // the draw blend mode is SDL_BLENDMODE_BLEND
    SDL_Surface* target_ = nullptr;
    int width_ = 0, height_ = 0;
    // Textures check this to know their SDL_Renderer (which frees them with it) is still there.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::unordered_map<int, _TTF_Font*> fonts_;
    std::list<TextLine> textLru_; // most recently drawn first
    std::unordered_map<TextKey, std::list<TextLine>::iterator, TextKeyHash> textIndex_;
    std::string cstr_; // NUL-terminated copy of a text for SDL_ttf, reused

    // Scratch buffers reused every call so steady drawing does not allocate.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> points_;
    std::vector<int> work_;
};

} // namespace engine
