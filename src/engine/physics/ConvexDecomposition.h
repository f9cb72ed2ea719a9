#pragma once
#include "engine/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Splits a simple polygon (either winding) into convex pieces of at most maxVertices corners each,
// every piece counter-clockwise. Repeated and collinear points are dropped first. Empty when the
// outline encloses no area or crosses itself.
std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, std::size_t maxVertices);

} // namespace engine
