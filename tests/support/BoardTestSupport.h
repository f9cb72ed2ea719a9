#pragma once
#include "engine/EngineTestSupport.h"

#include "board/level/LevelComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/look/BoardLook.h"
#include "board/pieces/BoardProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/input/InputData.h"
#include "common/level/LevelEvents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A headless engine with a game scene, its camera, and a world that runs the named systems in
// the order given, with InputData and Setting injected; levels come from JSON texts through the
// level loader.
namespace boardtest {

// Calls the installer's afterSystem, if set, with the name of the system it follows.
class PeekSystem final : public Ravi::Ecs::UpdateSystem {
public:
    PeekSystem(std::string after, const std::function<void(const std::string&)>* peek)
        : after_(std::move(after)), peek_(peek) {}
    void OnUpdate(float) override {
        if (*peek_) (*peek_)(after_);
    }

private:
    std::string after_;
    const std::function<void(const std::string&)>* peek_;
};

class BoardInstaller final : public Ravi::Ecs::BaseInstaller {
public:
    std::vector<std::string> systems;
    Setting* setting = nullptr;
    board::ColorSetting* colors = nullptr; // injected when set
    Game::ManagerSystem::InputData* input = nullptr;
    // Lets a test look at the world between two systems of the frame.
    std::function<void(const std::string& system)> afterSystem;

protected:
    void InjectInit() override {
        AddInjection(setting);
        if (colors) AddInjection(colors);
        input = AddInjection(std::make_unique<Game::ManagerSystem::InputData>());
    }
    void SystemsInit() override {
        auto group = World()->CreateSystemsGroup();
        for (const auto& name : systems) {
            auto system = frame::SystemFactory::Create(name);
            if (!system)
                ADD_FAILURE() << "no system registered as " << name;
            else
                group->AddSystem(std::move(system));
            group->Add<PeekSystem>(name, &afterSystem);
        }
        World()->AddSystemsGroup(1, std::move(group));
    }
};

// The board as the game runs it: the input and the screen limits, every registered system of the
// mechanics group in its listed order, and the timed removal.
inline std::vector<std::string> MechanicsSystems() {
    std::vector<std::string> names = {"InputSystem", "GetScreenLimitSystem"};
    for (const auto& entry : frame::lists::kMechanicsSystems)
        if (entry.make) names.emplace_back(entry.name);
    names.emplace_back("DestroySystem");
    return names;
}

// The mechanics group with the blockers' displays of the interface group after it, as the game
// runs them (the displays read the events of the frame before).
inline std::vector<std::string> MechanicsAndBlockerDisplays() {
    std::vector<std::string> names = MechanicsSystems();
    names.insert(names.end() - 1,
                 {"IceBodyUiSystem", "BombBodyUiSystem", "ShutterUiSystem", "ShowHideSystem"});
    return names;
}

class BoardTest : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_{"board-test"};
    const std::filesystem::path& assets_ = env_.assets();

    void SetUp() override {
        // The level view: y -9..9 over the 960 px screen height.
        engine::GameObject* cameraObject = game->CreateObject("Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
    }
    void TearDown() override { engine.reset(); }

    // A fresh engine, game scene and camera for the next case of a table that plays a whole
    // board: its level entity and boxes start over. Install again after it.
    void Restart() {
        engine.reset();
        installer = nullptr;
        world = nullptr;
        level = nullptr;
        Ravi::Ecs::RaviInject::Clear();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
        engine = enginetest::MakeEngine();
        game = engine::SceneManager::CreateScene("Game");
        SetUp();
    }

    // The installer is set up switched off and then switched on, as a scene file would.
    void Install(std::vector<std::string> systems) {
        engine::GameObject* o = game->CreateObject("Installer");
        o->SetActive(false);
        installer = &o->AddComponent<BoardInstaller>();
        installer->systems = std::move(systems);
        installer->setting = &settings;
        installer->colors = colors;
        o->SetActive(true);
        world = installer->World();
        levelEntity = world->CreateEntity();
        world->GetPool<Game::ManagerSystem::LevelDataComponent>().Add(levelEntity);
    }

    // Builds the level text as a level scene and reports it loaded; null when refused.
    engine::Scene* Load(const std::string& text, const std::string& name = "Fixture") {
        std::ofstream(assets_ / "levels" / (name + ".json")) << text;
        level = board::LoadLevelIntoScene(name, settings);
        built_.clear();
        if (engine::GameObject* screws = level ? level->Find("Level/Screws") : nullptr)
            for (std::size_t i = 0; i < screws->childCount(); ++i)
                built_[screws->child(i)->name()] = screws->child(i);
        if (level && world) Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelLoadedEvent{{}, 1});
        return level;
    }
    // The screw by its id, wherever it has flown to since its level was built.
    engine::GameObject* Built(const std::string& id) { return built_.at(id); }
    void TapScrew(const std::string& id) { Tap(Built(id)->transform().position().xy()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    // A press and release at the world point, in the next frame.
    void Tap(engine::Vec2 at) {
        const engine::Vec2 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
        engine->PushEvent({engine::PlatformEvent::Kind::PointerDown, screen, 0});
        engine->PushEvent({engine::PlatformEvent::Kind::PointerUp, screen, 0});
        engine->StepFrame();
    }

    engine::GameObject* Screw(const std::string& id) { return level->Find("Level/Screws/" + id); }
    engine::GameObject* Panel(const std::string& id) { return level->Find("Level/Panels/" + id); }
    ecs::Entity EntityOf(engine::GameObject* o) { return Ravi::Ecs::EntityProvider::Of(*o).entity(); }
    template <class T> bool Has(engine::GameObject* o) { return world->GetPool<T>().Has(EntityOf(o)); }
    // Entities carrying T, as of the last commit.
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    // The haptic and sound requests waiting in the world, in the order they were made.
    std::vector<common::HapticPreset> Haptics() {
        std::vector<common::HapticPreset> out;
        world->Commit();
        Ravi::Ecs::Query<Game::ManagerSystem::HapticComponent>(*world).ForEach(
            [&](ecs::Entity, Game::ManagerSystem::HapticComponent& h) { out.push_back(h.hapticTypes); });
        return out;
    }
    std::vector<common::AudioType> Sounds() {
        std::vector<common::AudioType> out;
        world->Commit();
        Ravi::Ecs::Query<common::AudioTriggerComponent>(*world).ForEach(
            [&](ecs::Entity, common::AudioTriggerComponent& a) { out.push_back(a.type); });
        return out;
    }
    // Steps n frames and returns the level fails seen in them, in order.
    std::vector<Game::ManagerSystem::FailType> FramesCollectingFails(int n) {
        std::vector<Game::ManagerSystem::FailType> fails;
        for (int i = 0; i < n; ++i) {
            engine->StepFrame();
            for (const auto& f : Ravi::Ecs::ListenEvent<Game::ManagerSystem::LevelFailEvent>(*world))
                fails.push_back(f.type);
        }
        return fails;
    }
    // Installs the mechanics and the blockers' displays, builds the level, lets it settle and
    // starts it, with no request left over.
    void PlayBoard(const std::string& text, int settleFrames = 90) {
        Install(MechanicsAndBlockerDisplays());
        ASSERT_NE(Load(text), nullptr);
        Frames(settleFrames);
        StartLevel();
        ClearRequests();
    }
    // The value of a blocker's int field on the screw, or nothing once the screw lost it.
    template <class T> std::optional<int> FieldOf(const std::string& id, int T::*field) {
        auto& pool = world->GetPool<T>();
        const ecs::Entity e = EntityOf(Built(id));
        return pool.Has(e) ? std::optional<int>(pool.Get(e).*field) : std::nullopt;
    }
    // The blocker body (component T) whose target is the screw, null once it is gone.
    template <class T> const T* BodyOf(const std::string& id, ecs::Entity T::*target) {
        const ecs::Entity screw = EntityOf(Built(id));
        const T* found = nullptr;
        world->Commit();
        Ravi::Ecs::Query<T>(*world).ForEach([&](ecs::Entity, T& body) {
            if (body.*target == screw) found = &body;
        });
        return found;
    }
    int SoundCount(common::AudioType type) {
        int n = 0;
        for (common::AudioType t : Sounds())
            n += t == type;
        return n;
    }
    // The level counts as started, as after the player's first touch.
    void StartLevel() {
        world->GetPool<Game::ManagerSystem::LevelStateComponent>().Set(
            levelEntity, {Game::ManagerSystem::LevelState::Started});
    }
    void ClearRequests() {
        Ravi::Ecs::Query<Game::ManagerSystem::HapticComponent>(*world).RemoveAllEntities();
        Ravi::Ecs::Query<common::AudioTriggerComponent>(*world).RemoveAllEntities();
    }

    Setting settings;
    board::ColorSetting* colors = nullptr; // set before Install to give the look its colours
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* game = engine::SceneManager::CreateScene("Game");
    engine::Camera* camera = nullptr;
    BoardInstaller* installer = nullptr;
    ecs::World* world = nullptr;
    ecs::Entity levelEntity{};
    engine::Scene* level = nullptr;

private:
    std::map<std::string, engine::GameObject*> built_;
};

} // namespace boardtest
