/*
 * Draws shapes, textures and text through SDL, mapping logical coordinates to output pixels with
 * the letterbox view that SyncOutputSize keeps up to date. Polygons, circles and lines are filled
 * straight into the target surface when SpanTarget allows it, and otherwise become triangles for
 * SDL's geometry call. The drawing methods raise version_ and share the scratch buffers points_,
 * vertices_, indices_ and work_, so they must not run at the same time. Fonts and rendered text
 * lines are cached, and a token shared with the textures tells them whether the renderer still
 * lives.
 */
#include "engine/SdlRenderer2D.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>

namespace engine {
namespace {

// The log messages below name the packages that bring these files, so a changed path needs a
// changed message.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDisplayFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// Text bigger than this is rasterised at this size and scaled, so a runaway size cannot
// make huge glyph surfaces.
constexpr int kMaxRasterSize = 256;
// Largest distance, in pixels, a curved outline may stray from the true curve.
constexpr float kCurveTolerance = 0.25f;

// SDL_ttf and SDL_image are set up once for the whole process and left up until exit.
bool TextReady() {
    // The static is set by the first call only, so a failure is logged once and not tried again.
    // The body font is checked here because every face falls back on it.
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Renderer2D: cannot start SDL_ttf, text will not be drawn: ") +
                       TTF_GetError());
            return false;
        }
        if (!std::filesystem::exists(kFontPath)) {
            Log::Error(std::string("Renderer2D: font missing at ") + kFontPath +
                       " (package fonts-dejavu-core), text will not be drawn");
            return false;
        }
        return true;
    }();
    return ready;
}

// The display face's file, or the body font's when it is missing (said once).
const char* FacePath(FontFace face) {
    // The body font needs no check of its own here: Font calls TextReady first, which has already
    // looked for it.
    if (face == FontFace::Body) return kFontPath;
    static const bool present = [] {
        const bool there = std::filesystem::exists(kDisplayFontPath);
        if (!there)
            Log::Warning(std::string("Renderer2D: font missing at ") + kDisplayFontPath +
                         " (package fonts-comfortaa), display text uses the body font");
        return there;
    }();
    return present ? kDisplayFontPath : kFontPath;
}

void ImagesReady() {
    static const bool ready = [] {
        // IMG_Init returns the formats that are up, so the PNG bit is tested rather than the whole
        // value. A failure is only logged; the load or save that follows reports its own error.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("Renderer2D: SDL_image PNG support did not start: ") + IMG_GetError());
        return true;
    }();
    (void)ready;
}

// Clamping comes first, as a value outside 0 to 1 would wrap in eight bits. 0.5 gives 127.5, which
// rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Twice the signed area of the triangle o, a, b: positive when it turns clockwise on screen (y
// down), zero when the three lie on one line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Segments for a full circle of radius r so the outline stays within kCurveTolerance.
int CircleSegments(float r) {
    // Below this radius the acos argument would drop under 0 and, for still smaller circles, leave
    // its range.
    if (r <= kCurveTolerance) return 8;
    // A chord spanning twice this angle strays from the arc by r * (1 - cos(step)), which is set
    // equal to the tolerance; a full circle then needs pi / step chords. For r = 100, step is
    // about 0.0707, giving 44.4 and so 45 segments.
    const float step = std::acos(1.0f - kCurveTolerance / r);
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / step)), 8, 256);
}

// Works for either winding, as only mixed signs put the point outside. A point on an edge gives a
// zero and counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

// Triangle indices for a simple polygon: a fan when it is convex, ear clipping otherwise.
// work is scratch space for the vertices still to be clipped.
void Triangulate(std::span<const Vec2> p, std::vector<int>& out, std::vector<int>& work) {
    out.clear();
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    // The sign of the doubled area gives the winding. Multiplying each turn by orient makes a
    // positive turn mean a convex corner for outlines given in either direction.
    float area2 = 0;
    for (int i = 0; i < n; ++i)
        area2 += Cross({0, 0}, p[i], p[(i + 1) % n]);
    // An outline without area leaves out empty, which the caller takes as nothing to draw.
    if (area2 == 0) return;
    const float orient = area2 > 0 ? 1.0f : -1.0f;

    bool convex = true;
    // Collinear points give 0 and do not spoil convexity. Five points then make the fan (0,1,2),
    // (0,2,3), (0,3,4).
    for (int i = 0; i < n && convex; ++i)
        convex = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) * orient >= 0;
    if (convex) {
        for (int i = 1; i + 1 < n; ++i)
            out.insert(out.end(), {0, i, i + 1});
        return;
    }

    work.resize(n);
    for (int i = 0; i < n; ++i)
        work[i] = i;
    // Each round takes one vertex out of work or gives up, so the loop ends. An ear is a convex
    // corner whose triangle holds none of the remaining vertices; cutting it off leaves a smaller
    // outline with the same winding.
    while (work.size() > 3) {
        const int m = static_cast<int>(work.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int a = work[(i + m - 1) % m], b = work[i], c = work[(i + 1) % m];
            const float turn = Cross(p[a], p[b], p[c]) * orient;
            if (turn == 0) { // collinear: the vertex adds no area
                work.erase(work.begin() + i);
                clipped = true;
                break;
            }
            if (turn < 0) continue; // reflex
            bool empty = true;
            for (int j : work) {
                if (j == a || j == b || j == c) continue;
                // A vertex at the same place as a corner, as where an outline touches itself,
                // would count as inside and could block every ear.
                if (p[j] == p[a] || p[j] == p[b] || p[j] == p[c]) continue;
                if (InTriangle(p[j], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            work.erase(work.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only a self-intersecting outline gets here; fill what is left rather than nothing.
            Log::Warning("Renderer2D: polygon is not simple, filled approximately");
            for (int i = 1; i + 1 < static_cast<int>(work.size()); ++i)
                out.insert(out.end(), {work[0], work[i], work[i + 1]});
            return;
        }
    }
    if (work.size() == 3) out.insert(out.end(), {work[0], work[1], work[2]});
}

// Owns an SDL texture whose life is also bound to its renderer: SDL_DestroyRenderer frees the
// textures made from it. The weak token tells whether that has happened, so the texture is not
// destroyed a second time.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, std::weak_ptr<int> owner)
        : texture(t), width(w), height(h), owner(std::move(owner)) {}
    ~SdlTexture() override {
        if (!owner.expired()) SDL_DestroyTexture(texture);
    }
    int Width() const override { return width; }
    int Height() const override { return height; }

    SDL_Texture* texture;
    int width, height;
    std::weak_ptr<int> owner;
};

} // namespace

Letterbox Letterbox::Fit(float w, float h, float outW, float outH) {
    // Written as a negated test so that NaN sizes are turned away too. Fitting 540 x 960 into 1080
    // x 2400 gives scale min(2, 2.5) = 2 and offset (0, 240), so the bars lie above and below.
    if (!(w > 0 && h > 0 && outW > 0 && outH > 0)) return {};
    const float scale = std::min(outW / w, outH / h);
    return {scale, {(outW - w * scale) / 2, (outH - h * scale) / 2}};
}

std::unique_ptr<Renderer2D> Renderer2D::CreateOffscreen(int w, int h) {
    return SdlRenderer2D::CreateSoftware(w, h);
}

// The output size comes first here, while CreateSoftware takes the logical size first.
std::unique_ptr<Renderer2D> Renderer2D::CreateOffscreen(int outW, int outH, int w, int h) {
    return SdlRenderer2D::CreateSoftware(w, h, outW, outH);
}

std::unique_ptr<SdlRenderer2D> SdlRenderer2D::CreateSoftware(int width, int height, int outWidth,
                                                             int outHeight) {
    // Both zero means the output has the logical size; just one zero is refused by the check
    // below.
    if (outWidth == 0 && outHeight == 0) {
        outWidth = width;
        outHeight = height;
    }
    if (width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) {
        Log::Error("Renderer2D: offscreen size must be positive");
        return nullptr;
    }
    // SpanTarget writes pixels directly only in this format; another one would send every shape
    // through the triangle path.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Renderer2D: cannot make offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Renderer2D: cannot make software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The new object takes over both the renderer and the surface, and its destructor frees them.
    return std::make_unique<SdlRenderer2D>(renderer, surface, width, height);
}

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer, SDL_Surface* target, int width, int height)
    : renderer_(renderer), target_(target), width_(width), height_(height) {
    // Blending is the standing state that drawing relies on; code that switches it off, as Clear
    // does, has to switch it back on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Room for a full cache, so that the index does not rehash while lines come and go.
    textIndex_.reserve(kTextCacheCapacity + 1);
    SyncOutputSize();
}

// Brings the view and the drawable area in line with the real output size. When SDL cannot tell
// the size, the logical one is used, which gives scale 1 and no bars.
void SdlRenderer2D::SyncOutputSize() {
    int w = width_, h = height_;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = width_;
        h = height_;
    }
    if (w == outWidth_ && h == outHeight_) return;
    // A new size makes the earlier picture stale, so the version moves even though nothing has
    // been drawn yet.
    ++version_;
    outWidth_ = w;
    outHeight_ = h;
    view_ = Letterbox::Fit(static_cast<float>(width_), static_cast<float>(height_), static_cast<float>(w),
                           static_cast<float>(h));
    const Vec2 lo = view_.ToOutput({0, 0});
    const Vec2 hi = view_.ToOutput({static_cast<float>(width_), static_cast<float>(height_)});
    // The edges are rounded to whole pixels and kept inside the output, so that the area can serve
    // as an SDL clip rect and as the fill rect in Clear.
    areaX0_ = std::clamp(static_cast<int>(std::lround(lo.x)), 0, w);
    areaY0_ = std::clamp(static_cast<int>(std::lround(lo.y)), 0, h);
    areaX1_ = std::clamp(static_cast<int>(std::lround(hi.x)), 0, w);
    areaY1_ = std::clamp(static_cast<int>(std::lround(hi.y)), 0, h);
    ApplyClip();
}

// The clip handed to SDL is the logical area cut by clip_, so nothing is drawn on the letterbox
// bars. With no clip and no bars clipping is switched off altogether.
void SdlRenderer2D::ApplyClip() {
    int x0 = areaX0_, y0 = areaY0_, x1 = areaX1_, y1 = areaY1_;
    if (clipOn_) {
        // Both edges are rounded rather than the width, so clip rects that share an edge also
        // share it in pixels: a span from 0.4 to 10.6 becomes 0 to 11.
        x0 = std::max(x0, static_cast<int>(std::lround(clip_.x)));
        y0 = std::max(y0, static_cast<int>(std::lround(clip_.y)));
        x1 = std::min(x1, static_cast<int>(std::lround(clip_.x + clip_.w)));
        y1 = std::min(y1, static_cast<int>(std::lround(clip_.y + clip_.h)));
    } else if (x0 == 0 && y0 == 0 && x1 == outWidth_ && y1 == outHeight_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rects that do not overlap would give a negative size; they become an empty clip instead.
    const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SdlRenderer2D::~SdlRenderer2D() {
    // Dropped first, so that textures still held elsewhere see their owner gone and leave their
    // SDL texture alone. The cached text textures go before the renderer they were made from, and
    // the renderer before the surface it draws on.
    alive_.reset();
    for (auto& line : textLru_)
        SDL_DestroyTexture(line.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// Collisions only cost a comparison, since the maps still compare whole keys.
std::size_t SdlRenderer2D::FontKeyHash::operator()(const FontKey& k) const noexcept {
    return (static_cast<std::size_t>(k.face) * 1021u + static_cast<std::size_t>(k.outline)) * 4099u +
           static_cast<std::size_t>(k.rasterSize);
}

std::size_t SdlRenderer2D::TextKeyHash::operator()(const TextKey& k) const noexcept {
    return std::hash<std::string_view>{}(k.text) * 31u + FontKeyHash{}(k.font);
}

void SdlRenderer2D::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    // A failed call is logged and dropped; the rest of the frame goes on.
    if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount) != 0)
        Log::Warning(std::string("Renderer2D: geometry not drawn: ") + SDL_GetError());
}

void SdlRenderer2D::Clear(Color c) {
    ++version_;
    // The place where a resized window is noticed, before the frame's first shape is mapped to the
    // output.
    SyncOutputSize();
    const SDL_Color s = ToSdl(c);
    if (areaX0_ == 0 && areaY0_ == 0 && areaX1_ == outWidth_ && areaY1_ == outHeight_) {
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_RenderClear(renderer_); // the whole output, whatever the clip
        return;
    }
    // SDL_RenderClear fills the whole output, so it paints the bars first. The logical area is
    // then filled over them with the clip off, because a clip still set would leave part of it in
    // the bar colour.
    const SDL_Color bars = ToSdl(kLetterboxColor);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect area{areaX0_, areaY0_, areaX1_ - areaX0_, areaY1_ - areaY0_};
    // The colour has to replace what is there, as a clear does; blended, a translucent one would
    // let the bar colour through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

// Says whether shapes can be written straight into the target's memory, and if so fills in t with
// the pixels and the clip. A window renderer has no surface in target_ and gets false, as does a
// surface that needs locking.
bool SdlRenderer2D::SpanTarget(SpanFiller::Target& t) {
    if (!target_ || target_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(target_)) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    // The span filler takes coordinates as pixels of the surface, so a render scale or a shifted
    // viewport would put shapes in the wrong place.
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0) return false;
    // What SDL still holds for the surface goes first, so the picture keeps the drawing order.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    t.pixels = static_cast<std::uint8_t*>(target_->pixels);
    t.pitch = target_->pitch;
    t.clipX0 = 0;
    t.clipY0 = 0;
    // The span filler does not go through SDL's clipping, so the surface bounds, the viewport and
    // the clip set by ApplyClip are combined here.
    t.clipX1 = std::min(target_->w, view.w);
    t.clipY1 = std::min(target_->h, view.h);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        t.clipX0 = std::max(t.clipX0, clip.x);
        t.clipY0 = std::max(t.clipY0, clip.y);
        t.clipX1 = std::min(t.clipX1, clip.x + clip.w);
        t.clipY1 = std::min(t.clipY1, clip.y + clip.h);
    }
    return true;
}

void SdlRenderer2D::FillPolygon(std::span<const Vec2> points, Color c) {
    // Raised before any early return, so a call that draws nothing counts as a change too.
    ++version_;
    points_.clear();
    for (Vec2 p : points)
        points_.push_back(Out(p));
    if (SpanFiller::Target t; SpanTarget(t)) {
        // AddOutline hands over the edges and Fill draws them; the outline needs no triangles on
        // this path, so concave shapes go the same way.
        spans_.AddOutline(points_);
        spans_.Fill(t, c);
        return;
    }
    Triangulate(points_, indices_, work_);
    if (indices_.empty()) return;
    const SDL_Color s = ToSdl(c);
    vertices_.clear();
    for (Vec2 p : points_)
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, s, {0, 0}});
    Geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
             static_cast<int>(indices_.size()));
}

// Takes output pixels, not logical ones: the callers have already mapped centre and rim. They pass
// points_ as the rim, so points_ must not be changed in here.
void SdlRenderer2D::FillConvexFan(Vec2 centre, std::span<const Vec2> rim, Color c) {
    const int n = static_cast<int>(rim.size());
    if (n < 3) return;
    if (SpanFiller::Target t; SpanTarget(t)) {
        spans_.AddOutline(rim);
        spans_.Fill(t, c);
        return;
    }
    const SDL_Color s = ToSdl(c);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(SDL_Vertex{{centre.x, centre.y}, s, {0, 0}});
    for (Vec2 p : rim)
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, s, {0, 0}});
    // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: with 8 rim points
    // the last triangle is (0, 8, 1).
    for (int i = 0; i < n; ++i)
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    Geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
             static_cast<int>(indices_.size()));
}

void SdlRenderer2D::FillCircle(Vec2 centre, float radius, Color c) {
    ++version_;
    if (!(radius > 0)) return;
    centre = Out(centre);
    // Scaled before the segments are counted, so the curve tolerance holds in output pixels and a
    // larger window gets a finer circle.
    radius *= view_.scale;
    const int n = CircleSegments(radius);
    points_.clear();
    for (int i = 0; i < n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        points_.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillConvexFan(centre, points_, c);
}

namespace {
// Expects output pixels, like FillConvexFan, and leaves the blending and clipping to SDL.
void FillOutputRect(SDL_Renderer* renderer, const RectF& r, Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    const SDL_FRect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer, &rect);
}
} // namespace

void SdlRenderer2D::FillRect(const RectF& r, Color c) {
    ++version_;
    if (!(r.w > 0 && r.h > 0)) return;
    FillOutputRect(renderer_, view_.ToOutputRect(r), c);
}

void SdlRenderer2D::FillRoundedRect(const RectF& logical, float radius, Color c) {
    ++version_;
    if (!(logical.w > 0 && logical.h > 0)) return;
    const RectF r = view_.ToOutputRect(logical);
    // A corner cannot take more than half of the shorter side: at scale 1 a 100 x 20 rect with
    // radius 50 gets radius 10 and becomes a pill.
    radius = std::min({radius * view_.scale, r.w / 2, r.h / 2});
    // Under half a pixel the rounding would not show, so a plain rect does; the negated test also
    // catches NaN.
    if (!(radius >= 0.5f)) {
        FillOutputRect(renderer_, r, c);
        return;
    }
    // A quarter of the full circle's count, but at least two. Radius 10 needs 15 segments for a
    // circle, which gives 3 per corner and 16 rim points in all.
    const int perCorner = std::max(2, CircleSegments(radius) / 4);
    // Corner centres clockwise from top-left (y down), each sweeping a quarter turn.
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    points_.clear();
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 starts at pi, pointing left, and turns to pointing up; each later corner starts
        // a quarter turn on. Both ends of each arc are included, so the straight sides arise
        // between the last point of one corner and the first of the next.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= perCorner; ++i) {
            const float a = start + 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                        static_cast<float>(perCorner);
            points_.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    FillConvexFan({r.x + r.w / 2, r.y + r.h / 2}, points_, c);
}

void SdlRenderer2D::DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) {
    ++version_;
    if (!(width > 0)) return;
    width *= view_.scale;
    // Repeated points have no direction; drop them.
    points_.clear();
    for (Vec2 logical : points) {
        const Vec2 p = Out(logical);
        if (points_.empty() || std::hypot(p.x - points_.back().x, p.y - points_.back().y) > 1e-4f)
            points_.push_back(p);
    }
    // A closed line whose last point repeats the first would have a closing segment of no length,
    // and normal would divide by zero.
    if (closed && points_.size() > 1 &&
        std::hypot(points_.front().x - points_.back().x, points_.front().y - points_.back().y) <= 1e-4f)
        points_.pop_back();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    // Two points cannot enclose anything; they are drawn as an open segment.
    if (n < 3) closed = false;

    const float half = width / 2;
    const SDL_Color s = ToSdl(c);
    // The unit vector at right angles to a segment. It relies on the points having been thinned
    // out above, so that len is not zero.
    auto normal = [&](int from, int to) {
        const Vec2 a = points_[from], b = points_[to];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        return Vec2{-(b.y - a.y) / len, (b.x - a.x) / len};
    };
    // One strip with mitred joins, so a translucent line has no doubly blended overlaps.
    vertices_.clear();
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // The ends of an open line have one neighbour, so one normal serves for both sides and the
        // end is cut off square.
        const Vec2 nIn = hasPrev ? normal((i + n - 1) % n, i) : normal(i, i + 1);
        const Vec2 nOut = hasNext ? normal(i, (i + 1) % n) : nIn;
        Vec2 m{nIn.x + nOut.x, nIn.y + nOut.y};
        const float mLen = std::hypot(m.x, m.y);
        // A line that doubles back has opposite normals that cancel out; the incoming one is used,
        // as a sum near zero has no direction.
        m = mLen < 1e-4f ? nIn : Vec2{m.x / mLen, m.y / mLen};
        // Sharp turns would throw the mitre far out; cap it at a few line widths.
        const float reach = half / std::max(m.x * nIn.x + m.y * nIn.y, 0.25f);
        const Vec2 p = points_[i];
        // Even vertices lie on one side of the line and odd ones on the other; both fill paths
        // below rely on this order.
        vertices_.push_back(SDL_Vertex{{p.x + m.x * reach, p.y + m.y * reach}, s, {0, 0}});
        vertices_.push_back(SDL_Vertex{{p.x - m.x * reach, p.y - m.y * reach}, s, {0, 0}});
    }
    if (SpanFiller::Target t; SpanTarget(t)) {
        // The strip's two sides, one of them backwards; the joins between its quads cancel out.
        auto at = [&](int i) { return Vec2{vertices_[i].position.x, vertices_[i].position.y}; };
        for (int i = 0; i + 1 < n; ++i) {
            spans_.AddEdge(at(2 * i), at(2 * i + 2));
            spans_.AddEdge(at(2 * i + 3), at(2 * i + 1));
        }
        // A closed line has two separate loops, so only their last edges are missing. An open one
        // is a single loop that needs an edge across each end.
        if (closed) {
            spans_.AddEdge(at(2 * n - 2), at(0));
            spans_.AddEdge(at(1), at(2 * n - 1));
        } else {
            spans_.AddEdge(at(2 * n - 2), at(2 * n - 1));
            spans_.AddEdge(at(1), at(0));
        }
        spans_.Fill(t, c);
        return;
    }
    indices_.clear();
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // For a closed line the modulo joins the last pair of vertices to the first; an open line
        // has one segment fewer and does not reach it.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    Geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
             static_cast<int>(indices_.size()));
}

void SdlRenderer2D::DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) {
    ++version_;
    const auto* tex = dynamic_cast<const SdlTexture*>(&t);
    // An SDL texture belongs to the renderer that made it. A dead owner locks to null, which does
    // not equal alive_ either, so both cases end here.
    if (!tex || tex->owner.lock() != alive_) {
        Log::Warning("Renderer2D: texture was loaded by another renderer, not drawn");
        return;
    }
    if (!(dst.w > 0 && dst.h > 0)) return;
    const SDL_Color s = ToSdl(tint);
    // The tint stays on the texture after the call, so it is set anew for each draw.
    SDL_SetTextureColorMod(tex->texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex->texture, s.a);
    const RectF out = view_.ToOutputRect(dst);
    const SDL_FRect rect{out.x, out.y, out.w, out.h};
    // SDL turns clockwise on screen.
    SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &rect, -angleDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer2D::DrawTextureMesh(const Texture& t, std::span<const Vec2> points, std::span<const Vec2> uvs,
                                    std::span<const int> indices, Color tint) {
    ++version_;
    const auto* tex = dynamic_cast<const SdlTexture*>(&t);
    if (!tex || tex->owner.lock() != alive_) {
        Log::Warning("Renderer2D: texture was loaded by another renderer, not drawn");
        return;
    }
    if (points.size() != uvs.size()) {
        Log::Warning("Renderer2D: a mesh needs one uv per point, not drawn");
        return;
    }
    const int n = static_cast<int>(points.size());
    // The indices are checked in full before anything is drawn, so a bad mesh is left out whole
    // rather than drawn in part.
    for (int i : indices)
        if (i < 0 || i >= n) {
            Log::Warning("Renderer2D: a mesh index is out of range, not drawn");
            return;
        }
    const SDL_Color s = ToSdl(tint);
    vertices_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = Out(points[i]);
        // The tint goes into the vertices, because SDL's geometry call ignores the colour and
        // alpha set on the texture. The uvs are passed on as fractions of the texture.
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, s, {uvs[i].x, uvs[i].y}});
    }
    Geometry(tex->texture, vertices_.data(), n, indices.data(), static_cast<int>(indices.size()));
}

_TTF_Font* SdlRenderer2D::Font(FontKey key) {
    if (!TextReady()) return nullptr;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FacePath(key.face), key.rasterSize);
    if (!font) Log::Error(std::string("Renderer2D: cannot open font: ") + TTF_GetError());
    // The outline is a setting of the font object, which is why it is part of the key: each width
    // has its own open font.
    if (font && key.outline > 0) TTF_SetFontOutline(font, key.outline);
    // A failure is kept too, so it is logged once rather than every frame.
    fonts_.emplace(key, font);
    return font;
}

// Finds or renders one line of text. The result points into the cache and holds only until a later
// call may evict it, so use it before asking for another line.
const SdlRenderer2D::TextLine* SdlRenderer2D::Line(std::string_view utf8, FontKey fontKey) {
    if (auto it = textIndex_.find(TextKey{utf8, fontKey}); it != textIndex_.end()) {
        // splice moves the list node without copying it, so the iterators and the text views in
        // the index stay valid. The front is the line used last.
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        return &*it->second;
    }
    TTF_Font* font = Font(fontKey);
    if (!font) return nullptr;
    // A string_view need not end in a zero, which SDL_ttf requires; the member buffer saves an
    // allocation per line.
    cstr_.assign(utf8);
    // White, so one texture serves every colour through colour and alpha modulation.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, cstr_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("Renderer2D: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("Renderer2D: cannot make text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The line unused for longest makes room. Its index entry goes first, because the key there is
    // a view of the text held in the list node.
    if (textLru_.size() >= kTextCacheCapacity) {
        TextLine& old = textLru_.back();
        textIndex_.erase(TextKey{old.text, old.font});
        SDL_DestroyTexture(old.texture);
        textLru_.pop_back();
    }
    textLru_.push_front(TextLine{std::string(utf8), fontKey, texture, w, h});
    // The key views the copy inside the list node, not the caller's text, which may be gone after
    // this call.
    textIndex_.emplace(TextKey{textLru_.front().text, fontKey}, textLru_.begin());
    return &textLru_.front();
}

namespace {
// Glyphs are rasterised at a whole pixel size and scaled by the remainder, so measured widths
// follow the requested size smoothly.
int RasterSize(float pixelSize) {
    // 12.4 is rasterised at 12 and scaled by about 1.03; 300 is rasterised at 256 and scaled by
    // about 1.17.
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxRasterSize);
}
} // namespace

Vec2 SdlRenderer2D::MeasureText(std::string_view utf8, float pixelSize, FontFace face) {
    if (!(pixelSize > 0)) return {};
    // Measured as drawn: at the output's size, in logical pixels.
    const float outSize = pixelSize * view_.scale;
    const int raster = RasterSize(outSize);
    const float scale = pixelSize / static_cast<float>(raster);
    TTF_Font* font = Font({face, raster, 0});
    if (!font) return {};
    // Empty text has no width but keeps a line's height, so a layout does not collapse.
    if (utf8.empty()) return {0, static_cast<float>(TTF_FontHeight(font)) * scale};
    // A line already rendered has its size at hand. It does not move up in the cache, since
    // measuring is not drawing.
    if (auto it = textIndex_.find(TextKey{utf8, {face, raster, 0}}); it != textIndex_.end())
        return {static_cast<float>(it->second->w) * scale, static_cast<float>(it->second->h) * scale};
    cstr_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, cstr_.c_str(), &w, &h) != 0) {
        Log::Warning(std::string("Renderer2D: cannot measure text: ") + TTF_GetError());
        return {};
    }
    return {static_cast<float>(w) * scale, static_cast<float>(h) * scale};
}

void SdlRenderer2D::DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align,
                             FontFace face, float outline) {
    ++version_;
    if (utf8.empty() || !(pixelSize > 0)) return;
    const float outSize = pixelSize * view_.scale;
    const int raster = RasterSize(outSize);
    // Output pixels per raster pixel.
    const float scale = outSize / static_cast<float>(raster);
    // The outline is turned into whole raster pixels, as the font is rasterised before scaling. An
    // outline asked for is at least one pixel, however small the view.
    const int grow =
        outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * view_.scale / scale))) : 0;
    const TextLine* line = Line(utf8, {face, raster, grow});
    if (!line) return;
    // An outlined line is the text's own box grown by the outline on every side.
    const float w = static_cast<float>(line->w) * scale, h = static_cast<float>(line->h) * scale;
    const float pad = static_cast<float>(grow) * scale;
    // Alignment uses the width without the outline, so outlined and plain copies of a text drawn
    // at the same place lie exactly over each other.
    const float textW = w - 2 * pad;
    const Vec2 at = Out(pos);
    const float x = align == TextAlign::Center  ? at.x - textW / 2
                    : align == TextAlign::Right ? at.x - textW
                                                : at.x;
    const SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(line->texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(line->texture, s.a);
    // pos.y is the top of the text's own box; the outline reaches pad pixels above and to the left
    // of it.
    const SDL_FRect rect{x - pad, at.y - pad, w, h};
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &rect);
}

// Replaces the clip set before rather than cutting it further; a caller that nests clips has to
// intersect them itself.
void SdlRenderer2D::SetClip(const RectF& r) {
    clipOn_ = true;
    clip_ = view_.ToOutputRect(r);
    ApplyClip();
}

void SdlRenderer2D::ClearClip() {
    clipOn_ = false;
    ApplyClip();
}

std::shared_ptr<Texture> SdlRenderer2D::LoadTexture(const std::string& path) {
    ImagesReady();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Warning("Renderer2D: cannot load image '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Renderer2D: cannot make texture from '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The texture gets the renderer's token, by which the drawing methods recognise it and its
    // destructor knows whether it may still be freed.
    return std::make_shared<SdlTexture>(texture, w, h, alive_);
}

bool SdlRenderer2D::SavePng(const std::string& path) {
    ImagesReady();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        Log::Error(std::string("Renderer2D: cannot read output size: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error(std::string("Renderer2D: cannot make screenshot surface: ") + SDL_GetError());
        return false;
    }
    // The whole output is saved, letterbox bars included, at its real size and not the logical
    // one.
    const SDL_Rect all{0, 0, w, h};
    bool ok = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error(std::string("Renderer2D: cannot read pixels: ") + SDL_GetError());
    // Writing is tried only after a good read, yet the surface is freed on every path.
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::Error("Renderer2D: cannot write '" + path + "': " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

bool SdlRenderer2D::KeepPicture() {
    // What SDL still holds for the surface is part of the picture.
    if (!target_ || SDL_MUSTLOCK(target_) || SDL_RenderFlush(renderer_) != 0) return false;
    // Whole rows are copied, padding included, so that offsets in the copy equal offsets in the
    // surface when parts are put back.
    const std::size_t bytes = static_cast<std::size_t>(target_->pitch) * static_cast<std::size_t>(target_->h);
    kept_.resize(bytes);
    std::memcpy(kept_.data(), target_->pixels, bytes);
    keptW_ = target_->w;
    keptH_ = target_->h;
    return true;
}

bool SdlRenderer2D::RestorePicture() {
    // A copy of another size would not match the surface's rows, and an empty one means that
    // nothing was kept.
    if (!target_ || kept_.empty() || keptW_ != target_->w || keptH_ != target_->h || SDL_MUSTLOCK(target_))
        return false;
    // Drawing SDL still holds would land on the picture put back.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    std::memcpy(target_->pixels, kept_.data(), kept_.size());
    // Putting the picture back changes what the target shows, so it counts as drawing.
    ++version_;
    return true;
}

bool SdlRenderer2D::RestorePictureWithin(const RectF& area) {
    if (!target_ || kept_.empty() || keptW_ != target_->w || keptH_ != target_->h || SDL_MUSTLOCK(target_))
        return false;
    // The area is given in logical pixels; only an unscaled, unshifted view makes these the
    // surface's own pixels.
    if (view_.scale != 1 || view_.offset != Vec2{}) return false;
    if (SDL_RenderFlush(renderer_) != 0) return false;
    // Edges are rounded outwards so that partly covered pixels are restored too: x = 10.3 with w =
    // 5.2 covers columns 10 to 15. Using x0 and y0 as lower bounds keeps the size from going
    // negative when the area lies off the surface.
    const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, target_->w);
    const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, target_->h);
    const int x1 = std::clamp(static_cast<int>(std::ceil(area.x + area.w)), x0, target_->w);
    const int y1 = std::clamp(static_cast<int>(std::ceil(area.y + area.h)), y0, target_->h);
    const int bpp = target_->format->BytesPerPixel;
    const std::size_t row = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(bpp);
    auto* pixels = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = y0; y < y1; ++y) {
        // One offset serves both buffers, since the copy was made with the surface's pitch.
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(target_->pitch) +
                               static_cast<std::size_t>(x0) * static_cast<std::size_t>(bpp);
        std::memcpy(pixels + at, kept_.data() + at, row);
    }
    ++version_;
    return true;
}

Color SdlRenderer2D::PixelAt(int x, int y) {
    // Starts as transparent black, which is what the caller gets when the read fails. x and y are
    // output pixels and are not mapped through the view.
    Uint8 px[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

} // namespace engine
