#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;
class RectTransform;

enum class TransformKind { World, Rect };

// A node of the scene graph: a name, an active flag, an object layer, children and components.
// The parent owns its children and a scene owns its root objects.
class GameObject final : public Object {
public:
    static constexpr int kLayerCount = 32;
    using DestroyListener = std::function<void(GameObject&)>;

    // A new object under parent, or a root object of the active scene when parent is null.
    // Null, with a log line, when there is no scene to put it in.
    static GameObject* Create(std::string name, Transform* parent = nullptr,
                              TransformKind kind = TransformKind::World);
    // Deferred to the frame's destruction slot; children go with it. Null and repeated calls are harmless.
    static void Destroy(GameObject* object);

    ~GameObject() override;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Marked for destruction (or already destroyed, for code still holding a raw pointer in this frame).
    bool isDestroyed() const { return destroyPending_; }
    Scene* scene() const { return scene_; }

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;
    GameObject* parent() const { return parent_; }
    // The place in the parent's children, or in the scene's roots for a root.
    std::uint32_t siblingIndex() const { return siblingIndex_; }
    // Moves this object to that place among its siblings (the last place when past the end), so it
    // is drawn and hit in that order.
    void SetSiblingIndex(std::size_t index);
    std::size_t childCount() const { return children_.size(); }
    // Moves the object after its siblings: drawn over them and laid out last.
    void SetAsLastSibling();
    // Makes room for children to come, so adopting them later does not allocate.
    void ReserveChildren(std::size_t n) { children_.reserve(n); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    // Direct children by name, "a/b/c" walks down; null when missing.
    GameObject* FindChild(std::string_view path) const;
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(!std::is_base_of_v<Transform, T>, "an object's transform is made with the object");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        detail::ComponentClass& type = detail::ClassOf<T>();
        type.hooks = detail::HooksOf<T>();
        owned->class_ = &type;
        Attach(std::move(owned));
        return c;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // GetComponents without the list: f(T&) for each, in order.
    template <class T, class F> void ForEachComponent(F&& f) const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = ComponentAs<T>(components_[i].get())) f(*t);
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t i) const { return *components_[i]; }

    // Called when this object dies (its own destruction, a parent's, or its scene's unload).
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int token);

private:
    friend class Scene;
    friend class SceneManager;
    friend class DestroyQueue;
    friend class DocumentBuilder;
    friend class Transform;
    friend class Behaviour;
    friend class BehaviourRunner;

    GameObject(std::string name, TransformKind kind);
    static std::unique_ptr<GameObject> MakeDetached(std::string name, TransformKind kind);

    void Attach(std::unique_ptr<Component> c);
    // Running scene and not being torn down: hooks may be delivered.
    bool IsLive() const;
    void RefreshSubtree();
    void SetSceneRecursive(Scene* scene);
    // Takes this object out of its parent's or scene's list and hands over ownership.
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child);
    // Appends to a child or root list, keeping siblingIndex_.
    static void AppendTo(std::vector<std::unique_ptr<GameObject>>& list, std::unique_ptr<GameObject> object);
    // A loader puts a child it built under this one (neither is in a scene yet).
    void LinkChild(std::unique_ptr<GameObject> child);
    // Tells every component here and below that the chain of parents above changed.
    void NotifyParentChanged();
    // Tells this object's components that its list of children or their active flags changed.
    void NotifyChildrenChanged();
    void MarkDestroyPending();
    void NotifyDestroyRecursive();

    std::uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tearingDown_ = false;
    bool rect_ = false; // the transform is a RectTransform
    int layer_ = 0;
    std::uint32_t siblingIndex_ = 0; // place in the parent's children or the scene's roots
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_; // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::pair<int, DestroyListener>> destroyListeners_;
    int nextListenerToken_ = 1;
};

inline void Destroy(GameObject* object) {
    GameObject::Destroy(object);
}

} // namespace engine
