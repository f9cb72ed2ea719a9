#pragma once
#include "support/SceneStartSupport.h"

#include "ecs/ravi/RaviInject.h"

#include <initializer_list>
#include <memory>

// A small world named as the game's, with one group the test fills with the systems under test
// and then starts with the shared objects they need. Scenes loaded after SetUp make their
// providers' entities in it.
class UiWorldTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        world = ecs::World::Create("Default World");
        group = world->CreateSystemsGroup();
    }
    void TearDown() override {
        group.reset();
        world.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    void Start(std::initializer_list<Ravi::Ecs::Injectable*> shared = {}) {
        for (Ravi::Ecs::Injectable* o : shared)
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    // One frame of the world's per-frame and late passes.
    void Frame(float dt) {
        world->Update(dt);
        world->LateUpdate(dt);
    }

    std::unique_ptr<ecs::World> world;
    std::unique_ptr<ecs::SystemsGroup> group;
};
