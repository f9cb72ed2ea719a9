#pragma once
#include "engine/Object.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {

std::uint32_t NewComponentTypeId();

// A small number per class, asked for by GetComponent<T> and given to each class made by
// AddComponent<T>.
template <class T> std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NewComponentTypeId();
    return id;
}

// What the components of one concrete class can be looked up as: filled in the first time each
// type is asked about (one cast), read from then on.
class ComponentClass {
public:
    enum Answer : std::uint8_t { kUnknown, kYes, kNo };
    // Behaviour hooks the class has its own version of; passes skip the others.
    enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
    std::uint8_t hooks = kAllHooks;

    // Room for the answers about every type the game asks for, made with the class (when its
    // first component is), so that a question asked for the first time in the middle of play (a
    // tap that first lands on a rope's link) allocates nothing.
    ComponentClass() { answers_.reserve(kReservedTypes); }
    Answer Is(std::uint32_t typeId) const { return typeId < answers_.size() ? answers_[typeId] : kUnknown; }
    void Learn(std::uint32_t typeId, bool yes);

private:
    static constexpr std::size_t kReservedTypes = 256;
    std::vector<Answer> answers_;
};

// Never freed: components of scenes still loaded at exit are looked at as they go.
template <class T> ComponentClass& ClassOf() {
    static ComponentClass* c = new ComponentClass;
    return *c;
}

} // namespace detail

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
    friend class BehaviourRunner;
    template <class T> friend T* ComponentAs(Component* c);
    // Engine bookkeeping: the component was just put on its object; its object (or one above it)
    // was just put under another parent.
    virtual void EngineAttached() {}
    virtual void EngineParentChanged() {}

    GameObject* owner_ = nullptr;
    std::uint64_t creation_ = 0;
    detail::ComponentClass* class_ = nullptr;
    std::uint32_t index_ = 0; // place in its object's component list
};

// c as a T, or null: what dynamic_cast would say, from the class's table of answers.
template <class T> T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c); // an interface beside Component: no table for it
    } else {
        if (!c->class_) return dynamic_cast<T*>(c);
        const std::uint32_t id = detail::ComponentTypeId<std::remove_cv_t<T>>();
        switch (c->class_->Is(id)) {
        case detail::ComponentClass::kYes:
            return static_cast<T*>(c);
        case detail::ComponentClass::kNo:
            return nullptr;
        case detail::ComponentClass::kUnknown:
            break;
        }
        T* t = dynamic_cast<T*>(c);
        c->class_->Learn(id, t != nullptr);
        return t;
    }
}

// A component with an enabled flag and the per-frame hooks. Awake runs once when the object is
// first active in a running scene; OnEnable/OnDisable whenever the behaviour starts or stops being
// active and enabled; Start once before its first FixedUpdate/Update. Update-family hooks only
// reach behaviours that have started.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledDelivered_; }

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
    // The runner's lists: where this behaviour sits while it is active and enabled.
    bool runJoined_ = false;      // in the list of those not yet placed in order
    bool belowDestroyed_ = false; // under an object marked for destruction: skipped
    std::int32_t runSlot_ = -1;
};

namespace detail {

// Whether T has a version of a hook of its own (or a class between it and Behaviour has). When
// that cannot be told (the name is ambiguous or not public), it is taken to have one.
#define KNOT_INHERITS_HOOK(T, hook)                                                                          \
    requires {                                                                                               \
        requires std::is_same_v<decltype(&T::hook), void (Behaviour::*)()>;                                  \
    }
template <class T> constexpr std::uint8_t HooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint8_t m = 0;
        if constexpr (!KNOT_INHERITS_HOOK(T, FixedUpdate)) m |= ComponentClass::kFixedUpdate;
        if constexpr (!KNOT_INHERITS_HOOK(T, Update)) m |= ComponentClass::kUpdate;
        if constexpr (!KNOT_INHERITS_HOOK(T, LateUpdate)) m |= ComponentClass::kLateUpdate;
        return m;
    }
}
#undef KNOT_INHERITS_HOOK

} // namespace detail

} // namespace engine
