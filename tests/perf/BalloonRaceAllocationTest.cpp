// The race's screens on the home screen allocate nothing in their warm frames: the start popup
// waiting for a tap, and the race menu once its balloons have landed (the clouds still drifting).
#include "perf/AllocationCounter.h"
#include "support/SceneStartSupport.h"

#include "common/data/DataManager.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "events/balloonrace/BalloonRaceComponents.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"

#include <functional>

namespace {

using User = Ravi::BalloonRaceData::EventUsersData;

// Runs the home scene in a headless engine with a clock that moves only with Step. A test seeds a
// save and starts the scene through StartHome, steps until the screen has settled, checks with Has
// that it is the right one, and then counts.
class BalloonRaceAllocationTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        // A Monday, inside the race's first window of the week.
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [this] { return seconds_; },
                                        .deviceUtcNow =
                                            [this] {
                                                // Both callbacks read seconds_, so the date is 17:00
                                                // UTC plus the time stepped: after Step(120) it is
                                                // two seconds later, however long the run really
                                                // takes.
                                                return Ravi::DateTime::FromParts(2026, 3, 2, 17, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                           .value() +
                                                       Ravi::TimeSpan::FromSeconds(seconds_);
                                            }});
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0})");
    }
    void TearDown() override {
        frame::Shutdown();
        engine.reset();
        SceneStartTest::TearDown();
        // The callbacks set in SetUp capture this fixture, which is destroyed after TearDown, so
        // they are replaced here.
        Ravi::RaviDateTime::Initialise();
    }
    // The save is written first, so that it is in place before the scene starts. seed runs after
    // the common fields are set and may override them.
    void StartHome(const std::function<void(Ravi::Data&)>& seed) {
        {
            auto scratch = ecs::World::Create("scratch");
            Ravi::DataManager data(*scratch, false);
            data.GameData.level = 20;
            data.GameData.playerData.name = "Racer";
            data.GameData.playerData.initialized = true;
            data.GameData.playerData.openedPopup = true;
            seed(data.GameData);
            data.Save();
        }
        // The old engine goes before the new one is created; plain assignment would have both
        // alive at once.
        engine.reset();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = false; // as the game runs headless
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("home");
        Step(30);
        world_ = frame::FindHomeWorld();
        ASSERT_NE(world_, nullptr);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            seconds_ += 1.0 / 60;
            engine->StepFrame();
        }
    }
    template <class T> bool Has() {
        world_->Commit();
        return !Ravi::Ecs::Query<T>(*world_).IsEmpty();
    }
    long CountWarmFrames(int frames) {
        perf::AllocationScope counting;
        Step(frames);
        // End comes before the report, because building the report's strings allocates as well.
        // The stacks it prints are kept until the next Begin.
        const long n = counting.End();
        if (n != 0) ADD_FAILURE() << perf::AllocationCounter::Report();
        return n;
    }

    ecs::World* world_ = nullptr;

private:
    double seconds_ = 0;
};

TEST_F(BalloonRaceAllocationTest, TheStartPopupWaitingForATap) {
    StartHome([](Ravi::Data&) {});
    Step(120);
    Ravi::Ecs::SendEvent(*world_, GameEvents::BalloonRace::BalloonRaceIconClickEvent{});
    Step(120); // the icon's tap opened it, and its opening is over
    ASSERT_TRUE(Has<GameEvents::BalloonRace::BalloonRaceStartPopUpComponent>());
    EXPECT_EQ(CountWarmFrames(180), 0);
}

TEST_F(BalloonRaceAllocationTest, TheRaceMenuWithItsBalloonsLanded) {
    StartHome([](Ravi::Data& d) {
        auto& r = d.balloonRaceData;
        r.isStarted = r.isJoined = r.didShowReadyPopup = r.didSpawnTooltip = true;
        // StartHome calls this before it steps any frame, so both times are the clock's first
        // instant.
        r.startTime = r.joinTime = Ravi::RaviDateTime::Now().ToInvariantString();
        r.openMenuWhenReturnedToHomeScreen = true;
        r.rewardData = {"Blue", {{Ravi::ItemType::Coin, 200}}};
        for (int i = 0; i < 10; ++i) {
            User u;
            u.userId = i == 0 ? Ravi::kPlayerUserId : 10 + i;
            u.profileIndex = i == 0 ? -1 : 0;
            // The remainders by 4 and by 3 differ from i = 3 on (3 against 0, then 0 against 1),
            // so seven of the ten racers have a count unlike the one last displayed, and the first
            // three do not.
            u.winCount = i % 4;
            u.lastDisplayedWinCount = i % 3;
            u.joinTime = r.joinTime;
            r.usersData.push_back(u);
        }
    });
    Step(900); // opened, every balloon flown to its count
    ASSERT_TRUE(Has<GameEvents::BalloonRace::BalloonRaceMenuComponent>());
    // A balloon still in flight would bring its movement into the counted frames.
    ASSERT_FALSE(Has<GameEvents::BalloonRace::BalloonRaceMovementComponent>()) << "the flights are over";
    EXPECT_EQ(CountWarmFrames(180), 0);
}

} // namespace
