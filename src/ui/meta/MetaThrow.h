#pragma once
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/framework/World.h"
#include "engine/Math.h"
#include "ui/meta/MetaComponents.h"

#include <functional>

// Thrown meta screws: one particle flies in an arc from a start point to a target and acts when
// it lands.
namespace ui {

// Makes the throw's particle under parent (its template's ThrowableParticleProvider gives the
// flight). Null, logged, when the template is missing or has no provider.
engine::GameObject* ThrowParticle(ecs::World& world, const SpawnThrowableParticle& request,
                                  engine::Transform* parent);

// One meta screw from the setting's spawn point to a buildable at target, under parent (the meta
// world's object); its arrival makes an entity with ScrewReachedComponent.
void ThrowMetaScrew(ecs::World& world, engine::Transform* parent, const Ravi::TemplateRef& prefab,
                    const Setting::MetaVisualSetting& look, engine::Vec3 target);

// A random point inside the unit sphere (from the engine's random source).
engine::Vec3 InsideUnitSphere();

// Spherical interpolation between two offsets: direction and length both move evenly.
engine::Vec3 Slerp(engine::Vec3 a, engine::Vec3 b, float t);

} // namespace ui
