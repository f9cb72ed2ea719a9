/*
 * Loads a level's scene additively by its sceneName and unloads it by that name, passing the
 * load's outcome to the caller.
 */
#include "board/level/Level.h"

#include "common/level/SceneLoader.h"

#include <utility>

namespace board {

void SceneLevel::Load(std::function<void(bool loaded)> onLoadedCallback) {
    Game::ManagerSystem::SceneLoader::LoadAdditive(sceneName,
                                                   [callback = std::move(onLoadedCallback)](bool loaded) {
                                                       // Calling an empty std::function would throw, hence
                                                       // the test.
                                                       if (callback) callback(loaded);
                                                   });
}

void SceneLevel::Dispose() {
    Game::ManagerSystem::SceneLoader::Unload(sceneName);
}

} // namespace board
