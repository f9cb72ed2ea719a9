/*
 * Sends pointer presses, moves and releases through the engine and checks which objects receive
 * them and what they do in return. Scenes come from JSON texts laid out around the screen point
 * (270, 480); a listening component writes the events it gets into a shared log, in order, and
 * buttons are watched through their click listeners. Frame queues events and steps the engine
 * once, so the order within a list is the order of arrival. Covered are stacking and bubbling,
 * drags, canvas groups, masks and the looks of a button's states.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"

#include <gtest/gtest.h>

using namespace engine;
using Kind = PlatformEvent::Kind;

namespace {

// Notes every pointer event it is given as "<object>.<event>".
class Journal final : public PointerHandler {
public:
    // The event system asks for this mask to find a handler, so an event left out of it goes on to
    // an ancestor that takes it.
    unsigned handles = kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;
    std::vector<std::string>* log = nullptr;

    unsigned handledPointerEvents() const override { return handles; }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // log has to be set before the first event arrives; Listen does so right after adding the
    // component.
    void Note(const char* what) { log->push_back(gameObject().name() + "." + what); }
};

class PointerTest : public ::testing::Test {
protected:
    // Must stay above engine: members are initialised in order, so further down its nullptr would
    // wipe out the renderer that MakeEngine stores here.
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    std::vector<std::string> log;

    // The text has to be valid, as the parse result is used unchecked. With several roots the last
    // one is returned.
    GameObject* Load(const char* json) {
        Document::Parse(json, "ui.json")->InstantiateInScene(*scene);
        return scene->root(scene->rootCount() - 1);
    }
    Journal& Listen(const std::string& path, unsigned handles) {
        auto& j = scene->Find(path)->AddComponent<Journal>();
        j.handles = handles;
        j.log = &log;
        return j;
    }
    // All events of the list are handled within one frame; an empty list just lets a frame pass.
    void Frame(std::initializer_list<std::tuple<Kind, float, float>> events) {
        for (const auto& [kind, x, y] : events)
            engine->PushEvent({kind, {x, y}, 0});
        engine->StepFrame();
    }
    void Tap(float x, float y) { Frame({{Kind::PointerDown, x, y}, {Kind::PointerUp, x, y}}); }
};

// Two canvases: the later one (higher sortOrder) lies over the first; in each, Top is the later
// sibling over Under. The rects are centred at (270, 480) but Label, which lies in Top's lower
// part (y 530..570 on screen) and has no handler of its own.
const char* kStack = R"({"objects": [
  {"name": "High", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 2}],
   "children": [{"name": "Over", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}]}]},
  {"name": "Low", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}],
   "children": [
     {"name": "Under", "rect": {"sizeDelta": [300, 300]}, "components": [{"type": "Image"}]},
     {"name": "Top", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "Image"}],
      "children": [{"name": "Label", "rect": {"anchoredPosition": [0, -70], "sizeDelta": [200, 40]},
                    "components": [{"type": "Text", "text": "x"}]}]}]}
]})";

TEST_F(PointerTest, TheTopMostTargetTakesThePointerAndEventsBubbleToTheNearestHandler) {
    Load(kStack);
    Listen("High/Over", kPointerClick);
    Listen("Low/Top", kPointerDown | kPointerUp | kPointerClick);
    Listen("Low/Under", kPointerDown | kPointerUp | kPointerClick | kDrag);
    struct Case {
        const char* what;
        Vec2 at;
        std::vector<std::string> log;
    };
    // Over handles clicks alone, and its press and release don't fall through to Top below it:
    // bubbling follows parents, not what lies underneath. At y 550 the pointer is past Over, which
    // ends at 530, and hits Label, whose parent Top takes the events. At x 135 it is left of Top
    // (170 to 370) but inside Under (120 to 420).
    const Case cases[] = {
        {"the later canvas is on top", {270, 480}, {"Over.click"}},
        {"the later sibling is on top; a label bubbles up to it",
         {270, 550},
         {"Top.down", "Top.up", "Top.click"}},
        {"only what lies under the pointer", {135, 480}, {"Under.down", "Under.up", "Under.click"}},
        {"nothing there", {20, 20}, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        Tap(c.at.x, c.at.y);
        EXPECT_EQ(log, c.log) << c.what;
    }
    auto names = [](Vec2 at) {
        std::vector<std::string> out;
        for (const GameObject* o : EventSystem::RaycastAll(at))
            out.push_back(o->name());
        return out;
    };
    // The list runs from front to back and needs no handlers: Label is in it, ahead of its parent.
    EXPECT_EQ(names({270, 480}), (std::vector<std::string>{"Over", "Top", "Under"}));
    EXPECT_EQ(names({270, 550}), (std::vector<std::string>{"Label", "Top", "Under"}));
}

TEST_F(PointerTest, ADragPastTheThresholdGoesToTheDragHandlerAndThePressDoesNotClick) {
    Load(kStack);
    Listen("Low/Top", kPointerDown | kPointerUp | kPointerClick);
    Listen("Low", kBeginDrag | kDrag | kEndDrag);
    Frame({{Kind::PointerDown, 270, 550}, {Kind::PointerMove, 275, 550}});
    EXPECT_EQ(log, (std::vector<std::string>{"Top.down"})) << "5 px is no drag yet";
    // 20 px from the press is enough for a drag. Low gets the begin, then Top loses its press and
    // is sent its up at once, before the first drag event. The real release later brings just the
    // end, with no second up and no click.
    Frame({{Kind::PointerMove, 290, 550}, {Kind::PointerMove, 300, 550}});
    Frame({{Kind::PointerUp, 300, 550}});
    EXPECT_EQ(log, (std::vector<std::string>{"Top.down", "Low.begin", "Top.up", "Low.drag", "Low.drag",
                                             "Low.end"}));

    // Without a drag handler above it a moved press still clicks where it was released.
    log.clear();
    // A disabled handler is passed over, so nobody takes the drag and the press survives a move of
    // 30 px. The release point is still over Label.
    scene->Find("Low")->GetComponent<Journal>()->SetEnabled(false);
    Frame({{Kind::PointerDown, 270, 550}, {Kind::PointerMove, 300, 550}, {Kind::PointerUp, 300, 550}});
    EXPECT_EQ(log, (std::vector<std::string>{"Top.down", "Top.up", "Top.click"}));
}

// A button in a group, in an outer group.
const char* kGroups = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Outer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "CanvasGroup"}],
                 "children": [{"name": "Inner", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                               "components": [{"type": "CanvasGroup"}],
                               "children": [{"name": "Go", "rect": {"sizeDelta": [200, 100]},
                                             "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}
]})";

TEST_F(PointerTest, CanvasGroupsStopRaycastsAndInteractionUnlessAGroupIgnoresTheOnesAbove) {
    Load(kGroups);
    auto* outer = scene->Find("Canvas/Outer")->GetComponent<CanvasGroup>();
    auto* inner = scene->Find("Canvas/Outer/Inner")->GetComponent<CanvasGroup>();
    auto* go = scene->Find("Canvas/Outer/Inner/Go")->GetComponent<Button>();
    int clicks = 0;
    go->onClick.AddListener([&clicks] { ++clicks; });
    struct Case {
        const char* what;
        bool outerBlocks, outerInteractable, innerIgnores;
        bool overUi, clicked;
    };
    // Blocking raycasts and being interactable are separate: without the first the pointer finds
    // nothing, without the second it is over the button but the click has no effect. In the last
    // case the outer group refuses both, yet the inner one goes by its own settings and the button
    // works.
    const Case cases[] = {
        {"all groups let it be", true, true, false, true, true},
        {"the outer group lets the pointer through", false, true, false, false, false},
        {"the outer group locks it", true, false, false, true, false},
        {"the inner group ignores the outer one's no", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outer->blocksRaycasts = c.outerBlocks;
        outer->interactable = c.outerInteractable;
        inner->ignoreParentGroups = c.innerIgnores;
        clicks = 0;
        // No frame is stepped after the fields are changed, so the raycast has to read them
        // afresh.
        EXPECT_EQ(EventSystem::IsPointerOverUI({270, 480}), c.overUi);
        Tap(270, 480);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // Depends on the interactable flags alone: in the second case the button counts as
        // interactable though no pointer reaches it.
        EXPECT_EQ(go->IsInteractable(), c.outerInteractable || c.innerIgnores);
    }
}

// A 200 x 100 masked window at (270, 480) with a 400 x 40 button sticking out of it both sides,
// and inside it a second, 100 x 100 mask.
const char* kMasked = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Window", "rect": {"sizeDelta": [200, 100]},
                 "components": [{"type": "Image"}, {"type": "RectMask"}],
                 "children": [
                   {"name": "Wide", "rect": {"sizeDelta": [400, 40]}, "components": [{"type": "Image"}, {"type": "Button"}]},
                   {"name": "Inner", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [100, 100]},
                    "components": [{"type": "RectMask"}],
                    "children": [{"name": "Dot", "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "Image"}]}]}]}]}
]})";

TEST_F(PointerTest, MasksClipDrawingAndRaycastsOfWhatIsBelowThem) {
    Load(kMasked);
    auto* wide = scene->Find("Canvas/Window/Wide")->GetComponent<Button>();
    int clicks = 0;
    wide->onClick.AddListener([&clicks] { ++clicks; });
    // The inner mask is centred at x 370 and spans 320 to 420, but the window ends at 370, so the
    // clip is 50 wide. Rectangles are handed over whole, such as the button's 400, and the clip
    // set before them does the cutting.
    engine->StepFrame();
    // The window itself is not clipped; what is in it is, and the inner mask intersects.
    EXPECT_EQ(out->calls, (std::vector<std::string>{"clear", "rect 170,430 200x100", "clip 170,430 200x100",
                                                    "rect 70,460 400x40", "clip 320,430 50x100",
                                                    "rect 345,455 50x50", "unclip"}));
    Tap(120, 480); // on the button, outside the window
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({120, 480}));
    // Here both the button (70 to 470) and the window (170 to 370) hold the pointer.
    Tap(200, 480);
    EXPECT_EQ(clicks, 1);
}

// A button that tints an image of its own and one that swaps the picture of another object.
const char* kLooks = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Tint", "rect": {"sizeDelta": [100, 100]},
      "components": [{"type": "Image"},
                     {"type": "Button", "transition": "ColorTint", "pressedColor": [0.5, 0.5, 0.5],
                      "disabledColor": [1, 1, 1, 0.25]}]},
     {"name": "Swap", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [100, 100]},
      "components": [{"type": "Button", "transition": "SpriteSwap", "targetGraphic": {"ref": "face"},
                      "pressedImage": "down.png", "disabledImage": "off.png"}],
      "children": [{"id": "face", "name": "Face", "rect": {}, "components": [{"type": "Image", "image": "up.png"}]}]}]}
]})";

TEST_F(PointerTest, ButtonsShowTheirStateOnTheirTargetGraphic) {
    Load(kLooks);
    auto* tint = scene->Find("Canvas/Tint")->GetComponent<Button>();
    auto* swap = scene->Find("Canvas/Swap")->GetComponent<Button>();
    const Image* tinted = scene->Find("Canvas/Tint")->GetComponent<Image>();
    const Image* face = scene->Find("Canvas/Swap/Face")->GetComponent<Image>();
    // The reference names an object by its id, and it must resolve to the Image on that object
    // before the swaps can be seen.
    ASSERT_EQ(swap->targetGraphic.Get(), face);
    struct Case {
        const char* what;
        bool pressed, interactable;
        Color tint;
        std::string swapped;
    };
    // The order matters: the third case shows that the pressed look goes away after the second
    // one's release. A disabled button keeps its disabled look even while held.
    const Case cases[] = {
        {"normal", false, true, {1, 1, 1, 1}, ""},
        {"pressed while held", true, true, {0.5f, 0.5f, 0.5f, 1}, "down.png"},
        {"normal once let go", false, true, {1, 1, 1, 1}, ""},
        {"disabled", false, false, {1, 1, 1, 0.25f}, "off.png"},
        {"disabled, pressed or not", true, false, {1, 1, 1, 0.25f}, "off.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tint->interactable = swap->interactable = c.interactable;
        if (c.pressed) Frame({{Kind::PointerDown, 270, 480}});
        // Gives the buttons a frame to take up their state, also in cases without any pointer
        // event.
        Frame({});
        EXPECT_EQ(tinted->stateTint, c.tint);
        // There is one pointer, so the buttons are held in turn: it lets go of the first and
        // presses the second, 200 higher on screen at y 280, within one frame. The tint has to be
        // read before this, the swapped picture after it.
        if (c.pressed) Frame({{Kind::PointerUp, 270, 480}, {Kind::PointerDown, 270, 280}});
        EXPECT_EQ(face->overrideImage, c.swapped);
        // Lets go again so that no press is carried into the next case.
        if (c.pressed) Frame({{Kind::PointerUp, 270, 280}});
    }
}

} // namespace
