// What the game asks of its ECS, each at 1k to 1M entities: iterating one and two components,
// making and destroying entities (in any destroy order), tagging and untagging every entity,
// reading a component by handle, all judged per entity; an idle frame of 300 systems (a commit
// after each step) with 150 component types, judged per frame; one frame of event traffic; and
// one frame of the tween plug-in's systems with 1,000 entities each running a transform tween.
#include "Budget.h"

#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "ecs/ravi/tween/TweenSystems.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Pos {
    float x = 0, y = 0;
};
struct Vel {
    float x = 1, y = 1;
};
struct Tag {};
struct Ev {
    int n = 0;
};
template <int N> struct Kind { int value = N; };

void Counts(benchmark::internal::Benchmark* b) {
    for (int n : {1'000, 10'000, 100'000, 1'000'000})
        b->Arg(n);
}

std::unique_ptr<ecs::World> MakeWorld(int n) {
    auto w = ecs::World::Create("bench");
    auto& pos = w->GetPool<Pos>();
    auto& vel = w->GetPool<Vel>();
    for (int i = 0; i < n; ++i) {
        auto e = w->CreateEntity();
        pos.Add(e);
        vel.Add(e);
    }
    w->Commit();
    return w;
}

std::vector<std::size_t> Shuffled(std::size_t n) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    return order;
}

void IterateOneComponent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = MakeWorld(n);
    Ravi::Ecs::Query<Pos> q(*w);
    for (auto _ : state) {
        q.ForEach([](ecs::Entity, Pos& p) { p.x += 1; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(IterateOneComponent)->Apply(Counts);
KNOT_BUDGET_PER_ITEM(IterateOneComponent, 1);

void IterateTwoComponents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = MakeWorld(n);
    Ravi::Ecs::Query<Pos, Vel> q(*w);
    for (auto _ : state) {
        q.ForEach([](ecs::Entity, Pos& p, const Vel& v) {
            p.x += v.x;
            p.y += v.y;
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(IterateTwoComponents)->Apply(Counts);
KNOT_BUDGET_PER_ITEM(IterateTwoComponents, 6);

enum class DestroyOrder { Creation, Reverse, Random };

// Entities made with two components, committed into a query, then all destroyed and committed.
void CreateCommitDestroy(benchmark::State& state, DestroyOrder order) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto w = ecs::World::Create("bench");
    auto& pos = w->GetPool<Pos>();
    auto& vel = w->GetPool<Vel>();
    Ravi::Ecs::Query<Pos, Vel> q(*w);
    std::vector<ecs::Entity> es(n);
    std::vector<std::size_t> victims(n);
    std::iota(victims.begin(), victims.end(), std::size_t{0});
    if (order == DestroyOrder::Reverse) std::reverse(victims.begin(), victims.end());
    if (order == DestroyOrder::Random) victims = Shuffled(n);
    auto cycle = [&] {
        for (auto& e : es) {
            e = w->CreateEntity();
            pos.Add(e);
            vel.Add(e);
        }
        w->Commit();
        for (std::size_t i : victims)
            w->RemoveEntity(es[i]);
        w->Commit();
    };
    cycle(); // warm: storage and indices exist from here on
    for (auto _ : state)
        cycle();
    if (q.GetLengthSlow() != 0) state.SkipWithError("the query kept destroyed entities");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK_CAPTURE(CreateCommitDestroy, creation_order, DestroyOrder::Creation)->Apply(Counts);
BENCHMARK_CAPTURE(CreateCommitDestroy, reverse_order, DestroyOrder::Reverse)->Apply(Counts);
BENCHMARK_CAPTURE(CreateCommitDestroy, random_order, DestroyOrder::Random)->Apply(Counts);
KNOT_BUDGET_PER_ITEM(CreateCommitDestroy, 150);

// A click tag put on every entity and cleared from every one, with the commits in between.
void TagAllUntagAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = MakeWorld(n);
    Ravi::Ecs::Query<Pos> all(*w);
    Ravi::Ecs::Query<Pos, Tag> tagged(*w);
    for (auto _ : state) {
        all.AddComponentForAll<Tag>();
        w->Commit();
        tagged.RemoveComponentForAll<Tag>();
        w->Commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TagAllUntagAll)->Apply(Counts);
KNOT_BUDGET_PER_ITEM(TagAllUntagAll, 60);

void GetByHandleRandom(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = MakeWorld(n);
    std::vector<ecs::Entity> handles;
    handles.reserve(n);
    for (std::size_t i : Shuffled(static_cast<std::size_t>(n)))
        handles.push_back(w->EntityAt(static_cast<std::uint32_t>(i)));
    auto& pos = w->GetPool<Pos>();
    for (auto _ : state) {
        float sum = 0;
        for (ecs::Entity e : handles)
            sum += pos.Get(e).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(GetByHandleRandom)->Apply(Counts);
KNOT_BUDGET_PER_ITEM(GetByHandleRandom, 6);

struct IdleSystem final : ecs::ISystem {
    void OnUpdate(float) override {}
};

constexpr int kKinds = 148; // with Pos and Vel: 150 component types

template <int... Ks>
void RegisterKinds(ecs::World& w, std::vector<ecs::Entity>& es, std::integer_sequence<int, Ks...>) {
    // Each kind has its pool, a filter, and a share of the entities.
    using Adder = void (*)(ecs::World&, ecs::Entity);
    static constexpr std::array<Adder, sizeof...(Ks)> adders = {
        [](ecs::World& world, ecs::Entity e) { world.GetPool<Kind<Ks>>().Add(e); }...};
    (w.BuildFilter(w.Filter().With<Kind<Ks>>().template With<Pos>()), ...);
    for (std::size_t i = 0; i < es.size(); ++i)
        adders[i % adders.size()](w, es[i]);
}

// One frame of 300 systems with nothing to do, in a world with 150 component types and filters.
void IdleFrame300Systems150Types(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = MakeWorld(n);
    std::vector<ecs::Entity> es;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i)
        es.push_back(w->EntityAt(i));
    RegisterKinds(*w, es, std::make_integer_sequence<int, kKinds>{});
    auto group = w->CreateSystemsGroup();
    for (int i = 0; i < 300; ++i)
        group->Add<IdleSystem>();
    w->AddSystemsGroup(0, std::move(group));
    w->Update(1.f / 60); // starts the group and commits the kinds
    for (auto _ : state)
        w->Update(1.f / 60);
}
BENCHMARK(IdleFrame300Systems150Types)->Apply(Counts);
KNOT_BUDGET(IdleFrame300Systems150Types, 10'000);

void EventSendListenDispatch(benchmark::State& state) {
    Ravi::Ecs::EventHub hub;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            hub.SendEvent(Ev{i});
        hub.DispatchEvents();
        int sum = 0;
        for (const Ev& e : hub.ListenEvent<Ev>())
            sum += e.n;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EventSendListenDispatch);
KNOT_BUDGET(EventSendListenDispatch, 2'000);

// 1,000 scene objects, each with an endless ping-pong tween of its own length: moves, scales and
// turns in turn, on the three eases the game uses. A frame is the world's per-frame pass, which
// here holds only the tween group (clean pass, commit, advance and write).
void TweensRunning1k(benchmark::State& state) {
    using namespace Ravi::Ecs::Tween;
    engine::EngineOptions options;
    options.drawEveryFrame = false;
    engine::Engine e(options, nullptr);
    engine::Scene* scene = engine::SceneManager::CreateScene("bench");
    ecs::World::ClearWorldPlugins();
    TweenPlugin::AddPlugin();
    auto w = ecs::World::Create("bench");
    const engine::AnimationCurve* curves[] = {&engine::AnimationCurveDatabase::EaseOutQuad(),
                                              &engine::AnimationCurveDatabase::Linear(),
                                              &engine::AnimationCurveDatabase::EaseOutBack()};
    for (int i = 0; i < 1'000; ++i) {
        engine::GameObject* o = scene->CreateObject("tweened");
        const ecs::Entity entity = w->CreateEntity();
        w->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(entity, {&o->transform()});
        const engine::AnimationCurve& curve = *curves[i % 3];
        const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
        TweenList list;
        if (i % 3 == 0)
            list.push_back(std::make_unique<TweenLib::MoveTween>(curve, duration, engine::Vec3{4, 2, 0}));
        else if (i % 3 == 1)
            list.push_back(
                std::make_unique<TweenLib::ScaleTween>(curve, duration, engine::Vec3{1.5f, 1.5f, 1}));
        else
            list.push_back(std::make_unique<TweenLib::RotateTween>(curve, duration, engine::Vec3{0, 0, 180}));
        TweenExtension::SetLoop(*list.back(), -1, TweenLoopType::PingPong);
        TweenExtension::AddOrSetTransformTween(*w, entity, std::move(list));
    }
    for (int i = 0; i < 10; ++i) // starts the group, takes every start value
        w->Update(1.f / 60);
    for (auto _ : state)
        w->Update(1.f / 60);
    w.reset();
    ecs::World::ClearWorldPlugins();
}
BENCHMARK(TweensRunning1k)->Unit(benchmark::kMicrosecond)->Repetitions(5); // the median decides
KNOT_BUDGET(TweensRunning1k, 50'000);                                      // 50 µs a frame

} // namespace

KNOT_BENCH_MAIN()
