// A fail popup's offer carousel that has gone round once allocates nothing in its next round:
// focus changes, the row gliding to the next card, the dots opening, filling and closing.
#include "perf/AllocationCounter.h"

#include "common/removal/Removal.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Template.h"
#include "support/SceneStartSupport.h"
#include "ui/failoffer/FailOfferSystems.h"

#include <gtest/gtest.h>

namespace {

class CarouselAllocation : public SceneStartTest {};

TEST_F(CarouselAllocation, ASecondRoundOfTheCarouselTakesNoHeapMemory) {
    // The game's own headless engine, not the test one that records every drawing call.
    engine.reset();
    engine::EngineOptions options;
    options.headless = true;
    engine = engine::Engine::Create(options);
    ASSERT_TRUE(engine);
    engine::Scene* scene = LoadScene(
        "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
    auto world = ecs::World::Create("Default World");
    Setting setting;
    setting.offerSliderSetting.waitDuration = 0.5f; // a quick round
    Game::ManagerSystem::InputData input;
    Ravi::PrefabHolder prefabs;
    prefabs.failOfferPrefabs.fillDotPrefab = engine::Template::Load("prefabs/failOffer/fillDotPrefab.json");
    auto group = world->CreateSystemsGroup();
    group->Add<ui::ContentSliderSetSystem>();
    group->Add<ui::FailOfferOrderSetSystem>();
    group->Add<ui::FailOfferFocusSystem>();
    group->Add<ui::FailOfferSliderSystem>();
    group->Add<ui::FailOfferDotsSpawnDestroySystem>();
    group->Add<ui::FailOfferDotsAnimationSystem>();
    group->Add<ui::FailOfferScaleSystem>();
    group->Add<Game::ManagerSystem::DestroySystem>();
    for (Ravi::Ecs::Injectable* o : std::initializer_list<Ravi::Ecs::Injectable*>{&setting, &input, &prefabs})
        Ravi::Ecs::RaviInject::AddInjection(o, *world);
    world->AddSystemsGroup(3, std::move(group));
    Ravi::Ecs::RaviInject::WorldInject(*world);
    engine::Template::Load("prefabs/failOffer/failPopupFixture.json")
        ->Instantiate(&scene->Find("Canvas")->transform());

    constexpr float kDt = 1.f / 60;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world->Update(kDt);
            world->LateUpdate(kDt);
            engine->StepFrame();
        }
    };
    int changes = 0;
    auto count = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            changes += static_cast<int>(Ravi::Ecs::ListenEvent<ui::FocusedOfferChangedEvent>(*world).size());
        }
    };
    count(150); // a round of three cards, and some more
    const int warm = changes;
    perf::AllocationScope counting;
    count(120);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << perf::AllocationCounter::Report();
    EXPECT_GE(changes - warm, 3) << "the carousel went round again";
    world.reset();
    engine::SceneManager::UnloadAll();
}

} // namespace
