#include "board/level/Level.h"

#include "board/level/LevelSceneLoader.h"

#include <utility>

namespace Ravi::LevelSystem {

void SceneLevel::Load(std::function<void(bool loaded)> onLoadedCallback) {
    LevelSceneLoader::LoadAdditive(sceneName, [callback = std::move(onLoadedCallback)](bool loaded) {
        if (callback) callback(loaded);
    });
}

void SceneLevel::Dispose() { LevelSceneLoader::Unload(sceneName); }

} // namespace Ravi::LevelSystem
