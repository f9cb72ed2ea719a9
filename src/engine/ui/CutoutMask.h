#pragma once
#include "engine/UiComponents.h"

namespace engine {

class RectTransform;

// A dark overlay with one rectangular hole: it covers its parent's rectangle (the screen when
// it has none) in its colour, except for its own rectangle, which stays clear. Fitted onto a
// button, the hole singles that button out. It takes no taps itself: a see-through Image on the
// overlay's object stops taps that miss the hole.
class CutoutMask final : public Graphic {
public:
    CutoutMask() {
        raycastTarget = false;
        color = {0, 0, 0, 0.7f};
    }

    // Moves and sizes its rectangle onto target's: same pivot, place, turn and size on screen.
    void FitTo(const RectTransform& target);

    void Draw(DrawContext& ctx) const override;
};

} // namespace engine
