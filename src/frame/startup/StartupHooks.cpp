/*
 * Prepares the process for its first scene and takes it down at the end. RegistrationPhase sets
 * the world plug-ins, and BeforeFirstScene starts the clock's time request and a poller that
 * drives it each frame. The HTTP client and the poller's id live in one process-wide State, which
 * Shutdown empties again. The other functions supply the scene list, the store and the level scene
 * loader.
 */
#include "frame/startup/StartupHooks.h"

#include "board/levelfile/LevelBuilder.h"
#include "common/level/SceneLoader.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "ecs/ravi/tween/TweenSystems.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "frame/groups/SystemFactory.h"
#include "services/publisher/Publisher.h"
#include "services/shop/IAPManager.h"
#include "services/shop/LocalStore.h"
#include "services/shop/PurchaseScreen.h"

#include <filesystem>
#include <memory>

namespace frame {
namespace {

struct State {
    std::unique_ptr<engine::HttpClient> http;
    // Id of the per-frame poller; 0 means none is registered.
    int poller = 0;
};

State& S() {
    static State s;
    return s;
}

} // namespace

// Clearing comes first, so a second call leaves one set of plug-ins and not two.
void RegistrationPhase() {
    ecs::World::ClearWorldPlugins();
    Ravi::Ecs::EventSystemPlugin::AddPlugin();
    Ravi::Ecs::Tween::TweenPlugin::AddPlugin();
    Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
    Ravi::Ecs::EntityBindingPlugin::AddPlugin();
}

void BeforeFirstScene(const Options& options) {
    engine::Log::SetEnabled(options.log);
    Ravi::Ecs::RaviInject::Clear();

    State& s = S();
    // Without a time service address no client is made, and the clock is given a null one. An
    // existing client is kept on a repeated call.
    if (!options.timeService.empty() && !s.http) s.http = std::make_unique<engine::CurlHttpClient>();
    // The service has to be set before ApiRequest, which sends its request through it.
    Ravi::RaviDateTime::SetTimeService(s.http.get(), options.timeService);
    Ravi::RaviDateTime::ApiRequest();
    // The publisher SDK's ids (the support mail carries them), kept in the data folder.
    WalrusCore::Start(engine::Paths::DataDir());

    // A repeated call replaces the poller; otherwise the client and the clock would be driven
    // twice per frame.
    if (s.poller) engine::Routines::RemovePoller(s.poller);
    s.poller = engine::Routines::AddPoller([] {
        // The client is looked up at each turn, not captured, so the poller also works with none.
        // It is polled before the clock updates, so the clock can see an answer in the frame it
        // arrives.
        if (S().http) S().http->Poll();
        Ravi::RaviDateTime::Update();
    });
}

// The position in the list matters: Transition adds 1 or 2 to the start scene's build index. With
// start at 0, home is 1 and game is 2, so new scenes belong at the end.
std::vector<engine::BuildEntry> SceneBuildList() {
    std::vector<engine::BuildEntry> list = {{"start", "scenes/start.json", true},
                                            {"home", "scenes/home.json", true},
                                            {"game", "scenes/game.json", true}};
    if (kDebugToolsBuilt) {
        list.push_back({"gallery", "scenes/gallery.json", true});
        list.push_back({"demo", "scenes/demo.json", true});
    }
    return list;
}

// An empty result means success. A script that cannot be loaded returns before UseStore, so the
// store set earlier stays in place.
std::string UseLocalStore(const std::string& scriptFile, bool keepLedger, bool window) {
    services::StoreScript script;
    if (!scriptFile.empty()) {
        std::string error;
        auto loaded = services::StoreScript::LoadFile(scriptFile, error);
        if (!loaded) return error;
        script = std::move(*loaded);
    }
    // An empty path stands for a store without a ledger file.
    auto store = std::make_unique<services::LocalStore>(
        services::LocalStore::LoadPrices(engine::Paths::Asset("settings/storeCatalogue.json")),
        std::move(script),
        keepLedger ? std::filesystem::path(engine::Paths::DataDir()) / "local-store.json"
                   : std::filesystem::path());
    if (window) store->SetAskPlayer(services::PurchaseScreen::Ask);
    IAPManager::UseStore(std::move(store));
    return {};
}

void InstallLevelSceneLoader() {
    // Level scenes are level files: their loader checks them against the board settings.
    auto read = Setting::Read(engine::Paths::Asset("settings/setting.json"));
    if (!read)
        engine::Engine::Fail(
            "settings/setting.json is missing or damaged; the game cannot be played without it");
    // The hooks get their own copy, read apart from the scene's asset, so changes made to the
    // scene's setting do not reach it. After Fail the code still runs on, and defaults keep the
    // pointer non-null.
    auto settings = std::make_shared<const Setting>(read.value_or(Setting()));
    board::InstallLevelSceneHooks(std::move(settings));
}

// The poller goes first because it uses both the client and the clock. The clock then lets go of
// the client before the client is destroyed.
void Shutdown() {
    State& s = S();
    if (s.poller) engine::Routines::RemovePoller(s.poller);
    s.poller = 0;
    Ravi::RaviDateTime::SetTimeService(nullptr, {});
    Ravi::RaviDateTime::Initialise();
    s.http.reset();
    WalrusCore::Stop();
}

void ClockFocusForwarder::OnApplicationFocus(bool hasFocus) {
    Ravi::RaviDateTime::OnApplicationFocus(hasFocus);
}

} // namespace frame
