#pragma once
#include <functional>
#include <string>

namespace Ravi::LevelSystem {

// How a level reaches the engine's scenes: the engine integration installs the two hooks
// at start-up, so level records need not know the scene manager. Until then every request
// fails with a log line (a load reports failure at once).
class LevelSceneLoader {
public:
    // onLoaded(false) when the scene could not be loaded (missing, or its content refused).
    using LoadAdditiveHook =
        std::function<void(const std::string& sceneName, std::function<void(bool loaded)> onLoaded)>;
    using UnloadHook = std::function<void(const std::string& sceneName)>;

    // Empty hooks put the failing defaults back.
    static void SetHooks(LoadAdditiveHook loadAdditive, UnloadHook unload);

    // Starts an asynchronous additive load; onLoaded runs once when the load has ended,
    // with its outcome.
    static void LoadAdditive(const std::string& sceneName, std::function<void(bool loaded)> onLoaded);
    // Starts an asynchronous unload; nothing waits for it.
    static void Unload(const std::string& sceneName);

private:
    static inline LoadAdditiveHook load_;
    static inline UnloadHook unload_;
};

} // namespace Ravi::LevelSystem
