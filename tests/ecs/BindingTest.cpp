/*
 * Checks how scene objects and ECS entities are tied together. An installer component builds a
 * world, registers shared objects and adds systems, while a provider component on an object
 * creates an entity holding its value and a reference to the object's transform. Removal runs both
 * ways between entity and object, and takes effect when the engine steps a frame. The fixture
 * registers the event and binding plugins before a test creates its world.
 */
#include "engine/EngineTestSupport.h"

#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/DestroyQueue.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

using namespace Ravi::Ecs;

namespace {

struct Hp {
    int value = 0;
};
class HpProvider : public Provider<Hp> {
public:
    using Provider<Hp>::Provider;
};

struct Shared : Injectable {
    int frames = 0;
};

// Both fields take the system itself as argument, which is how injection finds and fills them
// without the system naming them anywhere else.
struct CountFrames : UpdateSystem {
    Inject<Shared> shared{this};
    Query<Hp> hp{this};
    int seen = 0;
    void OnUpdate(float) override {
        ++shared->frames;
        seen = hp.GetLengthSlow();
    }
};

// Fills in the hooks of the base installer and records what they did. The shared object lives
// inside the installer and the system only points to it, so the installer must outlast the running
// of its systems.
class TestInstaller : public BaseInstaller {
public:
    Shared shared;
    CountFrames* system = nullptr;
    bool disposed = false;

protected:
    void InjectInit() override { AddInjection(&shared); }
    void SystemsInit() override {
        auto g = World()->CreateSystemsGroup();
        // The group owns the system and moves into the world on the next line; this pointer only
        // lets the test read the system's counters.
        system = g->Add<CountFrames>();
        World()->AddSystemsGroup(0, std::move(g));
    }
    void InstallerDisable() override {
        BaseInstaller::InstallerDisable();
        disposed = true;
    }
};

class Binding : public ::testing::Test {
protected:
    // Plugins, event hubs and injections are kept in static registries, so each test clears what
    // an earlier one left before adding its own plugins.
    void SetUp() override {
        ecs::World::ClearWorldPlugins();
        EventHubWorldMapping::ClearWorldMapping();
        RaviInject::Clear();
        EventSystemPlugin::AddPlugin();
        EntityBindingPlugin::AddPlugin();
    }
    void TearDown() override {
        engine.reset();
        ecs::World::ClearWorldPlugins();
    }
    // Members are built in the order they are declared, so the engine exists before the scene is
    // created.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("test");
};

TEST_F(Binding, TheInstallerBuildsInjectsAndDrivesItsWorld) {
    auto* root = scene->CreateObject("installer");
    auto& installer = root->AddComponent<TestInstaller>();
    ASSERT_NE(installer.World(), nullptr);
    EXPECT_EQ(installer.World()->name(), "Default World");
    auto* screw = scene->CreateObject("screw");
    screw->AddComponent<HpProvider>(Hp{4});
    engine->StepFrame();
    engine->StepFrame();
    EXPECT_EQ(installer.shared.frames, 2);
    EXPECT_EQ(installer.system->seen, 1);
    // Switching the object off runs InstallerDisable, and afterwards the world's injections are
    // gone, so looking them up throws.
    root->SetActive(false);
    EXPECT_TRUE(installer.disposed);
    EXPECT_THROW(RaviInject::GetWorldInjections(*installer.World()), std::out_of_range);
}

TEST_F(Binding, EntityAndObjectGoTogetherWhicheverIsRemovedFirst) {
    // The provider is never handed this world and finds it by itself, so the world must exist
    // before the component is added.
    auto world = ecs::World::Create("Default World");
    auto* a = scene->CreateObject("a");
    auto* child = engine::GameObject::Create("child", &a->transform());
    auto& provider = a->AddComponent<HpProvider>(Hp{3});
    const ecs::Entity e = provider.entity();
    ASSERT_TRUE(world->IsAlive(e));
    EXPECT_EQ(world->GetPool<Hp>().Get(e).value, 3);
    EXPECT_EQ(world->GetPool<ViewRef<engine::Transform>>().Get(e).Get(), &a->transform());

    engine::Handle<engine::GameObject> childHandle(child);
    // The entity goes first here; the object follows in the next engine frame, which is why the
    // handle is checked only after the step.
    world->RemoveEntity(e);
    engine->StepFrame(); // destruction slot
    EXPECT_FALSE(childHandle) << "removing the entity destroys the object and its children";

    auto* b = scene->CreateObject("b");
    const ecs::Entity eb = b->AddComponent<HpProvider>().entity();
    engine::GameObject::Destroy(b);
    engine->StepFrame();
    EXPECT_FALSE(world->IsAlive(eb)) << "destroying the object removes its entity";
}

TEST_F(Binding, ObjectsOutlivingTheirWorldAreHarmless) {
    auto world = ecs::World::Create("Default World");
    auto* a = scene->CreateObject("a");
    a->AddComponent<HpProvider>();
    // The object now holds a provider whose world is gone, and destroying it must cope with having
    // no entity left to remove.
    world.reset();
    engine::GameObject::Destroy(a);
    engine->StepFrame();
    auto* b = scene->CreateObject("b"); // no world: logged, no entity
    EXPECT_TRUE(b->AddComponent<HpProvider>().entity().IsNull());
}

TEST_F(Binding, ProvidersInAFileGetTheirAuthoredValueBeforeTheyWake) {
    auto world = ecs::World::Create("Default World");
    // Ties the type name used in the document to a reader that fills the provider. The outer value
    // is the provider's Hp and the inner one is its number, with 0 used when the field is absent.
    RegisterProvider<HpProvider>(
        "HpProvider", [](const engine::Fields& f, HpProvider& p) { p.value.value = f.Int("value", 0); });
    auto doc = engine::Document::Parse(R"({"objects":[{"id":"s","name":"screw",
        "providers":[{"type":"HpProvider","value":7}]}]})",
                                       "test.json");
    ASSERT_NE(doc, nullptr);
    auto roots = doc->InstantiateInScene(*scene);
    ASSERT_EQ(roots.size(), 1u);
    Query<Hp> hp(*world);
    world->Commit();
    ASSERT_EQ(hp.GetLengthSlow(), 1);
    EXPECT_EQ(world->GetPool<Hp>().Get(hp.First()).value, 7);
}

} // namespace
