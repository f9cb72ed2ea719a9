#pragma once
#include "core/RaviBehaviour.h"
#include "engine/Math.h"

#include <vector>

namespace common {

// Scene data of the game scene: the safe play area and its outline. No code reads it.
class PlayAreaProvider final : public engine::Behaviour {
public:
    struct Bounds {
        engine::Vec3 center;
        engine::Vec3 size;
    };
    Bounds safeArea;
    std::vector<engine::Vec2> collider; // polygon outline, local points
};

// Marks the object holding the board's layers; carries nothing.
class LayerSetting final : public engine::Behaviour {};

// A round hole in a panel, as a polygon of pointCount points.
class Hole final : public engine::Behaviour {
public:
    int pointCount = 0;
    float radius = 0;

    // The local points of a circle: (radius cos(2 pi i / n), radius sin(2 pi i / n), 0).
    static std::vector<engine::Vec3> CircleVertexPositions(int pointCount, float radius);
    // The circle's points in world space (x, y); none when pointCount <= 0.
    std::vector<engine::Vec2> GetBounds() const { return GetBoundsArray(); }
    std::vector<engine::Vec2> GetBoundsArray() const;
};

// Authoring tool: lays every active transform below its object out on an ellipse.
class EllipsePlacer final : public engine::Behaviour {
public:
    float horizontal = 0;
    float vertical = 0;
    float angleOffset = 0; // degrees
    engine::Vec3 center;

    void PlaceObjects();
};

// Scene-file names of this folder's behaviours and providers.
void RegisterSmallFrameTypes();

} // namespace common
