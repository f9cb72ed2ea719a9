#pragma once
#include "engine/Math.h"

#include <cmath>
#include <span>

namespace engine {

class Camera;
class TextureCache;

// What a drawing component needs for one draw call.
struct DrawContext {
    Renderer2D& out;
    TextureCache& textures;
    const Camera* camera = nullptr; // world renderers only
    float alpha = 1;                // UI: product of the CanvasGroup alphas above
};

// Multiples of 90 degrees keep rectangles axis-aligned, so they can use the rectangle calls.
inline bool AxisAligned(float degrees) {
    const float m = std::fmod(std::fabs(degrees), 90.f);
    return m < 0.01f || m > 89.99f;
}

inline RectF BoundsOf(std::span<const Vec2> pts) {
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (Vec2 p : pts) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace engine
