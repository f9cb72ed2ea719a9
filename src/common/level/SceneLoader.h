#pragma once
#include "engine/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace Game::ManagerSystem {

// Every scene change of the game: the whole scene by name, and a level scene added to and
// removed from the game scene.
class SceneLoader {
public:
    // Starts loading the named scene in place of the current one. The caller switches its
    // world's update flag off afterwards, so nothing of the old scene runs while the new one loads.
    static std::shared_ptr<engine::AsyncOperation> AsyncLoad(std::string_view sceneName);
    // The same, with a loading bar made from its template following the load.
    static std::shared_ptr<engine::AsyncOperation> AsyncLoad(std::string_view sceneName,
                                                             const engine::Template& loadingUiPrefab);

    // How a level reaches the engine's scenes: the start-up installs the two hooks, so level
    // records need not know how a level file becomes a scene. Until then every level request
    // fails with a log line (a load reports failure at once).
    // onLoaded(false) when the scene could not be loaded (missing, or its content refused).
    using LoadAdditiveHook =
        std::function<void(const std::string& sceneName, std::function<void(bool loaded)> onLoaded)>;
    using UnloadHook = std::function<void(const std::string& sceneName)>;

    // Empty hooks put the failing defaults back.
    static void SetHooks(LoadAdditiveHook loadAdditive, UnloadHook unload);

    // Starts an asynchronous additive load of a level scene; onLoaded runs once when the load
    // has ended, with its outcome.
    static void LoadAdditive(const std::string& sceneName, std::function<void(bool loaded)> onLoaded);
    // Starts an asynchronous unload of a level scene; nothing waits for it.
    static void Unload(const std::string& sceneName);

private:
    static inline LoadAdditiveHook load_;
    static inline UnloadHook unload_;
};

} // namespace Game::ManagerSystem
