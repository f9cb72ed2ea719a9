#pragma once
#include "engine/Component.h"
#include "engine/DrawContext.h"

#include <string>
#include <vector>

namespace engine {

// Something drawn in the world through the main camera, ordered by (sortingLayer, sortingOrder,
// creation order).
class Renderer : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    Color color{1, 1, 1, 1};

    virtual void Draw(DrawContext& ctx) const = 0;
    // False only when the renderer is certainly outside the camera's view.
    virtual bool InView(const Camera&) const { return true; }
};

enum class SpriteShape { Rect, RoundedRect, Circle, Polygon, Image };

// Depth drawn with a procedural shape in its own draw call, so that it keeps the renderer's
// place in the sorting order. Lengths are world units before the transform's scale; each part is
// off at 0. Not drawn for pictures.
struct SpriteLook {
    // A copy of the shape under it, moved by shadowOffset (in the world, whatever the turn), its
    // edge fading over shadowSoftness.
    Vec2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0};
    float shadowSoftness = 0;
    // The shape's own edge fading outwards over this width: for shadows drawn as their own sprite.
    float soften = 0;
    // A bold edge inside the outline in the colour times rimShade (below 1 darker, above lighter).
    float rim = 0;
    float rimShade = 0.65f;
    // A light band along the upper edges, inside the rim.
    float highlight = 0;
    float highlightAlpha = 0.4f;

    bool any() const { return shadowColor.a > 0 || soften > 0 || rim > 0 || highlight > 0; }
};

// A procedural shape or a PNG picture centred on the object. Sizes are world units before the
// transform's scale; a circle's diameter is size.x.
class SpriteRenderer final : public Renderer {
public:
    SpriteShape shape = SpriteShape::Rect;
    Vec2 size{1, 1};
    float cornerRadius = 0.1f; // RoundedRect
    std::vector<Vec2> points;  // Polygon, in local units, in order
    std::string image;         // Image: asset path of a PNG
    SpriteLook look;

    void Draw(DrawContext& ctx) const override;
    bool InView(const Camera& camera) const override;
};

// A line of text in the world; fontSize is the line height in world units.
class TextRenderer final : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;
    TextAlign alignment = TextAlign::Center;

    void Draw(DrawContext& ctx) const override;
};

} // namespace engine
