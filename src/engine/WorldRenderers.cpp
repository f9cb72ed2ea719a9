#include "engine/WorldRenderers.h"

#include "engine/Camera.h"
#include "engine/TextureCache.h"
#include "engine/Transform.h"

#include <array>

namespace engine {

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
