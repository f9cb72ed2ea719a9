#pragma once
#include "engine/Transform.h"

namespace board {

// The root object above t: the level scene's root for a board piece. Blocker bodies made during
// play live there, so they go when the level scene does.
inline engine::Transform& LevelRoot(engine::Transform& t) {
    engine::Transform* root = &t;
    while (root->parent())
        root = root->parent();
    return *root;
}

} // namespace board
