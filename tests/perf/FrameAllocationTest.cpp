// A warm frame of the game scene allocates nothing: idle, while screws fly, in the frames of a
// tap until its screw has landed, and while the autoplay bot plays; drawn or not. On failure the
// message names the count and the call stacks of the first allocations.
#include "perf/AllocationCounter.h"
#include "support/SceneStartSupport.h"

#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"
#include "common/setting/Setting.h"
#include "debug/bot/AutoplayBot.h"
#include "debug/bot/BotChoice.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "frame/installers/MainInstaller.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using perf::AllocationCounter;

constexpr int kLevel = 20;
constexpr int kSettleFrames = 120; // the level loads, the boxes slide in, the panels come to rest
constexpr int kMaxTapFrames = 240; // a tap's screw lands well within this
constexpr int kWarmUpTaps = 4;     // a box of level 20 takes three screws

class FrameAllocationTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        engine.reset(); // the real headless frame driver, drawing nothing (as the game runs headless)
        common::LaunchOptions::Current().level = kLevel;
        frame::InstallLevelSceneLoader();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = drawEveryFrame_;
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("game");
        Step(kSettleFrames);
        world_ = frame::FindGameWorld();
        ASSERT_NE(world_, nullptr);
        board_ = std::make_unique<debug::BoardReader>(*world_);
        ASSERT_TRUE(board_->Ready());
    }
    void TearDown() override {
        board_.reset();
        frame::Shutdown();
        engine.reset();
        Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
        SceneStartTest::TearDown();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
    }

    // Taps the screw the bot would choose through a pointer script starting next frame; false
    // when no screw may be tapped.
    bool ScriptTap() {
        const float radius = TapRadius();
        const auto choice =
            board_->ChooseScrew(common::AutoplayStrategy::Best, [radius](ecs::World& w, ecs::Entity s) {
                return debug::PhysicsCovered(w, s, radius);
            });
        if (!choice) return false;
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(choice->position);
        const std::string json = "[{\"frame\": " + std::to_string(engine::Time::frameCount()) +
                                 ", \"action\": \"tap\", \"x\": " + std::to_string(at.x) +
                                 ", \"y\": " + std::to_string(at.y) + "}]";
        auto script = engine::InputScript::Parse(json, "tap");
        if (!script) return false;
        engine->SetInputScript(std::move(*script));
        return true;
    }

    // The game's own tap circle, as the bot reads it.
    float TapRadius() const {
        if (!Ravi::Ecs::RaviInject::HasWorldInjections(*world_)) return 0.5f;
        auto* setting =
            dynamic_cast<Setting*>(Ravi::Ecs::RaviInject::GetWorldInjections(*world_).Find(typeid(Setting)));
        return setting ? setting->spherecastRadius : 0.5f;
    }

    // Frames until nothing moves on the board; the number of frames run.
    int StepUntilSettled() {
        int frames = 0;
        do {
            engine->StepFrame();
        } while (++frames < kMaxTapFrames && !board_->Settled());
        return frames;
    }

    // A tap and the frames after it until its screw has landed.
    void TapAndLand() {
        ASSERT_TRUE(ScriptTap());
        Step(2); // pointer down, pointer up
        StepUntilSettled();
    }

    // The first taps of the process reach code that nothing ran before, the first box closes.
    void WarmUp() {
        for (int i = 0; i < kWarmUpTaps; ++i)
            TapAndLand();
    }

    bool drawEveryFrame_ = false;
    ecs::World* world_ = nullptr;
    std::unique_ptr<debug::BoardReader> board_; // reads the board as the bot does, allocating nothing
};

// The same frames with the picture drawn every frame by the offscreen software renderer.
class DrawnFrameAllocationTest : public FrameAllocationTest {
protected:
    DrawnFrameAllocationTest() { drawEveryFrame_ = true; }
};

// The count per frame and the allocating call stacks, for the failure message.
std::string Where(long count, int frames) {
    if (count == 0) return {};
    char perFrame[64];
    std::snprintf(perFrame, sizeof perFrame, " in %d frames (%.1f a frame): ", frames,
                  static_cast<double>(count) / frames);
    return perFrame + AllocationCounter::Report();
}

TEST_F(FrameAllocationTest, IdleFrames) {
    constexpr int kFrames = 120;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "idle frames allocated" << Where(n, kFrames);
}

TEST_F(FrameAllocationTest, FramesWhileScrewsFly) {
    WarmUp();
    // Three taps in a row, then the frames in which their screws are still on their way.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ScriptTap());
        Step(2);
    }
    ASSERT_FALSE(board_->Settled());
    perf::AllocationScope counting;
    int frames = 0;
    while (!board_->Settled() && frames < kMaxTapFrames) {
        engine->StepFrame();
        ++frames;
    }
    const long n = counting.End();
    EXPECT_GT(frames, 5);
    EXPECT_EQ(n, 0) << "frames with flying screws allocated" << Where(n, frames);
}

TEST_F(FrameAllocationTest, FramesOfATap) {
    WarmUp();
    for (int tap = 0; tap < 6; ++tap) {
        ASSERT_TRUE(ScriptTap());
        perf::AllocationScope counting;
        Step(2);
        const int frames = 2 + StepUntilSettled();
        const long n = counting.End();
        ASSERT_EQ(n, 0) << "tap " << tap + 1 << " allocated" << Where(n, frames);
    }
}

TEST_F(DrawnFrameAllocationTest, IdleFramesAndATap) {
    constexpr int kFrames = 60;
    WarmUp();
    perf::AllocationScope counting;
    Step(kFrames);
    long n = counting.End();
    EXPECT_EQ(n, 0) << "drawn idle frames allocated" << Where(n, kFrames);
    ASSERT_TRUE(ScriptTap());
    perf::AllocationScope tapCounting;
    Step(2);
    const int frames = 2 + StepUntilSettled();
    n = tapCounting.End();
    EXPECT_EQ(n, 0) << "drawn frames of a tap allocated" << Where(n, frames);
}

// The bot's plan is made at its first tap; once it plays, neither its frames nor the game's
// allocate.
TEST_F(FrameAllocationTest, FramesWhileTheBotPlays) {
    debug::AutoplayBot bot(common::AutoplayStrategy::Plan, 100000, frame::FindGameWorld);
    int frames = 0;
    const auto runUntilTaps = [&](int taps) {
        while (!bot.done() && bot.taps() < taps) {
            engine->StepFrame();
            bot.AfterFrame(*engine);
            ++frames;
        }
    };
    runUntilTaps(kWarmUpTaps + 2); // the plan, then as in the other cases
    frames = 0;
    perf::AllocationScope counting;
    runUntilTaps(24); // the level has 36 screws: stop well before its end and the result screen
    const long n = counting.End();
    ASSERT_FALSE(bot.done()) << bot.resultLine();
    EXPECT_EQ(n, 0) << "frames with the bot playing allocated" << Where(n, frames);
}

} // namespace
