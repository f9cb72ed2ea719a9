#pragma once
#include "engine/SceneManager.h"

#include <memory>
#include <string_view>

namespace Game::ManagerSystem {

// Scene changes of the game. The caller switches its world's update flag off afterwards, so
// nothing of the old scene runs while the new one loads.
struct SceneLoader {
    // Starts loading the named scene in place of the current one.
    static std::shared_ptr<engine::AsyncOperation> AsyncLoad(std::string_view sceneName);
};

} // namespace Game::ManagerSystem
