#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutGroups.h"

#include <algorithm>

namespace engine {
namespace {

bool HasActiveController(const GameObject& o) {
    bool any = false;
    o.ForEachComponent<LayoutController>(
        [&any](const LayoutController& c) { any = any || c.isActiveAndEnabled(); });
    return any;
}

bool HasActiveGroup(const GameObject& o) {
    bool any = false;
    o.ForEachComponent<LayoutGroup>([&any](const LayoutGroup& g) { any = any || g.isActiveAndEnabled(); });
    return any;
}

// The children a pass goes through: active UI objects that stay. The whole subtree is visited,
// so a group below a plain object that a group above resized is laid out again too.
template <class F> void ForEachLaidChild(const GameObject& o, F&& f) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = *o.child(i);
        if (child.activeSelf() && !child.isDestroyed() && child.rectTransform()) f(child);
    }
}

} // namespace

void LayoutRebuilder::Calculate(GameObject& o, int axis) {
    ForEachLaidChild(o, [axis](GameObject& child) { Calculate(child, axis); });
    o.ForEachComponent<LayoutController>([axis](LayoutController& c) {
        if (c.isActiveAndEnabled()) c.CalculateLayoutInput(axis);
    });
}

void LayoutRebuilder::Control(GameObject& o, int axis) {
    for (const bool ownRect : {true, false})
        o.ForEachComponent<LayoutController>([axis, ownRect](LayoutController& c) {
            if (c.isActiveAndEnabled() && c.controlsOwnRect() == ownRect) c.SetLayout(axis);
        });
    ForEachLaidChild(o, [axis](GameObject& child) { Control(child, axis); });
}

std::vector<Handle<RectTransform>>& LayoutRebuilder::Pending() {
    static std::vector<Handle<RectTransform>>* pending = [] {
        auto* v =
            new std::vector<Handle<RectTransform>>; // never freed: groups of scenes left at exit still mark
        v->reserve(64);
        return v;
    }();
    return *pending;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    GameObject& root = layoutRoot.gameObject();
    if (!root.activeInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (GameObject* p = rect.gameObject().parent(); p && p->rectTransform() && HasActiveGroup(*p);
         p = p->parent())
        root = p->rectTransform();
    if (root == &rect && !HasActiveController(rect.gameObject())) return;
    auto& pending = Pending();
    if (std::any_of(pending.begin(), pending.end(),
                    [root](const Handle<RectTransform>& h) { return h.Get() == root; }))
        return;
    pending.emplace_back(root);
}

void LayoutRebuilder::RebuildDirtyLayouts() {
    auto& pending = Pending();
    // Laying out marks nothing, so the list stays as it is while it is worked through.
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (RectTransform* rt = pending[i].Get()) ForceRebuildLayoutImmediate(*rt);
    pending.clear();
}

std::size_t LayoutRebuilder::pendingCount() {
    return Pending().size();
}

} // namespace engine
