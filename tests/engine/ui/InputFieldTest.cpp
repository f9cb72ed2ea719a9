#include "engine/EngineTestSupport.h"

#include "engine/Input.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// A 300 x 60 field (screen x 120..420, y 450..510) showing its text left-aligned at size 20.
const char* kForm = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Name", "rect": {"sizeDelta": [300, 60]},
                 "components": [{"type": "Image"},
                                {"type": "InputField", "textComponent": {"ref": "shown"}, "placeholder": {"ref": "hint"},
                                 "characterLimit": 8}],
                 "children": [
                   {"id": "shown", "name": "Shown", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Text", "fontSize": 20, "alignment": "Left"}]},
                   {"id": "hint", "name": "Hint", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Text", "text": "Your name", "fontSize": 20, "raycastTarget": false}]}]}]}
]})";

class InputFieldTest : public ::testing::Test {
protected:
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;

    void SetUp() override {
        Document::Parse(kForm, "form.json")->InstantiateInScene(*scene);
        field = scene->Find("Canvas/Name")->GetComponent<InputField>();
        shown = scene->Find("Canvas/Name/Shown")->GetComponent<Text>();
        hint = scene->Find("Canvas/Name/Hint")->GetComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    void Play(const char* script) {
        auto parsed = InputScript::Parse(script, "typing.json");
        ASSERT_TRUE(parsed);
        engine->SetInputScript(*parsed);
    }
    // Runs the frames up to and with frame last.
    void Until(int last) {
        while (Time::frameCount() <= last)
            engine->StepFrame();
    }
};

TEST_F(InputFieldTest, AScriptTapsTheFieldAndTypesIntoIt) {
    Play(R"([{"frame": 1, "action": "tap", "x": 270, "y": 480},
             {"frame": 3, "action": "text", "text": "Knot "},
             {"frame": 4, "action": "text", "text": "R\u00fcsher!!"},
             {"frame": 6, "action": "key", "key": "Backspace"},
             {"frame": 7, "action": "key", "key": "Return"},
             {"frame": 8, "action": "text", "text": "late"}])");
    Until(2);
    EXPECT_TRUE(field->isFocused()) << "focused by the click";
    EXPECT_TRUE(Input::textInputWanted()) << "the window is asked to take typing";
    EXPECT_EQ(EventSystem::current()->selected(), field);
    EXPECT_TRUE(hint->enabled()) << "the placeholder shows while the text is empty";
    Until(4);
    EXPECT_EQ(field->text, "Knot R\xC3\xBCs") << "eight characters at most";
    EXPECT_EQ(shown->text, field->text);
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(shown->caret.visible);
    // The caret stands after the last character: 9 bytes of 10 px from x 120.
    EXPECT_NE(std::find(out->calls.begin(), out->calls.end(), "rect 210,470 2x20"), out->calls.end());

    Until(8);
    EXPECT_EQ(field->text, "Knot R\xC3\xBC") << "Backspace takes one character back, all its bytes";
    EXPECT_FALSE(field->isFocused()) << "Return ends editing";
    EXPECT_FALSE(Input::textInputWanted());
    EXPECT_FALSE(shown->caret.visible);
    EXPECT_EQ(changes, (std::vector<std::string>{"Knot ", "Knot R\xC3\xBCs", "Knot R\xC3\xBC"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Knot R\xC3\xBC"});
}

TEST_F(InputFieldTest, APressElsewhereEndsEditingAndALockedFieldIgnoresClicks) {
    Play(R"([{"frame": 1, "action": "tap", "x": 270, "y": 480},
             {"frame": 3, "action": "text", "text": "a"},
             {"frame": 4, "action": "tap", "x": 20, "y": 20},
             {"frame": 7, "action": "tap", "x": 270, "y": 480}])");
    Until(5);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a"});

    field->interactable = false;
    Until(9);
    EXPECT_FALSE(field->isFocused());
}

TEST(InputScriptTyping, BadTextAndKeyActionsAreRefused) {
    enginetest::LogCapture log;
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 0, "action": "text"}])", "a.json"));
    EXPECT_TRUE(log.Contains("a.json: action 0: a text action needs \"text\""));
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 0, "action": "key", "key": "Hyper"}])", "b.json"));
    EXPECT_TRUE(log.Contains("b.json: action 0: a key action needs \"key\""));
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 0, "action": "down"}])", "c.json"));
    EXPECT_TRUE(log.Contains("c.json: action 0: a pointer action needs \"x\" and \"y\""));
    // Text longer than one event is cut between characters.
    const std::string longText(40, 'x');
    auto script = InputScript::Parse(R"([{"frame": 0, "action": "text", "text": ")" + longText + "\u00e9\"}]",
                                     "d.json");
    ASSERT_TRUE(script);
    std::vector<PlatformEvent> events;
    script->AppendEvents(0, events);
    std::string joined;
    for (const PlatformEvent& e : events)
        joined += e.text();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(joined, longText + "\xC3\xA9");
}

} // namespace
