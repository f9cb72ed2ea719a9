#pragma once
#include "engine/Math.h"

#include <array>
#include <cstddef>

namespace engine {

class Transform;

// What a transform's world pose is computed from: the local position, rotation and scale of it
// and of every transform above it, as they were when taken. While every one of them is as it
// was, the world position, rotation and scale are bit for bit the ones computed then, so the
// physics need not compute them again for an object that nothing moved. A chain through a UI
// rect never counts as unchanged (its local position comes from a layout the stamp cannot see),
// nor one deeper than the stamp holds. Held in place, so that taking one costs no memory.
class PoseStamp {
public:
    bool Unchanged(const Transform& t) const;
    void Take(const Transform& t);
    void Clear() { count_ = 0; }
    // Setting the world position again leaves the local z exactly as it is: the transform sits at
    // z 0, or everything above it does (as of the last Take).
    bool zKept() const { return zKept_; }

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        float rotation;
        Vec2 scale;
    };
    static constexpr std::size_t kMostLinks = 8;
    std::array<Link, kMostLinks> links_;
    std::size_t count_ = 0; // none: never unchanged
    bool zKept_ = false;
};

} // namespace engine
