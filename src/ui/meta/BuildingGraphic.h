#pragma once
#include "engine/UiComponents.h"
#include "ui/meta/MetaComponents.h"

#include <string>
#include <vector>

namespace ui {

// A city building drawn by our code: its unbuilt outline faintly, and its finished look up to a
// fill line that rises with the progress, from the bottom of the height bounds to their top
// (both as shares of the rect's height). A bright seam marks the fill line while it rises.
class BuildingGraphic final : public engine::Graphic {
public:
    enum class Style { House, Tower, Dome, Block, Tree, Bridge };
    static constexpr std::size_t kStyleCount = 6;

    Style style = Style::House;
    engine::Color bodyColor{0.95f, 0.8f, 0.55f, 1};
    engine::Color roofColor{0.85f, 0.35f, 0.3f, 1};
    engine::Color windowColor{0.35f, 0.6f, 0.85f, 1};
    engine::Color ghostColor{1, 1, 1, 0.22f};
    engine::Color seamColor{1, 1, 0.85f, 0.9f};
    // What the drawing shows: the buildable's "_HeightBounds" and "_Progress".
    FillBlock block;

    void Draw(engine::DrawContext& ctx) const override;

    // The share of the rect's height the fill has reached (the bounds mapped by the progress).
    float FillLine() const;

private:
    mutable std::vector<engine::Vec2> clipped_, screen_; // scratch of Draw
};

} // namespace ui
