/*
 * Tracks live cameras in one list, which the constructor and destructor maintain, and converts
 * points between world and screen using the camera's position and one shared scale.
 */
#include "engine/Camera.h"

#include "engine/Screen.h"
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Built on first use, so even a camera constructed during static initialisation finds it ready.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::Camera() { Cameras().push_back(this); }
Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }

float Camera::pixelsPerUnit() const {
    // With a height of 720 and a size of 5 this gives 72; a size of zero or less gives 1.
    return orthographicSize > 0 ? static_cast<float>(Screen::height) / (2 * orthographicSize) : 1.f;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the minus.
    return {Screen::width * 0.5f + (world.x - c.x) * ppu, Screen::height * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - Screen::width * 0.5f) / ppu, c.y - (screen.y - Screen::height * 0.5f) / ppu, 0};
}

} // namespace engine
