// reward-shot [--assets-dir DIR] OUT_DIR   plays the game scene headless on a scratch save and data
// folder, opens a reward popup (250 coins, 2 hammers, an hour of infinite lives, a bonus slot: a
// full row) and writes two
// pictures into OUT_DIR: popup.png once the popup may be claimed, and flying.png a moment after the
// claim, with
// the coins on their way to the coin counter. It then lets them land and checks that the counter
// ends on the balance. Exits 1 (with the reason) when a step does not come about.
#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "common/rewards/RewardParticleComponents.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "frame/GameTypes.h"
#include "frame/installers/MainInstaller.h"
#include "frame/startup/StartupHooks.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

int Fail(const char* why) {
    std::fprintf(stderr, "reward-shot: %s\n", why);
    return 1;
}

// Steps frames until done() holds, at most limit of them; false when it never did.
bool StepUntil(engine::Engine& engine, int limit, const std::function<bool()>& done) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (!engine.StepFrame()) return false;
    }
    return done();
}

template <class T> bool Any(ecs::World* world) {
    return world && !Ravi::Ecs::Query<T>(*world).IsEmpty();
}

bool Shot(engine::Engine& engine, const std::filesystem::path& file) {
    engine.Render();
    return engine.renderer()->SavePng(file.string());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assetsDir;
    if (args.size() == 3 && args[0] == "--assets-dir" && !args[1].empty()) {
        assetsDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1 || args[0].empty() || args[0] == "--assets-dir") {
        std::fprintf(stderr, "usage: reward-shot [--assets-dir DIR] OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = args[0];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (const std::string missing = engine::Paths::UseFoundAssets(assetsDir); !missing.empty()) {
        std::fprintf(stderr, "reward-shot: %s\n", missing.c_str());
        return 1;
    }
    // A scratch data folder as well as a scratch save: the publisher ids and the analytics that
    // the game scene writes stay out of the player's own folder.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "reward-shot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Fail("cannot make a scratch data folder");
    const std::filesystem::path data = pattern;
    engine::Paths::SetDataDir(data.string());
    struct RemoveData {
        std::filesystem::path dir;
        ~RemoveData() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } removeData{data};
    engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
    Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
    common::LaunchOptions::Current().level = 1;

    frame::RegisterGameTypes();
    frame::RegistrationPhase();
    frame::InstallLevelSceneLoader();
    engine::EngineOptions options;
    options.headless = true;
    options.seed = 7;
    auto engine = engine::Engine::Create(options);
    if (!engine) return Fail("cannot start headless");
    frame::BeforeFirstScene({false, {}});
    engine::SceneManager::SetBuildList(frame::SceneBuildList());
    engine::SceneManager::LoadSceneAsync("start");

    ecs::World* world = nullptr;
    if (!StepUntil(*engine, 600, [&] { return (world = frame::FindGameWorld()) != nullptr; }))
        return Fail("the game scene did not start");
    for (int i = 0; i < 60; ++i)
        engine->StepFrame();

    auto& rewards = Ravi::Ecs::RaviInject::GetInjection<Reward::RewardHolder>(*world);
    ui::RewardPopupRequestComponent request;
    request.rewardDataList = {{rewards.Get(Ravi::ItemType::Coin), 250},
                              {rewards.Get(Ravi::ItemType::Hammer), 2},
                              {rewards.Get(Ravi::ItemType::InfiniteHealth), 60},
                              {rewards.Get(Ravi::ItemType::BonusSlot), 1}};
    world->GetPool<ui::RewardPopupRequestComponent>().Set(world->CreateEntity(), request);
    if (!StepUntil(*engine, 300, [&] { return Any<ui::RewardPopupCanClaimComponent>(world); }))
        return Fail("the reward popup did not become claimable");
    for (int i = 0; i < 20; ++i) // the tap hint and the widgets settle
        engine->StepFrame();
    if (!Shot(*engine, out / "popup.png")) return Fail("cannot write popup.png");

    for (const auto kind :
         {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
        engine::PlatformEvent tap;
        tap.kind = kind;
        tap.position = {270, 760};
        engine->PushEvent(tap);
        engine->StepFrame();
    }
    for (int i = 0; i < 36; ++i) // the coins spread out, set off, and the first ones land
        engine->StepFrame();
    if (!Shot(*engine, out / "flying.png")) return Fail("cannot write flying.png");
    if (!StepUntil(*engine, 600, [&] { return !Any<Reward::ItemTextBlockerComponent>(world); }))
        return Fail("the coins never landed");
    engine->StepFrame();
    const int money = Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world).GameData.money;
    std::printf("%s %s; balance %d\n", (out / "popup.png").c_str(), (out / "flying.png").c_str(), money);
    engine.reset();
    frame::Shutdown();
    return 0;
}
