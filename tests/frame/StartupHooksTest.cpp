/*
 * Drives the start hooks and the level loader through a real engine, one StepFrame at a time, and
 * checks the state they leave behind. Loads and unloads are requested first and take effect in the
 * next step, so each expectation follows a step. The registry, log switch and loader hooks are
 * shared by the whole process, which is why TearDown resets them.
 */
#include "support/SceneStartSupport.h"

#include "common/level/SceneLoader.h"
#include "engine/Routines.h"

namespace {

using Game::ManagerSystem::SceneLoader;

class StartupHooksTest : public SceneStartTest {
protected:
    void TearDown() override {
        frame::Shutdown();
        SceneLoader::SetHooks({}, {});
        engine::Log::SetEnabled(logWasOn_);
        SceneStartTest::TearDown();
    }
    // Read when the fixture is constructed, before a test body can change the switch.
    bool logWasOn_ = engine::Log::Enabled();
};

TEST_F(StartupHooksTest, BeforeTheFirstSceneTheRegistryIsEmptiedAndTheClockIsWired) {
    // Puts an injection in the registry first, so the check below proves that it was removed.
    auto stale = ecs::World::Create("stale");
    Ravi::DataManager data(*stale, false);
    Ravi::Ecs::RaviInject::AddInjection(&data, *stale);
    frame::BeforeFirstScene({.log = false, .timeService = {}});
    EXPECT_FALSE(Ravi::Ecs::RaviInject::HasWorldInjections(*stale));
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(Ravi::RaviDateTime::RequestObjectCount(), 1u) << "the first server-time request";

    // Regaining focus hands the request over to a fresh one through the scene's forwarder.
    engine::Scene* scene = LoadScene(
        "start", R"({"id": "c", "name": "Clock", "components": [{"type": "ClockFocusForwarder"}]})");
    ASSERT_NE(scene->Find("Clock")->GetComponent<frame::ClockFocusForwarder>(), nullptr);
    engine->PushEvent({engine::PlatformEvent::Kind::FocusGained, {}, 0});
    engine->StepFrame();
    // A count of 2 would mean the old request outlived the handover, and 0 that no new one was
    // made.
    EXPECT_EQ(Ravi::RaviDateTime::RequestObjectCount(), 1u);
}

TEST_F(StartupHooksTest, LevelScenesAreBuiltFromTheirFilesAndUnloadByName) {
    engine::SceneManager::SetBuildList({{"game", dir.Write("game.json", R"({"objects": []})")}});
    frame::InstallLevelSceneLoader();
    engine::SceneManager::LoadSceneAsync("game");
    engine->StepFrame();

    int loaded = 0, failed = 0;
    auto count = [&](bool ok) { ++(ok ? loaded : failed); };
    SceneLoader::LoadAdditive("Level_1", count);
    engine->StepFrame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2u);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "game");

    SceneLoader::Unload("Level_1");
    engine->StepFrame();
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1u);

    SceneLoader::LoadAdditive("Level_999", count);
    engine->StepFrame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1) << "a level without a valid file reports its failure";
}

} // namespace
