// The lives widget counting down to the next life allocates nothing once warm; drawn, only the
// frames in which its countdown text changes (once a second) allocate: the renderer's text cache
// keeps each new line of text.
#include "perf/AllocationCounter.h"
#include "support/LivesSceneSupport.h"

#include "common/level/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/UiComponents.h"
#include "frame/installers/MainInstaller.h"

#include <string>

namespace {

// Starts the real game scene from saved data, with a game clock that Step moves through seconds_.
// The countdown is read from the Text on the screen, so the tests compare what is shown and not an
// internal timer.
class LivesAllocationTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        PinGameClock(&seconds_);
        {
            // The state is saved through a scratch world that is gone before the engine starts.
            // Four lives and a reward dated now leave a wait for the next life, which keeps the
            // countdown running.
            auto scratch = ecs::World::Create("scratch");
            Ravi::DataManager data(*scratch, false);
            data.GameData.currentHealth = 4;
            data.GameData.lastHealthRewardedDate = std::to_string(Ravi::RaviDateTime::Now().ToBinary());
            data.Save();
        }
        engine.reset(); // the real headless frame driver
        common::LaunchOptions::Current().level = 1;
        frame::InstallLevelSceneLoader();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = drawn_;
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("game");
        Step(180); // the scene loads and the countdown has changed a few times
        ASSERT_NE(frame::FindGameWorld(), nullptr);
        // The label is looked for in each loaded scene in turn until it turns up, so the test does
        // not depend on which of them holds the widget.
        for (std::size_t i = 0; i < engine::SceneManager::sceneCount() && !countdown_; ++i)
            if (engine::GameObject* o =
                    engine::SceneManager::GetSceneAt(i)->Find("Canvas/TopMenu/TopBar/LivesWidget/Countdown"))
                countdown_ = o->GetComponent<engine::Text>();
        ASSERT_NE(countdown_, nullptr);
    }
    void TearDown() override {
        frame::Shutdown();
        engine.reset();
        // The hooks are static state that would outlast this fixture, so they are cleared before
        // the next test.
        Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
        SceneStartTest::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Time moves before the frame, so the frame already works with the new value; 60 steps
            // make one second.
            seconds_ += 1.0 / 60;
            engine->StepFrame();
        }
    }

    // Returns a copy, which still holds the old text after a step. Copying may allocate, so the
    // tests call this outside the counting scope.
    std::string Countdown() const { return countdown_->text; }

    bool drawn_ = false;

private:
    double seconds_ = 0;
    const engine::Text* countdown_ = nullptr;
};

class DrawnLivesAllocationTest : public LivesAllocationTest {
protected:
    // The flag is set in the constructor because the test framework calls SetUp later, and SetUp
    // hands the flag to the engine.
    DrawnLivesAllocationTest() { drawn_ = true; }
};

} // namespace

TEST_F(LivesAllocationTest, FramesOfTheCountdownToTheNextLife) {
    constexpr int kFrames = 240; // four changes of the countdown
    const std::string before = Countdown();
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_NE(Countdown(), before);
    EXPECT_EQ(n, 0) << "frames of the lives countdown allocated: " << n << " "
                    << (n ? perf::AllocationCounter::Report() : std::string());
}

TEST_F(DrawnLivesAllocationTest, OnlyTheFramesInWhichTheCountdownChangesAllocate) {
    int changes = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const std::string before = Countdown();
        perf::AllocationScope counting;
        Step(1);
        const long n = counting.End();
        const bool changed = Countdown() != before;
        changes += changed;
        // A change of text permits an allocation but does not demand one.
        ASSERT_TRUE(n == 0 || changed) << "frame " << frame << " with the countdown at " << before
                                       << " allocated: " << perf::AllocationCounter::Report();
    }
    // 240 frames are 4 s, hence four changes. A text rewritten in every frame would excuse every
    // allocation in the loop above, and is caught here.
    EXPECT_EQ(changes, 4);
}
