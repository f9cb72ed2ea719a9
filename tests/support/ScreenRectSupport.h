#pragma once
#include "engine/Renderer2D.h"
#include "engine/Screen.h"

// Screen rectangles (pixels, y down) compared the way a player sees widgets: overlapping, or one
// lying within another.
namespace layouttest {

inline bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Half a pixel of slack for the rounding of transformed corners.
inline bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

inline engine::RectF ScreenBounds() {
    return {0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
}

} // namespace layouttest
