// A warm frame of the game scene allocates nothing: idle, while screws fly, in the frames of a
// tap until its screw has landed, and while the autoplay bot plays; drawn or not. On failure the
// message names the count and the call stacks of the first allocations.
#include "perf/AllocationCounter.h"
#include "support/SceneStartSupport.h"

#include "board/boxes/BoxComponents.h"
#include "board/chain/ChainComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/rope/RopeComponents.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"
#include "common/setting/Setting.h"
#include "debug/bot/AutoplayBot.h"
#include "debug/bot/BotChoice.h"
#include "debug/bot/BotPlan.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "frame/installers/MainInstaller.h"
#include "ui/audio/AudioComponents.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using perf::AllocationCounter;

constexpr int kSettleFrames = 120; // the level loads, the boxes slide in, the panels come to rest
constexpr int kMaxTapFrames = 240; // a tap's screw lands well within this
constexpr int kWarmUpTaps = 4;     // and at least until the first box has closed

// Level 20, and level 42, the busiest with ropes, chains and keys: their breaks, cuts and key
// flights come in the middle of play too.
class FrameAllocationTest : public SceneStartTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        engine.reset(); // the real headless frame driver, drawing nothing (as the game runs headless)
        common::LaunchOptions::Current().level = GetParam();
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

    // Taps the next screw of the level's winning plan through a pointer script starting next
    // frame, once nothing covers it or holds it in place (a panel still falling, a lock whose
    // key is on its way); false when the plan is over or its screw does not come free.
    bool ScriptTap() {
        if (!plan_) plan_ = debug::PlanLevel(*world_, *GameSetting());
        if (!plan_ || next_ >= plan_->size()) return false;
        const float radius = TapRadius();
        const debug::CoverTest covered = [radius](ecs::World& w, ecs::Entity s) {
            return debug::HeldInPlace(w, s) || debug::PhysicsCovered(w, s, radius);
        };
        std::optional<debug::Choice> choice;
        for (int waited = 0; !(choice = debug::TapTarget(*world_, (*plan_)[next_].screw, covered));
             ++waited) {
            if (waited >= kMaxTapFrames) return false;
            engine->StepFrame();
        }
        ++next_;
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(choice->position);
        const std::string json = "[{\"frame\": " + std::to_string(engine::Time::frameCount()) +
                                 ", \"action\": \"tap\", \"x\": " + std::to_string(at.x) +
                                 ", \"y\": " + std::to_string(at.y) + "}]";
        auto script = engine::InputScript::Parse(json, "tap");
        if (!script) return false;
        engine->SetInputScript(std::move(*script));
        return true;
    }

    const Setting* GameSetting() const {
        if (!Ravi::Ecs::RaviInject::HasWorldInjections(*world_)) return &Setting::Defaults();
        auto* setting =
            dynamic_cast<Setting*>(Ravi::Ecs::RaviInject::GetWorldInjections(*world_).Find(typeid(Setting)));
        return setting ? setting : &Setting::Defaults();
    }

    // The game's own tap circle, as the bot reads it.
    float TapRadius() const { return GameSetting()->spherecastRadius; }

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
        for (int i = 0; i < kWarmUpTaps || !FirstBoxClosed(); ++i)
            TapAndLand();
    }
    struct Blockers {
        int ropeScrews, masters, keys;
    };
    Blockers CountBlockers() {
        world_->Commit();
        return {Ravi::Ecs::Query<board::ConnectableComponent>(*world_).GetLengthSlow(),
                Ravi::Ecs::Query<board::MasterComponent>(*world_).GetLengthSlow(),
                Ravi::Ecs::Query<board::ScrewKeyComponent>(*world_).GetLengthSlow()};
    }

    // The next box has come in: the first one is full.
    bool FirstBoxClosed() {
        Ravi::Ecs::Query<board::ActiveSlotModuleComponent> active(*world_);
        const ecs::Entity e = active.FirstOrDefault();
        return e && world_->GetPool<board::ActiveSlotModuleComponent>().Get(e).order > 0;
    }

    bool drawEveryFrame_ = false;
    ecs::World* world_ = nullptr;
    std::unique_ptr<debug::BoardReader> board_; // reads the board as the bot does, allocating nothing
    std::optional<std::vector<debug::PlannedTap>> plan_; // made at the first tap
    std::size_t next_ = 0;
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

TEST_P(FrameAllocationTest, IdleFrames) {
    constexpr int kFrames = 120;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "idle frames allocated" << Where(n, kFrames);
}

TEST_P(FrameAllocationTest, FramesWhileScrewsFly) {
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

TEST_P(FrameAllocationTest, FramesOfATap) {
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

// A tap's sounds reach the output (SDL's dummy driver under CTest) without allocating: the click,
// and a closing box's sound, start in warm frames.
TEST_P(FrameAllocationTest, FramesOfATapThatPlaysItsSounds) {
    // The level load's reset of the output may still be under way: headless frames outrun it.
    engine::AudioDevice::Current().FinishReopening();
    ASSERT_TRUE(engine::AudioDevice::Current().isOpen()) << "the game runs with a sound output here";
    world_->Commit();
    Ravi::Ecs::Query<ui::InGameAudioSourceComponent, ui::AudioSourceRef> sources(*world_);
    ASSERT_FALSE(sources.IsEmpty());
    engine::AudioSource* source = world_->GetPool<ui::AudioSourceRef>().Get(sources.First()).Get();
    ASSERT_NE(source, nullptr);
    WarmUp();
    for (int tap = 0; tap < 6; ++tap) {
        const int played = source->oneShotCount();
        ASSERT_TRUE(ScriptTap());
        perf::AllocationScope counting;
        Step(2);
        const int frames = 2 + StepUntilSettled();
        const long n = counting.End();
        ASSERT_GT(source->oneShotCount(), played) << "tap " << tap + 1 << " played no sound";
        ASSERT_EQ(n, 0) << "tap " << tap + 1 << " with its sounds allocated" << Where(n, frames);
    }
}

TEST_P(DrawnFrameAllocationTest, IdleFramesAndATap) {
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
TEST_P(FrameAllocationTest, FramesWhileTheBotPlays) {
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
    while (!bot.done() && !FirstBoxClosed()) {
        engine->StepFrame();
        bot.AfterFrame(*engine);
    }
    runUntilTaps(bot.taps() + 2); // the closed box's last screws land and it goes
    const Blockers before = CountBlockers();
    frames = 0;
    perf::AllocationScope counting;
    runUntilTaps(24); // both levels take over 30 taps: stop well before the end and the result screen
    const long n = counting.End();
    ASSERT_FALSE(bot.done()) << bot.resultLine();
    EXPECT_EQ(n, 0) << "frames with the bot playing allocated" << Where(n, frames);
    if (GetParam() == 42) {
        // Ropes broke, chains were cut and keys flew in the frames counted.
        const Blockers after = CountBlockers();
        EXPECT_LT(after.ropeScrews, before.ropeScrews);
        EXPECT_LT(after.masters, before.masters);
        EXPECT_LT(after.keys, before.keys);
    }
}

// Drawing is the same work on every board: level 20 is enough.
INSTANTIATE_TEST_SUITE_P(Level20, DrawnFrameAllocationTest, testing::Values(20));
INSTANTIATE_TEST_SUITE_P(Levels, FrameAllocationTest, testing::Values(20, 42),
                         [](const testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

} // namespace
