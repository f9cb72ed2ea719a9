/*
 * Runs a looping weekly event through a scene start and checks its status, its icon and what is
 * saved. StartAt pins the game clock, loads the player data, sets the level, starts the three
 * event systems and returns the status found on the event's entity. The tests vary only the day
 * and the level, which decide between started, locked and closed.
 */
#include "debug/testevent/TestEventSystem.h"

#include "engine/Template.h"
#include "events/framework/GameEventSystems.h"
#include "support/GameEventSupport.h"
#include "support/UiWorldSupport.h"

#include <gtest/gtest.h>

using gametest::At;
using Ravi::GameEventStatus;

namespace {

// The test event on a one-week loop, open each Wednesday from level 5, shown from level 3.
class TestEventScene : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        engine::SceneManager::CreateScene("home");
        asset = std::make_shared<GameEvents::TestEvent::TestEvent>();
        asset->unlockLevel = 5;
        asset->showLevel = 3;
        // The window opens two days into the seven-day loop and lasts one day, so Wednesday 14
        // February 2024 is inside it and the 15th is outside.
        asset->eventTimes = {{gametest::Span(2), gametest::Span(1)}};
        asset->iconPrefab = engine::Template::Load("events/testEventIcon.json");
        holder.SetStartLoopDay(0);
        holder.eventLoopTime = gametest::Span(7);
        holder.gameEvents = holder.activeGameEvents = {asset};
    }
    // A scene start at that game time: the save is read again and the start steps run.
    GameEventStatus StartAt(Ravi::DateTime now, int level) {
        gametest::PinGameClock(now);
        data = std::make_unique<Ravi::DataManager>(*world, false);
        // Set after the save is read, so that the level asked for replaces the loaded one before
        // the holder and the systems see it.
        data->GameData.level = level;
        holder.Init(*data, "", "");
        group->AddSystem(std::make_unique<Ravi::GameEventInitSystem>());
        group->AddSystem(std::make_unique<GameEvents::TestEvent::TestEventSystem>());
        group->AddSystem(std::make_unique<Ravi::GameEventIconPlacementSystem>());
        Start({&holder, data.get()});
        Frame(1.f / 60);
        world->Commit();
        // Closed is also the answer when no event entity exists, so that result alone does not
        // tell the two cases apart.
        GameEventStatus status = GameEventStatus::Closed;
        Ravi::Ecs::Query<GameEvents::TestEvent::TestEventComponent, Ravi::GameEventStatusComponent>(*world)
            .ForEach([&](ecs::Entity, auto&, Ravi::GameEventStatusComponent& s) { status = s.status; });
        return status;
    }
    // Looks only at the root objects of each loaded scene; an icon placed under a parent would not
    // be counted.
    int Icons() {
        int n = 0;
        for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
            for (std::size_t k = 0; k < engine::SceneManager::GetSceneAt(i)->rootCount(); ++k)
                n += engine::SceneManager::GetSceneAt(i)->root(k)->name() == "TestEventIcon";
        return n;
    }

    std::shared_ptr<GameEvents::TestEvent::TestEvent> asset;
    Ravi::GameEventHolderSO holder;
    std::unique_ptr<Ravi::DataManager> data;
};

} // namespace

TEST_F(TestEventScene, AReadyEventShowsItsIconAndIsSavedAsStarted) {
    EXPECT_EQ(StartAt(At(2024, 2, 14, 10), 6), GameEventStatus::Started);
    EXPECT_EQ(Icons(), 1);
    // A second manager reads the save afresh, which proves that the start was written out and not
    // just changed in memory.
    Ravi::DataManager reread(*world, false);
    EXPECT_TRUE(reread.GameData.testEventData.isStarted);
    EXPECT_EQ(reread.GameData.testEventData.startTime, "02/14/2024 10:00:00");
}

TEST_F(TestEventScene, ALockedEventShowsItsIconAndChangesNothing) {
    // Level 4 lies between the show level 3 and the unlock level 5, so the icon appears but the
    // event does not start.
    EXPECT_EQ(StartAt(At(2024, 2, 14, 10), 4), GameEventStatus::Locked);
    EXPECT_EQ(Icons(), 1);
    EXPECT_FALSE(Ravi::DataManager(*world, false).GameData.testEventData.isStarted);
}

TEST_F(TestEventScene, OutsideItsWindowNothingShows) {
    EXPECT_EQ(StartAt(At(2024, 2, 15, 10), 6), GameEventStatus::Closed);
    EXPECT_EQ(Icons(), 0);
}
