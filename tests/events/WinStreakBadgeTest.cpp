/*
 * Runs WinStreakDataUpdaterSystem in a loaded canvas scene and reads back the badges it leaves in
 * the world. The fixture registers save data, event asset, prefabs and settings, then injects them
 * into a group of two systems. A test gives the probe a win event to send, steps frames of a
 * quarter second and collects the text of the badge components. The two tests share that path and
 * differ in whether the event was started beforehand.
 */
#include "events/winstreak/WinStreakSystems.h"

#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "support/ProbeSystem.h"
#include "support/SceneStartSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GameEvents::WinStreak::WinStreakSuccessAnimComponent;

// The success screen of a won level gets the streak badge once its delay has run.
class WinStreakBadge : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
        world = ecs::World::Create("Default World");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        auto ladder = std::make_shared<GameEvents::WinStreak::WinStreak>();
        ladder->eventType = Ravi::GameEventType::WinStreak;
        ladder->winStreakRewardList.push_back({{{2, {"Green", {{Ravi::ItemType::Coin, 10}}}}}, {}, 5});
        holder.gameEvents = {ladder};
        prefabs.winStreakPrefabs.winStreakSuccessPrefab =
            engine::Template::Load("prefabs/winStreak/winStreakSuccessPrefab.json");
        setting.winStreakSettings.successMenuAnimDelay = 0.5f;
        group = world->CreateSystemsGroup();
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<GameEvents::WinStreak::WinStreakDataUpdaterSystem>();
        // The four objects must be registered before WorldInject reads the registry, and the group
        // must already be in the world for its systems to receive them.
        for (Ravi::Ecs::Injectable* o :
             std::initializer_list<Ravi::Ecs::Injectable*>{data.get(), &holder, &prefabs, &setting})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        // The world takes over the group here, while probe stays a plain pointer into it and is
        // usable only as long as the world lives.
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    void TearDown() override {
        world.reset();
        data.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    void Frame() {
        world->Update(0.25f);
        world->LateUpdate(0.25f);
    }
    void WinWithSuccessMenu() {
        ui::SuccessMenuComponent menu;
        menu.parent = scene->Find("Canvas");
        world->GetPool<ui::SuccessMenuComponent>().Set(world->CreateEntity(), menu);
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
    }
    std::vector<std::string> Badges() {
        std::vector<std::string> shown;
        Ravi::Ecs::Query<WinStreakSuccessAnimComponent>(*world).ForEach(
            [&](ecs::Entity, WinStreakSuccessAnimComponent& badge) {
                // A badge without its text object is still listed, as a question mark, so it
                // cannot pass for no badge at all.
                shown.push_back(badge.levelText.Get() ? badge.levelText.Get()->text : "?");
            });
        return shown;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    Ravi::GameEventHolderSO holder;
    Ravi::PrefabHolder prefabs;
    ::Setting setting;
    std::unique_ptr<ecs::SystemsGroup> group;
    gametest::ProbeSystem* probe = nullptr;
};

TEST_F(WinStreakBadge, AWonLevelShowsTheNewStreakAfterTheDelay) {
    data->GameData.winStreakData.isStarted = true;
    data->GameData.winStreakData.winCount = 2;
    WinWithSuccessMenu();
    Frame();
    Frame(); // the win is counted; the badge waits
    EXPECT_TRUE(Badges().empty());
    // Two more frames of 0.25 cover the delay of 0.5. The count began at 2, so the badge has to
    // read 3.
    Frame();
    Frame();
    world->Commit();
    EXPECT_EQ(Badges(), std::vector<std::string>{"3"});
}

TEST_F(WinStreakBadge, NoBadgeBeforeTheEventStarts) {
    WinWithSuccessMenu();
    // Six frames come to 1.5 seconds, three times the delay, so a badge that was merely waiting
    // would have shown by now.
    for (int i = 0; i < 6; ++i)
        Frame();
    world->Commit();
    EXPECT_TRUE(Badges().empty());
    EXPECT_EQ(data->GameData.winStreakData.winCount, 0);
}

} // namespace
