// Engine frame cost against scene size: an idle headless frame (nothing changes, nothing drawn)
// of scenes of 1k and 16k objects, given per object so that a cost linear in the scene shows as
// the same figure for both.
#include "Budget.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace {

class Spinner final : public engine::Behaviour {
public:
    void Update() override { transform().SetLocalRotation(transform().localRotation() + 0.5f); }
};

// Groups of eight sprites, a parent and seven children; one object in four spins and one in
// eight is a body at rest with a collider.
void Build(engine::Scene& scene, int objects) {
    for (int g = 0; g * 8 < objects; ++g) {
        engine::GameObject* group = scene.CreateObject("group");
        group->transform().SetPosition({static_cast<float>(g % 64) * 3, static_cast<float>(g / 64) * 3, 0});
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* o = i == 0 ? group : engine::GameObject::Create("piece", &group->transform());
            if (i > 0) o->transform().SetLocalPosition({static_cast<float>(i) * 0.35f - 1.2f, 0.5f, 0});
            o->AddComponent<engine::SpriteRenderer>().size = {0.2f, 0.2f};
            if (i % 4 == 1) o->AddComponent<Spinner>();
            if (i == 2) {
                o->AddComponent<engine::Rigidbody2D>();
                o->AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
            }
        }
    }
}

// Each frame counts as one iteration per object, so the time per iteration is the time per object.
void IdleFramePerObject(benchmark::State& state, int objects) {
    engine::EngineOptions options;
    options.headless = true;
    options.drawEveryFrame = false;
    engine::Engine e(options, nullptr);
    engine::Physics2D::SetGravity({0, 0}); // the bodies rest, and fall asleep
    Build(*engine::SceneManager::CreateScene("bench"), objects);
    for (int i = 0; i < 120; ++i)
        e.StepFrame();
    std::int64_t frames = 0;
    while (state.KeepRunningBatch(objects)) {
        e.StepFrame();
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["objects"] = objects;
}

void IdleFrame1k(benchmark::State& state) {
    IdleFramePerObject(state, 1'000);
}
BENCHMARK(IdleFrame1k);
// A frame that grows with the scene may cost at most this much per object.
KNOT_BUDGET(IdleFrame1k, 100);

void IdleFrame16k(benchmark::State& state) {
    IdleFramePerObject(state, 16'000);
}
BENCHMARK(IdleFrame16k);
KNOT_BUDGET(IdleFrame16k, 100);

} // namespace

KNOT_BENCH_MAIN()
