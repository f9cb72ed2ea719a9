/*
 * Checks when opening the home scene counts as a new session, and when a loaded level makes the
 * game ask for a store review. Both fixtures put a DataManager and one system into a UiWorldTest
 * world, run frames and then read what came out: a component, a save flag, or the steps in
 * ReviewManager::Recorded(). Session::HomeOpenedFirst and the recorded steps do not belong to a
 * world, so the tests reset or clear them where a case must start anew.
 */
#include "services/review/RateUsSystem.h"
#include "services/review/ReviewManager.h"
#include "services/session/SessionComponents.h"
#include "services/session/SessionSystem.h"
#include "support/UiWorldSupport.h"

#include "common/level/LevelEvents.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class SessionStart : public UiWorldTest {
protected:
    // A home scene whose save says the game lost focus minutesAgo minutes ago (none: never).
    bool NewSession(std::optional<double> minutesAgo) {
        // The old world goes before the DataManager its systems were given is replaced further
        // down; on the first call it is the fixture's own world.
        world.reset();
        Ravi::Ecs::RaviInject::Clear(); // a new scene's shared objects
        world = ecs::World::Create("Default World");
        group = world->CreateSystemsGroup();
        data = std::make_unique<Ravi::DataManager>(*world, false);
        // Set before the system is added and started, so its first frame already sees this time.
        // Without a value the save keeps its default text.
        if (minutesAgo)
            data->GameData.sessionData.lastSessionTime =
                (Ravi::RaviDateTime::Now() - Ravi::TimeSpan::FromSeconds(*minutesAgo * 60))
                    .ToInvariantString();
        group->Add<services::SessionSystem>();
        Start({data.get()});
        Frame(0);
        return !Ravi::Ecs::Query<services::SessionStartComponent>(*world).IsEmpty();
    }
    void TearDown() override {
        // The systems were started with a raw pointer to data, so the world that holds them goes
        // first.
        world.reset();
        data.reset();
        UiWorldTest::TearDown();
    }
    std::unique_ptr<Ravi::DataManager> data;
};

} // namespace

TEST_F(SessionStart, OnlyTheFirstHomeSceneAfterALongEnoughPauseStartsASession) {
    const struct {
        const char* name;
        std::optional<double> minutesAgo;
        bool starts;
    } cases[] = {
        {"first launch", std::nullopt, true}, // an unreadable time counts as a day ago
        {"exactly the delay", 10.0, false},
        {"just past it", 10.05, true},
        {"a short pause", 3.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stands for a new process; otherwise the first case would use up the process's
        // one session.
        ResetProcessWideServices();
        EXPECT_EQ(NewSession(c.minutesAgo), c.starts);
        EXPECT_TRUE(services::Session::HomeOpenedFirst);
    }
    // The next home scene of the same process: never a session, and not the first.
    EXPECT_FALSE(NewSession(std::nullopt));
    // No reset ran before this second scene. A missing time did start a session in the first case,
    // so the refusal comes from the process-wide state alone.
    EXPECT_FALSE(services::Session::HomeOpenedFirst);
}

namespace {

class StoreReview : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        data = std::make_unique<Ravi::DataManager>(*world, false);
        group->Add<services::RateUsSystem>();
        Start({data.get()});
    }
    void TearDown() override {
        world.reset();
        data.reset();
        UiWorldTest::TearDown();
    }
    void Loaded(int level) {
        Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelLoadedEvent{{}, level});
        Frame(0); // handed over
        Frame(0); // seen
        for (int i = 0; i < 4; ++i)
            engine->StepFrame(); // the store answers over the next frames
    }
    std::unique_ptr<Ravi::DataManager> data;
};

} // namespace

TEST_F(StoreReview, ItIsAskedOnceAtItsLevelAndTheFlagGoesFirst) {
    Loaded(7);
    EXPECT_TRUE(services::ReviewManager::Recorded().empty());
    Loaded(8);
    EXPECT_FALSE(data->GameData.showRateUsActive);
    EXPECT_EQ(services::ReviewManager::Recorded(),
              (std::vector<std::string>{"request: NoError", "launch: NoError"}));
    Loaded(8); // a retry of the level
    EXPECT_EQ(services::ReviewManager::Recorded().size(), 2u);
}

TEST_F(StoreReview, AFailingStepIsOneWarningAndTheReviewIsNotAskedAgain) {
    const struct {
        common::ReviewAnswer answer;
        std::vector<std::string> steps;
        const char* warning;
    } cases[] = {
        {common::ReviewAnswer::RequestFails,
         {"request: PlayStoreNotFound"},
         "RateUs: the review request failed: PlayStoreNotFound"},
        {common::ReviewAnswer::LaunchFails,
         {"request: NoError", "launch: InternalError"},
         "RateUs: the review launch failed: InternalError"},
    };
    for (const auto& c : cases) {
        services::ReviewManager::Recorded().clear();
        // The case before cleared the flag by asking, even though its request failed, so it is
        // raised again here; otherwise level 8 would ask nothing.
        data->GameData.showRateUsActive = true;
        common::LaunchOptions::Current().reviewAnswer = c.answer;
        enginetest::LogCapture log;
        Loaded(8);
        EXPECT_EQ(services::ReviewManager::Recorded(), c.steps);
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_FALSE(data->GameData.showRateUsActive);
    }
}
