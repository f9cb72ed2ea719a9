#pragma once
#include "engine/ui/ScrollRect.h"

namespace engine {

// A scroll view whose remembered drag origin can be shifted: code that moves the content while
// the player drags shifts it by the same amount, so the drag carries on from the moved content.
class CustomScrollRect final : public ScrollRect {
public:
    void UpdateContentStartPos(Vec2 deltaPos) { contentStart_ = contentStart_ + deltaPos; }
    Vec2 contentStartPosition() const { return contentStart_; }
};

} // namespace engine
