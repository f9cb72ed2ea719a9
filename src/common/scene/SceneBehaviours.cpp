/*
 * Computes point layouts for scene objects and registers the frame types by name, each with a
 * function that fills a new component from its scene fields. Hole turns a point count and radius
 * into an outline, and EllipsePlacer spreads its active descendants around an ellipse. Nothing
 * registers itself: the names become known only when RegisterSmallFrameTypes() is called.
 */
#include "common/scene/SceneBehaviours.h"

#include "common/scene/SmallSystems.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

#include <cmath>
#include <numbers>

namespace common {
namespace {
// Active descendants in hierarchy order (depth first, parents before children); an inactive
// object hides its whole subtree.
void CollectActive(engine::GameObject& o, std::vector<engine::Transform*>& out) {
    // The root's own active state is not checked here; PlaceObjects() does that before calling.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::GameObject& child = *o.child(i);
        if (!child.activeSelf()) continue;
        out.push_back(&child.transform());
        CollectActive(child, out);
    }
}

// The component is added first and then filled, so read sees its default values. Lambdas without
// captures convert to this plain function pointer.
template <class B> void RegisterBehaviour(const char* name, void (*read)(const engine::Fields&, B&)) {
    engine::TypeRegistry::Register(
        name, [read](engine::GameObject& o, const engine::Fields& f) { read(f, o.AddComponent<B>()); });
}
} // namespace

std::vector<engine::Vec3> Hole::CircleVertexPositions(int pointCount, float radius) {
    std::vector<engine::Vec3> points;
    // Must precede the reserve and the division: a negative count would become a huge size, and
    // zero would divide by zero.
    if (pointCount <= 0) return points;
    points.reserve(static_cast<std::size_t>(pointCount));
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(pointCount);
    // With 4 points and radius 2 the step is a quarter turn, giving about (2,0), (0,2), (-2,0),
    // (0,-2). The first point is not repeated at the end.
    for (int i = 0; i < pointCount; ++i)
        points.push_back({radius * std::cos(step * static_cast<float>(i)),
                          radius * std::sin(step * static_cast<float>(i)), 0});
    return points;
}

std::vector<engine::Vec2> Hole::GetBoundsArray() const {
    std::vector<engine::Vec2> out;
    for (const engine::Vec3& p : CircleVertexPositions(pointCount, radius))
        out.push_back(transform().TransformPoint(p.xy()));
    return out;
}

void EllipsePlacer::PlaceObjects() {
    std::vector<engine::Transform*> targets;
    if (gameObject().activeInHierarchy()) CollectActive(gameObject(), targets);
    // Zero targets do no harm, as the loop that divides by n then never runs.
    const auto n = static_cast<float>(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // With 4 targets and an offset of 90, the last one gets 270 + 90 = 360, which wraps to 0.
        const float degrees = std::fmod(360.f / n * static_cast<float>(i) + angleOffset, 360.f);
        const float a = degrees * engine::kDegToRad;
        // The position is local to each target's own parent, so a nested descendant is placed
        // relative to that parent, not to this object.
        targets[i]->SetLocalPosition(
            {center.x + horizontal * std::cos(a), center.y + vertical * std::sin(a), 0});
    }
}

void RegisterSmallFrameTypes() {
    RegisterBehaviour<LayerSetting>("LayerSetting", [](const engine::Fields&, LayerSetting&) {});
    RegisterBehaviour<Hole>("Hole", [](const engine::Fields& f, Hole& h) {
        // The current value is passed along as the fallback, so the defaults stay in the class.
        h.pointCount = f.Int("pointCount", h.pointCount);
        h.radius = f.Float("radius", h.radius);
    });
    RegisterBehaviour<EllipsePlacer>("EllipsePlacer", [](const engine::Fields& f, EllipsePlacer& e) {
        e.horizontal = f.Float("horizontal", e.horizontal);
        e.vertical = f.Float("vertical", e.vertical);
        e.angleOffset = f.Float("angleOffset", e.angleOffset);
        e.center = f.Vector3("center", e.center);
    });
    Ravi::Ecs::RegisterProvider<PlayAreaProvider>(
        "PlayAreaProvider", [](const engine::Fields& f, PlayAreaProvider& p) {
            p.safeArea.center = f.Vector3("safeAreaCenter", p.safeArea.center);
            p.safeArea.size = f.Vector3("safeAreaSize", p.safeArea.size);
            p.collider = f.Points("collider");
        });
    Ravi::Ecs::RegisterProvider<Game::ManagerSystem::ShadowObjectProvider>(
        "ShadowObjectProvider", [](const engine::Fields& f, Game::ManagerSystem::ShadowObjectProvider& p) {
            common::RefTransform(f, "parent", p.value.parent);
        });
}

} // namespace common
