/*
 * Builds and reshapes the tree of objects, and takes subtrees out of it in two stages: a mark made
 * at once and a teardown run later from a queue. An attached object is owned by one list, its
 * parent's children or its scene's roots, and siblingIndex_ must match its place there, because
 * Detach finds the object by that index alone. Changes to the tree therefore put the lists and
 * indices right first and only then notify components and refresh behaviours, whose hooks may
 * change the tree again. Flush hands each queued object to DestroyNow, which stops the subtree,
 * tells it, detaches it and frees it.
 */
#include "engine/GameObject.h"

#include "engine/BehaviourRunner.h"
#include "engine/DestroyQueue.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t g_nextObjectId = 1;
std::uint64_t g_nextComponentIndex = 1;
// Handles rather than raw pointers, because a queued object may be gone by the time Flush reaches
// its entry.
std::vector<Handle<GameObject>> g_pendingDestroy;
} // namespace

// The transform is put in place by hand, not through Attach, so it gets no EngineAttached call.
// transform_ only borrows it; the pointer stays valid when components_ grows, because the list
// holds unique_ptrs.
GameObject::GameObject(std::string name, TransformKind kind) : id_(g_nextObjectId++), name_(std::move(name)) {
    std::unique_ptr<Transform> t;
    rect_ = kind == TransformKind::Rect;
    if (rect_) {
        t = std::make_unique<RectTransform>();
        t->class_ = &detail::ClassOf<RectTransform>();
    } else {
        t = std::make_unique<Transform>();
        t->class_ = &detail::ClassOf<Transform>();
    }
    transform_ = t.get();
    t->owner_ = this;
    t->creation_ = g_nextComponentIndex++;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name, TransformKind kind) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), kind));
}

// With a parent, the scene comes from AdoptChild, so the new object has none if the parent has
// none. The active scene matters only for a root.
GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    if (parent) {
        auto owned = MakeDetached(std::move(name), kind);
        GameObject* raw = owned.get();
        parent->gameObject().AdoptChild(std::move(owned));
        return raw;
    }
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error("GameObject::Create('" + name + "'): no active scene to put it in");
        return nullptr;
    }
    return scene->CreateObject(std::move(name), kind);
}

// The whole subtree is marked but only its top is queued. Destroying a parent and then its child
// queues just the parent, as the mark has already reached the child; in the other order both are
// queued and the child goes first.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->MarkDestroyPending();
    DestroyQueue::Add(object);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// The subtree is refreshed because activeInHierarchy of every descendant depends on this flag. The
// parent hears of it last, when the behaviours below have been refreshed.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshSubtree();
    if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::SetLayer(int layer) {
    // A rejected value leaves the old layer in place.
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("GameObject '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

RectTransform* GameObject::rectTransform() const {
    // rect_ is set once, in the constructor, together with the type of transform made there, so
    // the cast needs no runtime check.
    return rect_ ? static_cast<RectTransform*>(transform_) : nullptr;
}

// For "a/b" the first round looks for "a" and leaves "b", the second looks for "b" and leaves
// nothing. Among children of the same name the first in sibling order wins, with no return to try
// the next one if the rest of the path fails below it. An empty path never leaves this object and
// gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own child is refused too. A
    // cycle would make every walk up the parents endless.
    for (const GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("GameObject '" + name_ + "': cannot become a child of its own descendant '" +
                       newParent->name_ + "'");
            return;
        }
    if (!newParent && !scene_) {
        Log::Error("GameObject '" + name_ + "': no scene to become a root of");
        return;
    }
    // The world pose has to be read while the old parent chain is still in place; it is written
    // back only after the new one is linked and announced.
    const Vec3 pos = transform_->position();
    const float rot = transform_->rotation();
    const Vec3 scale = transform_->lossyScale();

    Scene* scene = scene_;
    GameObject* oldParent = parent_;
    // self is the only owner until AppendTo takes it; returning in between would free this object.
    auto self = Detach();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (newParent) {
        parent_ = newParent;
        AppendTo(newParent->children_, std::move(self));
        SetSceneRecursive(newParent->scene_);
    } else {
        AppendTo(scene->roots_, std::move(self));
    }
    BehaviourRunner::OrderChanged();
    NotifyParentChanged();
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        transform_->SetLossyScale(scale);
    }
    RefreshSubtree();
    if (parent_) parent_->NotifyChildrenChanged();
}

// Moving a in [a, b, c, d] to index 2 gives [b, c, a, d]; moving d to index 1 gives [a, d, b, c].
// Only the places from the lower index to the higher one change, so only those are renumbered.
void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex_;
    const std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    if (from < to)
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(from),
                    list.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    list.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(to),
                    list.begin() + static_cast<std::ptrdiff_t>(from),
                    list.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i)
        list[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
    BehaviourRunner::OrderChanged();
    if (parent_) parent_->NotifyChildrenChanged();
}

int GameObject::AddDestroyListener(DestroyListener listener) {
    const int token = nextListenerToken_++;
    destroyListeners_.emplace_back(token, std::move(listener));
    return token;
}

void GameObject::RemoveDestroyListener(int token) {
    std::erase_if(destroyListeners_, [token](const auto& l) { return l.first == token; });
}

// Owner, creation number and index are set before EngineAttached runs, since that call may look at
// them or add further components. creation_ orders components across all objects, index_ only
// within this one.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->creation_ = g_nextComponentIndex++;
    raw->index_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(std::move(c));
    raw->EngineAttached();
    if (auto* b = ComponentAs<Behaviour>(raw)) b->Refresh();
}

// Setting tearingDown_ is enough to make this false, which DestroyNow relies on to have the
// refresh stop the behaviours.
bool GameObject::IsLive() const {
    return scene_ && scene_->activated_ && !tearingDown_;
}

void GameObject::RefreshSubtree() {
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = ComponentAs<Behaviour>(components_[i].get())) b->Refresh();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshSubtree();
}

// A dying object's components are not told about children lost during the teardown.
void GameObject::NotifyChildrenChanged() {
    if (tearingDown_) return;
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->EngineChildrenChanged();
}

void GameObject::NotifyParentChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->EngineParentChanged();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->NotifyParentChanged();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->SetSceneRecursive(scene);
}

// Needs a parent or a scene, and a correct siblingIndex_. Later siblings move down one place:
// taking b from [a, b, c] gives c index 1. scene_ is left as it was and nobody is notified, so
// both are up to the caller.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t at = siblingIndex_;
    std::unique_ptr<GameObject> self = std::move(list[at]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < list.size(); ++i)
        list[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
    parent_ = nullptr;
    return self;
}

void GameObject::SetAsLastSibling() {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t at = siblingIndex_;
    // Already last: nothing moves, so nobody is notified.
    if (at + 1 >= list.size()) return;
    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(at),
                list.begin() + static_cast<std::ptrdiff_t>(at) + 1, list.end());
    for (std::size_t i = at; i < list.size(); ++i)
        list[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
    BehaviourRunner::OrderChanged();
    if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::AppendTo(std::vector<std::unique_ptr<GameObject>>& list,
                          std::unique_ptr<GameObject> object) {
    object->siblingIndex_ = static_cast<std::uint32_t>(list.size());
    list.push_back(std::move(object));
}

// Unlike AdoptChild this passes on no scene, refreshes no behaviours and does not notify the
// parent's components.
void GameObject::LinkChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    AppendTo(children_, std::move(child));
    raw->NotifyParentChanged();
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    AppendTo(children_, std::move(child));
    raw->NotifyParentChanged();
    // The scene must be set before RefreshSubtree below, because IsLive reads it.
    raw->SetSceneRecursive(scene_);
    // A child added to an object that is waiting to be destroyed will go with it, so it has to
    // report isDestroyed from the start.
    if (destroyPending_) raw->MarkDestroyPending();
    raw->RefreshSubtree();
    NotifyChildrenChanged();
}

void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : children_)
        c->MarkDestroyPending();
}

// Parents are told before their children, and on each object the components before the listeners.
// Each call is guarded, so one that throws does not keep the others from running.
void GameObject::NotifyDestroyRecursive() {
    tearingDown_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        RunGuarded("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    // Working on the copy also means that a listener removed by an earlier one still runs this
    // time, and one added now does not.
    auto listeners = destroyListeners_; // a listener may remove itself
    // Pairs, not a structured binding: clang 14 cannot capture one in the lambda.
    for (auto& entry : listeners)
        RunGuarded("destroy listener of '" + name_ + "'", [&] { entry.second(*this); });
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->NotifyDestroyRecursive();
}

// --- deferred destruction -------------------------------------------------------------------

void DestroyQueue::Add(GameObject* object) {
    g_pendingDestroy.emplace_back(object);
}

bool DestroyQueue::empty() {
    return g_pendingDestroy.empty();
}

void DestroyQueue::Flush() {
    // OnDestroy may destroy more objects; they are handled in this same pass.
    for (std::size_t i = 0; i < g_pendingDestroy.size(); ++i) {
        // Copied out, as DestroyNow can add to the queue and move its storage.
        Handle<GameObject> h = g_pendingDestroy[i];
        if (GameObject* o = h.Get()) DestroyNow(o);
    }
    g_pendingDestroy.clear();
}

// Stops the subtree, tells it and then frees it, in that order. Hooks run while the object is
// still linked to its parent and scene.
void DestroyQueue::DestroyNow(GameObject* object) {
    if (!object->parent_ && !object->scene_) return; // still being built by a loader, which owns it
    object->MarkDestroyPending();
    // Kept between calls, with room for a big subtree: destroying must not allocate.
    static std::vector<GameObject*> stack = [] {
        std::vector<GameObject*> v;
        v.reserve(256);
        return v;
    }();
    // The one shared stack is enough because this loop runs no hooks and so cannot be entered
    // again before it is done.
    stack.assign(1, object);
    while (!stack.empty()) { // stop first, so OnDisable comes before any OnDestroy
        GameObject* o = stack.back();
        stack.pop_back();
        o->tearingDown_ = true;
        for (auto& c : o->children_)
            stack.push_back(c.get());
    }
    object->RefreshSubtree();
    object->NotifyDestroyRecursive();
    // Read first, because Detach clears parent_.
    GameObject* parent = object->parent_;
    // owned keeps the object alive until the function returns, so the parent's components are
    // notified when it has left the list but is not yet freed.
    auto owned = object->Detach();
    if (parent) parent->NotifyChildrenChanged();
}

} // namespace engine
