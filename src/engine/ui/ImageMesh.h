#pragma once
#include "engine/Math.h"

#include <span>
#include <vector>

namespace engine {

struct SliceBorder;
enum class FillMethod;

// Triangles of a UI image in its rect's local space (canvas pixels, y up), with the picture's
// uvs (0..1, v down). Kept by the caller and refilled, so steady drawing needs no memory.
struct ImageMesh {
    std::vector<Vec2> points;
    std::vector<Vec2> uvs;
    std::vector<int> indices;

    void Clear();
    // A quad of the rect part r with the picture part uv (v down).
    void AddQuad(const RectF& r, const RectF& uv);
};

// Nine slices of a picture of textureSize pixels over rect: the corners keep border *
// borderScale canvas pixels (shrunk alike where the rect is smaller than two borders), the
// edges stretch along one axis and the centre along both.
void BuildSliced(ImageMesh& mesh, const RectF& rect, Vec2 textureSize, const SliceBorder& border,
                 float borderScale);

// The part of rect a fill shows, from origin (see Image), as a rect. Horizontal and vertical only.
RectF FilledRect(const RectF& rect, FillMethod method, int origin, float amount);

// The outline of the part of a convex shape a clockwise radial fill shows: the shape's centre,
// then the outline from the origin's direction round by amount of a turn. outline is the shape
// in order around its centre (either way round); an amount of 1 gives the outline itself.
void RadialFill(std::span<const Vec2> outline, Vec2 centre, int origin, float amount, std::vector<Vec2>& out);

// The outline of a rounded rect (radius in the same units), counter-clockwise with y up.
void RoundedRectOutline(const RectF& rect, float radius, std::vector<Vec2>& out);

} // namespace engine
