#pragma once
#include "common/data/DataManager.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Toggle.h"

// The settings popup: the sound and haptics switches, privacy, restore purchases, the support
// mail and the close button.
namespace ui {

// Open the settings popup (sent by the home menu's and the level menu's settings buttons).
struct OpenSettingsEvent : Ravi::Ecs::IEvent {};

struct SettingsUiComponent {
    engine::Handle<engine::Toggle> hapticToggle;
    engine::Handle<engine::Toggle> soundToggle;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RectTransform> soundToggleBall;
    engine::Handle<engine::RectTransform> vibrationToggleBall;
    engine::Vec3 ballOffPos{};
    engine::Vec3 ballOnPos{};
    // Where the popup tells the player what became of the support mail (our addition: a mail
    // too long for a link is saved to a file, and the player must learn where).
    engine::Handle<engine::Text> messageText;
};

// On the settings popup's root. Its button actions work on the shared DataManager of the
// default world, fetched when the popup starts.
class SettingsUiProvider final : public Ravi::Ecs::Provider<SettingsUiComponent> {
public:
    using Provider::Provider;

    void Start() override;

    void Sound();
    void Haptic();
    void Privacy();
    void RestorePurchases();
    void Close();
    void ContactUs();

    // The popup's entity gets this long a DestroyComponent when closed (its "close" animation).
    static constexpr float kCloseTime = 0.2f;

private:
    Ravi::DataManager* dataManager_ = nullptr;
    bool closing_ = false;
};

void RegisterSettingsTypes();

} // namespace ui
