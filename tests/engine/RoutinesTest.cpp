/*
 * Checks coroutines and per-frame pollers by stepping the engine one frame at a time and comparing
 * what ran, and when, with an expected list. Coroutines write to a journal in the fixture, each
 * entry stamped with the frame number. Code before the first co_await runs inside Start and the
 * rest during StepFrame, so the number of steps decides what the journal holds.
 */
#include "EngineTestSupport.h"

#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// The journal and the log are declared before the engine, so they are destroyed after it and stay
// usable during its teardown.
class RoutineTest : public ::testing::Test {
public:
    std::vector<std::string> journal;
    enginetest::LogCapture log;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("test");

    void Note(const std::string& what) { journal.push_back(std::to_string(Time::frameCount()) + " " + what); }
};

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheyAreDue) {
    bool gate = false;
    // The lambda captures nothing: a coroutine keeps copies of its parameters in its own frame,
    // while captures would live in a closure that may be gone when it resumes.
    auto routine = [](RoutineTest* t, bool* gate) -> Routine {
        t->Note("begin");
        co_await NextFrame();
        t->Note("next frame");
        co_await WaitForSeconds(0.1f); // six frames of 1/60 s
        t->Note("after 0.1 s");
        co_await WaitUntil([gate] { return *gate; });
        t->Note("gate open");
    };
    Routines::Start(nullptr, routine(this, &gate));
    // Runs to its first wait at once; started before frame 0, its next frame is frame 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"0 begin"}));
    for (int i = 0; i < 10; ++i)
        engine->StepFrame();
    // Ten steps have run frames 0 to 9, so the gate is first seen open on frame 10.
    gate = true;
    engine->StepFrame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"0 begin", "1 next frame", "7 after 0.1 s", "10 gate open"}));
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndOnRequest) {
    auto ticker = [](RoutineTest* t, std::string name) -> Routine {
        while (true) {
            t->Note(name);
            co_await NextFrame();
        }
    };
    GameObject* owner = scene->CreateObject("owner");
    Routines::Start(owner, ticker(this, "owned"));
    const auto id = Routines::Start(nullptr, ticker(this, "free"));
    engine->StepFrame();
    engine->StepFrame();
    GameObject::Destroy(owner); // stops at once, before the destruction slot
    Routines::Stop(id);
    engine->StepFrame();
    engine->StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"0 owned", "0 free", "1 owned", "1 free"}));
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndDropped) {
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("lost connection");
    };
    // The throw comes after one wait, so it happens on frame 1, inside the second step, and not in
    // Start.
    Routines::Start(nullptr, bad(), "time request");
    engine->StepFrame();
    engine->StepFrame();
    EXPECT_EQ(Routines::count(), 0u);
    EXPECT_TRUE(log.Contains("exception in time request: lost connection"));
}

TEST_F(RoutineTest, PollersRunEveryFrameUntilRemoved) {
    int polls = 0;
    const int token = Routines::AddPoller([&] { ++polls; });
    engine->StepFrame();
    engine->StepFrame();
    Routines::RemovePoller(token);
    engine->StepFrame();
    EXPECT_EQ(polls, 2);
}

TEST_F(RoutineTest, PollersChangedByAPollerTakeEffectNextFrame) {
    std::vector<std::string> polls;
    // Both tokens are declared before the pollers, which capture them by reference and read the
    // values assigned later.
    int second = 0;
    int first = 0;
    first = Routines::AddPoller([&] {
        polls.push_back("first");
        Routines::RemovePoller(first);  // itself
        Routines::RemovePoller(second); // and the next one, which still has its turn now
        Routines::AddPoller([&] { polls.push_back("added"); });
    });
    second = Routines::AddPoller([&] { polls.push_back("second"); });
    engine->StepFrame();
    EXPECT_EQ(polls, (std::vector<std::string>{"first", "second"}));
    engine->StepFrame();
    EXPECT_EQ(polls, (std::vector<std::string>{"first", "second", "added"}));
}

} // namespace
