/*
 * Loads small scenes from JSON text, feeds pointer events to a headless engine and checks which
 * listeners run, which UI targets are hit and what is drawn. Events pushed to the engine wait
 * until StepFrame, which handles the clicks, runs the updates and then draws through a fake
 * renderer that records its calls as text. The fixture's scene is shared by the cases within a
 * test, so a case sets the group flags it depends on. The last test works apart from the fixture
 * and compares two ways of collecting the root canvases while branches of the scenes are switched
 * on and off.
 */
#include "EngineTestSupport.h"

#include "engine/Camera.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/SceneRenderer.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"
#include "engine/WorldRenderers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// A full-screen canvas with a 200x100 button centred at (270, 480) and a panel beside it.
const char* kUi = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 4.8}]},
  {"name": "Sprites", "children": [
     {"name": "Back", "transform": {"position": [1, 0]},
      "components": [{"type": "SpriteRenderer", "sortingLayer": 1, "sortingOrder": 0}]},
     {"name": "Front", "components": [{"type": "SpriteRenderer", "shape": "Circle", "sortingLayer": 1, "sortingOrder": 5}]},
     {"name": "Bottom", "components": [{"type": "SpriteRenderer", "shape": "Circle", "size": [2, 2]}]},
     {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer"}]},
     {"name": "Off", "components": [{"type": "SpriteRenderer", "enabled": false}]},
     {"name": "FarAway", "transform": {"position": [100, 0]}, "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "Overlay", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}],
   "children": [{"name": "Shade", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Image", "color": [0, 0, 0, 0.5], "raycastTarget": false}]}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Group", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Play", "rect": {"sizeDelta": [200, 100]},
         "components": [{"type": "Image", "shape": "RoundedRect", "cornerRadius": 12}, {"type": "Button"}],
         "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "components": [{"type": "Text", "text": "Play", "fontSize": 40}]}]},
        {"name": "Panel", "layer": 0, "rect": {"anchoredPosition": [0, 300], "sizeDelta": [100, 100]},
         "components": [{"type": "Image", "fillAmount": 0.5}]}]}]}
]})";

// Gives each test the engine, the scene from kUi and a counter of clicks on the Play button.
class UiAndDrawing : public ::testing::Test {
protected:
    // MakeEngine writes the renderer's address here while the engine member is being initialised.
    // This member must therefore be declared first, or its own nullptr would overwrite the address
    // afterwards.
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    Button* play = nullptr;
    int clicks = 0;

    void SetUp() override {
        Document::Parse(kUi, "ui.json")->InstantiateInScene(*scene);
        play = scene->Find("Canvas/Group/Play")->GetComponent<Button>();
        // This listener is the first one on the button, so it counts a click before any listener a
        // test adds later.
        play->onClick.AddListener([this] { ++clicks; });
    }
    // Queues the event; nothing reacts to it until the next StepFrame.
    void Pointer(PlatformEvent::Kind kind, float x, float y) { engine->PushEvent({kind, {x, y}, 0}); }
};

TEST_F(UiAndDrawing, ClickNeedsDownAndUpOnTheSameInteractableButton) {
    using K = PlatformEvent::Kind;
    struct Case {
        const char* what;
        Vec2 down, up;
        bool groupInteractable;
        int clicks;
        // Defaults to true, so just the case that lets the pointer through has to give it.
        bool groupBlocksRaycasts = true;
    };
    // The button covers x 170..370 and y 430..530. The first case presses and releases at
    // different points inside it, so a click does not need the pointer to stay still.
    const Case cases[] = {
        {"down and up on the label", {270, 480}, {300, 470}, true, 1},
        {"up outside the button", {270, 480}, {50, 50}, true, 0},
        {"down outside, up on it", {50, 50}, {270, 480}, true, 0},
        {"group not interactable", {270, 480}, {270, 480}, false, 0},
        {"group lets the pointer through", {270, 480}, {270, 480}, true, 0, false},
    };
    for (const auto& c : cases) {
        clicks = 0;
        auto* group = scene->Find("Canvas/Group")->GetComponent<CanvasGroup>();
        // Both flags are set for each case, as the group keeps what the case before left in it.
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.groupBlocksRaycasts;
        // Press and release fall in separate frames, so the pressed button has to be remembered
        // from one frame to the next.
        Pointer(K::PointerDown, c.down.x, c.down.y);
        engine->StepFrame();
        Pointer(K::PointerUp, c.up.x, c.up.y);
        engine->StepFrame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UiAndDrawing, ClickHappensBeforeTheFramesUpdates) {
    // Records the click count as its own Update sees it. The -1 tells an Update that never ran
    // from one that ran before the click.
    struct Watcher : Behaviour {
        int* clicks;
        int seen = -1;
        explicit Watcher(int* c) : clicks(c) {}
        void Update() override { seen = *clicks; }
    };
    auto& w = scene->CreateObject("watcher")->AddComponent<Watcher>(&clicks);
    // Press and release arrive in the same frame here, and the two together must still make a
    // click.
    engine->PushEvent({PlatformEvent::Kind::PointerDown, {270, 480}, 0});
    engine->PushEvent({PlatformEvent::Kind::PointerUp, {270, 480}, 0});
    engine->StepFrame();
    EXPECT_EQ(w.seen, 1);
}

TEST_F(UiAndDrawing, AListenerThatChangesTheListenersLeavesTheCallUnderWayAlone) {
    enginetest::LogCapture log;
    Signal signal;
    std::vector<std::string> calls;
    signal.AddListener([&] {
        calls.push_back("first");
        // Clears the list while Invoke is going through it, then adds a listener and throws. The
        // call under way must still reach "second", must not reach "added", and must not end
        // because of the exception.
        signal.RemoveAllListeners();
        signal.AddListener([&] { calls.push_back("added"); });
        throw std::runtime_error("boom");
    });
    signal.AddListener([&] { calls.push_back("second"); });
    signal.Invoke("test signal");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Just the listener added during the call is left; both of the original ones were removed.
    EXPECT_EQ(signal.listenerCount(), 1u);
    EXPECT_TRUE(log.Contains("exception in test signal: boom"));
    signal.Invoke("test signal");
    EXPECT_EQ(calls.back(), "added");

    // A click names its button in the log only when a listener throws.
    play->onClick.AddListener([] { throw std::runtime_error("bad click"); });
    engine->PushEvent({PlatformEvent::Kind::PointerDown, {270, 480}, 0});
    engine->PushEvent({PlatformEvent::Kind::PointerUp, {270, 480}, 0});
    engine->StepFrame();
    // The counting listener ran, although the one after it threw in the same click.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("exception in onClick of 'Play': bad click"));
}

TEST_F(UiAndDrawing, PointerOverUiCountsUiLayerTargetsOnly) {
    EXPECT_TRUE(EventSystem::IsPointerOverUI({270, 480}));  // the button
    // The panel sits 300 above the centre, and anchored y points up, so it is at screen y 480 -
    // 300 = 180.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({270, 180})); // the panel is on layer 0
    EXPECT_FALSE(EventSystem::IsPointerOverUI({20, 20}));   // only the shade, which is no target
    // The topmost target comes first: the label is a child of the button and is drawn over it. The
    // size is asserted because the two entries are then read by index.
    const auto hits = EventSystem::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "Label");
    EXPECT_EQ(hits[1]->name(), "Play");
    scene->Find("Canvas/Group")->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsPointerOverUI({270, 480}))
        << "a group that lets rays through hides its targets";
}

TEST_F(UiAndDrawing, WorldIsSortedAndCulledThenCanvasesDrawInOrder) {
    // The camera shows 960 / (2 * 4.8) = 100 px a unit. Back stands at x = 1, so its centre is
    // (370, 480) and its corner (320, 430). The group's alpha of 0.5 gives the a50 on the button,
    // the label and the panel, and the panel's fill of 0.5 halves its width to 50.
    engine->StepFrame();
    // 100 px per unit; Bottom (layer 0) first, then Back (order 0) and Front (order 5).
    const std::vector<std::string> expected = {
        "clear",
        "circle 270,480 r100",
        "rect 320,430 100x100",
        "circle 270,480 r50",
        "rounded 170,430 200x100 a50",
        "text 'Play' 270,460 px40 a50",
        "rect 220,130 50x100 a50",
        "rect 0,0 540x960 a50",
    };
    // The whole list is compared, so a call for the inactive, the disabled or the far-off sprite
    // would fail the test as well.
    EXPECT_EQ(out->calls, expected);
    EXPECT_EQ(Camera::main()->gameObject().name(), "Camera");
    // This point is 100 px right of the centre and 100 px above it, which is one unit each way
    // because world y points up.
    const Vec3 w = Camera::main()->ScreenToWorldPoint({370, 380});
    EXPECT_FLOAT_EQ(w.x, 1);
    EXPECT_FLOAT_EQ(w.y, 1);
}

} // namespace

// The pointer finds the root canvases from the canvases themselves; the list must be the one the
// walk over every object gives, in the same order, whatever the scenes hold.
TEST(RootCanvases, FoundFromTheCanvasesTheyAreWhatTheWalkOverEveryObjectFinds) {
    auto engine = enginetest::MakeEngine();
    // The scenes hold the awkward cases: a canvas inside another, one below a disabled canvas, one
    // in an inactive branch, two canvases on one object, and equal sort orders within a scene and
    // across scenes.
    const char* kScenes[] = {
        R"({"objects": [
          {"name": "A", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 2}],
           "children": [{"name": "Nested", "rect": {}, "components": [{"type": "Canvas", "sortOrder": -5}]}]},
          {"name": "Board", "children": [{"name": "Deep", "children": [
             {"name": "B", "rect": {}, "components": [{"type": "Canvas"}]},
             {"name": "Off", "rect": {}, "components": [{"type": "Canvas", "enabled": false}],
              "children": [{"name": "UnderOff", "rect": {}, "components": [{"type": "Canvas"}]}]}]}]},
          {"name": "Hidden", "active": false, "children": [
             {"name": "C", "rect": {}, "components": [{"type": "Canvas", "sortOrder": -1}]}]},
          {"name": "Twice", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}, {"type": "Canvas", "sortOrder": -9}]},
          {"name": "D", "rect": {}, "components": [{"type": "Canvas"}]}]})",
        R"({"objects": [
          {"name": "E", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 2}]},
          {"name": "F", "rect": {}, "components": [{"type": "Canvas"}]}]})",
    };
    for (const char* text : kScenes) {
        Scene* scene = SceneManager::CreateScene("s" + std::to_string(SceneManager::sceneCount()));
        Document::Parse(text, "canvases.json")->InstantiateInScene(*scene);
    }
    engine->StepFrame();
    // Comparing names instead of pointers makes a failure readable, and still checks the order and
    // any repeats.
    auto names = [](const std::vector<Canvas*>& list) {
        std::vector<std::string> out;
        for (const Canvas* c : list)
            out.push_back(c->gameObject().name());
        return out;
    };
    // Both lists are used again on each pass, so a call has to replace the old contents and not
    // add to them.
    std::vector<Canvas*> found, walked;
    // The first pass checks the scenes as loaded, the second with Hidden shown, the third with
    // Board hidden as well. Each switch comes after the comparison and takes effect in the next
    // pass.
    for (int change = 0; change < 3; ++change) {
        SceneRenderer::CollectCanvases(found);
        SceneRenderer::CollectCanvasesByWalk(walked);
        EXPECT_EQ(names(found), names(walked)) << "after change " << change;
        EXPECT_FALSE(found.empty());
        // Switch things around and ask again: a hidden branch shown, a listed one hidden.
        if (change == 0) SceneManager::GetSceneAt(0)->Find("Hidden")->SetActive(true);
        if (change == 1) SceneManager::GetSceneAt(0)->Find("Board")->SetActive(false);
        engine->StepFrame();
    }
    // Canvases are in rising sort order: C -1, D and F 0, Twice 1, A and E 2, with ties in scene
    // order. Nested is absent in spite of its -5, as it lies under A. Twice appears once, by its
    // first canvas and not by the -9. B went with Board.
    EXPECT_EQ(names(found), (std::vector<std::string>{"C", "D", "F", "Twice", "A", "E"}));
}
