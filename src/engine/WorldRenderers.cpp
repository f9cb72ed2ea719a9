#include "engine/WorldRenderers.h"

#include "engine/Camera.h"
#include "engine/TextureCache.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Scratch outlines reused by every draw: drawing happens on the main thread only, and a warm
// frame makes no allocation.
struct Outlines {
    std::vector<Vec2> shape, offset, band, normals, faceNormals;
};
Outlines& Scratch() {
    static Outlines o;
    return o;
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 Normalised(Vec2 v) {
    const float l = Length(v);
    return l > 1e-6f ? Vec2{v.x / l, v.y / l} : Vec2{0, 0};
}

// Twice the signed area; positive when the points turn clockwise on screen (y down).
float Winding(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        a += Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

// The outward normal of the edge from a to b of an outline of the given winding.
Vec2 OutwardNormal(Vec2 a, Vec2 b, float winding) {
    const Vec2 d = Normalised({b.x - a.x, b.y - a.y});
    return winding > 0 ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
}

// The outward normal of each edge of an outline, edge i running from point i to the next; an
// outline offset several times is measured once.
void EdgeNormals(const std::vector<Vec2>& p, std::vector<Vec2>& out) {
    out.clear();
    const std::size_t n = p.size();
    const float w = Winding(p);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(OutwardNormal(p[i], p[(i + 1) % n], w));
}

// The outline moved outwards by d pixels (inwards when d < 0), corners mitred and the mitre
// capped, which is sound while d is small beside the outline's features. normals: EdgeNormals(in).
void Offset(const std::vector<Vec2>& in, const std::vector<Vec2>& normals, float d, std::vector<Vec2>& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = in[i];
        const Vec2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
        const Vec2 m = Normalised({n1.x + n2.x, n1.y + n2.y});
        const float cosHalf = std::max(m.x * n1.x + m.y * n1.y, 0.34f);
        out.push_back({p.x + m.x * d / cosHalf, p.y + m.y * d / cosHalf});
    }
}

void DropRepeats(std::vector<Vec2>& p) {
    auto same = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
    p.erase(std::unique(p.begin(), p.end(), same), p.end());
    while (p.size() > 1 && same(p.front(), p.back()))
        p.pop_back();
}

Color Shaded(Color c, float shade) {
    return {std::min(c.r * shade, 1.f), std::min(c.g * shade, 1.f), std::min(c.b * shade, 1.f), c.a};
}

void FillMoved(Renderer2D& out, std::vector<Vec2>& p, Vec2 by, Color c) {
    for (Vec2& q : p)
        q = {q.x + by.x, q.y + by.y};
    out.FillPolygon(p, c);
    for (Vec2& q : p)
        q = {q.x - by.x, q.y - by.y};
}

// A shape with its look, from its outline in screen pixels; ppu converts the look's lengths.
void DrawWithLook(Renderer2D& out, std::vector<Vec2>& shape, const SpriteLook& look, Color color, float ppu) {
    DropRepeats(shape);
    if (shape.size() < 3) return;
    Outlines& s = Scratch();
    EdgeNormals(shape, s.normals);
    if (look.shadowColor.a > 0) {
        const Vec2 by{look.shadowOffset.x * ppu, -look.shadowOffset.y * ppu};
        if (look.shadowSoftness > 0) {
            Offset(shape, s.normals, look.shadowSoftness * ppu, s.offset);
            FillMoved(out, s.offset, by, WithAlpha(look.shadowColor, 0.45f));
        }
        FillMoved(out, shape, by, look.shadowColor);
        EdgeNormals(shape, s.normals); // moved there and back, the points may differ in the last bit
    }
    if (look.soften > 0) {
        Offset(shape, s.normals, look.soften * ppu, s.offset);
        out.FillPolygon(s.offset, WithAlpha(color, 0.4f));
    }
    const float rim = look.rim * ppu;
    const std::vector<Vec2>* face = &shape;
    if (rim > 0.5f) {
        Offset(shape, s.normals, -rim / 2, s.offset);
        out.DrawPolyline(s.offset, rim, Shaded(color, look.rimShade), true);
        Offset(shape, s.normals, -rim, s.offset);
        face = &s.offset;
    }
    out.FillPolygon(*face, color);
    const float band = look.highlight * ppu;
    if (band < 0.5f) return;
    // The band follows each run of edges that face up on screen.
    if (face != &shape) EdgeNormals(*face, s.faceNormals);
    Offset(*face, face != &shape ? s.faceNormals : s.normals, -band / 2, s.band);
    const std::size_t n = s.band.size();
    const float w = Winding(s.band);
    auto facesUp = [&](std::size_t i) { return OutwardNormal(s.band[i], s.band[(i + 1) % n], w).y < -0.3f; };
    std::size_t start = 0;
    while (start < n && facesUp((start + n - 1) % n))
        ++start; // begin at the start of a run, so that no run is split at index 0
    if (start == n) start = 0;
    const Color light{1, 1, 1, look.highlightAlpha * color.a};
    s.shape.clear();
    for (std::size_t k = 0; k <= n; ++k) {
        const std::size_t i = (start + k) % n;
        if (k < n && facesUp(i)) {
            if (s.shape.empty()) s.shape.push_back(s.band[i]);
            s.shape.push_back(s.band[(i + 1) % n]);
        } else if (!s.shape.empty()) {
            out.DrawPolyline(s.shape, band, light, false);
            s.shape.clear();
        }
    }
}

} // namespace

void SpriteRenderer::Draw(DrawContext& ctx) const {
    const Camera& cam = *ctx.camera;
    const Affine2D m = transform().WorldMatrix();
    const Vec3 scale = transform().lossyScale();
    const float rot = transform().rotation();
    const float ppu = cam.pixelsPerUnit();
    auto toScreen = [&](Vec2 local) { return cam.WorldToScreenPoint(Vec3(m.Apply(local))); };
    const Vec2 h = size * 0.5f;
    const std::array<Vec2, 4> corners = {toScreen({-h.x, -h.y}), toScreen({h.x, -h.y}), toScreen({h.x, h.y}),
                                         toScreen({-h.x, h.y})};
    if (shape != SpriteShape::Image && look.any()) {
        // The look needs the outline as points, whatever the shape.
        std::vector<Vec2>& outline = Scratch().shape;
        outline.clear();
        const float pi = std::numbers::pi_v<float>;
        switch (shape) {
        case SpriteShape::Rect:
            outline.assign(corners.begin(), corners.end());
            break;
        case SpriteShape::RoundedRect: {
            const float r = std::clamp(cornerRadius, 0.f, std::fmin(h.x, h.y));
            const Vec2 centres[4] = {
                {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i <= 6; ++i) {
                    const float a = (static_cast<float>(c) + static_cast<float>(i) / 6) * pi / 2;
                    outline.push_back(
                        toScreen({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)}));
                }
            break;
        }
        case SpriteShape::Circle: {
            const Vec2 c = toScreen({0, 0});
            const float r = h.x * std::fabs(scale.x) * ppu;
            const int n = std::clamp(static_cast<int>(r * 0.8f), 16, 72);
            for (int i = 0; i < n; ++i) {
                const float a = 2 * pi * static_cast<float>(i) / static_cast<float>(n);
                outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
            }
            break;
        }
        case SpriteShape::Polygon:
            for (Vec2 p : points)
                outline.push_back(toScreen(p));
            break;
        case SpriteShape::Image:
            break;
        }
        // Look lengths scale with the object, as its shape does.
        DrawWithLook(ctx.out, outline, look, color, ppu * std::fmax(std::fabs(scale.x), std::fabs(scale.y)));
        return;
    }
    switch (shape) {
    case SpriteShape::Rect:
        if (AxisAligned(rot))
            ctx.out.FillRect(BoundsOf(corners), color);
        else
            ctx.out.FillPolygon(corners, color);
        break;
    case SpriteShape::RoundedRect:
        // Turned rounded rectangles are drawn with square corners.
        if (AxisAligned(rot))
            ctx.out.FillRoundedRect(BoundsOf(corners), cornerRadius * std::fabs(scale.x) * ppu, color);
        else
            ctx.out.FillPolygon(corners, color);
        break;
    case SpriteShape::Circle:
        ctx.out.FillCircle(toScreen({0, 0}), h.x * std::fabs(scale.x) * ppu, color);
        break;
    case SpriteShape::Polygon: {
        if (points.size() < 3) break;
        static std::vector<Vec2> screen; // reused: drawing happens on the main thread only
        screen.clear();
        for (Vec2 p : points)
            screen.push_back(toScreen(p));
        ctx.out.FillPolygon(screen, color);
        break;
    }
    case SpriteShape::Image:
        if (const Texture* t = image.empty() ? nullptr : ctx.textures.Get(ctx.out, image)) {
            const Vec2 c = toScreen({0, 0});
            const float w = size.x * std::fabs(scale.x) * ppu, hgt = size.y * std::fabs(scale.y) * ppu;
            ctx.out.DrawTexture(*t, {c.x - w / 2, c.y - hgt / 2, w, hgt}, color, rot);
        }
        break;
    }
}

bool SpriteRenderer::InView(const Camera& camera) const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    float extent = std::fmax(std::fabs(size.x * s.x), std::fabs(size.y * s.y));
    for (Vec2 q : points)
        extent = std::fmax(extent, 2 * Length(q) * std::fmax(std::fabs(s.x), std::fabs(s.y)));
    const Vec3 c = camera.transform().position();
    const Vec2 half = camera.halfExtents();
    return std::fabs(p.x - c.x) <= half.x + extent && std::fabs(p.y - c.y) <= half.y + extent;
}

void TextRenderer::Draw(DrawContext& ctx) const {
    if (text.empty()) return;
    const Camera& cam = *ctx.camera;
    const float px = fontSize * std::fabs(transform().lossyScale().y) * cam.pixelsPerUnit();
    const Vec2 c = cam.WorldToScreenPoint(transform().position());
    ctx.out.DrawText(text, {c.x, c.y - px / 2}, px, color, alignment);
}

} // namespace engine
