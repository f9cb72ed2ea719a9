/*
 * Opens the settings popup on request and carries the saved flags to every open popup's switches
 * and knobs. Data flows one way here, from DataManager to screen.
 */
#include "ui/settings/SettingsSystems.h"

#include "common/popup/PopupUtility.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Transform.h"

#include <algorithm>

namespace ui {

void SettingsOpenSystem::OnUpdate(float) {
    if (!Ravi::Ecs::HasEvent<OpenSettingsEvent>(*world()) || !prefabHolder) return;
    ecs::World* target = ecs::World::Default() ? ecs::World::Default() : world();
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*target, prefabHolder->settingsPopup,
                                              Ravi::Ecs::PopupRequestType::ImmediateOpen, -1);
}

namespace {

void EaseKnob(const engine::Handle<engine::RectTransform>& knob, const engine::Vec3& target, float share) {
    engine::RectTransform* rect = knob.Get();
    if (!rect) return;
    const engine::Vec3 p = rect->localPosition();
    rect->SetLocalPosition(p + (target - p) * share);
}

} // namespace

void SettingsUiUpdateSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    const bool sound = dataManager->GameData.soundActive;
    const bool haptic = dataManager->GameData.hapticActive;
    // At 60 frames a second the share is 20/60, a third of the way left. A 0.1 s frame would give
    // 2, so the clamp to 1 makes the knob land instead of overshooting.
    const float share = std::clamp(20.f * deltaTime, 0.f, 1.f);
    popups.ForEach([&](ecs::Entity, SettingsUiComponent& ui) {
        // A normal set would send the change notice, which runs Haptic or Sound and flips the flag
        // straight back.
        if (engine::Toggle* t = ui.hapticToggle.Get()) t->SetIsOnWithoutNotify(haptic);
        if (engine::Toggle* t = ui.soundToggle.Get()) t->SetIsOnWithoutNotify(sound);
        EaseKnob(ui.vibrationToggleBall, haptic ? ui.ballOnPos : ui.ballOffPos, share);
        EaseKnob(ui.soundToggleBall, sound ? ui.ballOnPos : ui.ballOffPos, share);
    });
}

} // namespace ui
