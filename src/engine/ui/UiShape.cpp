/*
 * Draws one of four shape kinds at the origin of a canvas matrix and reads a shape's settings from
 * scene fields. DrawUiShape takes scale and turn out of the matrix, maps the shape's corners to
 * the screen, then lets the kind choose the fill call; ReadUiShape overwrites just what the fields
 * give.
 */
#include "engine/ui/UiShape.h"

#include "engine/TextureCache.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

#include <array>
#include <cmath>

namespace engine {

void DrawUiShape(DrawContext& ctx, const UiShape& shape, const Affine2D& m, Color color) {
    if (color.a <= 0) return;
    // The lengths of the matrix's two axes are the scales, and the x axis gives the turn: a = 0, b
    // = 2 means twice the width at 90 degrees. Lengths carry no sign, so a mirrored matrix still
    // draws.
    const float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    if (scaleX <= 0 || scaleY <= 0) return;
    const float degrees = std::atan2(m.b, m.a) / kDegToRad;
    const Vec2 h = shape.size * 0.5f;
    auto corner = [&m](float x, float y) { return CanvasToScreen(m.Apply({x, y})); };
    const std::array<Vec2, 4> quad = {corner(-h.x, -h.y), corner(h.x, -h.y), corner(h.x, h.y),
                                      corner(-h.x, h.y)};
    switch (shape.kind) {
    case UiShapeKind::Rect:
        if (AxisAligned(degrees))
            ctx.out.FillRect(BoundsOf(quad), color);
        else
            ctx.out.FillPolygon(quad, color);
        break;
    case UiShapeKind::RoundedRect:
        if (AxisAligned(degrees))
            ctx.out.FillRoundedRect(BoundsOf(quad), shape.cornerRadius * scaleX, color);
        else
            ctx.out.FillPolygon(quad, color);
        break;
    case UiShapeKind::Circle:
        // The radius follows the x scale alone, so uneven scaling gives a larger or smaller
        // circle, not an ellipse.
        ctx.out.FillCircle(corner(0, 0), h.x * scaleX, color);
        break;
    case UiShapeKind::Image:
        if (const Texture* t = shape.image.empty() ? nullptr : ctx.textures.Get(ctx.out, shape.image)) {
            const Vec2 c = corner(0, 0);
            const float w = shape.size.x * scaleX, hgt = shape.size.y * scaleY;
            ctx.out.DrawTexture(*t, {c.x - w / 2, c.y - hgt / 2, w, hgt}, color, degrees);
        }
        break;
    }
}

void ReadUiShape(const Fields& f, UiShape& shape) {
    // Has to come before ReadEnum, which takes the current kind as its fallback. With both fields
    // given, "shape" decides the kind.
    if (f.Has("image") && !f.Has("shape")) shape.kind = UiShapeKind::Image;
    shape.kind = ReadEnum(
        f, "shape", shape.kind,
        std::array<std::pair<const char*, UiShapeKind>, 4>{{{"Rect", UiShapeKind::Rect},
                                                            {"RoundedRect", UiShapeKind::RoundedRect},
                                                            {"Circle", UiShapeKind::Circle},
                                                            {"Image", UiShapeKind::Image}}});
    shape.size = f.Vector2("size", shape.size);
    shape.cornerRadius = f.Float("cornerRadius", shape.cornerRadius);
    shape.image = f.String("image", shape.image);
}

} // namespace engine
