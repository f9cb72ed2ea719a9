/*
 * Drives a headless engine frame by frame and compares what behaviours wrote into a shared journal
 * with the exact list of hook calls expected. Behaviours hold a pointer to that journal and append
 * to it as the engine calls them, so the order of entries is the order of dispatch. The tests
 * start from fixed orders for single events, go on to changes made in the middle of a pass, and
 * then set random scene edits against an independent walk of the object tree. The last ones run a
 * seeded simulation repeatedly and check the bounds of random ranges.
 */
#include "EngineTestSupport.h"

#include "engine/Random.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>

using namespace engine;
using enginetest::Recorder;

namespace {

// Destroys its object in Update, throws in Update when asked.
class Troublemaker : public Recorder {
public:
    using Recorder::Recorder;
    bool throwInUpdate = false;
    bool destroySelf = false;
    void Update() override {
        Note("Update");
        // Destroy only marks the object: this call returns and the rest of Update still runs,
        // which is why the journal shows "a.Update.end" before "a.OnDisable".
        if (destroySelf) GameObject::Destroy(&gameObject());
        if (throwInUpdate) throw std::runtime_error("boom");
        Note("Update.end");
    }
};

// Members are built from the top down and destroyed in reverse, so the journal and the log capture
// outlive the engine. Keep them above it: hooks that run while the engine is torn down may still
// write there.
class FrameDriver : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    enginetest::LogCapture log;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("test");
};

TEST_F(FrameDriver, OneFrameRunsFixedUpdateLateAndDestructionInOrder) {
    Time::SetFixedDeltaTime(1.f / 60.f); // exactly one fixed step per headless frame
    scene->CreateObject("a")->AddComponent<Troublemaker>(&journal).destroySelf = true;
    scene->CreateObject("b")->AddComponent<Recorder>(&journal);
    engine->AddFixedStepHook("physics", [&](float dt) {
        // Rounds to the nearest whole number: 1/60 * 600 is about 10, and the added 0.5 keeps a
        // float just under 10 from being cut to 9.
        journal.push_back("physics " + std::to_string(static_cast<int>(dt * 600 + 0.5f)));
    });
    // Adding the components has already noted Awake and OnEnable; only the frame itself is
    // compared.
    journal.clear();
    engine->StepFrame();
    // A destroyed object gets no further update hooks; it goes in the destruction slot.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                                 "physics 10", "a.Update", "a.Update.end", "b.Update",
                                                 "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene->rootCount(), 1u);
}

TEST_F(FrameDriver, FixedStepsFollowTheClock) {
    // 0.02 s steps in 1/60 s frames: 0, 1, 1, 1, 0, 1, ... steps; 5 steps in 6 frames.
    scene->CreateObject("a")->AddComponent<Recorder>(&journal);
    for (int i = 0; i < 6; ++i)
        engine->StepFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 5);
    EXPECT_EQ(Time::frameCount(), 6);
    // Six frames but five frame lengths: the first frame stands at time zero.
    EXPECT_NEAR(Time::time(), 5.0 / 60.0, 1e-6);
}

// A throwing behaviour is not switched off: its Update is entered again in the second frame, and
// its LateUpdate runs in both. The two missing "a.Update.end" entries show that the exception did
// leave Update early.
TEST_F(FrameDriver, AnExceptionEndsOnlyThatBehavioursUpdate) {
    scene->CreateObject("a")->AddComponent<Troublemaker>(&journal).throwInUpdate = true;
    scene->CreateObject("b")->AddComponent<Troublemaker>(&journal);
    engine->StepFrame();
    engine->StepFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update.end"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update.end"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.LateUpdate"), 2);
    EXPECT_TRUE(log.Contains("exception in Update of Troublemaker on 'a': boom"));
}

TEST_F(FrameDriver, FocusAndQuitComeFromPlatformEvents) {
    scene->CreateObject("a")->AddComponent<Recorder>(&journal);
    engine->PushEvent({PlatformEvent::Kind::FocusLost, {}, 0});
    engine->PushEvent({PlatformEvent::Kind::FocusGained, {}, 0});
    EXPECT_TRUE(engine->StepFrame());
    engine->PushEvent({PlatformEvent::Kind::Quit, {}, 0});
    EXPECT_FALSE(engine->StepFrame());
    EXPECT_EQ(engine->Run(10), 0);
    // The first four entries are enough to show that both focus events, pushed before the first
    // frame, arrive in order and ahead of Start.
    const std::vector<std::string> head(journal.begin(), journal.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Unfocus", "a.Focus"}));
}

TEST_F(FrameDriver, ScriptedPointerIsSeenFrameByFrame) {
    auto script = InputScript::Parse(R"([{"frame": 1, "action": "tap", "x": 10, "y": 20},
                                         {"frame": 3, "action": "down", "x": 5, "y": 5},
                                         {"frame": 4, "action": "move", "x": 8, "y": 9}])",
                                     "script.json");
    ASSERT_TRUE(script);
    engine->SetInputScript(*script);
    std::vector<PointerState> seen;
    // Script frames count from 0, so seen[i] is the pointer as frame i left it. The tap at frame 1
    // spreads over two frames, down in seen[1] and up in seen[2]. The last delta is (8, 9) - (5,
    // 5) = (3, 4).
    for (int i = 0; i < 5; ++i) {
        engine->StepFrame();
        seen.push_back(Input::pointer());
    }
    EXPECT_FALSE(seen[0].down);
    EXPECT_TRUE(seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_EQ(seen[1].position, Vec2(10, 20));
    EXPECT_TRUE(seen[2].up && !seen[2].held);
    EXPECT_TRUE(seen[3].down);
    EXPECT_TRUE(seen[4].held && !seen[4].down);
    EXPECT_EQ(seen[4].delta, Vec2(3, 4));

    // One unknown action makes the whole script fail to parse, and the log names its index.
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 0, "action": "swipe", "x": 1, "y": 1}])", "bad.json"));
    EXPECT_TRUE(log.Contains("bad.json: action 0: unknown action 'swipe'"));
}

// Records Update, then acts on other behaviours (once) in the middle of the pass.
class Meddler : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> act;
    void Update() override {
        Note("Update");
        // The exchange empties act before the call, so later frames only note Update.
        if (auto a = std::exchange(act, nullptr)) a();
    }
};

TEST_F(FrameDriver, ChangesDuringAPassFollowTheListTakenAtItsStart) {
    Time::SetFixedDeltaTime(1.f / 60.f);
    auto& a = scene->CreateObject("a")->AddComponent<Meddler>(&journal);
    auto& b = scene->CreateObject("b")->AddComponent<Recorder>(&journal);
    auto& c = scene->CreateObject("c")->AddComponent<Recorder>(&journal);
    c.SetEnabled(false);
    GameObject* e = scene->CreateObject("e");
    e->AddComponent<Recorder>(&journal);
    GameObject* f = scene->CreateObject("f");
    f->AddComponent<Recorder>(&journal);
    // Gets Start out of the way for a, b, e and f. The disabled c has not started yet, so its
    // Start is still due when a enables it.
    engine->StepFrame();
    journal.clear();
    a.act = [&] {
        b.SetEnabled(false); // off and on again: still its turn in this pass
        b.SetEnabled(true);
        c.SetEnabled(true); // joins: runs from the next pass, and starts in the next frame
        GameObject::Create("d")->AddComponent<Recorder>(&journal);
        GameObject::Destroy(e); // no further hooks
        f->SetParent(e);        // not marked itself: still runs in this pass, not in the next
    };
    engine->StepFrame();
    // There is no "e.Update", since e is marked before its turn comes. f has its Update but no
    // LateUpdate, and goes with its new parent, both being disabled before either gets OnDestroy.
    // c and d are only enabled here; even LateUpdate waits until they have started.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "e.FixedUpdate", "f.FixedUpdate",
                                        "a.Update", "b.OnDisable", "b.OnEnable", "c.OnEnable", "d.Awake",
                                        "d.OnEnable", "b.Update", "f.Update", "a.LateUpdate", "b.LateUpdate",
                                        "e.OnDisable", "f.OnDisable", "e.OnDestroy", "f.OnDestroy"}));
    journal.clear();
    engine->StepFrame();
    // Both Starts come before the first FixedUpdate, and c runs between b and d, by its place in
    // the scene and not at the end as a late joiner.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "d.Start", "a.FixedUpdate", "b.FixedUpdate",
                                                 "c.FixedUpdate", "d.FixedUpdate", "a.Update", "b.Update",
                                                 "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "c.LateUpdate", "d.LateUpdate"}));
}

// Notes its tag in Update and LateUpdate.
class Tagged final : public Behaviour {
public:
    Tagged(std::vector<std::string>* seen, std::string tag) : seen_(seen), tag_(std::move(tag)) {}
    const std::string& tag() const { return tag_; }
    // Both hooks push the same tag, so one frame should give the walked order twice over.
    void Update() override { seen_->push_back(tag_); }
    void LateUpdate() override { seen_->push_back(tag_); }

private:
    std::vector<std::string>* seen_;
    std::string tag_;
};

// The order a pass had when it walked the scenes: depth first, skipping inactive and destroyed
// objects, each object's active and enabled behaviours in component order.
void Walk(const GameObject& o, std::vector<std::string>& out) {
    // Returning here leaves out the children as well, whereas a disabled behaviour below drops
    // only itself.
    if (!o.activeSelf() || o.isDestroyed()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<const Tagged*>(&o.component(i)); t && t->isActiveAndEnabled())
            out.push_back(t->tag());
    for (std::size_t i = 0; i < o.childCount(); ++i)
        Walk(*o.child(i), out);
}

std::vector<std::string> WalkedOrder() {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < SceneManager::sceneCount(); ++s)
        for (std::size_t i = 0; i < SceneManager::GetSceneAt(s)->rootCount(); ++i)
            Walk(*SceneManager::GetSceneAt(s)->root(i), out);
    return out;
}

TEST_F(FrameDriver, PassesKeepTheSceneOrderThroughAnyMixOfChanges) {
    Scene* second = SceneManager::CreateScene("second");
    // The fixed seed makes each run perform the same edits, so a failing round can be repeated.
    std::mt19937 rng(20240611);
    // n must not be zero; callers check for empty lists first.
    auto roll = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Tagged>> behaviours;
    int made = 0;
    auto addBehaviour = [&](GameObject* o) {
        behaviours.emplace_back(&o->AddComponent<Tagged>(&journal, "b" + std::to_string(made++)));
    };
    auto any = [&]() -> GameObject* {
        // Objects die between rounds, so dead handles are swept out before picking. With none left
        // the result is null, which the cases below have to allow for.
        std::erase_if(objects, [](const Handle<GameObject>& h) { return !h; });
        return objects.empty() ? nullptr : objects[roll(objects.size())].Get();
    };
    for (int round = 0; round < 300; ++round) {
        // Every tenth round makes 40 edits and the others 4: 30 * 40 + 270 * 4 = 2280 in all.
        const int steps = round % 10 ? 4 : 40; // now and then many joins at once
        for (int step = 0; step < steps; ++step) {
            GameObject* o = any();
            switch (roll(8)) {
            case 0:
            case 1: { // a new object, at the top of either scene or under another, with behaviours
                // With an object at hand, two times in three the new one becomes its child;
                // otherwise it goes to the top of one of the two scenes.
                GameObject* n = o && roll(3) ? GameObject::Create("o", &o->transform())
                                             : (roll(2) ? scene : second)->CreateObject("o");
                objects.emplace_back(n);
                for (std::size_t k = roll(3); k > 0; --k)
                    addBehaviour(n);
                break;
            }
            case 2:
                if (o) addBehaviour(o);
                break;
            case 3:
                std::erase_if(behaviours, [](const Handle<Tagged>& h) { return !h; });
                if (!behaviours.empty()) {
                    Tagged* b = behaviours[roll(behaviours.size())].Get();
                    b->SetEnabled(!b->enabled());
                }
                break;
            case 4:
                if (o) o->SetActive(!o->activeSelf());
                break;
            case 5:
            case 6: { // under another object (of either scene), or to the top of its scene
                GameObject* p = roll(4) ? any() : nullptr;
                // Climbs from the new parent to its root. Meeting o on the way, p itself included,
                // means the move would close a loop in the tree, so it is skipped. A null p never
                // enters the loop and is allowed.
                bool below = false;
                for (GameObject* q = p; q; q = q->parent())
                    below = below || q == o;
                if (o && !below) o->SetParent(p, roll(2));
                break;
            }
            case 7:
                if (o && !roll(3)) GameObject::Destroy(o);
                break;
            }
        }
        // Walked before the frame, because StepFrame removes the objects marked for destruction
        // and the passes must already leave them out.
        const std::vector<std::string> walked = WalkedOrder();
        std::vector<std::string> expected = walked;
        expected.insert(expected.end(), walked.begin(), walked.end()); // Update, then LateUpdate
        journal.clear();
        engine->StepFrame();
        // Stops at the first bad round, as the tree carries over and later rounds build on it.
        ASSERT_EQ(journal, expected) << "round " << round;
    }
}

// Runs a little simulation with randomness and routines and returns everything it observed.
std::vector<std::string> RunHeadless(std::uint32_t seed) {
    EngineOptions options;
    options.seed = seed;
    Engine e(options, std::make_unique<enginetest::FakeRenderer>());
    SceneManager::CreateScene("sim");
    // Declared after the engine, so it may be gone while the engine is torn down: Roller must
    // write to it from Update only, not from a teardown hook.
    std::vector<std::string> seen;
    struct Roller : Behaviour {
        std::vector<std::string>* seen;
        explicit Roller(std::vector<std::string>* s) : seen(s) {}
        void Update() override {
            // Frame, random number and real time in one entry: two runs match only if the clock
            // also advances the same way in both.
            seen->push_back(std::to_string(Time::frameCount()) + ":" +
                            std::to_string(Random::Range(0, 1000)) + ":" +
                            std::to_string(Time::realtimeSinceStartup()));
        }
    };
    GameObject::Create("roller")->AddComponent<Roller>(&seen);
    for (int i = 0; i < 30; ++i)
        e.StepFrame();
    return seen;
}

TEST(Headless, SameSeedSameRunDifferentSeedDifferentRun) {
    // Each call builds and drops its own engine, so equal results for seed 7 also show that the
    // first run leaves nothing behind that alters the second.
    const auto a = RunHeadless(7), b = RunHeadless(7), c = RunHeadless(8);
    EXPECT_EQ(a.size(), 30u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomSource, RangesStayInsideTheirBounds) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is excluded for integers, giving -2 to 2 here, while the float check
        // below accepts both ends.
        const int v = Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        const float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty integer range gives back its bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

} // namespace
