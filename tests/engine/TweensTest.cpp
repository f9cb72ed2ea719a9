/*
 * Runs tweens and sequences on a headless engine whose clock moves a fixed quarter second per
 * frame, then compares the animated values with numbers worked out by hand. The fixture owns the
 * engine, a scene and two objects, one with a plain transform and one with a rect; a test starts
 * tweens on them, steps frames and reads the objects back. Callbacks report through counters or
 * through a shared journal of names, which shows their order. The set of running tweens is reached
 * through static calls, so tweens left running in one loop case would still be there in the next.
 * Tables of cases cover the kinds of value, the loop types and the ways to stop a tween.
 */
#include "EngineTestSupport.h"

#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Quarter-second frames keep every expected value exact.
class Tweening : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine has to stand above the
    // scene and the objects that are created after it.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(
        EngineOptions{.headless = true, .headlessDeltaTime = 0.25f, .title = "tweens", .seed = {}},
        std::make_unique<enginetest::FakeRenderer>());
    Scene* scene = SceneManager::CreateScene("test");
    GameObject* object = scene->CreateObject("object");
    GameObject* ui = scene->CreateObject("ui", TransformKind::Rect);
    std::vector<std::string> journal;

    // Four frames make one second of tween time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    // The callback keeps its own copy of the name but points back at the fixture for the journal,
    // so it must not run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

// One row of the table: make starts a one-second tween and read returns the one float it changes.
// Both are functions because the objects are created anew for each row, long after the table is
// built.
struct ValueCase {
    const char* name;
    std::function<Tween(GameObject& world, GameObject& ui, float* sink)> make;
    std::function<float(GameObject& world, GameObject& ui, float* sink)> read;
    // The start is the value a new object has before the tween runs, such as 1 for a scale, 100
    // for a size delta or 1 for an alpha.
    float start, end;
};

// Every kind of value, from its start to 8 over one second.
const ValueCase kValues[] = {
    {"Move",
     [](GameObject& o, GameObject&, float*) {
         return Tweens::Move(o.transform(), {8, 0, 0}, 1);
     },
     [](GameObject& o, GameObject&, float*) { return o.transform().position().x; }, 0, 8},
    {"MoveLocal",
     [](GameObject& o, GameObject&, float*) {
         return Tweens::MoveLocal(o.transform(), {0, 8, 0}, 1);
     },
     [](GameObject& o, GameObject&, float*) { return o.transform().localPosition().y; }, 0, 8},
    {"Rotate", [](GameObject& o, GameObject&, float*) { return Tweens::Rotate(o.transform(), 8, 1); },
     [](GameObject& o, GameObject&, float*) { return o.transform().rotation(); }, 0, 8},
    {"RotateLocal",
     [](GameObject& o, GameObject&, float*) { return Tweens::RotateLocal(o.transform(), 8, 1); },
     [](GameObject& o, GameObject&, float*) { return o.transform().localRotation(); }, 0, 8},
    {"Scale", [](GameObject& o, GameObject&, float*) { return Tweens::Scale(o.transform(), 8.f, 1); },
     [](GameObject& o, GameObject&, float*) { return o.transform().localScale().z; }, 1, 8},
    {"AnchorPos",
     [](GameObject&, GameObject& u, float*) {
         return Tweens::AnchorPos(*u.rectTransform(), {8, 8}, 1);
     },
     [](GameObject&, GameObject& u, float*) { return u.rectTransform()->anchoredPosition.x; }, 0, 8},
    {"SizeDelta",
     [](GameObject&, GameObject& u, float*) {
         return Tweens::SizeDelta(*u.rectTransform(), {8, 8}, 1);
     },
     [](GameObject&, GameObject& u, float*) { return u.rectTransform()->sizeDelta.y; }, 100, 8},
    {"FadeCanvasGroup",
     [](GameObject&, GameObject& u, float*) { return Tweens::Fade(u.AddComponent<CanvasGroup>(), 0, 1); },
     [](GameObject&, GameObject& u, float*) { return u.GetComponent<CanvasGroup>()->alpha; }, 1, 0},
    {"FadeImage",
     [](GameObject&, GameObject& u, float*) { return Tweens::Fade(u.AddComponent<Image>(), 0, 1); },
     [](GameObject&, GameObject& u, float*) { return u.GetComponent<Image>()->color.a; }, 1, 0},
    {"FadeText",
     [](GameObject&, GameObject& u, float*) { return Tweens::Fade(u.AddComponent<Text>(), 0, 1); },
     [](GameObject&, GameObject& u, float*) { return u.GetComponent<Text>()->color.a; }, 1, 0},
    {"FadeSprite",
     [](GameObject& o, GameObject&, float*) { return Tweens::Fade(o.AddComponent<SpriteRenderer>(), 0, 1); },
     [](GameObject& o, GameObject&, float*) { return o.GetComponent<SpriteRenderer>()->color.a; }, 1, 0},
    {"Fill", [](GameObject&, GameObject& u, float*) { return Tweens::Fill(u.AddComponent<Image>(), 0, 1); },
     [](GameObject&, GameObject& u, float*) { return u.GetComponent<Image>()->fillAmount; }, 1, 0},
    {"Float",
     [](GameObject&, GameObject&, float* s) { return Tweens::Float(2, 8, 1, [s](float v) { *s = v; }); },
     [](GameObject&, GameObject&, float* s) { return *s; }, 2, 8},
};

TEST_F(Tweening, EveryKindRunsFromItsStartToItsEndAndCompletesOnTheLastFrame) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.name);
        // New objects give each row untouched default values, and the fade rows add their
        // component to an object that does not have one yet.
        GameObject* o = scene->CreateObject(c.name);
        GameObject* u = scene->CreateObject(c.name, TransformKind::Rect);
        // Float writes to this variable and not to an object. Setting it to the start beforehand
        // makes the first read valid whether or not the setter has run yet.
        float sink = c.start;
        int completions = 0;
        Tween t = c.make(*o, *u, &sink).OnComplete([&] { ++completions; });
        EXPECT_FLOAT_EQ(c.read(*o, *u, &sink), c.start);
        // Half of the second has passed, and without an ease set the progress is linear: the size
        // delta stands at (100 + 8) / 2 = 54 and the scale at (1 + 8) / 2 = 4.5.
        Frames(2);
        EXPECT_FLOAT_EQ(c.read(*o, *u, &sink), (c.start + c.end) / 2);
        // At 0.75 s the tween must still be running, with no early completion.
        Frames(1);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
        // The fourth frame reaches exactly 1 s; the end value, the callback and the inactive
        // handle must all arrive in that same frame.
        Frames(1);
        EXPECT_FLOAT_EQ(c.read(*o, *u, &sink), c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        // Two more frames show that a finished tween does not call back again.
        Frames(2);
        EXPECT_EQ(completions, 1);
    }
    // Finished tweens have to leave the active set, not just stop moving.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, EaseShapesTheProgress) {
    Tweens::Move(object->transform(), {8, 0, 0}, 1).SetEase(Ease::EaseInQuad);
    // Half the time gives a progress of 0.5 * 0.5 = 0.25, so the position is 8 * 0.25 = 2 and not
    // the linear 4.
    Frames(2);
    EXPECT_NEAR(object->transform().position().x, 2, 1e-3);
}

TEST_F(Tweening, DelayWaitsAndTheStartIsTakenWhenItEnds) {
    // The delay takes two frames and the move the four after them.
    Tween t = Tweens::Move(object->transform(), {8, 0, 0}, 1).SetDelay(0.5f);
    Frames(1);
    object->transform().SetPosition({4, 0, 0}); // moved by other code while the tween waits
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform().position().x, 4);
    // One second of motion runs from 4 to 8, so half of it gives 6. A start taken when the tween
    // was created would give 4 here.
    Frames(2);
    EXPECT_FLOAT_EQ(object->transform().position().x, 6);
    Frames(2);
    EXPECT_FLOAT_EQ(object->transform().position().x, 8);
    EXPECT_FALSE(t.IsActive());
}

// One way of looping, with the position expected after each quarter-second frame. The length of xs
// also sets how many frames the case runs.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> xs; // position after each frame
    bool completes;
};

TEST_F(Tweening, LoopsRestartOrComeBack) {
    // A pass lasts 0.5 s, which is two frames: 4, then the end of the pass. Restart already reads
    // 0 on the frame where the next pass begins and shows 8 only after the last one. Yoyo shows
    // its turning points, so an even count ends at 0 and an odd one at 8.
    const LoopCase cases[] = {
        {"restart twice", 2, LoopType::Restart, {4, 0, 4, 8}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {4, 8, 4, 0}, true},
        {"yoyo three times", 3, LoopType::Yoyo, {4, 8, 4, 0, 4, 8}, true},
        {"endless", -1, LoopType::Restart, {4, 0, 4, 0, 4, 0, 4, 0}, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = scene->CreateObject(c.name);
        int completions = 0;
        Tween t = Tweens::Move(o->transform(), {8, 0, 0}, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        for (float x : c.xs) {
            Frames(1);
            EXPECT_FLOAT_EQ(o->transform().position().x, x);
        }
        // A loop count of -1 never completes, so that case must still be active with no callback
        // made.
        EXPECT_EQ(t.IsActive(), !c.completes);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        // Stops the endless case, which would otherwise run on. For the other cases the tween has
        // already finished and its handle is inactive.
        t.Kill();
    }
}

TEST_F(Tweening, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        // Takes both the handle and the object, since a tween can be stopped through its handle,
        // through its target or together with all the others.
        std::function<void(Tween&, GameObject&)> stop;
        float x;
        int completions;
    };
    // The stop comes after one frame, at x = 2. A plain kill leaves 2 and makes no callback;
    // completing jumps to 8 and calls back once, even for an endless tween.
    const Case cases[] = {
        {"kill", [](Tween& t, GameObject&) { t.Kill(); }, 2, 0},
        {"kill completing", [](Tween& t, GameObject&) { t.Kill(true); }, 8, 1},
        {"complete", [](Tween& t, GameObject&) { t.Complete(); }, 8, 1},
        {"complete endless", [](Tween& t, GameObject&) { t.SetLoops(-1).Complete(); }, 8, 1},
        {"kill all", [](Tween&, GameObject&) { Tweens::KillAll(); }, 2, 0},
        {"kill all completing", [](Tween&, GameObject&) { Tweens::KillAll(true); }, 8, 1},
        {"kill the target's", [](Tween&, GameObject& o) { EXPECT_EQ(Tweens::Kill(o.transform()), 1); }, 2, 0},
        {"kill the target's completing", [](Tween&, GameObject& o) { Tweens::Kill(o.transform(), true); }, 8,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = scene->CreateObject(c.name);
        int completions = 0;
        Tween t = Tweens::Move(o->transform(), {8, 0, 0}, 1).OnComplete([&] { ++completions; });
        Frames(1);
        c.stop(t, *o);
        EXPECT_FALSE(t.IsActive());
        // Four more frames would bring a tween that was still running to 8, so a position that
        // stays at 2 proves it has stopped.
        Frames(4);
        EXPECT_FLOAT_EQ(o->transform().position().x, c.x);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(Tweening, KillAllCompletingKeepsTweensMadeByTheCallbacks) {
    Tween next;
    // The callback starts a new tween while KillAll is still working through the old ones. That
    // new tween must be neither killed nor completed by the same call.
    Tweens::Move(object->transform(), {8, 0, 0}, 1).OnComplete([&] {
        next = Tweens::Move(object->transform(), {0, 0, 0}, 1);
    });
    Tweens::KillAll(true);
    EXPECT_TRUE(next.IsActive());
    // The second move starts from the 8 that the completion jumped to and takes a full second to
    // return to 0.
    Frames(4);
    EXPECT_FLOAT_EQ(object->transform().position().x, 0);
}

TEST_F(Tweening, SequencePlaysInOrderWithJoinsPausesAndCallbacks) {
    float a = 0;
    Sequence s = Tweens::NewSequence();
    // The timeline is: move and float together from 0 to 0.5 s, a pause up to 0.75 s, the callback
    // there, then the scale up to 1.25 s. Join starts its tween alongside the one appended before
    // it, and does not make the sequence longer here.
    s.Append(Tweens::Move(object->transform(), {8, 0, 0}, 0.5f).OnComplete(Note("move done")))
        .Join(Tweens::Float(0, 4, 0.5f, [&](float v) { a = v; }))
        .AppendInterval(0.25f)
        .AppendCallback(Note("paused"))
        .Append(Tweens::Scale(object->transform(), 3.f, 0.5f));
    s.OnComplete(Note("sequence done"));
    // The tweens inside do not count by themselves; the sequence is the one active entry.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);

    Frames(1);
    EXPECT_FLOAT_EQ(object->transform().position().x, 4);
    EXPECT_FLOAT_EQ(a, 2);
    // At 0.5 s the move ends and its own callback runs even though the sequence drives it. The
    // scale must not have begun.
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"move done"});
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"move done", "paused"}));
    // At 1 s the scale is half-way through its 0.5 s, between 1 and 3.
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2);
    // The fifth frame reaches 1.25 s, where the last step ends and the sequence completes in the
    // same frame.
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"move done", "paused", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, ALongFrameStillRunsEveryStepOfASequenceInOrder) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(object->transform(), {8, 0, 0}, 0.25f).OnComplete(Note("first")))
        .AppendCallback(Note("between"))
        .Append(Tweens::Move(object->transform(), {8, 4, 0}, 0.25f).OnComplete(Note("second")))
        .OnComplete(Note("all"));
    // A single step of 2 s is longer than the whole 0.5 s sequence. The steps must still run one
    // after the other, so that each callback is made in its turn and the second move ends at (8,
    // 4, 0).
    Tweens::Update(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "between", "second", "all"}));
    EXPECT_EQ(object->transform().position(), (Vec3{8, 4, 0}));
}

TEST_F(Tweening, RestartLoopedSequenceRunsItsCallbackEveryPass) {
    Sequence s = Tweens::NewSequence();
    // The callback sits at the very end of a pass, the point where a loop could wrap round and
    // skip it.
    s.AppendInterval(0.5f).AppendCallback(Note("tick"));
    s.SetLoops(3);
    // Three passes of two frames each, so the last tick and the end of the sequence fall in the
    // sixth frame.
    Frames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick", "tick", "tick"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, ATweenInASequenceIsDrivenByItAlone) {
    enginetest::LogCapture log;
    Tween move = Tweens::Move(object->transform(), {8, 0, 0}, 1);
    Sequence s = Tweens::NewSequence();
    s.Append(move);
    // The sequence owns the tween once it is appended, so this Kill is refused: it logs a message
    // and leaves the tween active.
    move.Kill();
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(log.Contains("killed with its sequence"));
    Sequence other = Tweens::NewSequence();
    other.Append(move); // already in a sequence
    EXPECT_TRUE(log.Contains("only a fresh tween"));
    // Killing the sequence ends the tweens in it too, which is how this one can be stopped.
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(Tweening, ADestroyedTargetStopsItsTweenWithoutItsCallback) {
    int completions = 0;
    Tween t = Tweens::Scale(object->transform(), 2.f, 1).OnComplete([&] { ++completions; });
    Frames(1);
    // The tween is a quarter of the way through. It has to stop without calling back, since it
    // never reached its end.
    GameObject::Destroy(object);
    Frames(5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
    t.Complete(); // a handle that outlives its tween is harmless
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, ASequenceGoesOnPastAChildWhoseTargetIsGone) {
    GameObject* doomed = scene->CreateObject("doomed");
    float a = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(doomed->transform(), {8, 0, 0}, 0.5f).OnComplete(Note("doomed done")))
        .Append(Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; }))
        .OnComplete(Note("sequence done"));
    // The target goes before the first frame. Its move makes no callback, but the float after it
    // still runs and the sequence still completes within the four frames.
    GameObject::Destroy(doomed);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"sequence done"});
}

TEST_F(Tweening, LinkedTweenStopsWithItsOwner) {
    GameObject* owner = scene->CreateObject("owner");
    float a = 0;
    // Float has no target whose end could stop it, so the link ties its life to an object.
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { a = v; }).SetLink(*owner);
    Frames(1);
    GameObject::Destroy(owner); // gone at the end of the next frame, which still plays
    Frames(4);
    // One frame before the destruction and one more that still plays make 0.5 s; after that the
    // setter is not called again.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, PunchScaleSwingsAndSettlesOnItsStart) {
    object->transform().SetLocalScale({2, 2, 2});
    Tweens::PunchScale(object->transform(), {1, 1, 0}, 1, 1);
    // The punch adds 1 * 0.5 to the x scale of 2. The z strength is 0, so z stays at 2.
    Frames(2); // half-way through its one swing: sin(pi/2) * (1 - 0.5)
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(object->transform().localScale().z, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2);
}

TEST_F(Tweening, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    enginetest::LogCapture log;
    // This callback throws in the first frame. The move beside it needs two frames to reach 8, so
    // it must keep running both in that frame and in the next.
    Tweens::Float(0, 1, 0.25f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Move(object->transform(), {8, 0, 0}, 0.5f);
    Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FLOAT_EQ(object->transform().position().x, 8);
}

TEST_F(Tweening, ANewEngineStartsWithNoTweens) {
    Tweens::Move(object->transform(), {8, 0, 0}, 1);
    // The active count can still be read without an engine, and the end of the engine has to empty
    // it so that the next one does not inherit running tweens.
    engine.reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
