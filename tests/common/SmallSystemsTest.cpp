/*
 * Runs the small scene systems in a real ECS world and engine, and checks what they leave behind
 * after whole frames. A test adds systems to the fixture's group with Add, hands the group over
 * with Start, puts components on entities and then steps Frame. Add has to come before Start,
 * which moves the group away. Tests that loop over cases call SetUp and TearDown themselves to get
 * a fresh world for each case. The last two tests need no systems and call the layer order and
 * geometry helpers directly.
 */
#include "engine/EngineTestSupport.h"

#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "common/scene/SceneBehaviours.h"
#include "common/scene/SmallSystems.h"
#include "common/setting/Setting.h"
#include "core/RaviBehaviour.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Game::ManagerSystem;
using Ravi::Ecs::ViewRef;

namespace {

// Compares each axis within 1e-4, since sums such as 1 + 0.1f are not exact in float.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A system that runs a callback, to place taps and watchers around the systems under test.
struct Probe : Ravi::Ecs::UpdateSystem {
    // Gets the probe's own world on each update. The tests' callbacks capture locals by reference,
    // so no frame may run once those locals are gone.
    std::function<void(ecs::World&)> run;
    explicit Probe(std::function<void(ecs::World&)> r) : run(std::move(r)) {}
    void OnUpdate(float) override { run(*world()); }
};

class SmallSystems : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;

    // Must stand being run twice in a row: gtest calls it before the test body, and the looping
    // tests call it again at the start of each case.
    void SetUp() override {
        // The current camera is shared by the whole process, so one left from an earlier case
        // would otherwise be picked up by the next.
        Ravi::RaviCamera::SetCurrent(nullptr);
        // Without this reset the assignment below would build the second world while the first one
        // still existed.
        world.reset(); // the new world must become the default one
        world = ecs::World::Create("Default World");
        group = world->CreateSystemsGroup();
    }
    // The world goes before the engine, because its components refer to transforms that belong to
    // engine objects. Both resets do nothing on an empty pointer.
    void TearDown() override {
        world.reset();
        engine.reset();
    }

    template <class S, class... Args> S* Add(Args&&... args) {
        return group->Add<S>(std::forward<Args>(args)...);
    }
    // Leaves group empty, so an Add after this call would go through a null pointer. Pointers
    // returned by earlier Adds stay usable, as the world now owns the systems. Injection comes
    // second because it works on the world that has just received them.
    void Start() {
        world->AddSystemsGroup(1, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    // One frame as the installer drives it, then the engine's destruction slot.
    void Frame(float dt) {
        world->Update(dt);
        world->LateUpdate(dt);
        engine->StepFrame();
    }
    // Links a plain object to a new entity by a view of its transform, which is how the systems
    // under test find the object they have to move.
    ecs::Entity ViewEntity(engine::GameObject& o) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<ViewRef<engine::Transform>>().Set(e, {&o.transform()});
        return e;
    }

    // The order of these members matters: the scene is created inside a running engine, and on
    // destruction the world, declared later, goes first.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("small");
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<ecs::SystemsGroup> group;
};

// Each case checks both sides of the limit: alive after framesAlive frames, gone after one more.
// With 0.5 s frames the loop runs zero times and the first frame already removes the entity. Steps
// of 0.1 and 1/60 s only just meet 0.4 s, so those two cases also depend on how the countdown
// rounds.
TEST_F(SmallSystems, DestroyComponentRemovesEntityAndObjectWhenItsTimeIsUp) {
    struct Case {
        float dt;
        int framesAlive; // frames after which the entity is still there
    };
    // 0.13 x 3 = 0.39 s; the fourth frame reaches 0.4 s. 1/60 s frames reach it in the 24th.
    for (const Case& c : {Case{0.13f, 3}, Case{0.1f, 3}, Case{1.f / 60, 23}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.dt);
        SetUp();
        Add<DestroySystem>();
        Start();
        auto* object = scene->CreateObject("popup");
        // The handle turns false when the object is destroyed, so the check below never touches a
        // dead pointer.
        engine::Handle<engine::GameObject> handle(object);
        const ecs::Entity e = object->AddComponent<ShadowObjectProvider>().entity();
        world->GetPool<DestroyComponent>().Set(e, {0.4f});
        for (int i = 0; i < c.framesAlive; ++i)
            Frame(c.dt);
        EXPECT_TRUE(world->IsAlive(e));
        EXPECT_TRUE(handle);
        Frame(c.dt);
        EXPECT_FALSE(world->IsAlive(e));
        EXPECT_FALSE(handle) << "the provider's object goes with its entity";
        TearDown();
        // The scene pointer belonged to the engine just torn down, so both are made anew before
        // the next case creates objects.
        engine = enginetest::MakeEngine();
        scene = engine::SceneManager::CreateScene("small");
    }
}

// The first half looks from inside the frame, since after Frame returns the entity is already
// gone. The second half runs five frames of 0.1 s against a time of 0.1 s: with updates off,
// neither the entity nor its remaining time may change.
TEST_F(SmallSystems, DestroyAtZeroWaitsForTheEndOfTheFrameAndNothingHappensWithUpdateOff) {
    bool seenByLaterSystem = false;
    Add<Probe>([&](ecs::World& w) { seenByLaterSystem = !Ravi::Ecs::Query<DestroyComponent>(w).IsEmpty(); });
    Add<DestroySystem>();
    Start();
    const ecs::Entity now = world->CreateEntity();
    world->GetPool<DestroyComponent>().Set(now, {0});
    Frame(0.1f);
    EXPECT_TRUE(seenByLaterSystem) << "still visible to the frame's per-frame systems";
    EXPECT_FALSE(world->IsAlive(now));

    const ecs::Entity pending = world->CreateEntity();
    world->GetPool<DestroyComponent>().Set(pending, {0.1f});
    world->SetUpdateEnabled(false); // a scene change is under way
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_TRUE(world->IsAlive(pending));
    EXPECT_FLOAT_EQ(world->GetPool<DestroyComponent>().Get(pending).time, 0.1f);
}

TEST_F(SmallSystems, DelayRemovesItselfAndLeavesTheEntity) {
    Add<DelaySystem>();
    Start();
    auto& delays = world->GetPool<DelayComponent>();
    const ecs::Entity zero = world->CreateEntity(), negative = world->CreateEntity(),
                      waiting = world->CreateEntity();
    delays.Set(zero, {0});
    delays.Set(negative, {-1});
    delays.Set(waiting, {0.5f});
    Frame(0.3f);
    EXPECT_FALSE(delays.Has(zero));
    EXPECT_FALSE(delays.Has(negative));
    EXPECT_TRUE(delays.Has(waiting));
    Frame(0.3f);
    EXPECT_FALSE(delays.Has(waiting));
    EXPECT_TRUE(world->IsAlive(zero) && world->IsAlive(negative) && world->IsAlive(waiting));
}

// The order of the Adds is the test: watcher, tap, clear, watcher. The first watcher would see the
// click only if it lasted into the second frame, the last one only if the clear had missed it.
TEST_F(SmallSystems, AClickLivesOnlyUntilClickedClearSystem) {
    std::vector<bool> seenBefore, seenAfter;
    ecs::Entity screw;
    int frame = 0;
    Add<Probe>([&](ecs::World& w) {
        seenBefore.push_back(!Ravi::Ecs::Query<Game::ManagerSystem::ClickedComponent>(w).IsEmpty());
    });
    Add<Probe>([&](ecs::World& w) { // the tap
        // Taps in the first frame only, and keeps the entity so the end of the test can show that
        // clearing the click does not destroy it.
        if (frame++ == 0)
            w.GetPool<Game::ManagerSystem::ClickedComponent>().Set(screw = w.CreateEntity(), {});
    });
    Add<ClickedClearSystem>();
    Add<Probe>([&](ecs::World& w) {
        seenAfter.push_back(!Ravi::Ecs::Query<Game::ManagerSystem::ClickedComponent>(w).IsEmpty());
    });
    Start();
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(seenBefore, (std::vector<bool>{false, false})) << "gone from the next frame on";
    EXPECT_EQ(seenAfter, (std::vector<bool>{false, false})) << "never seen after the clear";
    EXPECT_TRUE(world->IsAlive(screw));
}

// The piece starts at world (1.5, 2.5, 0). Under the new parent at (-3, 5) with scale 2, its local
// position has to become (2.25, -1.25) to stay there, so merely keeping the local position would
// fail. A null target means the scene root.
TEST_F(SmallSystems, ParentChangeKeepsTheWorldPosition) {
    Add<ParentChangeSystem>();
    Start();
    auto* oldParent = scene->CreateObject("old");
    oldParent->transform().SetPosition({1, 2, 0});
    auto* newParent = scene->CreateObject("new");
    newParent->transform().SetPosition({-3, 5, 0});
    newParent->transform().SetLocalScale({2, 2, 1});
    struct Case {
        const char* what;
        engine::Transform* target;
    };
    for (const Case& c :
         {Case{"to the root", nullptr}, Case{"under a new parent", &newParent->transform()}}) {
        SCOPED_TRACE(c.what);
        auto* piece = engine::GameObject::Create("piece", &oldParent->transform());
        piece->transform().SetLocalPosition({0.5f, 0.5f, 0});
        const engine::Vec3 before = piece->transform().position();
        const ecs::Entity e = ViewEntity(*piece);
        world->GetPool<SetParentComponent>().Set(e, {c.target});
        Frame(0.1f);
        EXPECT_EQ(piece->transform().parent(), c.target);
        ExpectNear(piece->transform().position(), before);
        EXPECT_FALSE(world->GetPool<SetParentComponent>().Has(e)) << "the request is consumed";
    }
}

// The shadow sits at its parent's position plus the direction in x and y, with the parent's z: (1,
// 2, 3) gives (1.1, 1.8, 3). Moving the parent and stepping again shows that the offset is taken
// from the parent's present position and does not add up over frames.
TEST_F(SmallSystems, ShadowFollowsItsParentByTheShadowDirection) {
    Setting setting;
    setting.shadowDirection = {0.1f, -0.2f};
    auto* shadowSystem = Add<ShadowSystem>();
    Start();
    shadowSystem->setting.Set(&setting);
    auto* parent = scene->CreateObject("screw");
    parent->transform().SetPosition({1, 2, 3});
    auto* shadow = scene->CreateObject("shadow");
    world->GetPool<ShadowObject>().Set(ViewEntity(*shadow), {&parent->transform()});
    Frame(0.1f);
    ExpectNear(shadow->transform().position(), {1.1f, 1.8f, 3});
    parent->transform().SetPosition({-1, 0, 0});
    Frame(0.1f);
    ExpectNear(shadow->transform().position(), {-0.9f, -0.2f, 0});
}

// The limits are the camera's centre plus and minus its orthographic size, with x widened by the
// aspect ratio. A camera at (1, 2) with size 9 gives y from 2 - 9 = -7 to 2 + 9 = 11. The z is 0
// although the camera stands at -10. With no camera the result is a view of size 5 around the
// origin.
TEST_F(SmallSystems, ScreenLimitsAreTheCameraViewOnTheBoardPlane) {
    const float aspect = static_cast<float>(engine::Screen::width) / engine::Screen::height;
    struct Case {
        const char* what;
        bool camera, raviCamera;
        engine::Vec3 min, max;
        const char* logged;
    };
    for (const Case& c :
         {Case{"current camera", true, true, {1 - 9 * aspect, -7, 0}, {1 + 9 * aspect, 11, 0}, nullptr},
          Case{"main camera only",
               true,
               false,
               {1 - 9 * aspect, -7, 0},
               {1 + 9 * aspect, 11, 0},
               "main camera"},
          Case{"no camera", false, false, {-5 * aspect, -5, 0}, {5 * aspect, 5, 0}, "no camera"}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.camera) {
            auto* cam = scene->CreateObject("Main Camera");
            cam->transform().SetPosition({1, 2, -10});
            cam->AddComponent<engine::Camera>().orthographicSize = 9;
            if (c.raviCamera) cam->AddComponent<Ravi::RaviCamera>();
        }
        Add<GetScreenLimitSystem>();
        Start();
        enginetest::LogCapture log;
        Frame(0.1f);
        // The second frame would show up a system that made another limit entity on each update.
        Frame(0.1f);
        Ravi::Ecs::Query<ScreenLimitComponent> limits(*world);
        ASSERT_EQ(limits.GetLengthSlow(), 1) << "one entity, made once";
        const auto& l = world->GetPool<ScreenLimitComponent>().Get(limits.First());
        ExpectNear(l.minCorner, c.min);
        ExpectNear(l.maxCorner, c.max);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        TearDown();
        engine = enginetest::MakeEngine();
        scene = engine::SceneManager::CreateScene("small");
    }
}

// From 8 to 19 the cases fit (layer - 9) * 1000, so 10 gives 1000 and 19 gives 10000. Layers 20
// and -1 fall outside that range and give -1000.
TEST(LayerData, GetOrder) {
    struct Case {
        int layer, order;
    };
    for (const Case& c :
         {Case{8, -1000}, Case{9, 0}, Case{10, 1000}, Case{19, 10000}, Case{20, -1000}, Case{-1, -1000}})
        EXPECT_EQ(common::LayerData::GetOrder(c.layer), c.order) << "layer " << c.layer;
}

// The hole's points start at angle 0 and go round its centre: with centre (10, 0), radius 2 and
// four points, the first has x = 12 and the second, at 90 degrees, has y = 2.
TEST_F(SmallSystems, HoleAndEllipsePlacerGeometry) {
    auto* panel = scene->CreateObject("panel");
    panel->transform().SetPosition({10, 0, 0});
    auto& hole = panel->AddComponent<common::Hole>();
    hole.pointCount = 4;
    hole.radius = 2;
    const auto points = hole.GetBounds();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[0].x, 12, 1e-4f);
    EXPECT_NEAR(points[1].y, 2, 1e-4f);
    hole.pointCount = 0;
    EXPECT_TRUE(hole.GetBoundsArray().empty());

    auto& placer = panel->AddComponent<common::EllipsePlacer>();
    placer.horizontal = 4;
    placer.vertical = 2;
    // Two active descendants share the circle, so they stand 180 degrees apart, starting from this
    // offset. The inactive one is neither moved nor counted; with three slots the step would be
    // 120 degrees. Each position is local to the object's own parent, so b is placed relative to
    // a.
    placer.angleOffset = 90;
    auto* a = engine::GameObject::Create("a", &panel->transform());
    auto* hidden = engine::GameObject::Create("hidden", &panel->transform());
    hidden->SetActive(false);
    auto* b = engine::GameObject::Create("b", &a->transform()); // any depth
    placer.PlaceObjects();
    ExpectNear(a->transform().localPosition(), {0, 2, 0});  // 90 degrees
    ExpectNear(b->transform().localPosition(), {0, -2, 0}); // 270 degrees
    ExpectNear(hidden->transform().localPosition(), {0, 0, 0});
}

} // namespace
