#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Orthographic camera looking down -z at the xy plane; its transform gives the view centre
// (its rotation is not used). Screen points are logical pixels, origin top-left, y down.
class Camera final : public Behaviour {
public:
    float orthographicSize = 5; // half the view height in world units
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    Camera();
    ~Camera() override;

    // The first active and enabled camera, in the order cameras were made; null when none.
    static Camera* main();

    float aspect() const;
    float pixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The world point on the camera's z = 0 plane under a screen point.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // Half the view size in world units (x, y).
    Vec2 halfExtents() const;
};

} // namespace engine
