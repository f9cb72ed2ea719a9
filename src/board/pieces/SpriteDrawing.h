#pragma once
#include "engine/Renderer2D.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace board {

// What a sprite is to our engine: a procedural shape (or a PNG) that a sprite renderer draws.
// The board's shared "sprites" (panel outlines, screw heads, slot icons) are these.
struct SpriteDrawing {
    enum class Kind { None, Rect, RoundedRect, Circle, Polygon, Image };
    Kind kind = Kind::None;
    engine::Vec2 size{1, 1};          // Rect, RoundedRect; Circle: diameter in x
    float cornerRadius = 0;           // RoundedRect
    std::vector<engine::Vec2> points; // Polygon, around the centre, in order
    std::string image;                // Image: asset path

    bool empty() const { return kind == Kind::None; }
    // Makes the renderer draw this; an empty drawing switches nothing but the shape off.
    void ApplyTo(engine::SpriteRenderer& renderer) const;
    static SpriteDrawing Of(const engine::SpriteRenderer& renderer);

    // {"kind": "polygon", "points": [[x, y], ...]} / {"kind": "rect", "size": [w, h]} /
    // {"kind": "roundedRect", "size", "cornerRadius"} / {"kind": "circle", "size": [d, d]} /
    // {"kind": "image", "image": path, "size"}. Problems go to error.
    static std::optional<SpriteDrawing> FromJson(const nlohmann::json& j, std::string& error);
};

} // namespace board
