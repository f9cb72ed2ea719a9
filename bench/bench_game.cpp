// Whole-game figures: one frame of the game scene with the largest authored level on the board,
// and one save of a full record into the SQLite preference store (one durable transaction).
#include "Budget.h"

#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "frame/GameTypes.h"
#include "frame/startup/StartupHooks.h"

#include <unistd.h>

#include <filesystem>

namespace {

std::filesystem::path TempDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The real game scene, headless, at level 20, measured once the level has loaded and settled;
// drawn (software rasteriser, one core) or not.
void RunGameSceneFrames(benchmark::State& state, bool draw) {
    if (const std::string missing = engine::Paths::UseFoundAssets({}); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    const auto dir = TempDir("knot-bench-frame");
    engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir));
    common::LaunchOptions::Current().level = 20;
    frame::RegisterGameTypes();
    frame::RegistrationPhase();
    frame::InstallLevelSceneLoader();
    engine::EngineOptions options;
    options.headless = true;
    options.drawEveryFrame = draw;
    auto engine = engine::Engine::Create(options);
    frame::BeforeFirstScene({false, {}});
    engine::SceneManager::SetBuildList(frame::SceneBuildList());
    engine::SceneManager::LoadSceneAsync("game");
    for (int i = 0; i < 120; ++i)
        engine->StepFrame();
    for (auto _ : state)
        engine->StepFrame();
    frame::Shutdown();
    engine.reset();
    engine::SetCurrentPreferenceStore(nullptr);
    std::filesystem::remove_all(dir);
}
void GameSceneFrame(benchmark::State& state) {
    RunGameSceneFrames(state, false);
}
BENCHMARK(GameSceneFrame)->Unit(benchmark::kMicrosecond);
// Every system of the scene, the physics step and the tweens: a small part of a 60 fps frame.
KNOT_BUDGET(GameSceneFrame, 2'000'000);

void GameSceneFrameDrawn(benchmark::State& state) {
    RunGameSceneFrames(state, true);
}
BENCHMARK(GameSceneFrameDrawn)->Unit(benchmark::kMicrosecond);
// With the picture drawn in software: still inside one 60 fps frame (16.7 ms).
KNOT_BUDGET(GameSceneFrameDrawn, 16'700'000);

void SaveToStore(benchmark::State& state) {
    const auto dir = TempDir("knot-bench-save");
    engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir));
    ecs::World::ClearWorldPlugins();
    Ravi::Ecs::EventSystemPlugin::AddPlugin();
    auto world = ecs::World::Create("Default World");
    Ravi::DataManager data(*world, true);
    for (auto _ : state) {
        ++data.GameData.level;
        data.Save();
    }
    world.reset();
    engine::SetCurrentPreferenceStore(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveToStore)->Unit(benchmark::kMicrosecond);
// Saves follow player actions (a few a minute), each a synced write; well under a frame.
KNOT_BUDGET(SaveToStore, 10'000'000);

} // namespace

KNOT_BENCH_MAIN()
