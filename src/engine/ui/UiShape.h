#pragma once
#include "engine/DrawContext.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class Fields;

enum class UiShapeKind { Rect, RoundedRect, Circle, Image };

// A small picture drawn by code on a canvas: a procedural shape or a PNG, centred on its origin.
// Sizes are canvas pixels before scale; a circle's diameter is size.x.
struct UiShape {
    UiShapeKind kind = UiShapeKind::Rect;
    Vec2 size{24, 24};
    float cornerRadius = 0; // RoundedRect
    std::string image;      // Image: asset path of a PNG
};

// Draws shape at the origin of canvasMatrix (canvas pixels, y up), turned and scaled by it.
// Turned rounded rectangles are drawn with square corners.
void DrawUiShape(DrawContext& ctx, const UiShape& shape, const Affine2D& canvasMatrix, Color color);

// The scene-file fields of a shape: "shape" ("Rect", "RoundedRect", "Circle", "Image"), "size",
// "cornerRadius", "image" (an image without a "shape" is drawn as the image).
void ReadUiShape(const Fields& f, UiShape& shape);

} // namespace engine
