#pragma once
#include "support/SceneStartSupport.h"

#include "board/level/LevelComponents.h"

#include "ecs/ravi/Query.h"
#include "engine/Input.h"
#include "engine/SceneFile.h"
#include "frame/installers/MainInstaller.h"

#include <functional>
#include <string>

// The shipped game scene running level 1 on a memory save, driven frame by frame by its own
// installer, with the home screen off so a level's end stays in the game scene.
class GameSceneTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
        common::LaunchOptions::Current().level = 1;
        frame::InstallLevelSceneLoader();
        StartScene();
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneFrameTest::TearDown();
    }
    // Loads the game scene afresh (a scene start: the save is read again).
    void StartScene() {
        engine::SceneManager::UnloadAll();
        engine::Scene* scene = engine::SceneManager::CreateScene("game");
        auto doc = engine::Document::LoadFile(engine::Paths::Asset("scenes/game.json"));
        ASSERT_TRUE(doc);
        doc->InstantiateInScene(*scene);
        world = frame::FindGameWorld();
        ASSERT_NE(world, nullptr);
        Step(30);
    }
    // The game scene afresh on player level n, with these remote values.
    void PlayLevel(int level, const std::string& remote = R"({"home_enabled": false})") {
        Ravi::RemoteManager::LoadFromJsonText(remote);
        common::LaunchOptions::Current().level = level;
        StartScene();
    }
    ecs::Entity LevelEntity() {
        return Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent>(*world).First();
    }
};
