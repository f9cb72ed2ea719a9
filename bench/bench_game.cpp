// Whole-game figures: frames of the game scene at level 20, at level 42, the busiest with
// ropes, chains and keys, and at level 82, the busiest with every blocker (ice, bombs, shutters
// and colour swaps too): before the first tap (idle), started and at rest after one tap (the
// frame a player sits in most), with screws flying, and drawn (the same budgets); the idle, the
// started and the flying frame of a board sixteen times as large against level 20's; and one
// save of a full record into the SQLite preference store (one durable transaction).
#include "Budget.h"

#include "board/level/LevelComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/levelfile/LevelFileParser.h"
#include "board/pieces/PieceComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "common/setting/Setting.h"
#include "debug/bot/BotChoice.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "events/framework/GameEventKit.h"
#include "events/framework/GameEventProviders.h"
#include "frame/GameTypes.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"
#include "frame/startup/StartupHooks.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLevel = 20;
constexpr const char* kLevelScene = "Level_20";
constexpr int kBlockerLevel = 42;
constexpr int kBusiestLevel = 82;
constexpr int kSettleFrames = 120; // the level loads, the boxes slide in, the panels come to rest
constexpr int kCopies = 16;
constexpr int kFirstCopyLayer = 16; // the copies' object layers, 16..31, above level 20's own
constexpr int kTapEvery = 8;        // frames between taps while screws fly
constexpr int kTapsPerRun = 16; // levels 20, 42 and 82 have 36 and more screws: restart well before the end
constexpr int kMostRestFrames = 600; // a tapped screw lands and the boxes slide well within this

std::filesystem::path TempDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Level 20 sixteen times over: the same boxes, panels and screws in every copy, each copy on one
// object layer of its own above the one before (so only the top copy's screws are free at first)
// and its ids prefixed. It passes every check of the loader; it is not meant to be looked at.
std::string SixteenfoldLevel(const std::filesystem::path& source) {
    std::ifstream in(source);
    const nlohmann::json level = nlohmann::json::parse(in);
    nlohmann::json big = level;
    big["boxes"] = nlohmann::json::array();
    big["panels"] = nlohmann::json::array();
    big["screws"] = nlohmann::json::array();
    for (int copy = 0; copy < kCopies; ++copy) {
        const std::string prefix = "c" + std::to_string(copy) + "_";
        const int objectLayer = kFirstCopyLayer + copy;
        for (const auto& box : level["boxes"])
            big["boxes"].push_back(box);
        for (auto panel : level["panels"]) {
            panel["id"] = prefix + panel["id"].get<std::string>();
            panel["objectLayer"] = objectLayer;
            for (auto& id : panel["screws"])
                id = prefix + id.get<std::string>();
            big["panels"].push_back(panel);
        }
        for (auto screw : level["screws"]) {
            screw["id"] = prefix + screw["id"].get<std::string>();
            screw["objectLayer"] = objectLayer;
            big["screws"].push_back(screw);
        }
    }
    return big.dump();
}

// A folder of the benchmark's own with the 16x board under level 20's scene name; empty, the
// benchmark skipped, when the assets are not found.
std::filesystem::path BigLevelFolder(benchmark::State& state, const char* tag) {
    if (const std::string missing = engine::Paths::UseFoundAssets({}); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return {};
    }
    const std::string file = std::string(kLevelScene) + ".json";
    auto dir = TempDir(tag);
    std::ofstream(dir / file) << SixteenfoldLevel(engine::Paths::Asset("levels/" + file));
    return dir;
}

// The real game scene, headless, at a level (20 unless given) once it has loaded and settled;
// its level files come from levelsDir when given. Drawn (software rasteriser, one core) or not.
class GameScene {
public:
    GameScene(bool draw, int level = kLevel, const std::filesystem::path& levelsDir = {})
        : dir_(TempDir("knot-bench-frame")) {
        if (const std::string missing = engine::Paths::UseFoundAssets({}); !missing.empty()) {
            error_ = missing;
            return;
        }
        engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir_));
        common::LaunchOptions::Current().level = level;
        frame::RegisterGameTypes();
        frame::RegistrationPhase();
        board::InstallLevelSceneHooks(
            std::make_shared<const Setting>(Setting::Load(engine::Paths::Asset("settings/setting.json"))),
            levelsDir);
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = draw;
        engine_ = engine::Engine::Create(options);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        Restart();
        if (!board_ || !board_->Ready())
            error_ = "the game scene did not start level " + std::to_string(level);
    }
    ~GameScene() {
        board_.reset();
        frame::Shutdown();
        engine_.reset();
        engine::SetCurrentPreferenceStore(nullptr);
        std::filesystem::remove_all(dir_);
    }

    const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    int taps() const { return taps_; }
    int screws() {
        return board_ ? Ravi::Ecs::Query<board::ScrewComponent>(board_->world()).GetLengthSlow() : 0;
    }

    // The level from its start, settled.
    void Restart() {
        board_.reset();
        engine::SceneManager::LoadSceneAsync("game");
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        installer_ = FindInstaller();
        if (installer_) board_ = std::make_unique<debug::BoardReader>(*installer_->World());
        taps_ = 0;
    }

    // The level entity says Started: a tap was taken and no result has come.
    bool Started() {
        if (!board_) return false;
        const ecs::Entity level = board_->Level();
        auto& states = board_->world().GetPool<Game::ManagerSystem::LevelStateComponent>();
        return level && states.Has(level) &&
               states.Get(level).levelState == Game::ManagerSystem::LevelState::Started;
    }

    // One tap on a free screw starts the level; then the frames run until the screw has landed
    // and the boxes stand still, and a while longer for the plates. Empty when the level is
    // started and at rest, else what went wrong.
    std::string StartAndSettle() {
        if (!CloseFeaturePopup()) return "a new feature's popup did not close";
        if (!ClosePowerUpPanel()) return "the power-up panel did not close";
        if (board_->TimerIntroToClose()) {
            // A timed level's intro closes at a press anywhere; that press does not start the level.
            const engine::Vec2 middle = engine::Camera::main()->WorldToScreenPoint({0, 0, 0});
            engine_->PushEvent({engine::PlatformEvent::Kind::PointerDown, middle, 0});
            engine_->StepFrame();
            engine_->PushEvent({engine::PlatformEvent::Kind::PointerUp, middle, 0});
            for (int i = 0; i < kSettleFrames; ++i)
                engine_->StepFrame();
        }
        // A hard level's notice goes by itself.
        for (int i = 0; i < kMostRestFrames && board_->PopupPending(); ++i)
            engine_->StepFrame();
        if (board_->PopupPending()) return "a popup is on screen";
        if (board_->InputBlocked()) return "the input is blocked";
        if (!TapAFreeScrew()) return "no screw to tap";
        engine_->StepFrame(); // the tap
        for (int i = 0; i < kMostRestFrames && !board_->Settled(); ++i)
            engine_->StepFrame();
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        if (!SameLevel()) return "the level ended after the tap";
        if (!board_->Settled()) return "the board did not come to rest";
        return Started() ? "" : "the tap did not start the level";
    }

    // The level on the board is the one the scene started with: a lost level starts the game
    // scene again, with a new world that may sit where the old one was.
    bool SameLevel() const { return board_ && installer_ && installer_->World() == &board_->world(); }

    // A pointer tap from next frame on, scripted as the mouse's, at the screw the bot would
    // choose; false when no screw may be tapped.
    bool TapAFreeScrew() {
        if (!board_) return false;
        ecs::World& world = board_->world();
        float radius = 0.5f;
        if (Ravi::Ecs::RaviInject::HasWorldInjections(world))
            if (auto* s = dynamic_cast<Setting*>(
                    Ravi::Ecs::RaviInject::GetWorldInjections(world).Find(typeid(Setting))))
                radius = s->spherecastRadius;
        const auto choice =
            board_->ChooseScrew(common::AutoplayStrategy::Best, [radius](ecs::World& w, ecs::Entity s) {
                return debug::PhysicsCovered(w, s, radius);
            });
        if (!choice) return false;
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(choice->position);
        auto script =
            engine::InputScript::Parse("[{\"frame\": " + std::to_string(engine::Time::frameCount()) +
                                           ", \"action\": \"tap\", \"x\": " + std::to_string(at.x) +
                                           ", \"y\": " + std::to_string(at.y) + "}]",
                                       "bench tap");
        if (!script) return false;
        engine_->SetInputScript(std::move(*script));
        ++taps_;
        return true;
    }

private:
    // A level that brings a new piece opens with a popup that takes the first tap: its button is
    // pressed as a player would, once it has come in.
    bool CloseFeaturePopup() {
        const engine::Button* ok = nullptr;
        if (!board_->FeaturePopupOpen(ok)) return true;
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        if (!Press(ok)) return false;
        for (int i = 0; i < kMostRestFrames && board_->FeaturePopupOpen(ok); ++i)
            engine_->StepFrame();
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        return !board_->FeaturePopupOpen(ok);
    }

    // The power-up panel that a level may open with: a gift is taken, an offer closed.
    bool ClosePowerUpPanel() {
        const board::PowerUpPurchasePanelComponent* panel = board_->OpenPowerUpPanel();
        if (!panel) return true;
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        const engine::GameObject* price = panel->priceParent.Get();
        const bool gift = price && !price->activeSelf();
        if (!Press(gift ? panel->purchaseButton.Get() : panel->closeButton.Get())) return false;
        for (int i = 0; i < kMostRestFrames && board_->OpenPowerUpPanel(); ++i)
            engine_->StepFrame();
        for (int i = 0; i < kSettleFrames; ++i)
            engine_->StepFrame();
        return !board_->OpenPowerUpPanel();
    }

    // A press and release on a button, over two frames.
    bool Press(const engine::Button* button) {
        const engine::RectTransform* rect = button ? button->gameObject().rectTransform() : nullptr;
        if (!rect) return false;
        const engine::RectF r = rect->ScreenRect();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine_->PushEvent({engine::PlatformEvent::Kind::PointerDown, at, 0});
        engine_->StepFrame();
        engine_->PushEvent({engine::PlatformEvent::Kind::PointerUp, at, 0});
        engine_->StepFrame();
        return true;
    }

    static frame::MainInstaller* FindInstaller() {
        for (std::size_t s = 0; s < engine::SceneManager::sceneCount(); ++s) {
            const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
            for (std::size_t i = 0; i < scene->rootCount(); ++i)
                if (auto* installer = scene->root(i)->GetComponent<frame::MainInstaller>();
                    installer && installer->World())
                    return installer;
        }
        return nullptr;
    }

    std::filesystem::path dir_;
    std::string error_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Handle<frame::MainInstaller> installer_;
    std::unique_ptr<debug::BoardReader> board_;
    int taps_ = 0;
};

// Runs the frames of the benchmark loop; between some, with the clock stopped, between(i) acts.
template <class Between> void MeasureFrames(benchmark::State& state, GameScene& scene, Between between) {
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    std::int64_t i = 0;
    for (auto _ : state) {
        if (between.wants(i)) {
            state.PauseTiming();
            between.act(i);
            state.ResumeTiming();
        }
        scene.engine().StepFrame();
        ++i;
    }
}

struct Nothing {
    bool wants(std::int64_t) const { return false; }
    void act(std::int64_t) {}
};

template <int Level> void GameSceneIdleFrame(benchmark::State& state) {
    GameScene scene(false, Level);
    MeasureFrames(state, scene, Nothing{});
}
BENCHMARK(GameSceneIdleFrame<kLevel>)->Name("GameSceneIdleFrame/level_20")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneIdleFrame<kBlockerLevel>)
    ->Name("GameSceneIdleFrame/level_42")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneIdleFrame<kBusiestLevel>)
    ->Name("GameSceneIdleFrame/level_82")
    ->Unit(benchmark::kMicrosecond);
// Every system of the scene, the physics step and the tweens, nothing drawn.
KNOT_BUDGET(GameSceneIdleFrame, 100'000);

// A tap on a free screw every few frames keeps several screws in the air; the level starts again
// before it runs out of screws.
struct KeepScrewsFlying {
    GameScene& scene;
    bool wants(std::int64_t i) const { return i % kTapEvery == 0; }
    void act(std::int64_t) {
        if (scene.SameLevel() && scene.taps() < kTapsPerRun && scene.TapAFreeScrew()) return;
        scene.Restart();
        scene.TapAFreeScrew();
    }
};

template <int Level> void GameSceneFlyingFrame(benchmark::State& state) {
    GameScene scene(false, Level);
    MeasureFrames(state, scene, KeepScrewsFlying{scene});
}
BENCHMARK(GameSceneFlyingFrame<kLevel>)->Name("GameSceneFlyingFrame/level_20")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneFlyingFrame<kBlockerLevel>)
    ->Name("GameSceneFlyingFrame/level_42")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneFlyingFrame<kBusiestLevel>)
    ->Name("GameSceneFlyingFrame/level_82")
    ->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(GameSceneFlyingFrame, 200'000);

// Frames of a level started by one tap and come to rest: no screw flies, no box slides, the
// plates hang still; the stuck-board check runs in every one of them. The level must be started
// before and after the measured frames.
void MeasureStartedFrames(benchmark::State& state, GameScene& scene) {
    if (scene.error().empty())
        if (const std::string wrong = scene.StartAndSettle(); !wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
    MeasureFrames(state, scene, Nothing{});
    if (scene.error().empty() && !scene.Started()) state.SkipWithError("the level ended while measured");
}

template <int Level> void GameSceneStartedFrame(benchmark::State& state) {
    GameScene scene(false, Level);
    MeasureStartedFrames(state, scene);
}
BENCHMARK(GameSceneStartedFrame<kLevel>)
    ->Name("GameSceneStartedFrame/level_20")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneStartedFrame<kBlockerLevel>)
    ->Name("GameSceneStartedFrame/level_42")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneStartedFrame<kBusiestLevel>)
    ->Name("GameSceneStartedFrame/level_82")
    ->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(GameSceneStartedFrame, 100'000);

// The 16x board is served by the level loader's hooks from a folder of the benchmark's own under
// level 20's scene name, so it goes through the same loading path and checks as any level.
template <class Measure> void OnBigBoard(benchmark::State& state, const char* tag, Measure measure) {
    const auto levels = BigLevelFolder(state, tag);
    if (levels.empty()) return;
    {
        GameScene scene(false, kLevel, levels);
        if (scene.error().empty() && scene.screws() != 36 * kCopies)
            state.SkipWithError("the 16x board did not load (the log tells why)");
        else
            measure(scene);
    }
    std::filesystem::remove_all(levels);
}

// Sixteen times level 20's budgets each, and at most sixteen times level 20's measured figure:
// the board's frame grows no faster than the board.
void BigBoardIdleFrame(benchmark::State& state) {
    OnBigBoard(state, "knot-bench-idle", [&](GameScene& scene) { MeasureFrames(state, scene, Nothing{}); });
}
BENCHMARK(BigBoardIdleFrame)->Name("BigBoardIdleFrame/level_20_x16")->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(BigBoardIdleFrame, 16 * 100'000);
KNOT_BUDGET_RATIO("BigBoardIdleFrame/level_20_x16", "GameSceneIdleFrame/level_20", kCopies);

void BigBoardStartedFrame(benchmark::State& state) {
    OnBigBoard(state, "knot-bench-started", [&](GameScene& scene) { MeasureStartedFrames(state, scene); });
}
BENCHMARK(BigBoardStartedFrame)->Name("BigBoardStartedFrame/level_20_x16")->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(BigBoardStartedFrame, 16 * 100'000);
KNOT_BUDGET_RATIO("BigBoardStartedFrame/level_20_x16", "GameSceneStartedFrame/level_20", kCopies);

void BigBoardFlyingFrame(benchmark::State& state) {
    OnBigBoard(state, "knot-bench-flying",
               [&](GameScene& scene) { MeasureFrames(state, scene, KeepScrewsFlying{scene}); });
}
BENCHMARK(BigBoardFlyingFrame)->Name("BigBoardFlyingFrame/level_20_x16")->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(BigBoardFlyingFrame, 16 * 200'000);
KNOT_BUDGET_RATIO("BigBoardFlyingFrame/level_20_x16", "GameSceneFlyingFrame/level_20", kCopies);

// Reading and checking the 16x board's file: the loader leaves the solver to the level checker,
// so even a board this large loads in a moment.
void LoadBigLevelFile(benchmark::State& state) {
    const auto dir = BigLevelFolder(state, "knot-bench-load");
    if (dir.empty()) return;
    const std::string name = std::string(kLevelScene) + ".json";
    const Setting settings = Setting::Load(engine::Paths::Asset("settings/setting.json"));
    for (auto _ : state)
        if (!board::LoadLevelFile(dir / name, settings)) {
            state.SkipWithError("the 16x board was refused");
            break;
        }
    std::filesystem::remove_all(dir);
}
BENCHMARK(LoadBigLevelFile)->Name("LoadBigLevelFile/level_20_x16")->Unit(benchmark::kMillisecond);

template <int Level> void GameSceneDrawnFrame(benchmark::State& state) {
    GameScene scene(true, Level);
    MeasureFrames(state, scene, Nothing{});
}
BENCHMARK(GameSceneDrawnFrame<kLevel>)->Name("GameSceneDrawnFrame/level_20")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneDrawnFrame<kBlockerLevel>)
    ->Name("GameSceneDrawnFrame/level_42")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameSceneDrawnFrame<kBusiestLevel>)
    ->Name("GameSceneDrawnFrame/level_82")
    ->Unit(benchmark::kMicrosecond);
// The picture drawn in software at 540 x 960; what did not change since the last frame is not
// drawn again.
KNOT_BUDGET(GameSceneDrawnFrame, 2'000'000);

// A record with every list and text filled, as a long-playing player's is.
void FillRecord(Ravi::Data& d) {
    d.level = 250;
    d.money = 123456;
    d.playerData.name = "A player with a long enough name";
    d.lastHealthRewardedDate = "638400000000000000";
    d.infiniteHealthFinishDate = "638400360000000000";
    d.installDateTime = "05/01/2024 12:00:00";
    d.sessionData.lastSessionTime = "05/02/2024 18:30:00";
    for (int i = 0; i < 64; ++i) {
        d.purchasedPermanentIdList.push_back(1000 + i);
        d.intervalLtvIndexList.push_back(i);
    }
    for (int i = 0; i < 8; ++i) {
        d.powerUpData.typeList.push_back(i);
        d.powerUpData.amountList.push_back(10 * i);
    }
}

void SaveToStore(benchmark::State& state) {
    const auto dir = TempDir("knot-bench-save");
    engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir));
    ecs::World::ClearWorldPlugins();
    Ravi::Ecs::EventSystemPlugin::AddPlugin();
    auto world = ecs::World::Create("Default World");
    Ravi::DataManager data(*world, true);
    FillRecord(data.GameData);
    for (auto _ : state) {
        ++data.GameData.money;
        data.Save();
    }
    world.reset();
    engine::SetCurrentPreferenceStore(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveToStore)->Name("SaveToStore/full_record")->Unit(benchmark::kMicrosecond);
// Saves follow player actions (a few a minute), each a synced write.
KNOT_BUDGET(SaveToStore, 1'000'000);

// The home screen at rest with every live event in the active table (through the remote list),
// for a player at level 40 who has seen the profile popup, an icon with its time label placed for
// each: the event entities, their timers, labels and status checks run every frame.
void HomeSceneIdleFrame(benchmark::State& state) {
    if (const std::string missing = engine::Paths::UseFoundAssets({}); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    const auto dir = TempDir("knot-bench-home");
    engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir));
    Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0,
        "game_event_list08": "0,1,2,3,4,5,6,7,8,9,10,11,12,13"})");
    {
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        data.GameData.level = 40;
        data.GameData.playerData.name = "Bench";
        data.GameData.playerData.initialized = true;
        data.GameData.playerData.openedPopup = true;
        data.Save();
    }
    frame::RegisterGameTypes();
    frame::RegistrationPhase();
    engine::EngineOptions options;
    options.headless = true;
    options.drawEveryFrame = false;
    auto engine = engine::Engine::Create(options);
    frame::BeforeFirstScene({false, {}});
    engine::SceneManager::SetBuildList(frame::SceneBuildList());
    engine::SceneManager::LoadSceneAsync("home");
    for (int i = 0; i < 30; ++i)
        engine->StepFrame();
    // Each event's icon with its time label, as the events' home handlers place them.
    ecs::World* world = frame::FindHomeWorld();
    const auto* holder =
        world ? dynamic_cast<Ravi::GameEventHolderSO*>(
                    Ravi::Ecs::RaviInject::GetWorldInjections(*world).Find(typeid(Ravi::GameEventHolderSO)))
              : nullptr;
    const auto icon = engine::Template::Load("events/testEventIcon.json");
    if (!holder || holder->ActiveEvents().size() != 14 || !icon) {
        state.SkipWithError("the home scene did not start with every event active");
        frame::Shutdown();
        return;
    }
    for (const Ravi::GameEventSO* e : holder->ActiveEvents())
        if (engine::GameObject* made = Ravi::GameEventKit::PlaceIcon(*world, icon, *e))
            if (auto* label = made->GetComponentInChildren<Ravi::GameEventTimeTextProvider>())
                label->value.eventType = e->eventType;
    for (int i = 0; i < 240; ++i)
        engine->StepFrame();
    for (auto _ : state)
        engine->StepFrame();
    frame::Shutdown();
    engine.reset();
    Ravi::RemoteManager::LoadFromJsonText("{}");
    engine::SetCurrentPreferenceStore(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(HomeSceneIdleFrame)->Name("HomeSceneIdleFrame/all_events")->Unit(benchmark::kMicrosecond);
KNOT_BUDGET(HomeSceneIdleFrame, 100'000);

} // namespace

KNOT_BENCH_MAIN()
