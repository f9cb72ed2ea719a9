/*
 * Loads scenes holding a real installer component and checks what the installer leaves behind: the
 * registered objects and their order, the keyed groups that run, and the state after teardown.
 * Most tests set the shared game mode if needed, load a scene from JSON, fetch the installer's
 * world and step the engine. Others cover saving when focus is lost, the asset cache with its
 * fallbacks, and the agreement between the build list and the level database. The game mode must
 * be set before loading, because the installer picks its groups while the scene loads.
 */
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/profile/ProfileDatabases.h"
#include "support/SceneStartSupport.h"

#include "board/hardlevel/DifficultySetting.h"
#include "board/level/LevelDatabase.h"
#include "board/newfeature/GameFeatures.h"
#include "board/powerups/PowerUpTypes.h"
#include "common/events/GameEventHolderSO.h"
#include "common/prices/PriceList.h"
#include "common/rewards/RewardTypes.h"
#include "engine/Engine.h"
#include "frame/groups/SystemFactory.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"
#include "frame/installers/SceneAssets.h"
#include "services/ads/AdsWrapper.h"
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "ui/audio/AudioHolder.h"

#include <typeindex>
#include <vector>

using frame::GameModeType;
using Ravi::Ecs::RaviInject;

namespace {

// The component's fields are asset paths that the installer reads on loading. The home version
// further down names only the level database and the setting.
const char* kGameInstaller =
    R"({"id": "installer", "name": "Installer", "components": [{"type": "MainInstaller",
    "levelDatabase": "levels/database.json", "setting": "settings/setting.json",
    "screwShapeData": "settings/screwShapeData.json", "colorSetting": "settings/colorSetting.json"}]})";
const char* kHomeInstaller =
    R"({"id": "installer", "name": "Installer", "components": [{"type": "HomeInstaller",
    "levelDatabase": "levels/database.json", "setting": "settings/setting.json"}]})";

// Keys come back in the order in which the world holds its running groups, so the comparisons
// below check that order as well.
std::vector<int> RunningKeys(ecs::World& world) {
    std::vector<int> keys;
    for (const auto& [key, group] : world.RunningKeyedGroups())
        keys.push_back(key);
    return keys;
}

// Gives the types in the order in which the registry lists them, which lets a test check the
// sequence of registration and not just what is there.
std::vector<std::type_index> RegisteredTypes(ecs::World& world) {
    std::vector<std::type_index> types;
    for (const auto& [type, object] : RaviInject::GetWorldInjections(world).entries())
        types.push_back(type);
    return types;
}

// Notes the world's state at the moment the teardown kills the engine tweens.
class TeardownProbe : public frame::MainInstaller {
public:
    // Each flag starts as the opposite of what the test expects, so the test also fails if the
    // hook below is never called.
    bool registryPresent = true, updating = true, disposed = true;

protected:
    // The hook runs in the middle of the teardown, which makes it the one place where the steps
    // before it can be told from those after it. It only takes notes and does not call the base
    // version.
    void KillAllEngineTweens() override {
        registryPresent = RaviInject::HasWorldInjections(*World());
        updating = World()->updateEnabled();
        disposed = World()->disposed();
    }
};

} // namespace

TEST_F(SceneStartTest, GameInstallerRegistersItsSharedObjectsInOrder) {
    engine::Scene* scene = LoadScene("game", kGameInstaller);
    auto* installer = scene->Find("Installer")->GetComponent<frame::MainInstaller>();
    // Stops here if the component was not created from the JSON, since the next line goes through
    // this pointer.
    ASSERT_NE(installer, nullptr);
    ecs::World& world = *installer->World();
    EXPECT_EQ(world.name(), "Default World");
    // The whole vector is compared, so adding, dropping or moving one registration fails the test
    // and this list has to change along with the installer.
    EXPECT_EQ(RegisteredTypes(world), (std::vector<std::type_index>{typeid(Ravi::DataManager),
                                                                    typeid(Game::ManagerSystem::InputData),
                                                                    typeid(board::LevelDatabase),
                                                                    typeid(Ravi::PrefabHolder),
                                                                    typeid(Setting),
                                                                    typeid(board::ScrewShapeData),
                                                                    typeid(board::ColorSetting),
                                                                    typeid(common::PriceList),
                                                                    typeid(board::PowerUpPurchaseData),
                                                                    typeid(board::PowerUpDataList),
                                                                    typeid(services::AdsWrapper),
                                                                    typeid(IAPManager),
                                                                    typeid(services::IapProductData),
                                                                    typeid(board::GameFeatures),
                                                                    typeid(Ravi::GameEventHolderSO),
                                                                    typeid(Reward::RewardHolder),
                                                                    typeid(Reward::ChestHolder),
                                                                    typeid(common::NicknameDatabaseSO),
                                                                    typeid(common::AvatarDatabaseSO),
                                                                    typeid(ui::AudioHolder),
                                                                    typeid(board::DifficultySetting)}));
    auto& database = RaviInject::GetInjection<board::LevelDatabase>(world);
    EXPECT_EQ(database.mainSceneName, "game") << "read from the scene file's asset path";
    EXPECT_GT(database.LevelCount(), 0);
    // The static pointer must lead to the very object in the registry and not to a copy, so that
    // code using either sees the same settings.
    EXPECT_EQ(Setting::currentSetting, &RaviInject::GetInjection<Setting>(world));
}

TEST_F(SceneStartTest, HomeInstallerRegistersInOrderAndPutsTheModeBackToNormal) {
    // Starting from the other mode is what gives the check for Normal below its meaning: the
    // installer has to change it back.
    frame::GameMode::GameModeType = GameModeType::OneShot;
    engine::Scene* scene = LoadScene("home", kHomeInstaller);
    ecs::World& world = *scene->Find("Installer")->GetComponent<frame::HomeInstaller>()->World();
    EXPECT_EQ(frame::GameMode::GameModeType, GameModeType::Normal);
    // Compared with the game scene, the level database comes before the input data here, and seven
    // board and audio types are absent, leaving 14 of the 21.
    EXPECT_EQ(
        RegisteredTypes(world),
        (std::vector<std::type_index>{
            typeid(Ravi::DataManager), typeid(board::LevelDatabase), typeid(Game::ManagerSystem::InputData),
            typeid(Ravi::PrefabHolder), typeid(Setting), typeid(common::PriceList),
            typeid(services::AdsWrapper), typeid(IAPManager), typeid(services::IapProductData),
            typeid(Ravi::GameEventHolderSO), typeid(Reward::RewardHolder), typeid(Reward::ChestHolder),
            typeid(common::NicknameDatabaseSO), typeid(common::AvatarDatabaseSO)}));
    // The running groups are read only after a frame, because the installer's groups start out as
    // new ones in the world.
    engine->StepFrame();
    EXPECT_EQ(RunningKeys(world), (std::vector<int>{0, 1, 2}));
}

TEST_F(SceneStartTest, GameGroupsFollowTheGameMode) {
    struct Case {
        GameModeType mode;
        std::vector<int> keys;
    };
    // The one-shot mode has no group with key 2, and the keys after the gap keep their numbers
    // instead of closing up.
    for (const Case& c : {Case{GameModeType::Normal, {0, 1, 2, 3}}, Case{GameModeType::OneShot, {0, 1, 3}}}) {
        frame::GameMode::GameModeType = c.mode;
        engine::Scene* scene = LoadScene("game", kGameInstaller);
        ecs::World& world = *scene->Find("Installer")->GetComponent<frame::MainInstaller>()->World();
        engine->StepFrame();
        EXPECT_EQ(RunningKeys(world), c.keys) << static_cast<int>(c.mode);
        // Unloading inside the loop ends the first installer's world before the next mode loads
        // the same scene again.
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(SceneStartTest, AnOutOfRangeModeIsLoggedAndTheSceneRunsWithoutGroups) {
    frame::GameMode::GameModeType = static_cast<GameModeType>(7);
    // The capture has to exist before the scene loads, since the message is written during
    // loading.
    enginetest::LogCapture log;
    engine::Scene* scene = LoadScene("game", kGameInstaller);
    ecs::World& world = *scene->Find("Installer")->GetComponent<frame::MainInstaller>()->World();
    EXPECT_TRUE(
        log.Contains("MainInstaller: game mode out of range: 7; the scene runs without system groups"));
    // All 21 objects of a normal game scene are there, so a bad mode costs the scene its groups
    // but not its registrations.
    EXPECT_EQ(RegisteredTypes(world).size(), 21u) << "registration happened before";
    // The frame gives groups their chance to start; without it the empty list below would prove
    // nothing.
    engine->StepFrame();
    EXPECT_TRUE(RunningKeys(world).empty());
}

TEST_F(SceneStartTest, TeardownDropsTheRegistryThenStopsKillsAndDisposes) {
    engine::Scene* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject* object = scene->CreateObject("Installer");
    // The object is switched off before the component is added, so that the installer does not
    // start until both asset paths are set. Switching it on afterwards is what runs the
    // installation.
    object->SetActive(false);
    auto& probe = object->AddComponent<TeardownProbe>();
    probe.levelDatabase = "levels/database.json";
    probe.setting = "settings/setting.json";
    object->SetActive(true);
    // Taken while the installer is still active, so that the world can be looked at once the
    // teardown is over.
    ecs::World& world = *probe.World();
    engine->StepFrame();

    // Switching the object off sets off the teardown. The expected order is registry dropped,
    // updates off, tweens killed, world disposed; the probe saw the state at the third step, and
    // the checks on the world show the end.
    object->SetActive(false);
    EXPECT_FALSE(probe.registryPresent) << "registrations are dropped before the teardown";
    EXPECT_FALSE(probe.updating) << "the update flag goes off before the tweens are killed";
    EXPECT_FALSE(probe.disposed) << "the world is disposed after the tweens are killed";
    EXPECT_TRUE(world.disposed());
    // Asking for the registry of a world that has none throws, so code running after the teardown
    // must not look up injections.
    EXPECT_THROW(RaviInject::GetWorldInjections(world), std::out_of_range);
    EXPECT_EQ(Setting::currentSetting, nullptr) << "no pointer into the scene's assets is left behind";
}

TEST_F(SceneStartTest, LosingFocusStoresTheSessionTimeAndSaves) {
    engine::Scene* scene = LoadScene("game", kGameInstaller);
    ecs::World& world = *scene->Find("Installer")->GetComponent<frame::MainInstaller>()->World();
    engine->StepFrame();
    // The text is taken once and compared after two more frames, so the test relies on the game
    // clock giving the same string throughout.
    const std::string now = Ravi::RaviDateTime::Now().ToInvariantString();

    // Gaining focus comes first and must leave the time out of the save. Had the order been
    // reversed, the text stored by the loss would already be there.
    engine->PushEvent({engine::PlatformEvent::Kind::FocusGained, {}, 0});
    engine->StepFrame();
    const std::string stored = R"("lastSessionTime":")" + now + "\"";
    EXPECT_EQ(engine::CurrentPreferenceStore().GetString("Save").find(stored), std::string::npos)
        << "gaining focus stores nothing";

    engine->PushEvent({engine::PlatformEvent::Kind::FocusLost, {}, 0});
    engine->StepFrame();
    // Two places are checked: the live record in memory and the text in the preference store.
    // Setting the field without saving would pass only the first.
    EXPECT_EQ(RaviInject::GetInjection<Ravi::DataManager>(world).GameData.sessionData.lastSessionTime, now);
    EXPECT_NE(engine::CurrentPreferenceStore().GetString("Save").find(stored), std::string::npos);
}

TEST_F(SceneStartTest, SceneAssetsAreReadOncePerPathAndFallBackToDefaults) {
    frame::SceneAssets assets;
    auto& a = assets.Get<board::LevelDatabase>("levels/database.json", "test.a");
    auto& b = assets.Get<board::LevelDatabase>("levels/database.json", "test.b");
    // Both calls give the same object, because the cache goes by path; the second argument only
    // names the caller in log messages. A change made through one reference is therefore seen
    // through the other.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(assets.size(), 1u);

    enginetest::LogCapture log;
    auto& missing = assets.Get<board::DifficultySetting>("settings/nothing.json", "test.missing");
    // A path that cannot be read is cached too: the second request returns the same default
    // object, so its address stays valid for whoever asked first.
    EXPECT_EQ(&missing, &assets.Get<board::DifficultySetting>("settings/nothing.json", "test.again"));
    EXPECT_TRUE(log.Contains("test.missing: no asset file 'settings/nothing.json'; using its defaults"));
    assets.Get<board::GameFeatures>("", "test.unset");
    EXPECT_TRUE(log.Contains("test.unset: no asset set; using its defaults"));
    EXPECT_EQ(engine::Engine::FailedBecause(), "");
}

// Without the level list or the settings there is no board to play: the game is told to end.
TEST_F(SceneStartTest, AnAssetTheGameNeedsEndsTheGameWhenItCannotBeRead) {
    frame::SceneAssets assets;
    // A level database is handled more strictly than the difficulty setting above. The caller
    // still gets a reference to a default object, with no levels in it, but the engine is also
    // given a reason to end.
    auto& missing = assets.Get<board::LevelDatabase>("levels/nothing.json", "test.missing");
    EXPECT_EQ(missing.LevelCount(), 0);
    EXPECT_EQ(engine::Engine::FailedBecause(),
              "test.missing: no asset file 'levels/nothing.json'; the game cannot be played without it");
    assets.Get<Setting>("", "test.unset"); // a later reason still reaches the log
}

TEST_F(SceneStartTest, BuildListNamesMatchTheLevelDatabase) {
    const auto build = frame::SceneBuildList();
    // Debug builds add the interface kit's gallery and the demo leaderboard after the game's
    // three scenes.
    ASSERT_EQ(build.size(), frame::kDebugToolsBuilt ? 5u : 3u);
    // The two extra scenes sit at the end, so the indexes 0 to 2 checked below mean the same
    // scenes in either kind of build.
    if (frame::kDebugToolsBuilt) {
        EXPECT_EQ(build[3].name, "gallery");
        EXPECT_EQ(build[4].name, "demo");
    }
    board::LevelDatabase database;
    // The database is read directly from its file, without an installer, and the test stops if
    // that fails, because the names compared below come from it.
    ASSERT_TRUE(database.LoadFromFile(engine::Paths::Asset("levels/database.json")));
    EXPECT_EQ(build[0].name, "start");
    // The home and main scene names exist both in the build list and in the database file, so
    // renaming a scene means changing both.
    EXPECT_EQ(build[1].name, database.homeSceneName);
    EXPECT_EQ(build[2].name, database.mainSceneName);
}
