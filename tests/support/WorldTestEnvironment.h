#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gametest {

// The process-wide state a game test starts from and hands back: fresh world plug-ins (event hub
// and entity binding), an empty injection registry, an in-memory preference store so nothing
// touches the player's data, and (when given a tag) a temporary assets folder with a levels/
// folder for fixtures; without one the shipped assets stay in place.
// Declare it before the test's engine and worlds, so they go first.
class WorldTestEnvironment {
public:
    WorldTestEnvironment() {
        ecs::World::ClearWorldPlugins();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
        Ravi::Ecs::RaviInject::Clear();
        Ravi::Ecs::EventSystemPlugin::AddPlugin();
        Ravi::Ecs::EntityBindingPlugin::AddPlugin();
        previousStore_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
    }
    explicit WorldTestEnvironment(const std::string& tag) : WorldTestEnvironment() {
        assets_ = std::filesystem::temp_directory_path() / ("knot-" + tag + "-" + std::to_string(::getpid()));
        previousAssets_ = engine::Paths::AssetsDir();
        std::filesystem::create_directories(assets_ / "levels");
        engine::Paths::SetAssetsDir(assets_.string());
    }
    ~WorldTestEnvironment() {
        if (!assets_.empty()) {
            engine::Paths::SetAssetsDir(previousAssets_);
            std::error_code ignored;
            std::filesystem::remove_all(assets_, ignored);
        }
        Ravi::Ecs::RaviInject::Clear();
        ecs::World::ClearWorldPlugins();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
        engine::SetCurrentPreferenceStore(std::move(previousStore_));
    }
    WorldTestEnvironment(const WorldTestEnvironment&) = delete;
    WorldTestEnvironment& operator=(const WorldTestEnvironment&) = delete;

    const std::filesystem::path& assets() const { return assets_; }

private:
    std::filesystem::path assets_;
    std::unique_ptr<engine::PreferenceStore> previousStore_;
    std::string previousAssets_;
};

} // namespace gametest
