#include "engine/physics/PoseStamp.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cmath>

namespace engine {
namespace {

// Equal and of the same sign: -0 and 0 can round apart further on, and NaN never counts.
bool Same(float a, float b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

bool Same(Vec2 a, Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

} // namespace

bool PoseStamp::Unchanged(const Transform& t) const {
    if (count_ == 0) return false;
    const Transform* at = &t;
    for (std::size_t i = 0; i < count_; ++i) {
        const Link& l = links_[i];
        if (at != l.transform) return false;
        const Vec3 p = at->localPosition();
        const Vec3 s = at->localScale();
        if (!Same(p.xy(), l.position.xy()) || !Same(p.z, l.position.z) ||
            !Same(at->localRotation(), l.rotation) || !Same(s.xy(), l.scale))
            return false;
        at = at->parent();
    }
    return at == nullptr;
}

void PoseStamp::Take(const Transform& t) {
    count_ = 0;
    zKept_ = false;
    bool flatAbove = true;
    std::size_t n = 0;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (n == kMostLinks || at->gameObject().rectTransform()) return;
        links_[n] = {at, at->localPosition(), at->localRotation(), at->localScale().xy()};
        if (n > 0 && links_[n].position.z != 0) flatAbove = false;
        ++n;
    }
    count_ = n;
    // The world position sets z to (z above + z) - z above: exact for a +0, or for any other z
    // under a chain at zero; a -0 under a parent comes back as +0.
    const float z = links_[0].position.z;
    zKept_ = n == 1 || (z == 0 && !std::signbit(z)) || (z != 0 && flatAbove);
}

} // namespace engine
