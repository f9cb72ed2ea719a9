/*
 * Drives ecs::World from outside and pins down when its changes take effect. Component values in a
 * pool change at once, while filter membership moves only at a commit, whether the test calls it
 * or the world makes it after a system's step. The system tests let small recording systems append
 * to one shared log, so a single comparison of that log checks waking, phase order, group order
 * and disposal together. Each test builds its own world, but the plugin list and the default world
 * are static, so the last test has to clear the plugins it adds.
 */
#include "ecs/framework/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Position {
    float x = 0;
};
struct Tag {};
struct Other {
    // Not zero, so a component that starts from its default can be told from one that was merely
    // zeroed.
    int v = 7;
};

// Returns the entities in the order the filter visits them, so that a comparison checks order as
// well as content.
std::vector<ecs::Entity> Members(ecs::Filter& f) {
    std::vector<ecs::Entity> out;
    f.ForEachEntity([&](ecs::Entity e) { out.push_back(e); });
    return out;
}

// A handle is an index plus a generation. After the removal and the commit the next entity gets
// the same index with another generation, and that difference is what makes the old handle `a`
// dead while `b` lives in its slot.
TEST(World, StaleHandlesNeverAliasTheEntityThatReusesTheSlot) {
    auto world = ecs::World::Create("w");
    ecs::Entity a = world->CreateEntity();
    world->RemoveEntity(a);
    world->Commit();
    ecs::Entity b = world->CreateEntity();
    EXPECT_EQ(a.index, b.index);
    EXPECT_NE(a.generation, b.generation);
    EXPECT_FALSE(world->IsAlive(a));
    EXPECT_TRUE(world->IsAlive(b));
    world->RemoveEntity(a); // stale: ignored
    EXPECT_TRUE(world->IsAlive(b));
    // Removal through a stale handle is ignored, but adding a component through one throws: there
    // is no entity to return a component for.
    EXPECT_THROW(world->GetPool<Position>().Add(a), std::logic_error);
}

TEST(World, AddKeepsAnExistingValueAndSetReplacesIt) {
    auto world = ecs::World::Create("w");
    auto& pool = world->GetPool<Other>();
    ecs::Entity e = world->CreateEntity();
    pool.Add(e).v = 3;
    // The second Add returns the stored component, still 3; had it built a new one, this would
    // read 7.
    EXPECT_EQ(pool.Add(e).v, 3);
    pool.Set(e, Other{9});
    EXPECT_EQ(pool.Get(e).v, 9);
    pool.Remove(e);
    EXPECT_FALSE(pool.Has(e));
    EXPECT_EQ(pool.Add(e).v, 7) << "re-adding after a removal starts from the default value";
}

TEST(World, ValuesAreVisibleAtOnceButMembershipOnlyAtCommit) {
    auto world = ecs::World::Create("w");
    auto& f = world->BuildFilter(world->Filter().With<Position>().Without<Tag>());
    ecs::Entity e = world->CreateEntity();
    world->GetPool<Position>().Add(e).x = 2;
    EXPECT_TRUE(world->GetPool<Position>().Has(e));
    // The pool already has the component, but no commit has run since, so the filter is still
    // empty.
    EXPECT_EQ(f.Count(), 0u);
    world->Commit();
    ASSERT_EQ(f.Count(), 1u);
    world->GetPool<Tag>().Add(e);
    // The excluded tag is in its pool by now, yet `e` stays a member until the commit below drops
    // it.
    EXPECT_EQ(f.Count(), 1u);
    world->Commit();
    EXPECT_EQ(f.Count(), 0u);
    // A filter built later starts from the last commit too.
    ecs::Entity g = world->CreateEntity();
    world->GetPool<Tag>().Add(g);
    auto& tags = world->BuildFilter(world->Filter().With<Tag>());
    // `g` carries its tag already but is not committed, so the new filter holds only `e`; the next
    // commit brings in `g` and makes it 2.
    EXPECT_EQ(tags.Count(), 1u);
    world->Commit();
    EXPECT_EQ(tags.Count(), 2u);
}

TEST(World, FiltersKeepCreationOrderWhenIndicesAreReused) {
    auto world = ecs::World::Create("w");
    auto& pos = world->GetPool<Position>();
    std::vector<ecs::Entity> es;
    for (int i = 0; i < 4; ++i)
        es.push_back(world->CreateEntity());
    world->RemoveEntity(es[1]);
    world->Commit();
    ecs::Entity late = world->CreateEntity(); // reuses index 1
    ASSERT_EQ(late.index, es[1].index);
    // Added in an order that matches neither creation nor index. By index the result would be
    // es[0], late, es[2], es[3]; by creation `late` comes last, although it sits in slot 1.
    for (ecs::Entity e : {late, es[3], es[0], es[2]})
        pos.Add(e);
    auto& f = world->BuildFilter(world->Filter().With<Position>());
    world->Commit();
    EXPECT_EQ(Members(f), (std::vector<ecs::Entity>{es[0], es[2], es[3], late}));
}

// An iteration visits the membership of the last commit, each live entity once, whatever the
// callback does to the world, committing included.
TEST(World, IterationIsStableWhileTheCallbackChangesTheWorld) {
    struct Case {
        const char* name;
        std::function<void(ecs::World&, ecs::Entity current, std::vector<ecs::Entity>& all)> act;
        std::vector<int> visited; // positions into `all`
        // Size of the filter after one more commit once the iteration has ended.
        std::size_t countAfter;
    };
    const std::vector<Case> cases = {
        {"adds the filter's component to new entities and commits",
         [](ecs::World& w, ecs::Entity, auto&) {
             // Each of the three visits adds one member and commits it, giving 3 + 3 = 6
             // afterwards, but the running iteration does not reach the new ones.
             w.GetPool<Position>().Add(w.CreateEntity());
             w.Commit();
         },
         {0, 1, 2},
         6},
        {"removes its own component and commits",
         [](ecs::World& w, ecs::Entity cur, auto&) {
             w.GetPool<Position>().Remove(cur);
             w.Commit();
         },
         {0, 1, 2},
         0},
        {"removes a later entity and commits",
         [](ecs::World& w, ecs::Entity cur, auto& all) {
             // Acts on the first visit only. all[2] is dead before its turn comes, so it is
             // skipped and two members remain.
             if (cur == all[0]) w.RemoveEntity(all[2]);
             w.Commit();
         },
         {0, 1},
         2},
        {"adds an excluded tag to every member",
         [](ecs::World& w, ecs::Entity, auto& all) {
             for (auto e : all)
                 w.GetPool<Tag>().Add(e);
         },
         {0, 1, 2},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = ecs::World::Create("w");
        std::vector<ecs::Entity> all;
        for (int i = 0; i < 3; ++i) {
            all.push_back(world->CreateEntity());
            // x stores the entity's position in `all`, which lets the callback below turn a
            // visited entity back into the numbers of `visited`.
            world->GetPool<Position>().Add(all.back()).x = float(i);
        }
        auto& f = world->BuildFilter(world->Filter().With<Position>());
        world->Commit();
        std::vector<int> visited;
        f.ForEachEntity([&](ecs::Entity e) {
            visited.push_back(int(world->GetPool<Position>().Get(e).x));
            c.act(*world, e, all);
        });
        EXPECT_EQ(visited, c.visited);
        // Changes a callback left uncommitted reach the filter here, before the count is read.
        world->Commit();
        EXPECT_EQ(f.Count(), c.countAfter);
    }
}

struct Recorder {
    std::vector<std::string> log;
};

// One recording system for every phase: the base class passed in decides which pass steps it, and
// the log entries look the same for all of them.
template <class Base> struct Rec : Base {
    Rec(Recorder& r, std::string n) : r(r), n(std::move(n)) {}
    void OnAwake() override { r.log.push_back(n + ".awake"); }
    void OnUpdate(float) override {
        r.log.push_back(n + ".step");
        // onStep is optional, and calling an empty std::function would throw. world() needs
        // `this->` because it comes from a base that depends on the template parameter.
        if (onStep) onStep(*this->world());
    }
    void Dispose() override { r.log.push_back(n + ".dispose"); }
    // A reference, and Dispose writes through it too, so the Recorder has to be declared before
    // the world that owns the system.
    Recorder& r;
    std::string n;
    std::function<void(ecs::World&)> onStep;
};

TEST(World, PassesRunEachPhaseInGroupKeyOrder) {
    Recorder r;
    auto world = ecs::World::Create("w");
    auto g1 = world->CreateSystemsGroup();
    auto g0 = world->CreateSystemsGroup();
    g1->Add<Rec<ecs::ISystem>>(r, "b.update");
    g1->Add<Rec<ecs::LateSystem>>(r, "b.late");
    g0->Add<Rec<ecs::CleanupSystem>>(r, "a.cleanup");
    g0->Add<Rec<ecs::ISystem>>(r, "a.update");
    g0->Add<Rec<ecs::FixedSystem>>(r, "a.fixed");
    // Key 1 goes in before key 0, so the expected log shows that the key decides the order and not
    // the time of adding. Inside a group, systems wake in the order they were added, whatever
    // their phase.
    world->AddSystemsGroup(1, std::move(g1));
    world->AddSystemsGroup(0, std::move(g0));
    world->Update(0.1f);
    world->FixedUpdate(0.02f);
    // Late systems of all groups run before any cleanup: b.late from group 1 comes ahead of
    // a.cleanup from group 0.
    world->LateUpdate(0.1f);
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"a.cleanup.awake", "a.update.awake", "a.fixed.awake",
                                        "b.update.awake", "b.late.awake", "a.update.step", "b.update.step",
                                        "a.fixed.step", "b.late.step", "a.cleanup.step"}));
}

TEST(World, UpdateFlagOffLetsTheGroupFinishAndSkipsEverythingAfter) {
    Recorder r;
    auto world = ecs::World::Create("w");
    auto g0 = world->CreateSystemsGroup();
    // The flag is cleared in the middle of a group. The rest of that group's update systems still
    // step, then the next group and the late and fixed passes are skipped, cleanup included.
    g0->Add<Rec<ecs::ISystem>>(r, "leave")->onStep = [](ecs::World& w) { w.SetUpdateEnabled(false); };
    g0->Add<Rec<ecs::ISystem>>(r, "same-group");
    g0->Add<Rec<ecs::CleanupSystem>>(r, "cleanup");
    auto g1 = world->CreateSystemsGroup();
    g1->Add<Rec<ecs::ISystem>>(r, "next-group");
    world->AddSystemsGroup(0, std::move(g0));
    world->AddSystemsGroup(1, std::move(g1));
    world->Update(0.1f);
    world->LateUpdate(0.1f);
    world->FixedUpdate(0.1f);
    // All four systems wake before the first step, next-group too although it never steps, so
    // exactly four entries lead the log.
    r.log.erase(r.log.begin(), r.log.begin() + 4); // awake steps
    EXPECT_EQ(r.log, (std::vector<std::string>{"leave.step", "same-group.step"}));
}

TEST(World, GroupsAddedDuringAFrameStartAtTheNextUpdate) {
    Recorder r;
    auto world = ecs::World::Create("w");
    auto g0 = world->CreateSystemsGroup();
    auto* adder = g0->Add<Rec<ecs::ISystem>>(r, "adder");
    adder->onStep = [&](ecs::World& w) {
        auto g = w.CreateSystemsGroup();
        g->Add<Rec<ecs::ISystem>>(r, "late-comer");
        w.AddSystemsGroup(5, std::move(g));
        // Runs once, so the second Update adds no further group. Keep it last: the lambda's
        // captures go away with it.
        adder->onStep = nullptr;
    };
    world->AddSystemsGroup(0, std::move(g0));
    world->Update(0.1f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"adder.awake", "adder.step"}));
    world->Update(0.1f);
    // The new group wakes before any system steps in the second frame, hence late-comer.awake
    // ahead of adder.step; its own step follows because key 5 sorts after key 0.
    EXPECT_EQ(r.log, (std::vector<std::string>{"adder.awake", "adder.step", "late-comer.awake", "adder.step",
                                               "late-comer.step"}));
}

TEST(World, EverySystemStepIsFollowedByACommit) {
    // What the systems write to is made first, so it outlives the world, whose end disposes them.
    Recorder r;
    std::vector<std::size_t> seen;
    auto world = ecs::World::Create("w");
    auto& f = world->BuildFilter(world->Filter().With<Tag>());
    auto g = world->CreateSystemsGroup();
    g->Add<Rec<ecs::ISystem>>(r, "writer")->onStep = [](ecs::World& w) {
        w.GetPool<Tag>().Add(w.CreateEntity());
    };
    // Counts 1 and then 2 only because the writer's step is committed before the reader runs; with
    // one commit at the end of the frame it would see 0 and 1.
    g->Add<Rec<ecs::ISystem>>(r, "reader")->onStep = [&](ecs::World&) { seen.push_back(f.Count()); };
    world->AddSystemsGroup(0, std::move(g));
    world->Update(0.1f);
    world->Update(0.1f);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

TEST(World, DisposeEndsStartedSystemsAndRemovedOnesAtTheNextStart) {
    Recorder r;
    auto world = ecs::World::Create("w");
    auto g = world->CreateSystemsGroup();
    auto* keep = g->Add<Rec<ecs::ISystem>>(r, "keep");
    auto* drop = g->Add<Rec<ecs::ISystem>>(r, "drop");
    (void)keep;
    // Taken before the move, after which `g` no longer holds the group.
    auto* groupPtr = g.get();
    world->AddSystemsGroup(0, std::move(g));
    world->Update(0.1f);
    // The removed system is not ended here but when the next Update starts, so drop.dispose is
    // logged ahead of the second keep.step.
    groupPtr->RemoveSystem(drop);
    world->Update(0.1f);
    world->Dispose();
    EXPECT_EQ(r.log, (std::vector<std::string>{"keep.awake", "drop.awake", "keep.step", "drop.step",
                                               "drop.dispose", "keep.step", "keep.dispose"}));
    world->Update(0.1f); // a disposed world does nothing
    EXPECT_EQ(r.log.size(), 7u);
}

struct CountingPlugin : ecs::IWorldPlugin {
    int init = 0, deinit = 0;
    void Initialize(ecs::World&) override { ++init; }
    void Deinitialize(ecs::World&) override { ++deinit; }
};

TEST(World, PluginsAndTheDefaultWorld) {
    auto plugin = std::make_shared<CountingPlugin>();
    ecs::World::AddWorldPlugin(plugin);
    {
        auto first = ecs::World::Create("first");
        auto second = ecs::World::Create("second");
        EXPECT_EQ(ecs::World::Default(), first.get());
        EXPECT_EQ(plugin->init, 2);
        first->Dispose();
        // The default is cleared and does not pass on to `second`, which is still alive.
        EXPECT_EQ(ecs::World::Default(), nullptr);
        EXPECT_EQ(plugin->deinit, 1);
    }
    // The end of the scope ends `second`; `first` was disposed by hand and is not counted twice.
    EXPECT_EQ(plugin->deinit, 2);
    // The list is static: without this, worlds created by later tests would initialize this plugin
    // as well.
    ecs::World::ClearWorldPlugins();
}

} // namespace
