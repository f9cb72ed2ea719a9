/*
 * Checks toggles alone and in a group, from the button click to the check mark. A helper writes a
 * scene with three toggles as JSON; the fixture loads it, listens to their changes and lets a test
 * compare which toggles are on, which graphics are enabled and in what order the changes were
 * reported. In a group, a toggle coming on switches the other one off first.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/UiComponents.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Three toggles side by side, each with a check mark; "group" fields go on their ToggleGroup.
std::string Toggles(const std::string& groupFields, bool grouped) {
    std::string items;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The ids are built from i, so t0 refers to check0. The x positions are -120, 0 and 120,
        // and t1 alone starts on.
        items += std::string(i ? "," : "") + R"({"id": "t)" + n + R"(", "name": "t)" + n +
                 R"(", "rect": {"anchoredPosition": [)" + std::to_string(i * 120 - 120) +
                 R"(, 0], "sizeDelta": [100, 100]},
            "components": [{"type": "Image"}, {"type": "Button"},
                           {"type": "Toggle", "isOn": )" +
                 (i == 1 ? "true" : "false") + R"(, "graphic": {"ref": "check)" + n + "\"}" +
                 (grouped ? R"(, "group": {"ref": "canvas"})" : "") + R"(}],
            "children": [{"id": "check)" +
                 n + R"(", "name": "check", "rect": {}, "components": [{"type": "Image"}]}]})";
    }
    // groupFields goes in right after the type's closing quote, so it has to start with a comma or
    // be empty. The ToggleGroup is there in the ungrouped case as well; the toggles just do not
    // refer to it.
    return R"({"objects": [{"id": "canvas", "name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"}, {"type": "ToggleGroup")" +
           groupFields + R"(}], "children": [)" + items + "]}]}";
}

class ToggleTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("ui");
    Toggle* toggles[3] = {};
    std::vector<std::string> changes;

    void Load(const std::string& groupFields = "", bool grouped = true) {
        Document::Parse(Toggles(groupFields, grouped), "toggles.json")->InstantiateInScene(*scene);
        for (int i = 0; i < 3; ++i) {
            toggles[i] = scene->Find("Canvas/t" + std::to_string(i))->GetComponent<Toggle>();
            // Listening starts before the first frame, so a change made while the toggles start
            // would be recorded too.
            toggles[i]->onValueChanged.AddListener(
                [this, i](bool on) { changes.push_back("t" + std::to_string(i) + (on ? " on" : " off")); });
        }
        engine->StepFrame();
    }
    // Invokes the button's event directly, past the pointer handling, so a click does not depend
    // on positions or frames.
    void Click(int i) { toggles[i]->gameObject().GetComponent<Button>()->onClick.Invoke("test click"); }
    std::vector<bool> States() const { return {toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; }
    std::vector<bool> Checks() const {
        return {toggles[0]->graphic()->enabled(), toggles[1]->graphic()->enabled(),
                toggles[2]->graphic()->enabled()};
    }
};

TEST_F(ToggleTest, APointerClickOnItsButtonFlipsItAndShowsItsGraphicWhileOn) {
    Load("", false);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
    engine->PushEvent({PlatformEvent::Kind::PointerDown, {150, 480}, 0}); // t0 is centred at (150, 480)
    engine->StepFrame();
    engine->PushEvent({PlatformEvent::Kind::PointerUp, {150, 480}, 0});
    engine->StepFrame();
    // Without a group t0 comes on beside t1, which stays on.
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Checks(), States());
    Click(0);
    EXPECT_EQ(changes, (std::vector<std::string>{"t0 on", "t0 off"}));
    EXPECT_EQ(Checks(), States());

    // The silent switch shows the check mark but adds no change, so the count stays at the two
    // from t0; a toggle that reacted would add 't2 off' and hide its mark.
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[2]->SetEnabled(false);
    Click(2); // a switched-off toggle ignores its button
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnUnlessItAllowsSwitchingOff) {
    struct Case {
        const char* what;
        std::string groupFields;
        std::vector<int> clicks;
        std::vector<bool> states;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {"another one on: the one that was on goes off first",
         "",
         {2},
         {false, false, true},
         {"t1 off", "t2 on"}},
        {"the one on cannot be clicked off", "", {1}, {false, true, false}, {}},
        {"with allowSwitchOff it can", R"(, "allowSwitchOff": true)", {1}, {false, false, false}, {"t1 off"}},
        {"and then any can come on again",
         R"(, "allowSwitchOff": true)",
         {1, 0},
         {true, false, false},
         {"t1 off", "t0 on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the starting state with t1 on, so the scene is built anew. The pointers
        // in toggles are stale from here until Load fills them again.
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        changes.clear();
        Load(c.groupFields);
        for (int i : c.clicks)
            Click(i);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Checks(), c.states);
        EXPECT_EQ(changes, c.changes);
    }
}

// Load is not used here, so toggles holds nulls and States and Checks must not be called. Both
// toggles start off; the group has to turn on 'a', the first in the scene, within the first frame.
TEST_F(ToggleTest, AGroupWithNoneOnTurnsItsFirstOnWhenItStarts) {
    const std::string doc =
        R"({"objects": [{"id": "g", "name": "G", "rect": {}, "components": [{"type": "ToggleGroup"}],
        "children": [{"name": "a", "rect": {}, "components": [{"type": "Button"}, {"type": "Toggle", "group": {"ref": "g"}}]},
                     {"name": "b", "rect": {}, "components": [{"type": "Button"}, {"type": "Toggle", "group": {"ref": "g"}}]}]}]})";
    Document::Parse(doc, "group.json")->InstantiateInScene(*scene);
    engine->StepFrame();
    EXPECT_TRUE(scene->Find("G/a")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(scene->Find("G/b")->GetComponent<Toggle>()->isOn());
}

} // namespace
