/*
 * Holds on/off states, mirrors each in its graphic's enabled flag, and lets a group switch off its
 * other toggles. Membership is kept on both sides, in the toggle's group_ and the group's
 * toggles_, so joining, leaving and destruction update both. A change made through Set reaches the
 * graphic first, then the group's other toggles, then the toggle's own listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UiComponents.h"

#include <algorithm>

namespace engine {

void Toggle::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) {
        Log::Warning("Toggle '" + gameObject().name() +
                     "': no Button on its object, so it cannot be clicked");
        return;
    }
    // The listener stays with the button, so it holds a handle and checks it on each click instead
    // of relying on a raw this.
    button->onClick.AddListener([self = Handle<Toggle>(this)] {
        Toggle* t = self.Get();
        if (t && t->isActiveAndEnabled()) t->SetIsOn(!t->isOn());
    });
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_) return;
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (!group_) return;
    group_->toggles_.push_back(this);
    // A toggle that joins while on wins over the members already on, and their listeners are told.
    if (isOn_ && ActiveGroup()) group_->NotifyToggleOn(*this, true);
}

ToggleGroup* Toggle::ActiveGroup() const {
    return group_ && group_->isActiveAndEnabled() ? group_ : nullptr;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = ActiveGroup();
    // The request is dropped before anything changes, so neither the graphic nor the listeners see
    // it. With another toggle still on, switching off is allowed.
    if (!on && group && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return; // the last one stays on
    // Stored before anyone is notified, so a listener reads the new state, and one that sets the
    // same value again returns at the first check.
    isOn_ = on;
    ShowGraphic();
    if (on && group) group->NotifyToggleOn(*this, notify);
    if (notify) NotifyValue();
}

void Toggle::NotifyValue() {
    onValueChanged.InvokeLabelled([this] { return "onValueChanged of toggle '" + gameObject().name() + "'"; },
                                  isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&toggle](const Toggle* t) { return t != &toggle && t->isOn(); });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    // By index: a listener may add toggles to the group or take them off it.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        // Skipping toggles that are already off means listeners hear only of real changes.
        if (t == &toggle || !t->isOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->NotifyValue();
    }
}

void ToggleGroup::Start() {
    if (allowSwitchOff || toggles_.empty()) return;
    const auto firstOn =
        std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
    // Turning the first one on goes through SetIsOn, so its listeners run; when one is on already,
    // only the others that go off notify.
    if (firstOn == toggles_.end())
        toggles_.front()->SetIsOn(true);
    else
        NotifyToggleOn(**firstOn, true);
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
    toggles_.clear();
}

} // namespace engine
