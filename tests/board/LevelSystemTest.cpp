/*
 * Runs the level system against a real headless engine and follows a level from its choice through
 * start and result to leaving the scene. Install writes the save, registers the injected objects
 * and adds the system, which picks its level in the first frame, so the database, the save and the
 * launch options must be set before that. The level scene asked for in one frame is loaded at the
 * start of the next, so most tests run two frames before they act. Events sent between frames are
 * read in the next frame, and results are checked in the world, in the reloaded save and in the
 * scene manager.
 */
#include "board/level/LevelSystem.h"

#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/EngineTestSupport.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Game::ManagerSystem;
using board::SceneLevel;
using enginetest::LogCapture;
using Game::ManagerSystem::SceneLoader;

namespace {

constexpr float kFrame = 1.f / 60;

// The tests tell levels apart by their scene; the id and the name are labels only.
std::shared_ptr<board::Level> MakeLevel(int id, const std::string& scene) {
    auto level = std::make_shared<SceneLevel>();
    level->id = id;
    level->name = "Level " + std::to_string(id);
    level->sceneName = scene;
    return level;
}

// What the save holds before the first frame. The level counts from 1, and lastPlayedLevelCount
// means how many levels of the main list the player has passed.
struct SaveStart {
    int level = 1;
    bool lastPlayedLevelSet = false;
    int lastPlayedLevelCount = 0;
    // Well above the single life that sends a player home at the end of a level.
    int currentHealth = 5;
};

// A headless engine with real scene files: the game and home scenes and tiny level scenes, loaded
// additively through the level scene hooks as in the game; "broken.json" is not a scene.
class LevelSystemTest : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;

    void SetUp() override {
        // Builds the smallest scene text, one object with the given name, for example {"objects":
        // [{"name": "HomeRoot"}]}.
        const auto scene = [](const std::string& name) {
            return R"({"objects": [{"name": ")" + name + R"("}]})";
        };
        // Broken is in the build list but its file is cut off JSON, so the load is accepted and
        // then fails. A name absent from the list is the other way to fail, used by the missing
        // scene case.
        std::vector<engine::BuildEntry> build{{"Home", dir.Write("home.json", scene("HomeRoot"))},
                                              {"Game", dir.Write("game.json", scene("GameRoot"))},
                                              {"Broken", dir.Write("broken.json", "{")}};
        for (const char* name : {"Level_1", "Level_2", "Level_3", "Loop_1", "Loop_2"})
            build.push_back(
                {name, dir.Write(std::string(name) + ".json", scene(std::string(name) + "Root"))});
        engine::SceneManager::SetBuildList(build);
        SceneLoader::SetHooks(
            [](const std::string& name, std::function<void(bool)> onLoaded) {
                // Additive, so the level joins the scenes already loaded. The callback gets the
                // outcome when the operation completes, which is how the system learns of a failed
                // load.
                engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive)
                    ->OnCompleted([onLoaded](engine::AsyncOperation& op) { onLoaded(op.succeeded()); });
            },
            [this](const std::string& name) {
                // Recorded first, so tests can check which level scene was left and that it was
                // left once.
                unloaded.push_back(name);
                engine::SceneManager::UnloadSceneAsync(name);
            });

        db.homeSceneName = "Home";
        db.mainSceneName = "Game";
        // Levels 1 to 3 play these in order. Beyond them the loop list repeats: level 4 is Loop_1,
        // 5 is Loop_2 and 6 is Loop_1 again.
        db.levelList = {MakeLevel(1, "Level_1"), MakeLevel(2, "Level_2"), MakeLevel(3, "Level_3")};
        db.levelLoopList = {MakeLevel(11, "Loop_1"), MakeLevel(12, "Loop_2")};
        world = ecs::World::Create("Default World");
    }
    // The world goes before the data manager its system points to, and scenes are unloaded while
    // the engine still exists. The unload hook captures this fixture, so it must not outlive it.
    // Launch options and remote values are global and would otherwise carry over into the next
    // test.
    void TearDown() override {
        world.reset();
        dataManager.reset();
        engine::SceneManager::UnloadAll();
        engine.reset();
        SceneLoader::SetHooks(nullptr, nullptr);
        common::LaunchOptions::Current().level.reset();
        Ravi::RemoteManager::LoadFromJsonText("{}");
    }

    // Call once per test, before the first frame. The values are saved as well as set in memory,
    // so that Saved returns them even if the system writes nothing.
    void Install(const SaveStart& save = {}) {
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        auto& data = dataManager->GameData;
        data.level = save.level;
        data.lastPlayedLevelSet = save.lastPlayedLevelSet;
        data.lastPlayedLevelCount = save.lastPlayedLevelCount;
        data.currentHealth = save.currentHealth;
        dataManager->Save();
        Ravi::Ecs::RaviInject::AddInjection(&db, *world);
        Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        Ravi::Ecs::RaviInject::AddInjection(&input, *world);
        auto group = world->CreateSystemsGroup();
        system = group->Add<LevelSystem>();
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    // One engine frame (scene loads finish at its start), then the world's passes.
    void Frame() {
        engine->StepFrame();
        world->Update(kFrame);
        world->LateUpdate(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Events sent during the last frame, readable in the next one.
    template <class E> std::vector<E> Sent() {
        const auto span = Ravi::Ecs::ListenEvent<E>(*world);
        // A copy, so the events can still be read after later frames.
        return {span.begin(), span.end()};
    }
    template <class E> void Send(const E& e = {}) { Ravi::Ecs::SendEvent(*world, e); }
    // Needs the level entity, which the system makes in its first frame; State needs it as well.
    LevelDataComponent& Data() {
        Ravi::Ecs::Query<LevelDataComponent> q(*world);
        return world->GetPool<LevelDataComponent>().Get(q.First());
    }
    LevelState State() {
        Ravi::Ecs::Query<LevelStateComponent> q(*world);
        return world->GetPool<LevelStateComponent>().Get(q.First()).levelState;
    }
    std::string SceneOf(const LevelDataComponent& data) {
        const auto* level = dynamic_cast<const SceneLevel*>(data.currentLevel);
        // A missing level, or one that is not a scene level, reads as a name that fails the
        // comparison instead of a null access.
        return level ? level->sceneName : "(none)";
    }
    // The save as a new scene would read it.
    Ravi::Data Saved() { return Ravi::DataManager(*world, false).GameData; }
    bool SceneLoaded(const std::string& name) {
        return engine::SceneManager::GetSceneByName(name) != nullptr;
    }

    enginetest::TempDir dir;
    // Created with the fixture, before SetUp registers the scenes.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    // Owns the levels; the level entity keeps a plain pointer into it, so its entries must stay
    // while the world lives.
    board::LevelDatabase db;
    InputData input;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    LevelSystem* system = nullptr;
    std::vector<std::string> unloaded;

private:
};

// One start of the game, by save and launch option, with the level it must lead to.
struct ChoiceCase {
    const char* name;
    SaveStart save;
    int launchLevel; // 0: no --level
    const char* scene;
    bool looping;
    // For a main level the zero-based place in its list, so Level_3 has 2. In the loop it is the
    // level number itself, so level 5 has 5.
    int originalIndex;
    int entityLevel;
    // An unset counter is filled in from the level: 0 for a new save, and 3, the length of the
    // main list, for level 5.
    int savedLastPlayedCount;
};

// Printed by its name, so CTest's test names and the failures read as the case.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelChoice : public LevelSystemTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Level 5 lies two past the three main levels, so it plays the second loop level. A set counter
// below the list length comes first: level 9 with counter 1 plays Level_2, so main levels added
// later are not missed. A positive launch level overrides both, and -4 is ignored.
TEST_P(LevelChoice, PlaysTheLevelTheSaveOrTheCommandLineNames) {
    const ChoiceCase& c = GetParam();
    // Set before the first frame, when the choice is made; zero leaves the option unset.
    if (c.launchLevel) common::LaunchOptions::Current().level = c.launchLevel;
    Install(c.save);

    Frame(); // awake: choice, entity, load started
    EXPECT_TRUE(Sent<LevelLoadedEvent>().empty());
    const LevelDataComponent& data = Data();
    EXPECT_EQ(SceneOf(data), c.scene);
    EXPECT_EQ(data.looping, c.looping);
    EXPECT_EQ(data.originalIndex, c.originalIndex);
    EXPECT_EQ(data.level, c.entityLevel);
    EXPECT_EQ(data.playedLevel, c.entityLevel);

    Frame(); // the level scene loads at the start of this frame
    EXPECT_TRUE(SceneLoaded(c.scene));
    const auto loaded = Sent<LevelLoadedEvent>();
    // The size is asserted because the next check reads the first element.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].level, c.entityLevel);

    // The counter is recorded and saved at once; --level never moves the saved level.
    const Ravi::Data saved = Saved();
    EXPECT_TRUE(saved.lastPlayedLevelSet);
    EXPECT_EQ(saved.lastPlayedLevelCount, c.savedLastPlayedCount);
    EXPECT_EQ(saved.level, c.save.level);
}

// Three main levels, two loop levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelChoice,
    ::testing::Values(
        ChoiceCase{"NewSave", {1, false, 0}, 0, "Level_1", false, 0, 1, 0},
        ChoiceCase{"PastTheMainListFlagUnset", {5, false, 0}, 0, "Loop_2", true, 5, 5, 3},
        ChoiceCase{"LevelsAddedAfterThePlayerPassedTheEnd", {9, true, 1}, 0, "Level_2", false, 1, 9, 1},
        ChoiceCase{"LoopRepeats", {6, true, 3}, 0, "Loop_1", true, 6, 6, 3},
        ChoiceCase{"LaunchLevelInMainList", {1, false, 0}, 3, "Level_3", false, 2, 3, 0},
        ChoiceCase{"LaunchLevelInLoop", {2, true, 1}, 5, "Loop_2", true, 5, 5, 1},
        ChoiceCase{"LaunchLevelNotANumberPlaysTheSave", {2, true, 1}, -4, "Level_2", false, 1, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSystemTest, TheLevelEntityStartsEmpty) {
    Install();
    Frame();
    EXPECT_EQ(Ravi::Ecs::Query<LevelDataComponent>(*world).GetLengthSlow(), 1);
    const LevelDataComponent& data = Data();
    // Compared by address: the entity refers to the database's own level, not to a copy.
    EXPECT_EQ(data.currentLevel, db.levelList[0].get());
    EXPECT_EQ(data.score, 0);
    EXPECT_FALSE(data.slotModules);
    EXPECT_EQ(data.playTime, 0.f);
    EXPECT_EQ(data.keepPlayingCount, 0);
    EXPECT_EQ(State(), LevelState::NotStarted);
}

// The level starts through its own event: the touch sends it, and one frame later it changes the
// state and adds the timer component.
TEST_F(LevelSystemTest, AFirstTouchOffTheInterfaceStartsTheLevelOnce) {
    Install();
    Frames(2);
    // Left down for both frames, so the second one would start the level again if the state were
    // not checked.
    input.mouseButtonDown = true;
    Frame();
    EXPECT_EQ(Sent<LevelStartedEvent>().size(), 1u);
    Frame(); // the event is applied before the check, so no second start
    EXPECT_EQ(State(), LevelState::Started);
    EXPECT_EQ(Ravi::Ecs::Query<StartTimerComponent>(*world).GetLengthSlow(), 1);
    EXPECT_TRUE(Sent<LevelStartedEvent>().empty());
}

// A win and the end of the level are separate steps. The win moves the saved level from 2 to 3 and
// the counter from 1 to 2; only the end event stops the world and changes scenes.
TEST_F(LevelSystemTest, AWinRaisesTheLevelAndTheEndLoadsTheNextLevelScene) {
    Install({2, true, 1});
    Frames(2);
    Send(LevelSuccessEvent{});
    Frame(); // sent between frames: read in the next one
    Frame();
    EXPECT_EQ(State(), LevelState::Finish);
    EXPECT_EQ(Saved().level, 3);
    EXPECT_EQ(Saved().lastPlayedLevelCount, 2);
    EXPECT_TRUE(world->updateEnabled()); // a result alone does not leave

    Send(LevelEndEvent{});
    Frame();
    Frame();
    EXPECT_FALSE(world->updateEnabled());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Level_2"}));
    // Only the engine is stepped, since the world no longer updates; the game scene asked for
    // before finishes loading here.
    engine->StepFrame();
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_FALSE(SceneLoaded("Level_2"));
}

// The counter is already 3, the length of the main list, so a win in the loop leaves it there and
// raises only the level.
TEST_F(LevelSystemTest, AResultCountsOnceAndAWinAtTheEndOfTheMainListRaisesOnlyTheLevel) {
    Install({4, true, 3});
    Frames(2);
    LogCapture log;
    // Two wins in one frame, then a fail and a win later, cover repeats both within a frame and
    // across frames. Each extra win that counted would push the saved level past 5.
    Send(LevelSuccessEvent{});
    Send(LevelSuccessEvent{});
    Frames(2);
    Send(LevelFailEvent{});
    Send(LevelSuccessEvent{});
    Frames(2);
    EXPECT_EQ(Saved().level, 5);
    EXPECT_EQ(Saved().lastPlayedLevelCount, 3);
    EXPECT_EQ(State(), LevelState::Finish);
    EXPECT_TRUE(log.Contains("LevelSuccessEvent ignored"));
    EXPECT_TRUE(world->updateEnabled());
}

// The board's result check marks the level finished in the frame it sends the win.
TEST_F(LevelSystemTest, AWinSentWithTheLevelMarkedFinishedRaisesTheLevel) {
    // A system that took the Finish state as proof of a counted result would drop this win and
    // leave the saved level at 2. It has to remember by other means that a result was handled.
    Install({2, true, 1});
    Frames(2);
    Ravi::Ecs::Query<LevelStateComponent> q(*world);
    world->GetPool<LevelStateComponent>().Get(q.First()).levelState = LevelState::Finish;
    Send(LevelSuccessEvent{});
    Frames(2);
    EXPECT_EQ(Saved().level, 3);
}

struct EndCase {
    const char* name;
    bool homeEnabled;
    int firstHomeOpenLevel;
    int health;
    // The win raises this by one before the scene is chosen, so the comparison uses the next
    // level.
    int levelBeforeWin;
    const char* scene;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelEnd : public LevelSystemTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnd, ChoosesTheGameOrTheHomeScene) {
    const EndCase& c = GetParam();
    // Loaded before the system's first frame; TearDown puts an empty configuration back.
    Ravi::RemoteManager::LoadFromJsonText(
        std::string(R"({"home_enabled": )") + (c.homeEnabled ? "true" : "false") +
        R"(, "first_home_open_level": )" + std::to_string(c.firstHomeOpenLevel) + "}");
    Install({c.levelBeforeWin, true, 3, c.health});
    Frames(2);
    Send(LevelSuccessEvent{});
    Frames(2);
    Send(LevelEndEvent{});
    Frames(2);
    // Completes the load that was started when the level ended.
    engine->StepFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.scene);
}

// With the home level at 10, winning 9 gives level 10 and stays in the game, while winning 10
// gives 11 and goes home, so the limit must be passed, not just reached. A single life leads home
// even at level 6, but never when home is disabled.
INSTANTIATE_TEST_SUITE_P(Cases, LevelEnd,
                         ::testing::Values(EndCase{"BelowTheHomeLevel", true, 10, 2, 9, "Game"},
                                           EndCase{"ReachingPastTheHomeLevel", true, 10, 2, 10, "Home"},
                                           EndCase{"OneLifeLeft", true, 10, 1, 5, "Home"},
                                           EndCase{"HomeDisabled", false, 10, 1, 20, "Game"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving starts an unload and a load, so a second request must not start another pair. The first
// one sent wins, here the restart, and the others are logged and dropped.
TEST_F(LevelSystemTest, OnlyTheFirstSceneLeavingRequestOfAFrameCounts) {
    Install();
    Frames(2);
    LogCapture log;
    Send(LevelRestartEvent{});
    Send(GoHomeEvent{});
    Send(LevelRestartEvent{});
    Frames(2);
    EXPECT_FALSE(world->updateEnabled());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Level_1"}));
    EXPECT_TRUE(log.Contains("LevelRestartEvent ignored"));
    EXPECT_TRUE(log.Contains("GoHomeEvent ignored"));
    engine->StepFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game"); // a later home load would have won
    // The game scene replaced everything, so the level scene is not left behind beside it.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1u);
}

// Level lists with one scene that cannot load, and the level that must be played in its place.
struct SkipCase {
    const char* name;
    std::vector<std::string> mainScenes;
    std::vector<std::string> loopScenes;
    SaveStart save;
    const char* scene;
    bool looping;
    int originalIndex;
    // The number of the level really played. It moves on past a broken level, while the entity's
    // level and the saved level stay where the player is.
    int playedLevel;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLevel : public LevelSystemTest, public ::testing::WithParamInterface<SkipCase> {};

// A failed load is treated as if the player were one level further, for this scene only. The
// search follows the normal order, from the main list on into the loop.
TEST_P(BrokenLevel, IsSkippedForTheNextInPlayOrder) {
    const SkipCase& c = GetParam();
    // Replaced before Install, so the system never sees the default lists.
    db.levelList.clear();
    for (std::size_t i = 0; i < c.mainScenes.size(); ++i)
        db.levelList.push_back(MakeLevel(static_cast<int>(i) + 1, c.mainScenes[i]));
    db.levelLoopList.clear();
    for (std::size_t i = 0; i < c.loopScenes.size(); ++i)
        db.levelLoopList.push_back(MakeLevel(static_cast<int>(i) + 11, c.loopScenes[i]));
    Install(c.save);
    LogCapture log;
    // The first frame asks for the broken scene and the second learns of the failure and asks for
    // the next one, which is ready in the third.
    Frames(2); // the first choice fails to load
    EXPECT_TRUE(Sent<LevelLoadedEvent>().empty());
    Frame();
    EXPECT_EQ(Sent<LevelLoadedEvent>().size(), 1u);
    EXPECT_TRUE(SceneLoaded(c.scene));
    const LevelDataComponent& data = Data();
    EXPECT_EQ(SceneOf(data), c.scene);
    EXPECT_EQ(data.looping, c.looping);
    EXPECT_EQ(data.originalIndex, c.originalIndex);
    EXPECT_EQ(data.level, c.save.level);
    EXPECT_EQ(data.playedLevel, c.playedLevel);
    EXPECT_TRUE(log.Contains("did not load; skipping it"));
    EXPECT_EQ(Saved().level, c.save.level);
}

// In the third case level 2 is broken and level 3 is one past the two main levels, so it plays
// Loop_1. In the last, level 2 is the first loop level and is broken, so level 3 plays Loop_2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevel,
    ::testing::Values(
        SkipCase{"RefusedScene", {"Broken", "Level_2"}, {"Loop_1"}, {1, false, 0}, "Level_2", false, 1, 2},
        SkipCase{"MissingScene", {"Nowhere", "Level_2"}, {"Loop_1"}, {1, false, 0}, "Level_2", false, 1, 2},
        SkipCase{"LastMainLevelGoesOnIntoTheLoop",
                 {"Level_1", "Broken"},
                 {"Loop_1"},
                 {2, true, 1},
                 "Loop_1",
                 true,
                 3,
                 3},
        SkipCase{"InTheLoop", {"Level_1"}, {"Broken", "Loop_2"}, {2, true, 1}, "Loop_2", true, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSystemTest, WhenNoLevelLoadsTheSystemGivesUpAndKeepsRunning) {
    // The cast holds because every entry was made by MakeLevel as a scene level.
    for (auto* list : {&db.levelList, &db.levelLoopList})
        for (auto& level : *list)
            static_cast<SceneLevel&>(*level).sceneName = "Broken";
    Install();
    LogCapture log;
    // Five levels failing at one a frame fit in ten frames with room to spare. The search has to
    // end, as the loop list alone would go round forever.
    Frames(10);
    EXPECT_TRUE(log.Contains("no level could be loaded"));
    EXPECT_TRUE(Sent<LevelLoadedEvent>().empty());
    EXPECT_TRUE(world->updateEnabled());
}

// With no hook the failure is reported within the request itself, so the system works through its
// choices and gives up in a single frame.
TEST_F(LevelSystemTest, WithoutASceneLoaderEveryLoadFailsAtOnceAndTheSceneCanStillBeLeft) {
    SceneLoader::SetHooks(nullptr, nullptr);
    Install();
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains("no level could be loaded"));
    // Giving up on levels must not block the way out: the request still stops the world although
    // no level scene was ever loaded.
    Send(GoHomeEvent{});
    Frames(2);
    EXPECT_FALSE(world->updateEnabled());
}

} // namespace
