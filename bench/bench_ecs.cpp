// ECS operations the game leans on every frame: iterating a query, tagging and committing,
// the empty-commit after each of ~250 systems, and one-frame event traffic.
#include "Budget.h"

#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"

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

std::unique_ptr<ecs::World> MakeWorld(int n) {
    auto w = ecs::World::Create("bench");
    for (int i = 0; i < n; ++i) {
        auto e = w->CreateEntity();
        w->GetPool<Pos>().Add(e);
        w->GetPool<Vel>().Add(e);
    }
    w->Commit();
    return w;
}

// 1000 screws' worth of components moved once.
void QueryForEach1000(benchmark::State& state) {
    auto w = MakeWorld(1000);
    Ravi::Ecs::Query<Pos, Vel> q(*w);
    for (auto _ : state) {
        q.ForEach([](ecs::Entity, Pos& p, Vel& v) {
            p.x += v.x;
            p.y += v.y;
        });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(QueryForEach1000);
KNOT_BUDGET(QueryForEach1000, 10'000);

// A click tag added to and cleared from 100 entities, with the commits in between.
void TagAndClear100(benchmark::State& state) {
    auto w = MakeWorld(100);
    Ravi::Ecs::Query<Pos> all(*w);
    Ravi::Ecs::Query<Pos, Tag> tagged(*w);
    for (auto _ : state) {
        all.AddComponentForAll<Tag>();
        w->Commit();
        tagged.RemoveComponentForAll<Tag>();
        w->Commit();
    }
}
BENCHMARK(TagAndClear100);
KNOT_BUDGET(TagAndClear100, 60'000);

// The commit that follows every system step when nothing changed.
void EmptyCommit(benchmark::State& state) {
    auto w = MakeWorld(1000);
    for (auto _ : state)
        w->Commit();
}
BENCHMARK(EmptyCommit);
KNOT_BUDGET(EmptyCommit, 50);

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

} // namespace

KNOT_BENCH_MAIN()
