#include "engine/Component.h"

#include "engine/BehaviourRunner.h"
#include "engine/GameObject.h"
#include "engine/Hooks.h"

namespace engine {

namespace detail {

std::uint32_t NewComponentTypeId() {
    static std::uint32_t next = 0;
    return next++;
}

void ComponentClass::Learn(std::uint32_t typeId, bool yes) {
    if (typeId >= answers_.size()) answers_.resize(typeId + 1, kUnknown);
    answers_[typeId] = yes ? kYes : kNo;
}

} // namespace detail

Transform& Component::transform() const {
    return owner_->transform();
}

Behaviour::~Behaviour() {
    if (runSlot_ >= 0) BehaviourRunner::Left(*this); // only when freed outside a teardown
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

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
        BehaviourRunner::Joined(*this);
        RunGuarded("OnEnable", this, [this] { OnEnable(); });
    } else if (!want && enabledDelivered_) {
        enabledDelivered_ = false;
        BehaviourRunner::Left(*this);
        RunGuarded("OnDisable", this, [this] { OnDisable(); });
    }
}

} // namespace engine
