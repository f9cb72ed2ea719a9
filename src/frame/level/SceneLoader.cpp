/*
 * Forwards a scene change to the engine's scene manager, in the mode that replaces the current
 * scene.
 */
#include "frame/level/SceneLoader.h"

namespace Game::ManagerSystem {

std::shared_ptr<engine::AsyncOperation> SceneLoader::AsyncLoad(std::string_view sceneName) {
    return engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

} // namespace Game::ManagerSystem
