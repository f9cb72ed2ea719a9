// The shop popup open and idle (scrolled to its coins, prices shown) allocates nothing in its
// warm frames, drawn or not.
#include "perf/AllocationCounter.h"
#include "support/LivesSceneSupport.h"

#include "common/level/SceneLoader.h"
#include "ecs/ravi/EventHub.h"
#include "engine/SceneManager.h"
#include "frame/installers/MainInstaller.h"
#include "services/shop/ShopEvents.h"
#include "ui/shop/ShopPopupComponents.h"

namespace {

// The parameter says whether each frame is drawn, so the same idle popup is measured with and
// without the renderer's work.
class ShopAllocationTest : public SceneStartTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        PinGameClock(&seconds_);
        engine.reset(); // the real headless frame driver
        common::LaunchOptions::Current().level = 1;
        frame::InstallLevelSceneLoader();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = GetParam();
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("game");
        // The game world has to exist before the shop can be asked for, since the request is an
        // event sent into that world.
        Step(60);
        world_ = frame::FindGameWorld();
        ASSERT_NE(world_, nullptr);
        Ravi::Ecs::SendEvent(*world_, services::OpenShopEvent{{}, services::ShopOpenCommands::Coin});
        // 300 steps are 5 s: the 3 s of pause and scroll and 2 s to spare.
        Step(300); // opened, scrolled to the coins (1 s pause, 2 s scroll), prices in
        // The popup must be there and its scroll must be over. A fatal failure in SetUp keeps the
        // test body from running, so a shop that never opened cannot pass as one that allocates
        // nothing.
        ASSERT_FALSE(Ravi::Ecs::Query<ui::ShopComponent>(*world_).IsEmpty());
        ASSERT_TRUE(Ravi::Ecs::Query<ui::ShopFocusInProgress>(*world_).IsEmpty()) << "the scroll has ended";
    }
    void TearDown() override {
        // The game goes before its engine, and the static loader hooks are cleared last so that
        // the next test starts without them.
        frame::Shutdown();
        engine.reset();
        Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
        SceneStartTest::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            seconds_ += 1.0 / 60;
            engine->StepFrame();
        }
    }

    ecs::World* world_ = nullptr;

private:
    double seconds_ = 0;
};

} // namespace

TEST_P(ShopAllocationTest, WarmFramesWithTheShopOpenAndIdle) {
    perf::AllocationScope counting;
    // Two seconds of frames in which nothing is pressed or scrolled.
    Step(120);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "frames with the shop open allocated: " << n << " "
                    << (n ? perf::AllocationCounter::Report() : std::string());
}

// The generator turns the parameter into a readable suffix, so a failure is listed under Headless
// or Drawn and not under an index.
INSTANTIATE_TEST_SUITE_P(Shop, ShopAllocationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Drawn" : "Headless"; });
