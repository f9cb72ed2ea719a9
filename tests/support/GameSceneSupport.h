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
class GameSceneTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
        common::LaunchOptions::Current().level = 1;
        frame::InstallLevelSceneLoader();
        StartScene();
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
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
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
    }
    // Steps until done() holds, at most limit frames.
    bool StepUntil(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit && !done(); ++i)
            engine->StepFrame();
        return done();
    }
    // A pointer press and release at a screen point, a frame each.
    void Tap(engine::Vec2 at) {
        for (auto kind : {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
            engine::PlatformEvent e;
            e.kind = kind;
            e.position = at;
            engine->PushEvent(e);
            engine->StepFrame();
        }
    }
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    Ravi::DataManager& Data() { return Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world); }

    ecs::World* world = nullptr;
};
