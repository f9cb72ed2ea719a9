#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routines.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace Ravi {

// Base of the studio's scene behaviours. Its log helpers write nothing: game code that wants a
// log line writes to engine::Log.
class RaviBehaviour : public engine::Behaviour {
public:
    void Log(std::string_view message) const { (void)message; }
    void Log(std::string_view message, engine::Color color) const { (void)message, (void)color; }
    void print(std::string_view message) const { (void)message; }
    void LogVariable(std::string_view message) const { (void)message; }
};

// Keeps its own transform from wake-up on, for behaviours that move themselves every frame.
class RaviCachedBehaviour : public RaviBehaviour {
public:
    void Awake() override;

    // World position and rotation through the cached transform.
    engine::Vec3 _position() const;
    void _position(engine::Vec3 world);
    float _rotation() const;
    void _rotation(float worldDegrees);

protected:
    engine::Transform* _transform = nullptr;
};

// Sits on the main camera of each scene; everything that needs "the" camera reads Current.
class RaviCamera : public RaviBehaviour {
public:
    // The camera of the RaviCamera that woke last; null when none did or it is gone.
    static engine::Camera* Current() { return current_.Get(); }
    static void SetCurrent(engine::Camera* camera) { current_ = camera; }

    void Awake() override;

private:
    inline static engine::Handle<engine::Camera> current_;
};

struct GizmosData {
    std::function<void()> action;
    engine::Color color;
};

// The scene's helper object: hosts waiting routines for code that is not a scene behaviour.
class RaviMonoHelper : public RaviBehaviour {
public:
    static RaviMonoHelper* Instance() { return instance_.Get(); }

    // Starts a routine owned by the helper's object, so it stops with the scene.
    engine::Routines::Id StartRoutine(engine::Routine routine, std::string name = "RaviMonoHelper");
    // Starts the routine on the current instance; without one it is logged and runs unowned.
    static engine::Routines::Id Run(engine::Routine routine, std::string name = "RaviMonoHelper");

    void GizmosAdd(GizmosData data) { _gizmosList.push_back(std::move(data)); }
    const std::vector<GizmosData>& gizmosList() const { return _gizmosList; }

    void OnEnable() override;
    void Update() override;

private:
    inline static engine::Handle<RaviMonoHelper> instance_;
    std::vector<GizmosData> _gizmosList;
};

// Scene-file names of the behaviours above ("RaviCamera", "RaviMonoHelper"...).
void RegisterCoreTypes();

} // namespace Ravi
