#pragma once
#include "engine/Object.h"

#include <cstdint>

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Components are created by GameObject::AddComponent and
// live exactly as long as their object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // Increases with every component made; breaks ties in draw order.
    std::uint64_t creationIndex() const { return creation_; }

    // Called once for every component of an object that is being destroyed (scene unload too).
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::uint64_t creation_ = 0;
};

// A component with an enabled flag and the per-frame hooks. Awake runs once when the object is
// first active in a running scene; OnEnable/OnDisable whenever the behaviour starts or stops being
// active and enabled; Start once before its first FixedUpdate/Update. Update-family hooks only
// reach behaviours that have started.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class GameObject;
    friend class BehaviourRunner;
    // Delivers whichever of Awake/OnEnable/OnDisable the current state calls for.
    void Refresh();

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledDelivered_ = false;
    bool started_ = false;
};

} // namespace engine
