#pragma once
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. It finishes at the start of a later frame, never inside the
// call that started it; completion callbacks run then (at once when added after the end).
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    bool succeeded() const { return done_ && ok_; }
    // The scene that was loaded; null for unloads and failures.
    Scene* scene() const { return scene_; }
    void OnCompleted(Callback callback);

private:
    friend class SceneManager;
    void Finish(bool ok, Scene* scene);

    bool done_ = false;
    bool ok_ = false;
    Scene* scene_ = nullptr;
    std::vector<Callback> callbacks_;
};

struct BuildEntry {
    std::string name;
    std::string path; // scene file, relative to the assets folder unless absolute
    // A scene the game cannot go on without: when its file cannot be used the game ends
    // (Engine::Fail); any other keeps the scenes loaded before and the load reports failure.
    bool required = false;
};

// The loaded scenes and the build list. Scene files are read when the load is carried out.
class SceneManager {
public:
    static void SetBuildList(std::vector<BuildEntry> entries);
    static int sceneCountInBuildSettings();
    // -1 when the name is not in the build list.
    static int BuildIndexOf(std::string_view name);

    // Single replaces every loaded scene and makes the new one active; Additive adds it.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // An empty running scene, at once (objects built by code, tests). It becomes active if none is.
    static Scene* CreateScene(std::string name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static std::size_t sceneCount();
    static Scene* GetSceneAt(std::size_t i);
    static Scene* GetSceneByName(std::string_view name);

    // Moves a root object, with everything below it, into the scene that no Single load replaces
    // (made at the first call, named "DontDestroyOnLoad"), so it outlives scene changes. A child
    // object is refused with a log line: it goes with its root.
    static void DontDestroyOnLoad(GameObject& object);

    // Frame driver: carries out the loads and unloads asked for before this frame.
    static void ProcessPending();
    // Called by a Single load once the old scenes are gone and before the new one is built: the
    // engine puts back the state a scene starts from (null: none).
    static void SetSceneReplacedHook(std::function<void()> hook);
    // Shutdown and tests: tears every scene down now and forgets pending operations.
    static void UnloadAll();

private:
    static void RemoveScene(Scene* scene);
    // The first loaded scene other than the one DontDestroyOnLoad keeps, or null.
    static Scene* FirstOrdinaryScene();
};

} // namespace engine
