/*
 * Plays the start scene through its Transition and checks which scene opens next, whether the
 * loading bar appears, and what is reported for a launch link. The fixture writes three scene
 * files and RunStart steps the engine twice: once to load the start scene and once to let the
 * chosen scene replace it. Saved level, remote settings and launch link are process-wide inputs,
 * so each must be set before RunStart. The last test calls the link handler directly and compares
 * the spool file byte by byte.
 */
#include "support/SceneStartSupport.h"

#include "common/ui/LoadingUI.h"
#include "frame/transition/Transition.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

const char* kEmptyScene = R"({"objects": []})";

// The flag is spliced in as a JSON boolean, without quotes, and the closing brackets after it
// complete the text.
std::string StartScene(bool isLoading) {
    return std::string(
               R"({"objects": [{"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
        {"id": "t", "name": "Transition", "components": [{"type": "Transition",
         "loadingUIPrefab": "prefabs/LoadingUI.json", "isLoading": )") +
           (isLoading ? "true" : "false") + "}]}]}";
}

// The loading bar, wherever it is.
common::LoadingUI* FindLoadingBar() {
    // Searches every loaded scene, since the bar outlives the start scene, but looks only at root
    // objects and not at their children.
    for (std::size_t s = 0; s < engine::SceneManager::sceneCount(); ++s) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (auto* bar = scene->root(i)->GetComponent<common::LoadingUI>()) return bar;
    }
    return nullptr;
}

// A file that cannot be opened gives an empty string, which then shows up as a failed comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TransitionTest : public SceneStartTest {
protected:
    // A build list of three scene files; the start scene holds a Transition.
    void UseBuildList(bool isLoading) {
        // The files are written anew on each call, so a table of cases can change isLoading from
        // one run to the next.
        engine::SceneManager::SetBuildList({{"start", dir.Write("start.json", StartScene(isLoading))},
                                            {"home", dir.Write("home.json", kEmptyScene)},
                                            {"game", dir.Write("game.json", kEmptyScene)}});
    }
    // Runs the start scene until its choice has loaded; returns the scene that is then active.
    std::string RunStart(bool isLoading = true) {
        UseBuildList(isLoading);
        engine::SceneManager::LoadSceneAsync("start");
        engine->StepFrame(); // start scene loads, Transition asks for the next one and shows the bar
        // Recorded between the two steps, while the start scene's choice is still pending; a test
        // reads it after RunStart, whose return value is already the scene name.
        startHadLoadingBar = FindLoadingBar() != nullptr;
        engine->StepFrame(); // the next scene replaces it; the bar stays over it
        EXPECT_EQ(FindLoadingBar() != nullptr, isLoading);
        return engine::SceneManager::GetActiveScene()->name();
    }
    bool startHadLoadingBar = false;
};

TEST_F(TransitionTest, OpensHomeOnlyWhenEnabledAndTheLevelHasReachedTheThreshold) {
    struct Case {
        bool homeEnabled;
        int savedLevel; // 0: no save at all
        std::string expected;
    };
    const Case cases[] = {
        {true, 4, "game"},  {true, 5, "home"},  {true, 9, "home"},
        {false, 5, "game"}, {false, 4, "game"}, {true, 0, "game"},
    };
    for (const Case& c : cases) {
        // Removes the level left by the case before, so that savedLevel 0 really runs without a
        // save.
        engine::CurrentPreferenceStore().DeleteKey("Save");
        if (c.savedLevel > 0) SaveLevel(c.savedLevel);
        // The threshold is 5 and is inclusive: with home enabled, level 4 opens the game and level
        // 5 opens home.
        Ravi::RemoteManager::LoadFromJsonText(std::string(R"({"first_home_open_level":5,"home_enabled":)") +
                                              (c.homeEnabled ? "true" : "false") + "}");
        EXPECT_EQ(RunStart(), c.expected) << "home_enabled " << c.homeEnabled << ", level " << c.savedLevel;
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(TransitionTest, ReportsALaunchThroughALinkOnlyWithTheLoadingBar) {
    struct Case {
        bool isLoading;
        std::string url;
        // Keeps "no report" apart from a report with an empty name, which a link ending in "?"
        // produces.
        std::optional<std::string> eventName; // none: no report
    };
    // The name is the text between the first "?" and the next one: "open?spring?utm=x?y" gives
    // "spring". A link without "?" reports nothing.
    const Case cases[] = {
        {true, "", std::nullopt},
        {true, "knotrush://open", std::nullopt},
        {true, "knotrush://open?spring_race", "spring_race"},
        {true, "knotrush://open?spring?utm=x?y", "spring"},
        {true, "knotrush://open?", ""},
        {false, "knotrush://open?spring_race", std::nullopt},
    };
    SaveLevel(7);
    for (const Case& c : cases) {
        Walrus::ClearSpooled();
        common::LaunchOptions::Current().launchUrl = c.url;
        // Created before RunStart so that it catches the message logged while the start scene
        // runs.
        enginetest::LogCapture log;
        RunStart(c.isLoading);
        EXPECT_EQ(startHadLoadingBar, c.isLoading) << c.url;
        std::vector<common::Json> events;
        // The spool may hold other events too, so only those of type open_with_event are
        // collected.
        for (const std::string& line : Walrus::Spooled())
            if (auto j = common::Json::parse(line); j["type"] == "open_with_event") events.push_back(j);
        if (!c.eventName) {
            EXPECT_TRUE(events.empty()) << c.url;
            EXPECT_FALSE(log.Contains("DeepLink EventName:")) << c.url;
        } else {
            ASSERT_EQ(events.size(), 1u) << c.url;
            EXPECT_EQ(events[0]["level"], 7);
            EXPECT_EQ(events[0]["stringVals"], common::Json({{"event_name", *c.eventName}}));
            EXPECT_TRUE(log.Contains("DeepLink EventName: " + *c.eventName)) << c.url;
        }
        // A bar left over from this case would be found in the next one, and the last case expects
        // none.
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(TransitionTest, ReportedEventsAreAppendedToThePublishersSpool) {
    frame::Transition::OnDeepLinkActivated("knotrush://open?spring", 3);
    // The byte \xff is not valid UTF-8 and must come out as the replacement character, bytes EF BF
    // BD, while the quote is escaped, so the spooled line stays valid JSON. The link needs no
    // scheme: the name is still taken from after the "?".
    frame::Transition::OnDeepLinkActivated("x?bad\xff\"name", 4);
    const std::string prefix = R"({"path":"/v3/event","type":"open_with_event","level":)";
    const std::string tail = R"(,"levelId":"","levelTime":0,"stringVals":{"event_name":)";
    // Each event is one line ending in a line break, in the order of the calls. The exact
    // comparison also fixes the order of the JSON keys.
    EXPECT_EQ(ReadFile((dir.path() / Walrus::kSpoolFile).string()),
              prefix + "3" + tail + R"("spring"},"intVals":{},"doubleVals":{}})" + "\n" + prefix + "4" +
                  tail + "\"bad\xEF\xBF\xBD\\\"name\"},\"intVals\":{},\"doubleVals\":{}}\n");
}

} // namespace
