#pragma once
#include "engine/Component.h"
#include "engine/ui/UiCallbacks.h"

#include <span>
#include <vector>

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch worked by the Button on its object (added before it): each click flips it.
// graphic is shown while it is on. In a group, turning one on turns the others off, and unless
// the group allows it the one that is on cannot be clicked off.
class Toggle final : public Behaviour {
public:
    Callbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; onValueChanged runs when it changes.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without telling the listeners (a screen showing saved settings).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void NotifyValue();
    // The group, when it is active and enabled: an inactive group rules nothing.
    ToggleGroup* ActiveGroup() const;
    void ShowGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    ToggleGroup* group_ = nullptr; // the group takes itself off its toggles when it goes
};

// Keeps at most one of its toggles on; with allowSwitchOff off, exactly one once any is.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::span<Toggle* const> toggles() const { return toggles_; }

    // Without allowSwitchOff, a group whose toggles are all off turns the first one on; of
    // several that are on, the first stays on.
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    // toggle was turned on: the others go off, telling their listeners when notify is set.
    void NotifyToggleOn(const Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Toggle*> toggles_;
};

} // namespace engine
