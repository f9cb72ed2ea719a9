/*
 * Pins down the rules of queries, injection and one-frame events. Component values change at once,
 * but which entities a query holds changes only at a commit. Injection fills the fields of systems
 * already in the world from the objects registered for it, and reports the fields it leaves empty.
 * An event waits until the next dispatch and can then be read by all systems for one frame. The
 * last test checks that the fast walk over a component store gives the same visits as the filter.
 */
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Ravi::Ecs;

namespace {

struct Hp {
    int value = 0;
};
struct Mark {};
struct Frozen {};

TEST(Query, AnEmptyQueryAnswersEveryOperationSafely) {
    auto world = ecs::World::Create("w");
    Query<Hp> q(*world);
    int calls = 0;
    q.ForEach([&](ecs::Entity, Hp&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.GetLengthSlow(), 0);
    EXPECT_TRUE(q.FirstOrDefault().IsNull());
    try {
        // First throws on an empty query, whereas FirstOrDefault above returns a null entity, so
        // callers choose how an empty result reaches them.
        q.First();
        FAIL() << "First on an empty query must throw";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "The source sequence is empty.");
    }
    EXPECT_THROW(q.GetEntity(0), std::out_of_range);
}

TEST(Query, NarrowingAccumulatesAndReturnsTheSameQuery) {
    auto world = ecs::World::Create("w");
    auto& hp = world->GetPool<Hp>();
    std::vector<ecs::Entity> es;
    for (int i = 0; i < 4; ++i) {
        es.push_back(world->CreateEntity());
        hp.Add(es.back()).value = i;
    }
    world->GetPool<Mark>().Add(es[1]);
    world->GetPool<Mark>().Add(es[2]);
    world->GetPool<Frozen>().Add(es[2]);
    world->Commit();
    Query<Hp> q(*world);
    // Both calls narrow the query in place. Entities 1 and 2 have Mark, and 2 is dropped for
    // having Frozen, so only entity 1 is left.
    EXPECT_EQ(&q.With<Mark>().Without<Frozen>(), &q);
    ASSERT_EQ(q.GetLengthSlow(), 1);
    EXPECT_EQ(q.First(), es[1]);
    EXPECT_EQ(q.GetEntity(0), es[1]);
    EXPECT_THROW(q.GetEntity(1), std::out_of_range);
    // The two ends differ: an index past the last entity throws, but a negative one gives a null
    // entity.
    EXPECT_TRUE(q.GetEntity(-1).IsNull());
}

TEST(Query, ForEachWritesInPlaceAndBulkChangesShowUpAtTheNextCommit) {
    auto world = ecs::World::Create("w");
    for (int i = 0; i < 3; ++i)
        world->GetPool<Hp>().Add(world->CreateEntity()).value = i;
    world->Commit();
    Query<Hp> all(*world);
    Query<Hp, Mark> marked(*world);
    all.ForEach([](ecs::Entity, Hp& h) { h.value *= 10; });
    // Mark lands in the pool at once, so Has is true in the loop below, while the query that
    // requires Mark stays empty until the commit.
    all.AddComponentForAll<Mark>();
    int sum = 0;
    all.ForEach([&](ecs::Entity e, Hp& h) {
        EXPECT_TRUE(world->GetPool<Mark>().Has(e)) << "values are visible at once";
        sum += h.value;
    });
    // The values 0, 1 and 2 were multiplied in place to 0, 10 and 20, so the sum also proves that
    // the first loop wrote to the stored components.
    EXPECT_EQ(sum, 30);
    EXPECT_TRUE(marked.IsEmpty()) << "membership waits for the commit";
    world->Commit();
    EXPECT_EQ(marked.GetLengthSlow(), 3);
    // No commit is needed before the next check, since both queries read the same stored values
    // and only membership has to wait.
    all.SetComponentForAll(Hp{5});
    marked.ForEach([](ecs::Entity, Hp& h, Mark&) { EXPECT_EQ(h.value, 5); });
    marked.RemoveComponentForAll<Mark>();
    world->Commit();
    EXPECT_TRUE(marked.IsEmpty());
}

TEST(Query, RemoveAllEntitiesSkipsEntitiesAlreadyRemoved) {
    auto world = ecs::World::Create("w");
    std::vector<ecs::Entity> es;
    for (int i = 0; i < 3; ++i) {
        es.push_back(world->CreateEntity());
        world->GetPool<Hp>().Add(es.back());
    }
    world->Commit();
    world->RemoveEntity(es[1]);
    // A new entity may take over the index of the one just removed, so a bulk removal that went by
    // index alone could destroy it.
    ecs::Entity reused = world->CreateEntity(); // must not be hit by the bulk removal
    Query<Hp> q(*world);
    q.RemoveAllEntities();
    world->Commit();
    // All three original entities are gone, one by hand and two by the query, which leaves only
    // the new one.
    EXPECT_EQ(world->AliveCount(), 1u);
    EXPECT_TRUE(world->IsAlive(reused));
}

// --- injection --------------------------------------------------------------------------------

struct Service : Injectable {
    virtual ~Service() = default;
    std::string name;
};
// Fits a field that asks for Service because it derives from it, but a lookup by the exact type
// Service passes it over.
struct SpecialService : Service {};
struct Unrelated : Injectable {};

// Covers the outcomes of injection: service can be filled, missing has no registered object in
// these tests, hp is built by injection, and prebuilt may already be built when injection comes.
struct ServiceUser : UpdateSystem {
    Inject<Service> service{this};
    Inject<Unrelated> missing{this};
    Query<Hp> hp{this};
    Query<Hp, Mark> prebuilt{this};
    int flag = 3;
};

TEST(RaviInject, FirstFittingRegistrationWinsAndQueriesAreBuiltOnlyWhenEmpty) {
    auto world = ecs::World::Create("w");
    RaviInject::Clear();
    SpecialService special;
    special.name = "special";
    Service plain;
    plain.name = "plain";
    // The order matters. A field takes the first registered object that fits its type, so special,
    // added before plain, wins the Service field, while GetInjection matches the exact type and
    // returns plain.
    RaviInject::AddInjection(&special, *world);
    RaviInject::AddInjection(&plain, *world);
    // Registering plain again throws and leaves the earlier registration in place, as the lookup
    // below shows.
    EXPECT_THROW(RaviInject::AddInjection(&plain, *world), std::invalid_argument);
    EXPECT_EQ(&RaviInject::GetInjection<Service>(*world), &plain) << "lookup is by exact type";
    EXPECT_THROW(RaviInject::GetInjection<Unrelated>(*world), std::out_of_range);

    auto group = world->CreateSystemsGroup();
    auto* user = group->Add<ServiceUser>();
    // Built and narrowed by hand before injection. The three required types checked below are Hp,
    // Mark and the added Frozen; a rebuild from the field's own types would leave two.
    user->prebuilt.CreateIfEmpty(*world);
    user->prebuilt.With<Frozen>();
    world->AddSystemsGroup(0, std::move(group));
    RaviInject::WorldInject(*world);

    EXPECT_EQ(user->service.get(), &special) << "a derived object registered first wins";
    EXPECT_FALSE(user->missing);
    EXPECT_TRUE(user->hp.IsBuilt());
    EXPECT_EQ(user->hp.World(), world.get());
    EXPECT_EQ(user->prebuilt.FilterBuilder().with().size(), 3u) << "a query already built is left alone";
    RaviInject::RemoveWorldInjections(*world);
    EXPECT_THROW(RaviInject::GetInjection<Service>(*world), std::out_of_range);
}

TEST(RaviInject, GroupsAddedAfterInjectionAreNotVisited) {
    auto world = ecs::World::Create("w");
    RaviInject::Clear();
    Service s;
    RaviInject::AddInjection(&s, *world);
    // The world has no groups yet, so this call has nothing to fill, and the group added
    // afterwards gets no second pass.
    RaviInject::WorldInject(*world);
    auto group = world->CreateSystemsGroup();
    auto* user = group->Add<ServiceUser>();
    world->AddSystemsGroup(0, std::move(group));
    EXPECT_FALSE(user->service);
    // Fills one system directly from the world's registered objects, for systems that join after
    // the world was injected.
    RaviInject::SystemInject(*user, RaviInject::GetWorldInjections(*world)); // self-injection
    EXPECT_EQ(user->service.get(), &s);
}

// The control case: each field can be filled once a Service is registered, so it must cause no
// warning and must be filled even when another system fails.
struct FullyInjected : UpdateSystem {
    Inject<Service> service{this};
    Query<Hp> hp{this};
};
struct NothingToFilterBy : UpdateSystem {
    Query<> all{this}; // no component to match, so never built
};

TEST(RaviInject, EachFieldLeftEmptyIsAWarningNamingTheSystemAndTheType) {
    auto world = ecs::World::Create("w");
    RaviInject::Clear();
    Service s;
    RaviInject::AddInjection(&s, *world);
    auto group = world->CreateSystemsGroup();
    group->Add<ServiceUser>();
    group->Add<FullyInjected>();
    group->Add<NothingToFilterBy>();
    world->AddSystemsGroup(0, std::move(group));
    LogCapture log;
    RaviInject::WorldInject(*world);
    const struct {
        // The type names include the unnamed namespace because the types are declared in it here;
        // moving Unrelated elsewhere would change the expected text.
        const char* system;
        const char* field;
    } expected[] = {{"ServiceUser", "Ravi::Ecs::Inject<(anonymous namespace)::Unrelated>"},
                    {"NothingToFilterBy", "Ravi::Ecs::Query<>"}};
    // An assertion and not an expectation, because the loop indexes the expected entries by log
    // line and must not run past them.
    ASSERT_EQ(log.lines.size(), std::size(expected)) << "one line per empty field, none for FullyInjected";
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        SCOPED_TRACE(log.lines[i]);
        EXPECT_EQ(log.levels[i], engine::LogLevel::Warning);
        // The colons before and the space after the name make this match the whole system name,
        // not a part of a longer one.
        EXPECT_NE(log.lines[i].find(std::string("::") + expected[i].system + " "), std::string::npos);
        EXPECT_TRUE(log.lines[i].ends_with(expected[i].field));
    }
}

// Where wiring faults fail (the game's scenes in the test build), the injection fails with every empty field
// of the world named; the systems that are fully wired are filled all the same.
TEST(RaviInject, InTheTestBuildEmptyFieldsFailTheInjectionNamingEach) {
    auto world = ecs::World::Create("w");
    RaviInject::Clear();
    Service s;
    RaviInject::AddInjection(&s, *world);
    auto group = world->CreateSystemsGroup();
    group->Add<ServiceUser>();
    auto* full = group->Add<FullyInjected>();
    world->AddSystemsGroup(0, std::move(group));
    LogCapture log;
    try {
        // The second argument turns empty fields into a WiringError, where the default call only
        // logs a warning for each.
        RaviInject::WorldInject(*world, true);
        ADD_FAILURE() << "no WiringError";
    } catch (const WiringError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("ServiceUser is left with an empty "
                                                 "Ravi::Ecs::Inject<(anonymous namespace)::Unrelated>"));
    }
    // This system was added after the one with the empty field, so finding it filled shows that
    // the error is thrown only after the remaining systems have been visited.
    EXPECT_EQ(full->service.get(), &s);
    EXPECT_EQ(log.lines.size(), 1u);
}

// --- one-frame events -------------------------------------------------------------------------

struct Ping : IEvent {
    int n = 0;
};

// Runs a test's own code in the middle of the update, so that systems added before and after it in
// the group can be compared.
struct Sender : UpdateSystem {
    std::function<void(ecs::World&)> step;
    void OnUpdate(float) override {
        if (step) step(*world());
    }
};
// Adds one list per update, so the outer index is the frame and an empty list means the system ran
// and saw no event. The base class picks the phase in which it runs.
template <class Base> struct Reader : Base {
    std::vector<std::vector<int>>* out;
    explicit Reader(std::vector<std::vector<int>>* o) : out(o) {}
    void OnUpdate(float) override {
        std::vector<int> seen;
        // The base depends on the template parameter, so world has to be reached through this for
        // the compiler to look it up there.
        for (const Ping& p : ListenEvent<Ping>(*this->world()))
            seen.push_back(p.n);
        out->push_back(seen);
    }
};

class EventsTest : public ::testing::Test {
protected:
    // The event plugin is added before any world is made, because a world gets its hub on
    // creation; the clears remove what earlier tests left in the static registries.
    void SetUp() override {
        ecs::World::ClearWorldPlugins();
        EventHubWorldMapping::ClearWorldMapping();
        EventSystemPlugin::AddPlugin();
    }
    void TearDown() override { ecs::World::ClearWorldPlugins(); }
    // A full frame takes both calls. The late readers and the cleanup readers run within them too,
    // so each reader records one list per frame.
    static void Frame(ecs::World& w) {
        w.Update(1.f / 60);
        w.LateUpdate(1.f / 60);
    }
};

TEST_F(EventsTest, AnEventIsReadByEverySystemInTheWholeNextFrameOnly) {
    auto world = ecs::World::Create("w");
    std::vector<std::vector<int>> before, after, late, cleanup;
    std::vector<bool> sameStep;
    int frame = 0;
    auto g = world->CreateSystemsGroup();
    g->Add<Reader<UpdateSystem>>(&before);
    auto* sender = g->Add<Sender>();
    // Reads the loop counter by reference and sends only in frame 0. HasEvent right after the
    // sends is false, because the events are still waiting for the next dispatch.
    sender->step = [&](ecs::World& w) {
        if (frame == 0) {
            SendEvent(w, Ping{{}, 1});
            SendEvent(w, Ping{{}, 2});
            sameStep.push_back(HasEvent<Ping>(w));
        }
    };
    g->Add<Reader<UpdateSystem>>(&after);
    g->Add<Reader<LateSystem>>(&late);
    g->Add<Reader<CleanupSystem>>(&cleanup);
    world->AddSystemsGroup(0, std::move(g));
    for (frame = 0; frame < 3; ++frame)
        Frame(*world);
    // Frame 0 sends but shows nothing, even to systems that run later in it. Frame 1 shows both
    // events in sending order, even to the reader that runs before the sender, and in frame 2 they
    // are gone.
    const std::vector<std::vector<int>> expected = {{}, {1, 2}, {}};
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(late, expected);
    EXPECT_EQ(cleanup, expected);
    EXPECT_EQ(sameStep, std::vector<bool>{false});
}

TEST_F(EventsTest, ListeningTwiceYieldsTheSameEventsAndNothingIsConsumed) {
    auto world = ecs::World::Create("w");
    SendEvent(*world, Ping{{}, 4});
    // No frame runs in this test, so the waiting events are made readable by hand.
    EventHubWorldMapping::GetEventHub(*world).DispatchEvents();
    auto first = ListenEvent<Ping>(*world);
    auto second = ListenEvent<Ping>(*world);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].n, 4);
    SendEvent(*world, Ping{{}, 5}); // goes to the waiting side; the readable span is untouched
    EXPECT_EQ(ListenEvent<Ping>(*world).size(), 1u);
}

TEST_F(EventsTest, AfterTheUpdateFlagGoesOffEventsAreNeverDelivered) {
    auto world = ecs::World::Create("w");
    std::vector<std::vector<int>> seen;
    auto g = world->CreateSystemsGroup();
    auto* sender = g->Add<Sender>();
    g->Add<Reader<UpdateSystem>>(&seen);
    sender->step = [](ecs::World& w) {
        SendEvent(w, Ping{{}, 9});
        // The rest of the current update still runs, so the reader after the sender records one
        // empty list. The second frame runs no systems, so no second list appears and the event is
        // never dispatched.
        w.SetUpdateEnabled(false);
    };
    world->AddSystemsGroup(0, std::move(g));
    Frame(*world);
    Frame(*world);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{}}));
    EXPECT_FALSE(HasEvent<Ping>(*world));
}

TEST_F(EventsTest, EachWorldHasItsOwnHubForItsLifetime) {
    auto first = ecs::World::Create("Default World");
    SendEvent(*first, Ping{});
    // The Ping sent above is still waiting in the first hub; if this call replaced the hub, the
    // event would be lost and the check after the dispatch would fail.
    EventHubWorldMapping::AddWorld(*first); // a second hub is refused, the first is kept
    EventHubWorldMapping::GetEventHub(*first).DispatchEvents();
    EXPECT_TRUE(HasEvent<Ping>(*first));
    first->Dispose();
    EXPECT_THROW(SendEvent(*first, Ping{}), std::out_of_range);
    // The same name is used again on purpose: the new world starts with an empty hub, so events
    // belong to the world itself and not to its name.
    auto second = ecs::World::Create("Default World");
    EXPECT_FALSE(HasEvent<Ping>(*second));
}

// Each number makes a separate event type, which gives the next test as many types as it needs.
template <int N> struct Numbered : IEvent {};

// Asks for the id of each type in turn, from left to right. The first one that finds no free slot
// throws, and the remaining types are not asked for.
template <int... Ns> void TouchAll(std::integer_sequence<int, Ns...>) {
    (EventHub::EventId<Numbered<Ns>>::Get(), ...);
}

TEST(EventIds, ATypeBeyondTheTableFailsNamingItself) {
    try {
        // One type more than there are slots, so the table must overflow even if no other event
        // type has taken an id before.
        TouchAll(std::make_integer_sequence<int, EventHub::MaxNumberOfEvents + 1>{});
        FAIL() << "more event types than slots must be refused";
    } catch (const std::length_error& e) {
        EXPECT_NE(std::string(e.what()).find("Numbered<"), std::string::npos) << e.what();
    }
}

// A one-type query walks its store when nothing since the last commit can set the two apart;
// either way it must visit what the filter holds, in the same order, with the same values. Each
// case shapes the world, then acts inside the iteration.
TEST(Query, AOneTypeQueryVisitsExactlyWhatItsFilterHolds) {
    using Act = std::function<void(ecs::World&, ecs::Entity current, std::vector<ecs::Entity> & all)>;
    // The shape step runs once on a committed world of five entities, and act runs in each visit,
    // after that visit has been recorded.
    struct Case {
        const char* name;
        std::function<void(ecs::World&, std::vector<ecs::Entity>& all)> shape;
        bool packed; // whether the store can be walked once shaped
        Act act;
    };
    const Act none = [](ecs::World&, ecs::Entity, auto&) {};
    const std::vector<Case> cases = {
        {"grown in creation order", [](ecs::World&, auto&) {}, true, none},
        {"an entity removed since the commit", [](ecs::World& w, auto& all) { w.RemoveEntity(all[1]); }, true,
         none},
        {"a component removed since the commit",
         [](ecs::World& w, auto& all) { w.GetPool<Hp>().Remove(all[2]); }, false, none},
        {"a component added since the commit",
         [](ecs::World& w, auto&) { w.GetPool<Hp>().Add(w.CreateEntity()).value = 99; }, false, none},
        {"a free slot left by a destroyed entity",
         [](ecs::World& w, auto& all) {
             // The commit after the removal is what counts here: the same removal without a
             // commit, two cases above, leaves the store packed.
             w.RemoveEntity(all[0]);
             w.Commit();
         },
         false, none},
        {"a free slot taken again by a younger entity",
         [](ecs::World& w, auto& all) {
             w.RemoveEntity(all[0]);
             w.Commit();
             w.GetPool<Hp>().Add(w.CreateEntity()).value = 50;
             w.Commit();
         },
         false, none},
        {"an older entity joining late",
         [](ecs::World& w, auto&) {
             // This entity is created first but gets its Hp last, after a younger one has joined,
             // so the order of creation and the order of joining differ.
             const ecs::Entity old = w.CreateEntity();
             w.GetPool<Frozen>().Add(old);
             w.GetPool<Hp>().Add(w.CreateEntity()).value = 60;
             w.Commit();
             w.GetPool<Hp>().Add(old).value = 61;
             w.Commit();
         },
         false, none},
        {"every entity destroyed and made again",
         [](ecs::World& w, auto& all) {
             for (ecs::Entity e : all)
                 w.RemoveEntity(e);
             w.Commit();
             // The list is rewritten through the reference so that it names the new entities, and
             // each value is derived from the entity's index so that a visit in the wrong order
             // shows up.
             for (auto& e : all) {
                 e = w.CreateEntity();
                 w.GetPool<Hp>().Add(e).value = 70 + int(e.index);
             }
             w.Commit();
         },
         true, none},
        {"the callback removes a later entity and commits", [](ecs::World&, auto&) {}, true,
         [](ecs::World& w, ecs::Entity cur, auto& all) {
             // Acts only during the first visit, on an entity that has not been reached yet, so
             // both ways of walking must agree on whether the fourth entity is still visited.
             if (cur == all[0]) w.RemoveEntity(all[3]);
             w.Commit();
         }},
        {"the callback removes a later entity without a commit", [](ecs::World&, auto&) {}, true,
         [](ecs::World& w, ecs::Entity cur, auto& all) {
             if (cur == all[0]) w.RemoveEntity(all[3]);
         }},
        {"the callback adds the component to new entities and commits", [](ecs::World&, auto&) {}, true,
         [](ecs::World& w, ecs::Entity, auto&) {
             // Each visit adds one more matching entity and commits. If those were visited in the
             // same loop, each would add another and the loop would not end.
             w.GetPool<Hp>().Add(w.CreateEntity()).value = 80;
             w.Commit();
         }},
        {"the callback removes its own component and commits", [](ecs::World&, auto&) {}, true,
         [](ecs::World& w, ecs::Entity cur, auto&) {
             // The component being visited is itself removed, so the store and the filter both
             // shrink under the running loop and no later entity may be skipped by just one of
             // them.
             w.GetPool<Hp>().Remove(cur);
             w.Commit();
         }},
    };
    using Visit = std::pair<ecs::Entity, int>;
    // The same world built twice: one walked by the query, one by its filter.
    auto run = [](const Case& c, bool byFilter, bool& packed) {
        auto world = ecs::World::Create("w");
        std::vector<ecs::Entity> all;
        // Five entities with values 0 to 4, enough for the cases that reach as far as the fourth
        // one.
        for (int i = 0; i < 5; ++i) {
            all.push_back(world->CreateEntity());
            world->GetPool<Hp>().Add(all.back()).value = i;
        }
        Query<Hp> q(*world);
        world->Commit();
        c.shape(*world, all);
        // Read after shaping and before the walk, because the callbacks can change the store while
        // it is being walked.
        packed = world->GetPool<Hp>().IsPacked();
        std::vector<Visit> visits;
        auto visit = [&](ecs::Entity e, Hp& hp) {
            // The visit is recorded before the action runs, since the action may remove the very
            // component that hp refers to.
            visits.emplace_back(e, hp.value);
            c.act(*world, e, all);
        };
        if (byFilter)
            q.Filter()->ForEachEntity([&](ecs::Entity e) { visit(e, world->GetPool<Hp>().Get(e)); });
        else
            q.ForEach(visit);
        world->Commit();
        // Adds the final entity count as one extra entry, so the comparison also covers what the
        // query holds after the last commit.
        visits.emplace_back(ecs::Entity{}, q.GetLengthSlow());
        return visits;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool packed = false, unused = false;
        const std::vector<Visit> walked = run(c, false, packed);
        // Makes sure each case really puts the store in the state it is meant for; otherwise the
        // comparison below could pass without the packed walk being tried.
        EXPECT_EQ(packed, c.packed);
        // Entities from two separate worlds can be compared because both worlds are built by the
        // same steps in the same order.
        EXPECT_EQ(walked, run(c, true, unused));
    }
}

} // namespace
