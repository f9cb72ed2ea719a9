/*
 * Loads, adds and unloads scenes from JSON files written to a temporary directory, and checks when
 * each request completes and in what order the objects' callbacks run. A request only returns an
 * operation, and the work is done in the next StepFrame, so tests look at the state before and
 * after a step. Recorder components created by the loader write to the test's journal through a
 * global pointer that SetUp sets first. The tests cover replacing the current scene, adding to it,
 * failed requests and objects kept across loads.
 */
#include "EngineTestSupport.h"

#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using enginetest::Recorder;

namespace {

// The type factory takes only an object and its fields, so the journal of the running test reaches
// it through this pointer.
std::vector<std::string>* g_journal = nullptr;

class SceneLoading : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    enginetest::TempDir dir;
    enginetest::LogCapture log;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();

    void SetUp() override {
        g_journal = &journal;
        TypeRegistry::Register("Recorder",
                               [](GameObject& o, const Fields&) { o.AddComponent<Recorder>(g_journal); });
        // Gives a scene with one root and one child, both with a Recorder: for "S" they are named
        // "S" and "SChild".
        auto scene = [](const char* name) {
            return std::string(R"({"objects": [{"name": ")") + name +
                   R"(", "components": [{"type": "Recorder"}], "children": [{"name": ")" + name +
                   R"(Child", "components": [{"type": "Recorder"}]}]}]})";
        };
        // The position in this list is the build index, so "start" is 0 and "broken" is 3. The
        // last file exists but holds only "{", so it is found and then fails to parse.
        SceneManager::SetBuildList({{"start", dir.Write("start.json", scene("S"))},
                                    {"home", dir.Write("home.json", scene("H"))},
                                    {"level", dir.Write("level.json", scene("L"))},
                                    {"broken", dir.Write("broken.json", "{")}});
    }
    // The engine goes first, while the journal, the directory and the log it may still use are
    // alive.
    void TearDown() override { engine.reset(); }
};

TEST_F(SceneLoading, LoadCompletesOnALaterFrameAndSingleReplacesTheOldScene) {
    auto first = SceneManager::LoadSceneAsync("start");
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    engine->StepFrame();
    ASSERT_TRUE(first->succeeded());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "start");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    // 1/60 s is less than one fixed step, so the first frame has no FixedUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"S.Awake", "S.OnEnable", "SChild.Awake", "SChild.OnEnable",
                                                 "S.Start", "SChild.Start", "S.Update", "SChild.Update",
                                                 "S.LateUpdate", "SChild.LateUpdate"}));
    journal.clear();

    bool completed = false;
    auto second = SceneManager::LoadSceneAsync(1);
    // The callback is added while the operation is still pending, and it runs during the step that
    // completes it.
    second->OnCompleted([&](AsyncOperation& op) {
        completed = true;
        EXPECT_EQ(op.scene()->name(), "home");
    });
    EXPECT_FALSE(completed);
    engine->StepFrame();
    EXPECT_TRUE(completed);
    ASSERT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "home");
    const std::vector<std::string> head(journal.begin(), journal.begin() + 8);
    // The old scene is fully disabled and destroyed before the first object of the new one wakes.
    EXPECT_EQ(head,
              (std::vector<std::string>{"S.OnDisable", "SChild.OnDisable", "S.OnDestroy", "SChild.OnDestroy",
                                        "H.Awake", "H.OnEnable", "HChild.Awake", "HChild.OnEnable"}));
}

TEST_F(SceneLoading, AdditiveLoadAddsAndUnloadRemoves) {
    SceneManager::LoadSceneAsync("home");
    engine->StepFrame();
    auto level = SceneManager::LoadSceneAsync("level", LoadSceneMode::Additive);
    engine->StepFrame();
    ASSERT_TRUE(level->succeeded());
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "home");

    journal.clear();
    auto unload = SceneManager::UnloadSceneAsync(level->scene());
    EXPECT_FALSE(unload->isDone());
    engine->StepFrame();
    EXPECT_TRUE(unload->succeeded());
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(journal.front(), "L.OnDisable");
}

TEST_F(SceneLoading, BadRequestsFailTheOperationAndKeepTheCurrentScene) {
    SceneManager::LoadSceneAsync("home");
    engine->StepFrame();
    // Four kinds of failure in one step: an unlisted name, an index beyond 3, a file that cannot
    // be parsed, and unloading a scene that is not loaded. The first three are single loads, so
    // they also show that the current scene is not removed until its replacement can be read.
    const std::vector<std::shared_ptr<AsyncOperation>> ops = {
        SceneManager::LoadSceneAsync("nowhere"), SceneManager::LoadSceneAsync(7),
        SceneManager::LoadSceneAsync("broken"), SceneManager::UnloadSceneAsync("nowhere")};
    engine->StepFrame();
    for (const auto& op : ops) {
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->succeeded());
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "home");
    EXPECT_TRUE(log.Contains("no scene named 'nowhere' in the build list"));
    EXPECT_TRUE(log.Contains("build index 7 is outside the build list (4 scenes)"));
    EXPECT_TRUE(log.Contains("broken.json: not valid JSON"));
}

TEST_F(SceneLoading, AKeptObjectOutlivesSingleLoadsAndKeepsRunning) {
    SceneManager::LoadSceneAsync("start");
    engine->StepFrame();
    GameObject* kept = SceneManager::GetActiveScene()->Find("S");
    // The object itself is moved to a separate scene, so the pointer stays valid and the old scene
    // stops finding it at once.
    SceneManager::DontDestroyOnLoad(*kept);
    SceneManager::DontDestroyOnLoad(*kept); // harmless again
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("S"), nullptr);
    SceneManager::DontDestroyOnLoad(*kept->child(0));
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad('SChild'): only a root object of a scene can be kept"));

    journal.clear();
    SceneManager::LoadSceneAsync("home");
    engine->StepFrame();
    // The two scenes are "home" and the one that holds the kept object.
    ASSERT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "home");
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
    // One step was made since the journal was cleared, so one Update shows that the object ran
    // through the load without a pause or a repeat.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "S.Update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "S.OnDisable"), 0);

    SceneManager::UnloadSceneAsync("home");
    engine->StepFrame();
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr) << "the kept scene is never the active one";
}

} // namespace
