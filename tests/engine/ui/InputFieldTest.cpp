/*
 * Drives a text field the way a player would, by scripted taps, keys and typed text, and checks
 * its text, caret, focus, events and drawing. A fixture builds the form anew for each test and
 * collects what the listeners report; a test then plays a script and steps the engine to a given
 * frame before it looks. A tap presses in its own frame and releases in the next, so a field
 * tapped at frame 1 is focused at frame 2 and can take text from then on. The last test needs no
 * form and checks the script parser alone.
 */
#include "engine/EngineTestSupport.h"

#include "engine/Input.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"
#include "engine/ui/InputField.h"

#include <SDL_keycode.h>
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
    // Declared before the engine, which ends the edit (and calls the listeners) as it goes.
    std::vector<std::string> changes, ends;
    // Has to stand before the engine: members are initialised in order of declaration, and
    // MakeEngine stores the renderer here. Declared later, the pointer would be reset to null
    // after being filled in.
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;

    // The components belong to the scene; the fixture keeps plain pointers, good only while the
    // engine and its scene exist.
    void SetUp() override {
        Document::Parse(kForm, "form.json")->InstantiateInScene(*scene);
        field = scene->Find("Canvas/Name")->GetComponent<InputField>();
        shown = scene->Find("Canvas/Name/Shown")->GetComponent<Text>();
        hint = scene->Find("Canvas/Name/Hint")->GetComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // The ASSERT leaves only this helper when a script does not parse; the calling test carries
    // on.
    void Play(const char* script) {
        auto parsed = InputScript::Parse(script, "typing.json");
        ASSERT_TRUE(parsed);
        engine->SetInputScript(*parsed);
    }
    // Runs the frames up to and with frame last.
    void Until(int last) {
        // The count is the number of the next frame to run, starting at 0. Until(2) on a new
        // engine therefore runs frames 0, 1 and 2, and a following Until(4) runs just 3 and 4.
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
    // "Knot " takes five of the eight characters, so only three of the second text go in. The
    // u-umlaut counts as one character though it has two bytes, which makes the text 9 bytes long.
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
    // One report for each edit, with the text already cut to the limit. What is typed at frame 8
    // leaves no trace, because Return ended the edit a frame earlier.
    EXPECT_EQ(changes, (std::vector<std::string>{"Knot ", "Knot R\xC3\xBCs", "Knot R\xC3\xBC"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Knot R\xC3\xBC"});
}

TEST_F(InputFieldTest, APressElsewhereEndsEditingAndALockedFieldIgnoresClicks) {
    Play(R"([{"frame": 1, "action": "tap", "x": 270, "y": 480},
             {"frame": 3, "action": "text", "text": "a"},
             {"frame": 4, "action": "tap", "x": 20, "y": 20},
             {"frame": 7, "action": "tap", "x": 270, "y": 480}])");
    // The tap at frame 4 misses the field, and its press is enough to end the edit and report the
    // text once.
    Until(5);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a"});

    field->interactable = false;
    // The second tap is pressed at frame 7 and released at 8, so the whole click has passed by
    // frame 9.
    Until(9);
    EXPECT_FALSE(field->isFocused());
}

// Each row: what is pressed after the field took "Knot" (caret at the end), one step a frame,
// then the text and the caret expected.
TEST_F(InputFieldTest, KeysEditAtTheCaretAndSelectAllReplaces) {
    struct Case {
        const char* name;
        std::vector<const char*> steps; // the body of one script action each
        const char* text;
        std::size_t caret;
    };
    const char* left = R"("action": "key", "key": "Left")";
    const char* right = R"("action": "key", "key": "Right")";
    const char* home = R"("action": "key", "key": "Home")";
    const char* end = R"("action": "key", "key": "End")";
    const char* del = R"("action": "key", "key": "Delete")";
    const char* back = R"("action": "key", "key": "Backspace")";
    const char* all = R"("action": "key", "key": "a", "ctrl": true)";
    // The caret starts at 4, behind "Knot". Left and X give "KnoXt": the caret goes to 3, then
    // past the new letter to 4. Left on a full selection collapses it to its start, so "<" lands
    // in front and the caret is at 1. The last row shows that a key alone writes nothing; only the
    // text action adds the letter.
    const Case cases[] = {
        {"left then type", {left, R"("action": "text", "text": "X")"}, "KnoXt", 4},
        {"home then type", {home, R"("action": "text", "text": "A")"}, "AKnot", 1},
        {"home, right, delete", {home, right, del}, "Kot", 1},
        {"left, backspace", {left, back}, "Knt", 2},
        {"home, end, backspace", {home, end, back}, "Kno", 3},
        {"delete at the end", {del}, "Knot", 4},
        {"select all, type", {all, R"("action": "text", "text": "Zed")"}, "Zed", 3},
        {"select all, delete", {all, del}, "", 0},
        {"select all, left, type", {all, left, R"("action": "text", "text": "<")"}, "<Knot", 1},
        {"a without Ctrl selects nothing",
         {R"("action": "key", "key": "a")", R"("action": "text", "text": "a")"},
         "Knota",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one engine and field, so each must start unfocused and empty, or the text
        // of the row before would stay.
        field->DeactivateInputField();
        field->text.clear();
        const auto base = Time::frameCount();
        // Opens the action's brace and writes its frame, counted from where this row begins
        // because the engine's frame count keeps running; the steps bring the rest and the brace
        // is closed after them.
        const auto at = [&](int step) { return "{\"frame\": " + std::to_string(base + step) + ", "; };
        std::string script = "[" + at(1) + R"("action": "tap", "x": 270, "y": 480}, )" + at(3) +
                             R"("action": "text", "text": "Knot"})";
        // Steps begin at base + 4: the tap takes base + 1 and its release base + 2, and "Knot" is
        // typed at base + 3.
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            script += ", " + at(4 + static_cast<int>(i)) + c.steps[i] + "}";
        script += "]";
        auto parsed = InputScript::Parse(script, "edit.json");
        ASSERT_TRUE(parsed) << script;
        engine->SetInputScript(*parsed);
        // The last step falls at base + 3 + the number of steps, so this runs one frame more. With
        // two steps that is base + 5 for the last key and base + 6 for the end.
        while (Time::frameCount() <= base + 4 + static_cast<std::int64_t>(c.steps.size()))
            engine->StepFrame();
        EXPECT_EQ(field->text, c.text);
        EXPECT_EQ(field->caretPosition(), c.caret);
        EXPECT_EQ(field->selectionBegin(), field->selectionEnd()) << "no selection is left";
    }
}

// While the field has the keyboard, a key reaches the field only; shortcuts get it back from the
// frame after editing ends, so the Return that ended it is not also a shortcut.
TEST_F(InputFieldTest, AFocusedFieldTakesEveryKeyFromShortcuts) {
    Play(R"([{"frame": 1, "action": "key", "key": "m"},
             {"frame": 2, "action": "tap", "x": 270, "y": 480},
             {"frame": 3, "action": "key", "key": "m"},
             {"frame": 4, "action": "key", "key": "m"},
             {"frame": 4, "action": "text", "text": "m"},
             {"frame": 5, "action": "key", "key": "Return"},
             {"frame": 6, "action": "key", "key": "m"}])");
    // The click lands at frame 3 (the release): its keys are the field's already.
    std::vector<bool> shortcut, toField;
    // Seven passes, frames 0 to 6, so the index into both lists is the frame number. Both queries
    // are read after the step and answer for the frame just run.
    while (Time::frameCount() <= 6) {
        engine->StepFrame();
        shortcut.push_back(Input::GetKeyDown('m') || Input::GetKeyDown(SDLK_RETURN));
        toField.push_back(Input::GetFieldKeyDown('m') || Input::GetFieldKeyDown(SDLK_RETURN));
    }
    // Frame 1 comes before the focus and frame 6 after it, so the shortcut sees m there only.
    // Frame 5 stays false although Return ends the edit in that very frame.
    EXPECT_EQ(shortcut, (std::vector<bool>{false, true, false, false, false, false, true}));
    // The field query is not held back by focus: it reports the key at frames 1 and 6 as well.
    EXPECT_EQ(toField, (std::vector<bool>{false, true, false, true, true, true, true}));
    // Three m keys were pressed around the edit, yet just the one text action wrote a letter.
    EXPECT_EQ(field->text, "m");
}

// A text wider than the field shows the part around the caret, never past the rectangle, with
// the caret inside it; unfocused it ends in an ellipsis.
TEST_F(InputFieldTest, ALongTextIsClippedToTheFieldAroundTheCaret) {
    // Zero means no limit; the form's limit of 8 would cut the 36 characters typed here.
    field->characterLimit = 0;
    Play(R"([{"frame": 1, "action": "tap", "x": 270, "y": 480},
             {"frame": 3, "action": "text", "text": "abcdefghijklmnopqrstuvwxyz0123456789"},
             {"frame": 6, "action": "key", "key": "Home"},
             {"frame": 8, "action": "key", "key": "Return"}])");
    const auto drawnText = [&] {
        std::string last;
        // The space in the prefix keeps "texture" calls out. The last match wins, so the list has
        // to be cleared before the frame of interest.
        for (const std::string& call : out->calls)
            if (call.rfind("text ", 0) == 0) last = call;
        return last;
    };
    Until(4);
    out->calls.clear();
    engine->StepFrame(); // frame 5 draws the end of the text, 29 of 10 px in 300 px
    // From h to 9 there are 19 letters and 10 digits, 29 characters. A thirtieth would fill all
    // 300 px and push the caret past the right edge.
    EXPECT_NE(drawnText().find("hijklmnopqrstuvwxyz0123456789"), std::string::npos) << drawnText();
    EXPECT_EQ(drawnText().find("ghij"), std::string::npos) << drawnText();
    out->calls.clear();
    engine->StepFrame(); // frame 6: Home shows the start
    // The quotes belong to the recorded call, so this matches the whole drawn text: it starts at a
    // and stops after 29 characters, at 2.
    EXPECT_NE(drawnText().find("'abcdefghijklmnopqrstuvwxyz012'"), std::string::npos) << drawnText();
    shown->ellipsis = true;
    // Return comes at frame 8; the frame stepped after the clear is the first one drawn wholly
    // without focus.
    Until(8);
    out->calls.clear();
    engine->StepFrame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_NE(drawnText().find("\xE2\x80\xA6"), std::string::npos) << drawnText();
}

TEST(InputScriptTyping, BadTextAndKeyActionsAreRefused) {
    // Has to exist before the first Parse, since it is the log written from here on that the
    // checks read.
    enginetest::LogCapture log;
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 0, "action": "text"}])", "a.json"));
    EXPECT_TRUE(log.Contains("a.json: action 0: a text action needs \"text\""));
    // An unknown key name is refused with the same message as a missing one, and the number in it
    // is the action's place in the list.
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
    // Two events that join to the same text show that the cut neither drops nor repeats a byte.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(joined, longText + "\xC3\xA9");
}

} // namespace
