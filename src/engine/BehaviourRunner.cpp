#include "engine/BehaviourRunner.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

void CollectFrom(GameObject& o, std::vector<Behaviour*>& out) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(&o.component(i)); b && b->isActiveAndEnabled()) out.push_back(b);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectFrom(*o.child(i), out);
}

bool Runs(const Behaviour* b) { return b->isActiveAndEnabled() && !b->gameObject().isDestroyed(); }

} // namespace

void BehaviourRunner::Collect() {
    list_.clear();
    for (std::size_t s = 0; s < SceneManager::sceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        for (std::size_t i = 0; i < scene->rootCount(); ++i) CollectFrom(*scene->root(i), list_);
    }
}

void BehaviourRunner::Run(Pass pass) {
    Collect();
    if (pass != Pass::Late)
        for (Behaviour* b : list_)
            if (Runs(b) && !b->started_) {
                b->started_ = true;
                RunGuarded("Start", b, [b] { b->Start(); });
            }
    for (Behaviour* b : list_) {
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
    Collect();
    for (Behaviour* b : list_)
        if (Runs(b)) RunGuarded("OnApplicationFocus", b, [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
}

} // namespace engine
