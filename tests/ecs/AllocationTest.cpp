// Heap allocations counted across the whole test program, so a warm world can be shown to run
// its frames without any.
#include "engine/EngineTestSupport.h"

#include "ecs/ravi/Query.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "ecs/ravi/tween/TweenSystems.h"
#include "engine/Ease.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free; with the sanitizers on, g++ inlines the library's
// sized delete into it and takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Ravi::Ecs::Query;

struct Hp {
    int value = 0;
};
struct Mark {};
struct Frozen {};

// One frame's structural traffic: a batch of entities made and a batch of the oldest removed
// out of order, a tag put on from inside an iteration (committing as it goes) and cleared, a
// component moved between entities.
struct Churn final : ecs::ISystem {
    Query<Hp>* all = nullptr;
    Query<Hp, Mark>* marked = nullptr;
    std::vector<ecs::Entity> live;
    int frame = 0;
    void OnUpdate(float) override {
        ecs::World& w = *world();
        for (int i = 0; i < 64; ++i) {
            ecs::Entity e = w.CreateEntity();
            w.GetPool<Hp>().Add(e).value = frame;
            if (i % 3 == 0) w.GetPool<Frozen>().Add(e);
            live.push_back(e);
        }
        w.Commit();
        for (int i = 0; i < 64; ++i)
            w.RemoveEntity(live[(i * 37) % 64]);
        live.erase(live.begin(), live.begin() + 64);
        all->ForEach([&](ecs::Entity e, Hp& hp) {
            if (hp.value % 2 == 0) w.GetPool<Mark>().Add(e);
            w.Commit();
        });
        w.Commit();
        marked->RemoveComponentForAll<Mark>();
        w.GetPool<Frozen>().Remove(live[frame % live.size()]);
        w.GetPool<Frozen>().Add(live[(frame * 7) % live.size()]);
        ++frame;
    }
};

TEST(Allocation, AWarmWorldRunsItsFramesWithoutHeapAllocations) {
    auto world = ecs::World::Create("w");
    Query<Hp> all(*world);
    Query<Hp, Mark> marked(*world);
    Query<Hp> thawed(*world);
    thawed.Without<Frozen>();
    auto group = world->CreateSystemsGroup();
    auto* churn = group->Add<Churn>();
    churn->all = &all;
    churn->marked = &marked;
    for (int i = 0; i < 512; ++i)
        churn->live.push_back(world->CreateEntity());
    churn->live.reserve(1024);
    world->AddSystemsGroup(0, std::move(group));
    // Warm: long enough for the filters' gaps to have built up and been dropped a few times.
    for (int i = 0; i < 40; ++i)
        world->Update(1.f / 60);
    const long before = g_allocations.load();
    for (int i = 0; i < 64; ++i)
        world->Update(1.f / 60);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(world->AliveCount(), 512u);
    EXPECT_FALSE(thawed.IsEmpty());
}

TEST(Allocation, AWarmFrameOfRunningTweensTakesNoHeapMemory) {
    using namespace Ravi::Ecs::Tween;
    auto engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("tweens");
    ecs::World::ClearWorldPlugins();
    TweenPlugin::AddPlugin();
    auto world = ecs::World::Create("tweens");
    const engine::AnimationCurve& curve = engine::AnimationCurveDatabase::EaseOutBack();
    for (int i = 0; i < 64; ++i) {
        const bool ui = i % 4 == 3;
        engine::GameObject* o =
            scene->CreateObject("tweened", ui ? engine::TransformKind::Rect : engine::TransformKind::World);
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(e, {&o->transform()});
        if (ui) world->GetPool<Ravi::Ecs::ViewRef<engine::RectTransform>>().Set(e, {o->rectTransform()});
        TweenList list;
        switch (i % 4) {
        case 0:
            list.push_back(std::make_unique<TweenLib::MoveTween>(curve, 0.3f, engine::Vec3{1, 2, 0}));
            break;
        case 1:
            list.push_back(std::make_unique<TweenLib::ShakeRotateTween>(curve, 0.4f, 3, 10.f));
            break;
        case 2:
            list.push_back(
                std::make_unique<TweenLib::PunchScaleTween>(curve, 0.5f, engine::Vec3{1, 1, 0}, 4, 1, 0));
            break;
        default:
            list.push_back(
                std::make_unique<TweenLib::AnchoredPositionTween>(curve, 0.6f, engine::Vec3{9, 9, 0}));
        }
        TweenExtension::SetLoop(*list.back(), -1, i % 2 ? TweenLoopType::Linear : TweenLoopType::PingPong);
        if (ui)
            TweenExtension::AddOrSetRectTransformTween(*world, e, std::move(list));
        else
            TweenExtension::AddOrSetTransformTween(*world, e, std::move(list));
    }
    for (int i = 0; i < 10; ++i) // the group starts, every tween takes its start
        world->Update(1.f / 60);
    const long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) {
        world->Update(1.f / 60);
        world->FixedUpdate(1.f / 50);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_FALSE(Query<TransformTweenComponent>(*world).IsEmpty()) << "the tweens are still running";
    world.reset();
    ecs::World::ClearWorldPlugins();
}

} // namespace
