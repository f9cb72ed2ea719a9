/*
 * Owns a scene's root objects from adding to teardown and finds objects by path. CreateObject
 * passes through AddRoot, which refreshes the new root at once if Activate has already run;
 * otherwise the root waits for Activate.
 */
#include "engine/Scene.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name: when one lacks the rest of the path, the next of that name is tried.
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::CreateObject(std::string name, TransformKind kind) {
    auto owned = GameObject::MakeDetached(std::move(name), kind);
    GameObject* raw = owned.get();
    AddRoot(std::move(owned));
    return raw;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    GameObject::AppendTo(roots_, std::move(object));
    raw->SetSceneRecursive(this);
    if (activated_) raw->RefreshSubtree();
}

void Scene::Activate() {
    activated_ = true;
    // Indexed, with the size read each turn, as a callback that adds a root may move the vector's
    // storage.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->RefreshSubtree();
}

void Scene::TearDown() {
    activated_ = false; // no object is live any more: the refresh delivers OnDisable
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->RefreshSubtree();
    // A pass of its own, so no root is freed by the clear below before all have been notified.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->NotifyDestroyRecursive();
    roots_.clear();
    loaded_ = false;
}

} // namespace engine
