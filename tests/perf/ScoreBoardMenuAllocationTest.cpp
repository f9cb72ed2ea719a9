// The Bullseye's menu open on the home screen with its board of 30 rows on the ranked list, the
// multiplier bar and the icons of both score-board events allocates nothing in its warm frames.
#include "perf/AllocationCounter.h"
#include "support/SceneStartSupport.h"

#include "common/data/DataManager.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/Query.h"
#include "engine/SceneManager.h"
#include "events/bullseye/BullseyeComponents.h"
#include "events/framework/GameEventComponents.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"

#include <string>

namespace {

// Opens the home scene on a saved event that is already joined, so the menu comes up by itself
// during SetUp. When a test body begins, the board is built and the frames are warm.
class ScoreBoardMenuAllocationTest : public SceneStartTest {
protected:
    void SetUp() override {
        // The device date is a constant and the running time comes from seconds_, so the event's
        // window does not depend on the day the test is run.
        SceneStartTest::SetUp();
        // A Wednesday: inside the Bullseye's first window of the week.
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [this] { return seconds_; },
                                        .deviceUtcNow =
                                            [] {
                                                return Ravi::DateTime::FromParts(2026, 3, 4, 17, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                    .value();
                                            }});
        // The remote values are in place before the first scene is prepared, as they let the home
        // screen open from level 0.
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0})");
        {
            // The scratch world and its data manager exist only to write the save; both are gone
            // before the engine that will read it is made.
            auto scratch = ecs::World::Create("scratch");
            Ravi::DataManager data(*scratch, false);
            data.GameData.level = 40;
            data.GameData.playerData.name = "Counter";
            data.GameData.playerData.initialized = true;
            data.GameData.playerData.openedPopup = true;
            auto& b = data.GameData.bullseyeData;
            b.isStarted = true;
            b.startTime = "03/02/2026 11:00:00";
            b.isJoined = true;
            b.joinTime = "03/02/2026 12:00:00";
            b.didShowReadyPopup = true; // the menu opens once after joining
            // Scores fall by 7 from 300 to 97, so no two rows tie and the order of the board is
            // fixed. Entry 12 alone has -1 for both its ids and stands at 300 - 84 = 216, in the
            // middle of the field.
            for (int i = 0; i < 30; ++i)
                b.userScores.push_back({.profileIndex = i == 12 ? -1 : 0,
                                        .avatarId = i % 8,
                                        .userId = i == 12 ? -1 : i,
                                        .score = 300 - 7 * i,
                                        .username = "u" + std::to_string(i),
                                        .joinTime = "03/02/2026 12:00:00"});
            // This lies more than two weeks past the pinned date, so no new user falls due while
            // frames are counted and the board stays at 30 rows.
            b.nextUserAddedTime = "03/20/2026 12:00:00";
            // The second event is started as well so that its icon is on the screen, and its ready
            // popup is marked as shown so that it does not come up over the menu.
            data.GameData.leaguesData.isStarted = true;
            data.GameData.leaguesData.startTime = "03/02/2026 11:00:00";
            data.GameData.leaguesData.didShowReadyPopup = true;
            data.Save();
        }
        engine.reset();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = false;
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("home");
        // 400 steps are about 6.7 s of game time.
        Step(400); // the home screen up, the menu opened, the board built
        world_ = frame::FindHomeWorld();
        ASSERT_NE(world_, nullptr);
        const Ravi::ScoreBoard::Leaderboard* board = nullptr;
        // The panel can still be null while the component exists, so it is tested before the board
        // is searched for among its children. A menu without a started panel leaves board null and
        // fails the assertion below.
        Ravi::Ecs::Query<GameEvents::Bullseye::BullseyeMenuComponent>(*world_).ForEach(
            [&](ecs::Entity, GameEvents::Bullseye::BullseyeMenuComponent& menu) {
                if (engine::Transform* panel = menu.panel.Get())
                    board = panel->gameObject().GetComponentInChildren<Ravi::ScoreBoard::Leaderboard>();
            });
        ASSERT_NE(board, nullptr) << "the started panel with its board";
        // A count of zero says little about an empty board, so the number of rows is checked
        // first.
        EXPECT_EQ(board->rows().size(), 30u);
    }
    void TearDown() override {
        // The game is shut down while the engine still exists. world_ is a borrowed pointer and is
        // not to be used after this.
        frame::Shutdown();
        engine.reset();
        SceneStartTest::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            seconds_ += 1.0 / 60;
            engine->StepFrame();
        }
    }

    double seconds_ = 0;
    ecs::World* world_ = nullptr;
};

} // namespace

TEST_F(ScoreBoardMenuAllocationTest, WarmFramesWithTheMenuAndItsBoardOpen) {
    perf::AllocationScope counting;
    // 180 steps are 3 s, long enough to take in work that is done once a second as well as work
    // done in each frame.
    Step(180);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames with the menu open allocated: " << n << " "
                    << (n ? perf::AllocationCounter::Report() : std::string());
}

TEST_F(ScoreBoardMenuAllocationTest, WarmFramesWithTheInfoWindowOverTheBoard) {
    engine::Button* info = nullptr;
    Ravi::Ecs::Query<GameEvents::Bullseye::BullseyeMenuComponent>(*world_).ForEach(
        [&](ecs::Entity, GameEvents::Bullseye::BullseyeMenuComponent& menu) {
            info = menu.infoButton.Get();
        });
    ASSERT_NE(info, nullptr);
    // The click is raised on the button directly, so the test does not depend on where the button
    // lies on the screen.
    info->onClick.Invoke("test press");
    // One second passes outside the scope, because making the window is expected to allocate and
    // only its idle frames are under test.
    Step(60); // the window made and faded in
    // Exactly one window must be open; with none, the count below would merely repeat the test
    // above.
    ASSERT_EQ(Ravi::Ecs::Query<Ravi::GameEventSmallInfoWindowComponent>(*world_).GetLengthSlow(), 1);
    perf::AllocationScope counting;
    Step(180);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames with the info window open allocated: " << n << " "
                    << (n ? perf::AllocationCounter::Report() : std::string());
}
