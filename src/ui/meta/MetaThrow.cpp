/*
 * Turns a throw request into a particle whose flight is stored as two offsets around a centre
 * point. ThrowMetaScrew fills the request from the visual setting and passes it to ThrowParticle,
 * which makes the object and writes the flight to its component. Moving it is left to
 * ParticleThrowSystem, which calls Slerp on those offsets and runs the finish action.
 */
#include "ui/meta/MetaThrow.h"

#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "ui/meta/MetaComponents.h"

#include <algorithm>
#include <cmath>

namespace ui {

using engine::Vec3;

Vec3 InsideUnitSphere() {
    for (;;) {
        const Vec3 u{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f),
                     engine::Random::Range(-1.f, 1.f)};
        // Points from the cube that fall outside the sphere are drawn again. About half are kept,
        // so two tries are usual.
        if (engine::Length(u) <= 1) return u;
    }
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    const float la = engine::Length(a), lb = engine::Length(b);
    // A near-zero offset has no direction to normalise, so the blend is linear instead.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 na = a * (1 / la), nb = b * (1 / lb);
    const float dot = std::clamp(na.x * nb.x + na.y * nb.y + na.z * nb.z, -1.f, 1.f);
    const float angle = std::acos(dot);
    const float length = la + (lb - la) * t;
    // Near-parallel offsets would make the division by s below blow up; a straight blend is
    // practically the same here.
    if (angle < 1e-4f) return (na + (nb - na) * t) * length;
    const float s = std::sin(angle);
    const Vec3 dir = na * (std::sin((1 - t) * angle) / s) + nb * (std::sin(t * angle) / s);
    return dir * length;
}

engine::GameObject* ThrowParticle(ecs::World& world, const SpawnThrowableParticle& request,
                                  engine::Transform* parent) {
    const Ravi::TemplateRef& prefab = request.prefab;
    if (!prefab) {
        engine::Log::Error("ThrowParticle: no particle template");
        return nullptr;
    }
    const Vec3 u = InsideUnitSphere();
    const Vec3 target = request.targetPosition + u * request.positionRandomFactor;
    Vec3 centre = (request.position + target) * 0.5f;
    // Lowering the centre bends the path upward. From (0,0) to (4,0) with heightOffset 2, the
    // centre is (2,-2), both offsets are 2.83 long, and the halfway point is (2,0.83).
    centre.y -= request.heightOffset;
    engine::GameObject* made = prefab->Instantiate(parent);
    if (!made) return nullptr;
    made->transform().SetPosition(request.position);
    made->transform().SetRotation(u.z * 360);
    const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*made);
    auto& pool = world.GetPool<ThrowableParticleComponent>();
    // The flight lives in the component, so an object without one could never land and is
    // destroyed.
    if (e.IsNull() || !world.IsAlive(e) || !pool.Has(e)) {
        engine::Log::Error("ThrowParticle: the particle template has no ThrowableParticleProvider");
        engine::GameObject::Destroy(made);
        return nullptr;
    }
    ThrowableParticleComponent& p = pool.Get(e);
    p.centerPosition = centre;
    p.relativeStartPos = request.position - centre;
    p.relativeTargetPos = target - centre;
    p.rotationFactor = u;
    p.duration =
        request.duration + engine::Random::Range(-request.durationRandomFactor, request.durationRandomFactor);
    p.onFinishAction = request.onFinishAction;
    return made;
}

void ThrowMetaScrew(ecs::World& world, engine::Transform* parent, const Ravi::TemplateRef& prefab,
                    const Setting::MetaVisualSetting& look, engine::Vec3 target) {
    ecs::World* live = &world;
    SpawnThrowableParticle request;
    request.prefab = prefab;
    request.position = look.spawnPos;
    request.targetPosition = target;
    request.heightOffset = look.targetHeightOffset;
    request.positionRandomFactor = look.targetPositionRandomFactor;
    request.duration = look.sendDuration;
    request.durationRandomFactor = look.durationRandomFactor;
    // This runs at landing, long after this call, so the world is checked before it is used.
    request.onFinishAction = [live] {
        if (ecs::World::IsLive(live)) live->GetPool<ScrewReachedComponent>().Set(live->CreateEntity(), {});
    };
    ThrowParticle(world, request, parent);
}

} // namespace ui
