/*
 * Keeps the loaded scenes and turns requests to load or unload into queued operations, which
 * ProcessPending carries out in the order they were asked for. All functions share one static
 * state: its scenes list owns the scenes, while the active and kept pointers only refer into it.
 * Scenes leave that list through RemoveScene, which repairs both pointers. A request that cannot
 * succeed is still queued, so the caller gets an operation that finishes as failed.
 */
#include "engine/SceneManager.h"

#include "engine/BehaviourRunner.h"
#include "engine/Engine.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneFile.h"

#include <algorithm>

namespace engine {
namespace {

struct PendingOp {
    enum class Kind { Load, Unload } kind;
    int buildIndex = -1; // loads; -1 when the request named no known scene
    LoadSceneMode mode = LoadSceneMode::Single;
    std::string unloadName; // unloads
    std::shared_ptr<AsyncOperation> op;
};

// Scenes are held by unique_ptr, so their addresses stay the same when the list grows or shrinks;
// active, kept and the pointers handed to callers depend on that.
struct State {
    std::vector<BuildEntry> build;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* kept = nullptr; // the DontDestroyOnLoad scene, once there is one
    std::vector<PendingOp> pending;
    std::function<void()> replaced;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<AsyncOperation> Queue(PendingOp op) {
    op.op = std::make_shared<AsyncOperation>();
    auto result = op.op;
    S().pending.push_back(std::move(op));
    return result;
}

} // namespace

void AsyncOperation::OnCompleted(Callback callback) {
    if (done_) {
        RunGuarded("scene operation callback", [&] { callback(*this); });
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Finish(bool ok, Scene* scene) {
    done_ = true;
    ok_ = ok;
    scene_ = scene;
    // The flags are set before the callbacks run, so those see the final result. A callback that
    // calls OnCompleted again has its new one run at once and does not touch the list being
    // walked.
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks)
        RunGuarded("scene operation callback", [&] { c(*this); });
}

void SceneManager::RemoveScene(Scene* scene) {
    State& s = S();
    // Tear down while the scene is still listed and owned; the erase destroys it, and from there
    // on the pointer is only compared. kept is cleared before a new active scene is chosen, since
    // FirstOrdinaryScene reads it.
    scene->TearDown();
    std::erase_if(s.scenes, [scene](const auto& p) { return p.get() == scene; });
    if (s.kept == scene) s.kept = nullptr;
    if (s.active == scene) s.active = FirstOrdinaryScene();
}

Scene* SceneManager::FirstOrdinaryScene() {
    for (auto& scene : S().scenes)
        if (scene.get() != S().kept) return scene.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    State& s = S();
    if (object.parent() || !object.scene()) {
        Log::Error("DontDestroyOnLoad('" + object.name() + "'): only a root object of a scene can be kept");
        return;
    }
    if (object.scene() == s.kept) return;
    // Made on first need, and again after an unload has removed it, as RemoveScene clears kept.
    // The -1 says it has no build index.
    if (!s.kept) {
        s.scenes.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1)));
        s.kept = s.scenes.back().get();
        s.kept->loaded_ = true;
        s.kept->Activate();
    }
    s.kept->AddRoot(object.Detach());
    BehaviourRunner::OrderChanged();
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
    S().build = std::move(entries);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().build.size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& b = S().build;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "' in the build list");
    return Queue({PendingOp::Kind::Load, index, mode, {}, {}});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("LoadSceneAsync: build index " + std::to_string(buildIndex) +
                   " is outside the build list (" + std::to_string(sceneCountInBuildSettings()) + " scenes)");
        // With three scenes, 0 to 2 pass and 3 becomes -1, which ProcessPending finishes as failed
        // without touching the loaded scenes.
        buildIndex = -1;
    }
    return Queue({PendingOp::Kind::Load, buildIndex, mode, {}, {}});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    // Only the name is queued, so a scene that goes away before the next frame does not leave a
    // dangling pointer in the request.
    return UnloadSceneAsync(scene ? std::string_view(scene->name()) : std::string_view{});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return Queue({PendingOp::Kind::Unload, -1, LoadSceneMode::Additive, std::string(name), {}});
}

Scene* SceneManager::CreateScene(std::string name) {
    State& s = S();
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), -1)));
    Scene* scene = s.scenes.back().get();
    scene->loaded_ = true;
    scene->Activate();
    if (!s.active) s.active = scene;
    return scene;
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    State& s = S();
    // Only addresses are compared, so a pointer to a scene already unloaded is refused without
    // being read, and so is null.
    if (std::none_of(s.scenes.begin(), s.scenes.end(), [scene](const auto& p) { return p.get() == scene; })) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    s.active = scene;
    return true;
}

std::size_t SceneManager::sceneCount() {
    return S().scenes.size();
}
Scene* SceneManager::GetSceneAt(std::size_t i) {
    return i < S().scenes.size() ? S().scenes[i].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

void SceneManager::ProcessPending() {
    State& s = S();
    // Requests made while these run (in Awake, in callbacks) wait for the next frame.
    auto ops = std::move(s.pending);
    s.pending.clear();
    for (auto& p : ops) {
        if (p.kind == PendingOp::Kind::Unload) {
            Scene* scene = GetSceneByName(p.unloadName);
            if (!scene) {
                Log::Error("UnloadSceneAsync: no loaded scene named '" + p.unloadName + "'");
                p.op->Finish(false, nullptr);
                continue;
            }
            RemoveScene(scene);
            p.op->Finish(true, nullptr);
            continue;
        }
        if (p.buildIndex < 0) {
            p.op->Finish(false, nullptr);
            continue;
        }
        const BuildEntry& entry = s.build[static_cast<std::size_t>(p.buildIndex)];
        auto doc = Document::LoadFile(Paths::Asset(entry.path));
        if (!doc) { // the old scenes stay: better a stale screen than none
            const std::string why =
                "the scene '" + entry.name + "' (" + entry.path + ") is missing or damaged";
            if (entry.required)
                Engine::Fail(why);
            else
                Log::Error("LoadSceneAsync: " + why);
            p.op->Finish(false, nullptr);
            continue;
        }
        if (p.mode == LoadSceneMode::Single) {
            // With scenes A, kept, B the index goes 2, 1, 0: B goes, kept is passed over, A goes.
            // Each removal shifts only entries already visited.
            for (std::size_t i = s.scenes.size(); i-- > 0;) // last first, as they were added
                if (s.scenes[i].get() != s.kept) RemoveScene(s.scenes[i].get());
            if (s.replaced) RunGuarded("scene replaced hook", s.replaced);
        }
        s.scenes.push_back(std::unique_ptr<Scene>(new Scene(entry.name, p.buildIndex)));
        Scene* scene = s.scenes.back().get();
        // The objects are built while the scene is not yet running. In a Single load active is set
        // before Activate, so code that runs during activation finds the new scene as the active
        // one.
        doc->InstantiateInScene(*scene);
        scene->loaded_ = true;
        if (p.mode == LoadSceneMode::Single || !s.active) s.active = scene;
        scene->Activate();
        p.op->Finish(true, scene);
    }
}

void SceneManager::SetSceneReplacedHook(std::function<void()> hook) {
    S().replaced = std::move(hook);
}

void SceneManager::UnloadAll() {
    State& s = S();
    // Dropped operations are never finished, so their callbacks do not run.
    s.pending.clear();
    // Taking the last scene anew each time also removes one that a tear-down creates.
    while (!s.scenes.empty())
        RemoveScene(s.scenes.back().get());
    s.active = nullptr;
    s.kept = nullptr;
}

} // namespace engine
