#include "support/SceneStartSupport.h"

#include "board/boxes/BoxComponents.h"
#include "board/level/LevelComponents.h"
#include "board/pieces/PieceComponents.h"
#include "common/data/DataManager.h"
#include "common/level/SceneLoader.h"
#include "debug/bot/AutoplayBot.h"

#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Template.h"
#include "frame/installers/MainInstaller.h"
#include "frame/startup/StartupHooks.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using common::AutoplayStrategy;
using debug::AutoplayBot;

namespace {

const char* kGameScene =
    R"({"id": "installer", "name": "Installer", "components": [{"type": "MainInstaller",
    "levelDatabase": "levels/database.json", "setting": "settings/setting.json",
    "screwShapeData": "settings/screwShapeData.json", "colorSetting": "settings/colorSetting.json"}]},
    {"id": "camera", "name": "Main Camera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 9}]})";

// The shipped game scene's interface (its Canvas, where the success screen is), for the scene above.
std::string ShippedCanvas() {
    std::ifstream in(KNOT_TEST_ASSETS_DIR "/scenes/game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"])
        if (o.value("id", "") == "canvas") return o.dump();
    ADD_FAILURE() << "the game scene has no canvas";
    return "{}";
}

class AutoplayBotTest : public SceneStartTest {
protected:
    ecs::World& StartGame() {
        engine::Scene* scene = LoadScene("game", std::string(kGameScene) + "," + ShippedCanvas());
        ecs::World* world = scene->Find("Installer")->GetComponent<frame::MainInstaller>()->World();
        engine->StepFrame();
        EXPECT_EQ(frame::FindGameWorld(), world);
        return *world;
    }
    // Steps frames, handing each to the bot, until it is done or n frames have run.
    void Run(AutoplayBot& bot, int n) {
        for (int i = 0; i < n && !bot.done(); ++i) {
            engine->StepFrame();
            bot.AfterFrame(*engine);
        }
    }
};

// After the result the bot taps the result panel as a player would: the success panel's continue
// button, stopping once the level ends with the level's coins in the save; or the fail menu's
// give-up button (and the try-again popup's restart when it follows), stopping once the level
// restarts or ends.
TEST_F(AutoplayBotTest, TapsTheResultPanelAndReportsOnceTheLevelEndsOrRestarts) {
    struct Case {
        bool win;
        const char* line;
        int savedLevel;
        int savedMoney; // the starting coins and, after a win, the level's coins
    };
    for (const Case& c : {Case{true, "level 1: won in 0 taps", 2, 150},
                          Case{false, "level 1: lost (OutOfSlots) after 0 taps", 1, 100}}) {
        ecs::World& world = StartGame();
        AutoplayBot bot(common::AutoplayStrategy::Best, 1000, frame::FindGameWorld);
        if (c.win) {
            Ravi::Ecs::SendEvent(world, Game::ManagerSystem::LevelSuccessEvent{});
        } else {
            // The scene above names no template holder: the fail menu's templates are set here.
            auto& prefabs = *dynamic_cast<Ravi::PrefabHolder*>(
                Ravi::Ecs::RaviInject::GetWorldInjections(world).Find(typeid(Ravi::PrefabHolder)));
            prefabs.failMenuPopUpProvider = engine::Template::Load("prefabs/failMenuPopUpProvider.json");
            prefabs.tryAgainPopUpProvider = engine::Template::Load("prefabs/tryAgainPopUpProvider.json");
            prefabs.slotFailContent = engine::Template::Load("prefabs/slotFailContent.json");
            Ravi::Ecs::SendEvent(world, Game::ManagerSystem::LevelFailEvent{});
        }
        Run(bot, 10);
        EXPECT_FALSE(bot.done()) << "the panel is still to be tapped";
        Run(bot, 400);
        ASSERT_TRUE(bot.done());
        EXPECT_EQ(bot.resultLine(), c.line);
        EXPECT_EQ(bot.exitCode(), 0);
        EXPECT_EQ(Ravi::DataManager::GetLevelFromJsonImmediate(), c.savedLevel);
        const auto save = Ravi::ParseSave(engine::CurrentPreferenceStore().GetString(Ravi::DataManager::Key));
        ASSERT_TRUE(save.data);
        EXPECT_EQ(save.data->money, c.savedMoney);
        engine::SceneManager::UnloadAll();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
    }
}

TEST_F(AutoplayBotTest, ALevelWithoutAResultInTheBudgetIsUnfinished) {
    StartGame();
    AutoplayBot bot(common::AutoplayStrategy::Best, 20, frame::FindGameWorld);
    Run(bot, 100);
    ASSERT_TRUE(bot.done());
    EXPECT_EQ(bot.resultLine(), "level 1: unfinished after 0 taps");
    EXPECT_EQ(bot.exitCode(), 1);
}

// The plan solved from the level's file is tapped to the end: the level is won without the bot
// ever falling back to its greedy choice.
TEST_F(AutoplayBotTest, ThePlanWinsTheLevel) {
    frame::InstallLevelSceneLoader();
    StartGame();
    enginetest::LogCapture log;
    AutoplayBot bot(common::AutoplayStrategy::Plan, 5000, frame::FindGameWorld);
    Run(bot, 5000);
    ASSERT_TRUE(bot.done());
    EXPECT_EQ(bot.resultLine().rfind("level 1: won in ", 0), 0u) << bot.resultLine();
    EXPECT_GT(bot.taps(), 0);
    EXPECT_FALSE(log.Contains("Autoplay:"));
    Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
}

// A tap is a pointer down at the screw's screen point in one frame and the pointer up in the next.
TEST_F(AutoplayBotTest, TapsAScrewThroughThePointer) {
    ecs::World& world = StartGame();
    using namespace board;
    const ecs::Entity level = Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent>(world).First();
    world.GetPool<LevelDataInjectedComponent>().Add(level);
    const ecs::Entity box = world.CreateEntity();
    world.GetPool<ColorSlotModuleComponent>().Add(box);
    world.GetPool<ActiveComponent>().Add(box);
    engine::GameObject* object = engine::SceneManager::GetActiveScene()->CreateObject("Screw");
    object->transform().SetPosition({2, -3, 0});
    const ecs::Entity screw = world.CreateEntity();
    world.GetPool<ScrewComponent>().Add(screw);
    world.GetPool<ColorTargetComponent>().Add(screw);
    world.GetPool<ShapeComponent>().Add(screw);
    world.GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(screw, {&object->transform()});
    world.Commit();
    const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint({2, -3, 0});

    AutoplayBot bot(common::AutoplayStrategy::Best, 100, frame::FindGameWorld);
    bot.AfterFrame(*engine);
    EXPECT_EQ(bot.taps(), 1);
    engine->StepFrame();
    EXPECT_TRUE(engine::Input::pointer().down);
    EXPECT_FLOAT_EQ(engine::Input::pointer().position.x, at.x);
    EXPECT_FLOAT_EQ(engine::Input::pointer().position.y, at.y);
    bot.AfterFrame(*engine);
    engine->StepFrame();
    EXPECT_TRUE(engine::Input::pointer().up);
    EXPECT_FALSE(engine::Input::pointer().held);
}

} // namespace
