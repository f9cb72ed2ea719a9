/*
 * Runs Animator components inside a headless engine whose frames last exactly 1/16 s, so that
 * every expected time and value can be worked out by hand. A test attaches a controller, which
 * starts its entry state at once, then sets triggers or bools and steps frames; each frame picks a
 * transition, advances the state and writes its tracks to the object's transform and CanvasGroup.
 * The rest covers how controllers and scene files with mistakes are loaded: the bad part is logged
 * and what remains still works.
 */
#include "engine/EngineTestSupport.h"

#include "engine/Ease.h"
#include "engine/Paths.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Frames of 1/16 s, which add up without rounding.
constexpr float kFrame = 0.0625f;

// A controller with every kind of move: an exit chain through a zero-length state, a trigger
// from one state only, triggers and bools from any state.
const char* kController = R"({
  "entry": "Intro",
  "states": [
    {"name": "Intro", "duration": 0.1, "exitTo": "Pass", "tracks": [
      {"property": "scale", "from": [1, 2, 1], "to": [3, 2, 1]}]},
    {"name": "Pass", "exitTo": "Loop"},
    {"name": "Loop", "duration": 0.2, "exitTo": "Loop"},
    {"name": "Rest", "duration": 0.1},
    {"name": "Open", "duration": 0.4, "tracks": [
      {"property": "anchoredPosition", "from": [0, -100], "to": [0, 0], "ease": "EaseOutQuad"},
      {"property": "rotation", "from": 0, "to": 90},
      {"property": "alpha", "from": 0, "to": 1,
       "curve": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1, "inTangent": 2}]}]}
  ],
  "transitions": [
    {"from": "Loop", "to": "Rest", "trigger": "Stop"},
    {"to": "Open", "trigger": "Open"},
    {"to": "Open", "bools": {"Held": true}},
    {"from": "Open", "to": "Rest", "bools": {"Held": false, "Done": true}}
  ]
})";

// Gives each test a fresh engine with one scene and a canvas. Make() adds the animated object;
// tests that bring another controller build it themselves.
class AnimatorTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> MakeEngine() {
        EngineOptions options;
        // Fixes the time each StepFrame advances, so results do not depend on how fast the test
        // runs.
        options.headlessDeltaTime = kFrame;
        return std::make_unique<Engine>(options, std::make_unique<enginetest::FakeRenderer>());
    }
    // A UI object with a CanvasGroup and an animator playing the given controller.
    Animator& Make(const char* text = kController) {
        object = GameObject::Create("panel", &canvas->transform(), TransformKind::Rect);
        // Set before the Animator is added, because anchoredPosition tracks are offsets from where
        // the rectangle stood when the animator woke. Not zero, so a track that wrote absolute
        // positions would fail.
        object->rectTransform()->anchoredPosition = {10, 20};
        group = &object->AddComponent<CanvasGroup>();
        Animator& a = object->AddComponent<Animator>();
        a.SetController(AnimatorController::Parse(text, "test.json"));
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }

    // Members are initialized in the order they are declared: the engine exists before the scene
    // is created, and the canvas lambda reads `scene`. Reordering them breaks the setup.
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene* scene = SceneManager::CreateScene("animated");
    GameObject* canvas = [this] {
        GameObject* c = scene->CreateObject("canvas", TransformKind::Rect);
        c->AddComponent<Canvas>();
        return c;
    }();
    // Null until Make() or the test itself creates the object, as is `group`.
    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(AnimatorTest, ThePopupControllerShowsHidesAndShowsAgain) {
    object = GameObject::Create("popup", &canvas->transform(), TransformKind::Rect);
    group = &object->AddComponent<CanvasGroup>();
    Animator& a = object->AddComponent<Animator>();
    a.SetController(AnimatorController::Load(Paths::Asset("anim/controllers/popup.json")));
    ASSERT_NE(a.controller(), nullptr);
    auto scale = [&] { return object->transform().localScale().x; };

    // Shown from the start, written at once so the first picture is already the small, clear one.
    EXPECT_TRUE(a.IsPlaying("Show"));
    EXPECT_FLOAT_EQ(scale(), 0.85f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Frames(2); // 0.125 s of 0.25
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-6);
    EXPECT_NEAR(scale(), 0.85f + 0.15f * AnimationCurveDatabase::EaseOutBack().Evaluate(0.5f), 1e-6);
    EXPECT_GT(scale(), 1) << "EaseOutBack overshoots";
    EXPECT_NEAR(group->alpha, 0.5f, 1e-6);
    // Four frames make 0.25 s, the whole length of Show, so its exit to Idle is taken in this very
    // frame and the end values stay.
    Frames(2);
    EXPECT_TRUE(a.IsPlaying("Idle"));
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    a.SetTrigger("Hide");
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Hide"));
    // One frame is 0.0625 s of a 0.2 s state, so 0.3125 of the way from 1 to 0.9, and alpha is 1 -
    // 0.3125. The frame that takes the trigger also advances the new state.
    EXPECT_NEAR(scale(), 1 - 0.1f * 0.3125f, 1e-6);
    EXPECT_NEAR(group->alpha, 0.6875f, 1e-6);
    Frames(4);
    EXPECT_TRUE(a.IsPlaying("Hide")) << "hiding holds its end";
    // Five frames, 0.3125 s / 0.2 s. With no exit the time keeps growing past 1 while the tracks
    // stay at their end values.
    EXPECT_NEAR(a.normalizedTime(), 1.5625f, 1e-6);
    EXPECT_NEAR(scale(), 0.9f, 1e-6);
    EXPECT_NEAR(group->alpha, 0, 1e-6);

    a.SetTrigger("Show");
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Show"));
    EXPECT_NEAR(group->alpha, 0.25f, 1e-6);
}

TEST_F(AnimatorTest, TracksWriteTheirPropertiesOverNormalizedTime) {
    Animator& a = Make();
    a.SetTrigger("Open");
    struct Step {
        // Frames to run on top of the earlier steps: 2, 4 and 8 in total, or 0.3125, 0.625 and
        // 1.25 of Open's 0.4 s.
        int frames;
        Vec2 anchored;
        float rotation, alpha;
    };
    auto quad = [](float t) { return AnimationCurveDatabase::EaseOutQuad().Evaluate(t); };
    // Offsets start from where the rectangle was when the animator woke: (10, 20).
    const Step steps[] = {{2, {10, 20 - 100 * (1 - quad(0.3125f))}, 28.125f, 0.625f},
                          {2, {10, 20 - 100 * (1 - quad(0.625f))}, 56.25f, 1},
                          {4, {10, 20}, 90, 1}};
    for (const Step& s : steps) {
        Frames(s.frames);
        EXPECT_TRUE(a.IsPlaying("Open"));
        EXPECT_NEAR(object->rectTransform()->anchoredPosition.x, s.anchored.x, 1e-4);
        EXPECT_NEAR(object->rectTransform()->anchoredPosition.y, s.anchored.y, 1e-3);
        EXPECT_NEAR(object->transform().localRotation(), s.rotation, 1e-4);
        // The curve rises with slope 2 to its last key at 0.5: at 0.3125 it gives 0.625, and from
        // 0.5 on it stays at 1 while the rotation is still moving.
        EXPECT_NEAR(group->alpha, s.alpha, 1e-5) << "an authored curve holds its last key";
    }
}

TEST_F(AnimatorTest, DurationsExitsAndTheTimeLeftOver) {
    Animator& a = Make();
    EXPECT_TRUE(a.IsPlaying("Intro"));
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
    Frames(1);
    EXPECT_NEAR(a.normalizedTime(), 0.625f, 1e-6);
    // 0.0625 s of 0.1 s is 0.625, and 1 + 2 * 0.625 = 2.25. y goes from 2 to 2 and so shows that
    // the track writes both axes.
    EXPECT_NEAR(object->transform().localScale().x, 2.25f, 1e-6);
    EXPECT_FLOAT_EQ(object->transform().localScale().y, 2);
    Frames(1); // Intro ends on its end value, then through the zero-length Pass straight into Loop
    EXPECT_TRUE(a.IsPlaying("Loop"));
    // Two frames are 0.125 s. Intro uses 0.1, Pass nothing, and the 0.025 s left is 0.125 of
    // Loop's 0.2 s.
    EXPECT_NEAR(a.normalizedTime(), 0.125f, 1e-5) << "the time left over from Intro";
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 3) << "a state without tracks leaves the object be";
    Frames(5); // 0.3375 s into a 0.2 s loop that exits to itself
    EXPECT_TRUE(a.IsPlaying("Loop"));
    // 0.3375 / 0.2 = 1.6875: one full round is dropped and the remainder carries on, so looping
    // loses no time.
    EXPECT_NEAR(a.normalizedTime(), 0.6875f, 1e-5);
}

TEST_F(AnimatorTest, TriggersWaitForATransitionThatTakesThemAndBoolsHoldWhileTrue) {
    enginetest::LogCapture log;
    Animator& a = Make();
    a.SetTrigger("Stop"); // only Loop may stop; Intro keeps the trigger set
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Intro"));
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Loop"));
    // Loop was reached through an exit in the frame before, and transitions were not tried again
    // within it, so Stop is taken one frame later.
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Rest")) << "the waiting trigger was taken as soon as Loop played";

    a.SetTrigger("Open");
    // Withdraws the trigger before a frame could take it. Without this the any-state transition
    // would lead to Open.
    a.ResetTrigger("Open");
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Rest"));

    a.SetBool("Held", true);
    EXPECT_TRUE(a.GetBool("Held"));
    Frames(3);
    EXPECT_TRUE(a.IsPlaying("Open"));
    // The transition to Open has no "from" and its bool stays true, so it matches in each of these
    // frames. Entering Open again would leave the time at one frame's worth instead of three.
    EXPECT_NEAR(a.normalizedTime(), 3 * kFrame / 0.4f, 1e-5) << "a held bool does not restart its state";
    // Leaving Open needs Held false and Done true. Done has not been set yet and counts as false,
    // so the state stays.
    a.SetBool("Held", false);
    Frames(2);
    EXPECT_TRUE(a.IsPlaying("Open")) << "both conditions must hold";
    a.SetBool("Done", true);
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("Rest"));

    a.SetTrigger("Jump");
    a.SetBool("Flying", true);
    // No transition of the controller uses this name, so the call is logged and stores nothing.
    EXPECT_FALSE(a.GetBool("Flying"));
    EXPECT_TRUE(log.Contains("Animator on 'panel': no trigger 'Jump'"));
    EXPECT_TRUE(log.Contains("Animator on 'panel': no bool 'Flying'"));
}

TEST_F(AnimatorTest, EnabledAnimatorsAloneAdvanceAndKeepTheirPlaceWhenDisabled) {
    // The count is shared by all animators, so the test compares against its starting value and
    // not against zero.
    const std::size_t before = Animator::EnabledCount();
    Animator& a = Make();
    EXPECT_EQ(Animator::EnabledCount(), before + 1);
    a.SetEnabled(false);
    EXPECT_EQ(Animator::EnabledCount(), before);
    Frames(4);
    EXPECT_TRUE(a.IsPlaying("Intro"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    a.SetEnabled(true);
    // The four frames spent disabled add no time: one frame of Intro's 0.1 s gives 0.625.
    Frames(1);
    EXPECT_NEAR(a.normalizedTime(), 0.625f, 1e-6) << "back where it was, not at the entry again";
    // Deactivating the object takes its animator out of the count just as disabling the component
    // does.
    object->SetActive(false);
    EXPECT_EQ(Animator::EnabledCount(), before);
    object->SetActive(true);
    GameObject::Destroy(object);
    // The count is read after a further frame, not right after Destroy.
    Frames(1);
    EXPECT_EQ(Animator::EnabledCount(), before);
}

TEST_F(AnimatorTest, SceneFilesNameTheControllerAndABadOneLeavesAnAnimatorThatDoesNothing) {
    enginetest::LogCapture log;
    auto doc = Document::Parse(R"({"objects": [
        {"id": "good", "name": "good", "rect": {}, "components": [
          {"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/controllers/popup.json"}]},
        {"id": "missing", "name": "missing", "rect": {}, "components": [
          {"type": "Animator", "controller": "anim/controllers/no-such.json"}]},
        {"id": "unnamed", "name": "unnamed", "rect": {}, "components": [{"type": "Animator"}]}]})",
                               "animators.json");
    ASSERT_NE(doc, nullptr);
    const auto roots = doc->InstantiateInScene(*scene);
    ASSERT_EQ(roots.size(), 3u);
    Animator* good = roots[0]->GetComponent<Animator>();
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->IsPlaying("Show"));
    // Two ways to end without a controller: the named file cannot be read, or no name is given.
    // The component exists either way, and triggers and frames leave it and its object unchanged.
    for (GameObject* o : {roots[1], roots[2]}) {
        Animator* idle = o->GetComponent<Animator>();
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->controller(), nullptr);
        idle->SetTrigger("Show");
        Frames(1);
        EXPECT_EQ(idle->currentStateName(), "");
        EXPECT_EQ(o->transform().localScale().x, 1);
    }
    EXPECT_TRUE(log.Contains("anim/controllers/no-such.json: cannot be read"));
    EXPECT_TRUE(log.Contains("controller: no controller asset named"));
}

TEST(AnimatorController, BadDocumentsAndEntriesAreLogged) {
    enginetest::LogCapture log;
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each of these leaves nothing to play, so Parse returns null. In the last one the only state
    // has no name and is dropped.
    const Case refused[] = {
        {"{", "not JSON"},
        {R"({"states": []})", "needs a non-empty \"states\" list"},
        {R"({"states": [{"duration": 1}]})", "no usable state"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(AnimatorController::Parse(c.text, "bad.json"), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    const auto c = AnimatorController::Parse(R"({
      "entry": "Nowhere",
      "states": [
        {"name": "A", "duration": -1, "exitTo": "Gone", "tracks": [
          {"property": "colour", "from": 0, "to": 1},
          {"property": "alpha", "from": "x", "to": 1},
          {"property": "scale", "from": 0, "to": 1, "ease": "EaseSideways"},
          {"property": "scale", "from": 0, "to": 1}]},
        {"name": "A", "exitTo": "B"}, {"name": "B"}],
      "transitions": [{"to": "B"}, {"to": "Gone", "trigger": "T"}, {"from": "B", "to": "A", "trigger": "Back"}]})",
                                             "partly.json");
    ASSERT_NE(c, nullptr);
    // The second A is refused and the first one kept, which leaves A at index 0 and B at index 1.
    ASSERT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->entry(), 0) << "an unknown entry falls back to the first state";
    // A negative duration becomes zero, and an exit to an unknown state becomes -1, meaning no
    // exit; the state itself survives both.
    EXPECT_EQ(c->states()[0].duration, 0);
    EXPECT_EQ(c->states()[0].exitTo, -1);
    // Three of the four tracks are dropped, for their property, their value and their ease. A bad
    // ease loses the whole track and not just the easing.
    EXPECT_EQ(c->states()[0].tracks.size(), 1u);
    // Only B to A remains: the first transition has no condition and the second leads to an
    // unknown state.
    ASSERT_EQ(c->transitions().size(), 1u);
    EXPECT_EQ(c->transitions()[0].from, 1);
    // T is absent because the transition naming it was refused, so setting it would be reported as
    // unknown.
    EXPECT_EQ(c->triggers(), std::vector<std::string>{"Back"});
    for (const char* line : {"unknown property \"colour\"", "\"from\" and \"to\" must be numbers",
                             "unknown ease \"EaseSideways\"", "a second state named 'A'",
                             "no state named \"Gone\"", "no state named \"Nowhere\"",
                             "needs a \"trigger\" name and/or \"bools\"", "\"duration\" must be seconds"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

} // namespace
