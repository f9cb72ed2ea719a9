#include "board/level/Level.h"

#include "board/level/LevelSceneLoader.h"

#include <utility>

namespace Ravi::LevelSystem {

void SceneLevel::Load(std::function<void()> onLoadedCallback) {
    LevelSceneLoader::LoadAdditive(sceneName, [callback = std::move(onLoadedCallback)] {
        if (callback) callback();
    });
}

void SceneLevel::Dispose() { LevelSceneLoader::Unload(sceneName); }

} // namespace Ravi::LevelSystem
