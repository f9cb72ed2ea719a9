#include "CommandLine.h"

#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "debug/bot/AutoplayBot.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/PrivateFiles.h"
#include "engine/SceneManager.h"
#include "frame/GameTypes.h"
#include "frame/groups/ListGroups.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"
#include "frame/startup/StartupHooks.h"
#include "services/publisher/Publisher.h"
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
#include "debug/console/DebugConsole.h"
#include "debug/console/DebugOptions.h"
#include "debug/console/DebugPanel.h"
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// The bot's default frame budget: three minutes of play at 60 frames a second.
constexpr std::int64_t kAutoplayFrames = 10800;

// The last frame of the debug script (-1 without one, and in builds without the debug tools).
std::int64_t DebugScriptLastFrame() {
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    return debugtools::DebugConsole::Instance().LastScriptFrame();
#else
    return -1;
#endif
}

// Headless runs without --frames last until the scripts have played out (one frame without one).
std::int64_t HeadlessFrames(const app::Options& o, const std::optional<engine::InputScript>& script) {
    if (o.frames) return *o.frames;
    return std::max(script ? script->lastFrame() : -1, DebugScriptLastFrame()) + 2;
}

// The game stopped because a file it cannot be played without was missing or damaged; the
// line naming the file has reached standard error already.
int EndedByABadAsset() {
    std::fprintf(stderr, "knotrush: cannot go on: %s (reinstall the game's assets)\n",
                 engine::Engine::FailedBecause().c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "knotrush: %s\n%s", parsed.error.c_str(), app::Usage());
        return 2;
    }
    const app::Options& o = *parsed.options;
    if (o.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    engine::Log::SetEnabled(o.log);
    // Before anything reads the time: the game clock starts from the device clock.
    if (o.clock) engine::DeviceClock::Pin(*o.clock);
    if (const std::string missing = engine::Paths::UseFoundAssets(o.assetsDir); !missing.empty()) {
        std::fprintf(stderr, "knotrush: %s\n", missing.c_str());
        return 1;
    }
    // A document that cannot be read is reported and the built-in values play, as with none.
    if (!o.remoteConfig.empty()) {
        Ravi::RemoteManager::LoadFromFile(o.remoteConfig);
        WalrusSDK::RemoteConfig::GetInstance().LoadFromFile(o.remoteConfig);
    }
    if (!o.listGroups.empty()) {
        frame::ListGroups(std::cout, o.listGroups);
        return 0;
    }
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    // Two games on one folder would each write over the other's progress. A forced level writes
    // nothing there and may run beside the game.
    if (!o.level) {
        std::string why;
        const auto lock = engine::FolderLock::Take(engine::Paths::DataDir(), why);
        if (lock == engine::FolderLock::Result::HeldElsewhere) {
            std::fprintf(stderr, "knotrush: the game is already running on the data folder %s\n",
                         engine::Paths::DataDir().c_str());
            return 1;
        }
        if (lock == engine::FolderLock::Result::Failed)
            std::fprintf(stderr,
                         "knotrush: cannot lock the data folder (%s); not guarded against a second game\n",
                         why.c_str());
    }
    if (!o.dataDir.empty() || o.level) {
        std::unique_ptr<engine::PreferenceStore> store =
            engine::SqlitePreferenceStore::Open(engine::Paths::DataDir());
        // A forced level plays on a copy of the save: whatever the run does, the save stays as it was.
        if (o.level) store = std::make_unique<engine::ScratchPreferenceStore>(std::move(store));
        engine::SetCurrentPreferenceStore(std::move(store));
    }
    common::LaunchOptions& launch = common::LaunchOptions::Current();
    launch.level = o.level;
    launch.launchUrl = o.launchUrl;
    launch.autoplay = o.autoplay;
    launch.autoplayStrategy = o.autoplayStrategy.value_or(common::AutoplayStrategy::Plan);
    launch.autoplayReward = o.autoplayReward.value_or(common::AutoplayReward::Plain);
    launch.autoplayContinue = o.autoplayContinue;
    launch.autoplayPowerUp = o.autoplayPowerUp.value_or(common::AutoplayPowerUp::None);
    launch.autoplayLevels = o.autoplayLevels.value_or(1);
    launch.rewardedAd = o.rewardedAd;
    launch.adsBackEnd = o.adsBackEnd.value_or(common::AdsBackEnd::Kit);
    launch.adLoadSeconds = o.adLoadSeconds.value_or(1.0f);
    launch.reviewAnswer = o.reviewAnswer.value_or(common::ReviewAnswer::Shown);
    launch.analyticsSinks = o.analyticsSinks.value_or(common::AnalyticsSinks::Tiny);

    std::optional<engine::InputScript> script;
    if (!o.script.empty()) {
        script = engine::InputScript::LoadFile(o.script);
        if (!script) {
            std::fprintf(stderr, "knotrush: cannot use the input script '%s' (--log tells why)\n",
                         o.script.c_str());
            return 1;
        }
    }

    if (const std::string error = frame::UseLocalStore(o.storeScript, !o.level, !o.headless);
        !error.empty()) {
        std::fprintf(stderr, "knotrush: cannot use the store script '%s': %s\n", o.storeScript.c_str(),
                     error.c_str());
        return 1;
    }

    frame::RegisterGameTypes();
    frame::RegistrationPhase();
    frame::InstallLevelSceneLoader();
    if (!engine::Engine::FailedBecause().empty()) return EndedByABadAsset();

    engine::EngineOptions eo;
    eo.headless = o.headless;
    eo.realtime = o.realtime;
    eo.seed = o.seed;
    // Nobody sees a headless frame: draw only the picture asked for, once, at the end.
    eo.drawEveryFrame = !o.headless;
    eo.windowWidth = o.windowWidth;
    eo.windowHeight = o.windowHeight;
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    debugtools::DebugPanel debugPanel; // declared first: it outlives the window it is drawn in
#endif
    auto engine = engine::Engine::Create(eo);
    if (!engine) {
        std::fprintf(stderr, "knotrush: cannot start %s\n",
                     o.headless ? "headless" : "a window (try --headless)");
        return 1;
    }
    if (script) engine->SetInputScript(*script);
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    if (!o.debugScript.empty() && !debugtools::DebugConsole::Instance().LoadScript(o.debugScript)) {
        std::fprintf(stderr, "knotrush: cannot use the debug script '%s' (--log tells why)\n",
                     o.debugScript.c_str());
        return 1;
    }
    if (engine->window()) engine->window()->SetOverlay(&debugPanel);
    debugtools::DebugOptions::Current().reloadScene = [] {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            engine::SceneManager::LoadSceneAsync(scene->name());
    };
#endif

    frame::BeforeFirstScene({o.log, o.timeService});
    engine::SceneManager::SetBuildList(frame::SceneBuildList());
    engine::SceneManager::LoadSceneAsync(o.scene.empty() ? "start" : o.scene);
    int rc = 0;
    if (o.autoplay)
        rc = debug::RunAutoplay(*engine, launch, o.frames.value_or(kAutoplayFrames), frame::FindGameWorld,
                                frame::FindHomeWorld, std::cout, std::cerr);
    else
        engine->Run(o.headless ? HeadlessFrames(o, script) : o.frames.value_or(-1));

    if (!o.screenshot.empty() && o.headless) engine->Render();
    if (!o.screenshot.empty() && !engine->renderer()->SavePng(o.screenshot)) {
        std::fprintf(stderr, "knotrush: cannot write the screenshot '%s'\n", o.screenshot.c_str());
        rc = 1;
    }
    engine.reset(); // scenes unload (the installers' teardown) while the services still exist
    frame::Shutdown();
    // What the store could not write during play gets one more try.
    engine::CurrentPreferenceStore().Flush();
    if (!engine::Engine::FailedBecause().empty()) return EndedByABadAsset();
    return rc;
}
