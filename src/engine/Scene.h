#pragma once
#include "engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded scene: its root objects. Created and destroyed only by the SceneManager.
class Scene {
public:
    const std::string& name() const { return name_; }
    // Place in the build list, -1 for scenes made at run time.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    std::size_t rootCount() const { return roots_.size(); }
    // Room for n root objects, so that objects let go of in play (a key leaving its screw)
    // become roots without an allocation.
    void ReserveRoots(std::size_t n) { roots_.reserve(n); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }
    // A root object by name, or a path below it ("Canvas/Panel/Title"); null when missing.
    GameObject* Find(std::string_view path) const;

    GameObject* CreateObject(std::string name, TransformKind kind = TransformKind::World);

    ~Scene();

private:
    friend class SceneManager;
    friend class GameObject;
    friend class DocumentBuilder;
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    // Root objects get their Awake/OnEnable once the scene runs.
    void Activate();
    // OnDisable, OnDestroy and destroy listeners for every object, then frees them.
    void TearDown();
    void AddRoot(std::unique_ptr<GameObject> object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
