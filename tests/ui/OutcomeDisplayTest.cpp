/*
 * Sends level results into a small world and checks the text that the display system puts on the
 * canvas and the delayed end or restart it asks for. Sender runs ahead of OutcomeDisplaySystem in
 * the same group and sends whatever the test has stored in it. A test sets that function, runs two
 * frames so that the event is sent and then read, and looks at the text and at the counts of the
 * delay components.
 */
#include "ui/outcome/OutcomeDisplaySystem.h"

#include "board/level/LevelFlowComponents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Game::ManagerSystem;

namespace {

// Sends from inside a system update, as game systems do. The function is cleared after it runs, so
// one assignment sends its events once, however many frames follow.
struct Sender : Ravi::Ecs::UpdateSystem {
    std::function<void(ecs::World&)> send;
    void OnUpdate(float) override {
        if (send) send(*world());
        send = nullptr;
    }
};

class OutcomeDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // Plugins and event mappings are shared by all worlds, so leftovers are cleared first. The
        // event plugin is added before World::Create so that the new world gets it.
        ecs::World::ClearWorldPlugins();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
        Ravi::Ecs::EventSystemPlugin::AddPlugin();
        engine = enginetest::MakeEngine();
        engine::Scene* scene = engine::SceneManager::CreateScene("game");
        canvas = scene->CreateObject("Canvas", engine::TransformKind::Rect);
        canvas->AddComponent<engine::Canvas>();
        world = ecs::World::Create("Default World");
        auto group = world->CreateSystemsGroup();
        sender = group->Add<Sender>();
        display = group->Add<ui::OutcomeDisplaySystem>();
        world->AddSystemsGroup(4, std::move(group));
    }
    void TearDown() override {
        // The world goes first, while the scene objects its systems point to still exist; the
        // scenes go next and the engine last.
        world.reset();
        engine::SceneManager::UnloadAll();
        engine.reset();
        ecs::World::ClearWorldPlugins();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
    }
    void Frame() {
        world->Update(1.f / 60);
        world->LateUpdate(1.f / 60);
    }
    template <class T> int Count() { return Ravi::Ecs::Query<T>(*world).GetLengthSlow(); }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<ecs::World> world;
    engine::GameObject* canvas = nullptr;
    Sender* sender = nullptr;
    ui::OutcomeDisplaySystem* display = nullptr;
};

TEST_F(OutcomeDisplay, AWinSaysSoOnTheCanvasAndAsksForTheDelayedEnd) {
    sender->send = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, LevelSuccessEvent{}); };
    Frame();
    Frame();
    ASSERT_NE(display->text(), nullptr);
    EXPECT_EQ(display->text()->text, "Level complete!");
    EXPECT_EQ(display->text()->gameObject().parent(), canvas);
    EXPECT_FALSE(display->text()->raycastTarget) << "the text must not take taps off the board";
    EXPECT_EQ(Count<LevelEndDelayedComponent>(), 1);
    EXPECT_FALSE(world->GetPool<LevelEndDelayedComponent>()
                     .Get(Ravi::Ecs::Query<LevelEndDelayedComponent>(*world).First())
                     .useCustomDuration)
        << "the setting's level-end delay";
    EXPECT_EQ(Count<LevelRestartDelayedComponent>(), 0);
}

TEST_F(OutcomeDisplay, AFailNamesTheReasonAndAsksForOneRestart) {
    struct Case {
        FailType type;
        const char* text;
    };
    for (const Case& c :
         {Case{FailType::OutOfSlots, "Out of slots"}, Case{FailType::ShutterLast, "Board is stuck"},
          Case{FailType::IceLast, "Board is stuck"}}) {
        // Each case needs a world without a result, because the first result blocks later ones.
        // The first pass throws away the world that the test framework has just set up, and the
        // last world is left to its own TearDown.
        TearDown();
        SetUp();
        sender->send = [&c](ecs::World& w) {
            Ravi::Ecs::SendEvent(w, LevelFailEvent{{}, c.type});
            Ravi::Ecs::SendEvent(w, LevelFailEvent{{}, FailType::TimeOut}); // a second result is not shown
        };
        Frame();
        Frame();
        ASSERT_NE(display->text(), nullptr);
        EXPECT_EQ(display->text()->text, c.text);
        // A win after the fail must change nothing: the text stays, there is still 1 restart and
        // no delayed end is added.
        sender->send = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, LevelSuccessEvent{}); };
        Frame();
        Frame();
        EXPECT_EQ(display->text()->text, c.text) << "a level has one result";
        EXPECT_EQ(Count<LevelRestartDelayedComponent>(), 1);
        EXPECT_EQ(Count<LevelEndDelayedComponent>(), 0);
    }
}

} // namespace
