/*
 * Hands whole-scene changes straight to the engine's SceneManager and level scenes to two hooks
 * kept in static members, so one SetHooks call serves every later LoadAdditive and Unload.
 */
#include "common/level/SceneLoader.h"

#include "common/ui/LoadingUI.h"
#include "engine/Log.h"

#include <utility>

namespace Game::ManagerSystem {

std::shared_ptr<engine::AsyncOperation> SceneLoader::AsyncLoad(std::string_view sceneName) {
    return engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

std::shared_ptr<engine::AsyncOperation> SceneLoader::AsyncLoad(std::string_view sceneName,
                                                               const engine::Template& loadingUiPrefab) {
    auto load = AsyncLoad(sceneName);
    // The bar gets the same operation the caller receives, so both follow one load.
    common::LoadingUI::Show(loadingUiPrefab, load);
    return load;
}

void SceneLoader::SetHooks(LoadAdditiveHook loadAdditive, UnloadHook unload) {
    // Both hooks are replaced together; passing an empty one drops the previous hook.
    load_ = std::move(loadAdditive);
    unload_ = std::move(unload);
}

void SceneLoader::LoadAdditive(const std::string& sceneName, std::function<void(bool loaded)> onLoaded) {
    if (!load_) {
        engine::Log::Error("SceneLoader: no level loader; cannot load level scene '" + sceneName + "'");
        // Here the callback runs before LoadAdditive returns, so callers must be ready for an
        // answer inside the call.
        if (onLoaded) onLoaded(false);
        return;
    }
    load_(sceneName, std::move(onLoaded));
}

void SceneLoader::Unload(const std::string& sceneName) {
    if (!unload_) {
        engine::Log::Error("SceneLoader: no level loader; cannot unload level scene '" + sceneName + "'");
        return;
    }
    unload_(sceneName);
}

} // namespace Game::ManagerSystem
