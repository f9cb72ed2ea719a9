/*
 * Passes level scene loads and unloads to two hooks kept in static members, so one installed pair
 * serves the whole program.
 */
#include "board/level/LevelSceneLoader.h"

#include "engine/Log.h"

#include <utility>

namespace Ravi::LevelSystem {

void LevelSceneLoader::SetHooks(LoadAdditiveHook loadAdditive, UnloadHook unload) {
    load_ = std::move(loadAdditive);
    unload_ = std::move(unload);
}

void LevelSceneLoader::LoadAdditive(const std::string& sceneName, std::function<void(bool loaded)> onLoaded) {
    if (!load_) {
        engine::Log::Error("LevelSceneLoader: no scene loader; cannot load level scene '" + sceneName + "'");
        // The callback runs before LoadAdditive returns, so a caller must have its state ready
        // before making the request.
        if (onLoaded) onLoaded(false);
        return;
    }
    load_(sceneName, std::move(onLoaded));
}

void LevelSceneLoader::Unload(const std::string& sceneName) {
    if (!unload_) {
        engine::Log::Error("LevelSceneLoader: no scene loader; cannot unload level scene '" + sceneName + "'");
        return;
    }
    unload_(sceneName);
}

} // namespace Ravi::LevelSystem
