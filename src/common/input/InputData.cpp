#include "common/input/InputData.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiEvents.h"

namespace Game::ManagerSystem {
namespace {

// The scene's main camera and the UI-layer test at a screen point, kept in one place so the
// rest of this file does not care where they come from.
engine::Camera* CurrentCamera() {
    return engine::Camera::main();
}
bool PointerOverUIElement(engine::Vec2 screen) {
    return engine::EventSystem::IsPointerOverUI(screen);
}

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;
};

// The orthographic camera sits in front of the board (negative z) and looks along +z, so every
// ray through the screen is parallel to the camera's axis.
Ray RayThrough(const engine::Camera& camera, engine::Vec2 screen) {
    const engine::Vec3 onPlane = camera.ScreenToWorldPoint(screen);
    return {{onPlane.x, onPlane.y, camera.transform().position().z}, {0, 0, 1}};
}

// t = (o.axis - value) / (-d.axis); a ray parallel to the plane divides by zero.
engine::Vec3 PointAt(const Ray& ray, float engine::Vec3::*axis, float value) {
    const float t = (ray.origin.*axis - value) / -(ray.direction.*axis);
    return ray.origin + ray.direction * t;
}

const engine::Camera* CameraOrWarn() {
    const engine::Camera* camera = CurrentCamera();
    if (!camera)
        engine::Log::Warning("InputData: no main camera to project the pointer with; giving the origin");
    return camera;
}

engine::Vec3 Project(engine::Vec2 screen, float engine::Vec3::*axis, float value) {
    const engine::Camera* camera = CameraOrWarn();
    return camera ? PointAt(RayThrough(*camera, screen), axis, value) : engine::Vec3{};
}

engine::Vec3 ProjectDelta(engine::Vec2 screen, engine::Vec3 delta, float engine::Vec3::*axis, float value) {
    const engine::Camera* camera = CameraOrWarn();
    if (!camera) return {};
    return PointAt(RayThrough(*camera, screen), axis, value) -
           PointAt(RayThrough(*camera, screen - delta.xy()), axis, value);
}

engine::Vec2 PointerPosition() {
    return engine::Input::pointer().position;
}

} // namespace

bool InputData::IsOnUI() const {
    return PointerOverUIElement(PointerPosition());
}

engine::Vec3 InputData::GetWorldPositionX(float x) const {
    return Project(PointerPosition(), &engine::Vec3::x, x);
}
engine::Vec3 InputData::GetWorldPositionY(float y) const {
    return Project(PointerPosition(), &engine::Vec3::y, y);
}
engine::Vec3 InputData::GetWorldPositionZ(float z) const {
    return Project(PointerPosition(), &engine::Vec3::z, z);
}

engine::Vec3 InputData::GetWorldPositionDeltaX(float x) const {
    return ProjectDelta(PointerPosition(), mouseDelta, &engine::Vec3::x, x);
}
engine::Vec3 InputData::GetWorldPositionDeltaY(float y) const {
    return ProjectDelta(PointerPosition(), mouseDelta, &engine::Vec3::y, y);
}
engine::Vec3 InputData::GetWorldPositionDeltaZ(float z) const {
    return ProjectDelta(PointerPosition(), mouseDelta, &engine::Vec3::z, z);
}

} // namespace Game::ManagerSystem
