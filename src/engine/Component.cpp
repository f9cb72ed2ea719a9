#include "engine/Component.h"

#include "engine/BehaviourRunner.h"
#include "engine/GameObject.h"
#include "engine/Hooks.h"

#include <algorithm>

namespace engine {

namespace detail {

std::uint32_t NewComponentTypeId() {
    static std::uint32_t next = 0;
    return next++;
}

namespace {
constexpr std::size_t kFirstRoom = 512;
} // namespace

void ComponentClass::Learn(std::uint32_t typeId, bool yes) {
    // Room for every type id at once, so a class first asked about a type in a warm frame
    // (a tap on a piece not tapped before) does not allocate then.
    if (typeId >= answers_.size())
        answers_.resize(std::max<std::size_t>({typeId + 1, 2 * answers_.size(), kFirstRoom}), kUnknown);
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
