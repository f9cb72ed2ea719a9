/*
 * Connects scene objects to static access points: a waking RaviCamera publishes its camera, an
 * enabled RaviMonoHelper publishes itself, and other code reaches both through handles. Run passes
 * a routine to the published helper, which starts it under its own object. RegisterCoreTypes ties
 * scene-file type names to functions that add the components.
 */
#include "core/RaviBehaviour.h"

#include "core/CustomGridLayout.h"
#include "core/RaviDebug.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Ravi {

void RaviCachedBehaviour::Awake() {
    _transform = &transform();
}

// Until Awake has run, or if a subclass overrides it without calling this one, _transform is null
// and transform() is used instead.
engine::Vec3 RaviCachedBehaviour::_position() const {
    return (_transform ? *_transform : transform()).position();
}
void RaviCachedBehaviour::_position(engine::Vec3 world) {
    (_transform ? *_transform : transform()).SetPosition(world);
}
float RaviCachedBehaviour::_rotation() const {
    return (_transform ? *_transform : transform()).rotation();
}
void RaviCachedBehaviour::_rotation(float worldDegrees) {
    (_transform ? *_transform : transform()).SetRotation(worldDegrees);
}

void RaviCamera::Awake() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) engine::Log::Warning("RaviCamera on '" + gameObject().name() + "' has no camera beside it");
    // Stored even when null, so after a failed lookup Current() gives null and not the camera of
    // an earlier RaviCamera.
    current_ = camera;
}

engine::Routines::Id RaviMonoHelper::StartRoutine(engine::Routine routine, std::string name) {
    return engine::Routines::Start(&gameObject(), std::move(routine), std::move(name));
}

engine::Routines::Id RaviMonoHelper::Run(engine::Routine routine, std::string name) {
    if (RaviMonoHelper* helper = Instance()) return helper->StartRoutine(std::move(routine), std::move(name));
    // The text is built before name is moved from in the call below.
    engine::Log::Warning("RaviMonoHelper: no instance in the scene; routine '" + name + "' runs unowned");
    return engine::Routines::Start(nullptr, std::move(routine), std::move(name));
}

void RaviMonoHelper::OnEnable() {
    _gizmosList.clear();
    instance_ = this;
}

void RaviMonoHelper::Update() {
    // While the flag is set, the list holds just what was added since the previous Update.
    if (RaviDebug::gizmosClear) _gizmosList.clear();
}

void RegisterCoreTypes() {
    engine::TypeRegistry::Register(
        "RaviCamera", [](engine::GameObject& o, const engine::Fields&) { o.AddComponent<RaviCamera>(); });
    engine::TypeRegistry::Register("RaviMonoHelper", [](engine::GameObject& o, const engine::Fields&) {
        o.AddComponent<RaviMonoHelper>();
    });
    engine::TypeRegistry::Register("CustomGridLayout", [](engine::GameObject& o, const engine::Fields& f) {
        // Fields are assigned after AddComponent returns, so code run inside it sees the class
        // defaults.
        auto& g = o.AddComponent<CustomGridLayout>();
        g.rowCount = f.Int("rowCount", g.rowCount);
        g.colCount = f.Int("colCount", g.colCount);
        g.spacingX = f.Float("spacingX", g.spacingX);
        g.spacingY = f.Float("spacingY", g.spacingY);
        g.offsetX = f.Float("offsetX", g.offsetX);
        g.offsetY = f.Float("offsetY", g.offsetY);
        g.elementWidth = f.Float("elementWidth", g.elementWidth);
        g.elementHeight = f.Float("elementHeight", g.elementHeight);
    });
}

} // namespace Ravi
