#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Hooks.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

bool Behaviour::isActiveAndEnabled() const { return enabledDelivered_; }

void Behaviour::Refresh() {
    const GameObject& go = gameObject();
    auto active = [&go] { return go.IsLive() && go.activeInHierarchy(); };
    if (!awoken_ && active()) {
        awoken_ = true;
        RunGuarded("Awake", this, [this] { Awake(); });
    }
    const bool want = enabled_ && active();
    if (want && !enabledDelivered_) {
        enabledDelivered_ = true;
        RunGuarded("OnEnable", this, [this] { OnEnable(); });
    } else if (!want && enabledDelivered_) {
        enabledDelivered_ = false;
        RunGuarded("OnDisable", this, [this] { OnDisable(); });
    }
}

} // namespace engine
