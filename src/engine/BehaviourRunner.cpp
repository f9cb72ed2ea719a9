#include "engine/BehaviourRunner.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Every active and enabled behaviour of the loaded scenes. Only one engine runs at a time, and the
// behaviours tell these lists about themselves whether or not it has been made yet.
struct Lists {
    std::vector<Behaviour*> ordered; // in pass order as of the last update; null where one left
    std::vector<Behaviour*> joined;  // since the last update, in no order; null where one left
    std::vector<Behaviour*> running; // ordered, less those below a destroyed object: what runs
    // Parts of running: those yet to start, and those with their own version of each step.
    std::vector<Behaviour*> unstarted, fixed, update, late;
    std::vector<Behaviour*> merged; // scratch
    bool changed = false;
    bool reorder = false; // an object moved: everything is sorted again
    int passes = 0;       // passes under way: running stays as it is until they end
};

Lists& L() {
    static Lists* lists = new Lists; // never freed: behaviours of scenes left at exit still leave
    return *lists;
}

struct InPass {
    InPass() { ++L().passes; }
    ~InPass() { --L().passes; }
};

bool Runs(const Behaviour* b) {
    return b->isActiveAndEnabled() && !b->gameObject().isDestroyed();
}

// A pass skips the objects below one marked for destruction (it only marks what is below it then,
// so one put under it later is not marked itself).
bool BelowDestroyed(const Behaviour& b) {
    for (const GameObject* o = b.gameObject().parent(); o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

int Depth(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent())
        ++d;
    return d;
}

std::size_t SceneIndex(const Scene* scene) {
    const std::size_t n = SceneManager::sceneCount();
    for (std::size_t i = 0; i < n; ++i)
        if (SceneManager::GetSceneAt(i) == scene) return i;
    return n;
}

} // namespace

bool BehaviourRunner::Before(const Behaviour* a, const Behaviour* b) {
    const GameObject* x = &a->gameObject();
    const GameObject* y = &b->gameObject();
    if (x == y) return a->index_ < b->index_;
    int dx = Depth(x), dy = Depth(y);
    // An object's own behaviours come before everything below it.
    for (; dx > dy; --dx)
        if ((x = x->parent()) == y) return false;
    for (; dy > dx; --dy)
        if ((y = y->parent()) == x) return true;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (!x->parent() && x->scene() != y->scene()) return SceneIndex(x->scene()) < SceneIndex(y->scene());
    return x->siblingIndex_ < y->siblingIndex_;
}

void BehaviourRunner::Joined(Behaviour& b) {
    Lists& l = L();
    b.runJoined_ = true;
    b.runSlot_ = static_cast<std::int32_t>(l.joined.size());
    l.joined.push_back(&b);
    l.changed = true;
}

void BehaviourRunner::Left(Behaviour& b) {
    if (b.runSlot_ < 0) return;
    Lists& l = L();
    (b.runJoined_ ? l.joined : l.ordered)[static_cast<std::size_t>(b.runSlot_)] = nullptr;
    b.runSlot_ = -1;
    l.changed = true;
}

void BehaviourRunner::OrderChanged() {
    Lists& l = L();
    l.changed = l.reorder = true;
}

void BehaviourRunner::Update() {
    Lists& l = L();
    if (!l.changed || l.passes > 0) return;
    std::erase(l.ordered, nullptr);
    std::erase(l.joined, nullptr);
    auto before = [](const Behaviour* a, const Behaviour* b) { return Before(a, b); };
    if (l.reorder) {
        l.ordered.insert(l.ordered.end(), l.joined.begin(), l.joined.end());
        for (Behaviour* b : l.ordered)
            b->belowDestroyed_ = BelowDestroyed(*b);
        std::sort(l.ordered.begin(), l.ordered.end(), before);
    } else if (!l.joined.empty()) {
        for (Behaviour* b : l.joined)
            b->belowDestroyed_ = BelowDestroyed(*b);
        std::sort(l.joined.begin(), l.joined.end(), before);
        if (l.joined.size() <= 8) {
            for (Behaviour* b : l.joined)
                l.ordered.insert(std::upper_bound(l.ordered.begin(), l.ordered.end(), b, before), b);
        } else {
            l.merged.resize(l.ordered.size() + l.joined.size());
            std::merge(l.ordered.begin(), l.ordered.end(), l.joined.begin(), l.joined.end(), l.merged.begin(),
                       before);
            l.ordered.swap(l.merged);
        }
    }
    l.joined.clear();
    // Each hook list has room for every behaviour there has been room for, so a frame in which a
    // behaviour comes back (a screw's parts after a landing) does not grow them.
    for (auto* list : {&l.running, &l.unstarted, &l.fixed, &l.update, &l.late}) {
        list->clear();
        list->reserve(l.ordered.capacity());
    }
    for (std::size_t i = 0; i < l.ordered.size(); ++i) {
        Behaviour* b = l.ordered[i];
        b->runJoined_ = false;
        b->runSlot_ = static_cast<std::int32_t>(i);
        if (b->belowDestroyed_) continue;
        l.running.push_back(b);
        if (!b->started_) l.unstarted.push_back(b);
        // Skipping an empty hook changes nothing: it could only have been called.
        const unsigned hooks = b->class_ ? b->class_->hooks : unsigned{detail::ComponentClass::kAllHooks};
        if (hooks & detail::ComponentClass::kFixedUpdate) l.fixed.push_back(b);
        if (hooks & detail::ComponentClass::kUpdate) l.update.push_back(b);
        if (hooks & detail::ComponentClass::kLateUpdate) l.late.push_back(b);
    }
    l.changed = l.reorder = false;
}

const std::vector<Behaviour*>& BehaviourRunner::Running() {
    Update();
    return L().running;
}

void BehaviourRunner::Run(Pass pass) {
    // The lists as they stand now: behaviours that join during the pass run from the next one on.
    Update();
    Lists& l = L();
    InPass inPass;
    if (pass != Pass::Late && !l.unstarted.empty()) {
        for (Behaviour* b : l.unstarted)
            if (Runs(b) && !b->started_) {
                b->started_ = true;
                RunGuarded("Start", b, [b] { b->Start(); });
            }
        if (l.passes == 1) std::erase_if(l.unstarted, [](const Behaviour* b) { return b->started_; });
    }
    const std::vector<Behaviour*>& list = pass == Pass::Fixed    ? l.fixed
                                          : pass == Pass::Update ? l.update
                                                                 : l.late;
    for (Behaviour* b : list) {
        if (!Runs(b) || !b->started_) continue;
        switch (pass) {
        case Pass::Fixed:
            RunGuarded("FixedUpdate", b, [b] { b->FixedUpdate(); });
            break;
        case Pass::Update:
            RunGuarded("Update", b, [b] { b->Update(); });
            break;
        case Pass::Late:
            RunGuarded("LateUpdate", b, [b] { b->LateUpdate(); });
            break;
        }
    }
}

void BehaviourRunner::BroadcastFocus(bool hasFocus) {
    const std::vector<Behaviour*>& list = Running();
    InPass inPass;
    for (Behaviour* b : list)
        if (Runs(b)) RunGuarded("OnApplicationFocus", b, [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
}

} // namespace engine
