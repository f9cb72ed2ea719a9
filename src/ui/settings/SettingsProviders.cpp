/*
 * Turns presses on the settings screens into changes of the shared DataManager's flags, and wires
 * scene objects to those actions. RegisterSettingsTypes fills each component's handles from the
 * scene fields and attaches the handlers, which then call the methods above it. The popup looks up
 * the DataManager once, in Start, while HapticSettingUI looks it up on each use. The popup's
 * actions write the flags but do not redraw its switches; SettingsUiUpdateSystem does that from
 * the same flags.
 */
#include "common/haptics/HapticSystem.h"
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "services/publisher/Publisher.h"
#include "services/shop/IAPManager.h"
#include "ui/settings/ContactUS.h"
#include "ui/settings/SettingBehaviours.h"
#include "ui/settings/SettingsComponents.h"

namespace ui {

namespace {

// The shared DataManager of the default world (the running scene's), or null.
Ravi::DataManager* SharedDataManager() {
    ecs::World* world = ecs::World::Default();
    // The injections are fetched only once the world is known to have them. A failed cast gives
    // null as well, so callers have a single null case to test.
    if (!world || !Ravi::Ecs::RaviInject::HasWorldInjections(*world)) return nullptr;
    return dynamic_cast<Ravi::DataManager*>(
        Ravi::Ecs::RaviInject::GetWorldInjections(*world).Find(typeid(Ravi::DataManager)));
}

// A haptic request on a new entity of the default world, played however soon after the last.
void RequestHaptic(common::HapticPreset preset) {
    ecs::World* world = ecs::World::Default();
    if (!world) return;
    // Each request gets an entity of its own, so two requests made in the same frame do not
    // overwrite each other.
    world->GetPool<Game::ManagerSystem::HapticComponent>().Set(
        world->CreateEntity(), Game::ManagerSystem::HapticComponent{preset, 0});
}

std::string ContactMessage(const ContactUS::Result& result) {
    switch (result.outcome) {
    case ContactUS::Outcome::Opened:
        return "Your mail app opens with the support mail.";
    case ContactUS::Outcome::SavedToFile:
        return "Your support data is saved in " + result.file + ". Please attach it to the mail.";
    case ContactUS::Outcome::Failed:
        break;
    }
    // Reached by Failed, and by a value outside the cases. A failure can still have left a file,
    // so its path is told whenever there is one.
    return result.file.empty()
               ? "No mail app could be opened."
               : "No mail app could be opened. Your support data is saved in " + result.file + ".";
}

} // namespace

void SettingsUiProvider::Start() {
    // Kept for the popup's whole life and not owned. While it is null, Sound and Haptic return
    // before touching anything.
    dataManager_ = SharedDataManager();
    if (!dataManager_)
        engine::Log::Error("SettingsUiProvider: no shared DataManager; the switches change nothing");
}

void SettingsUiProvider::Sound() {
    if (!dataManager_) return;
    // Flips the stored flag instead of taking the switch's new value, so it must run exactly once
    // per change. With soundActive true, one click stores false, and the next
    // SettingsUiUpdateSystem pass sets the switch to off without a notice.
    dataManager_->GameData.soundActive = !dataManager_->GameData.soundActive;
    RequestHaptic(common::HapticPreset::MediumImpact);
    dataManager_->Save();
}

void SettingsUiProvider::Haptic() {
    if (!dataManager_) return;
    dataManager_->GameData.hapticActive = !dataManager_->GameData.hapticActive;
    // Asked for in both directions, also when the flag has just gone off; HapticSettingUI::Button
    // asks only when it has gone on.
    RequestHaptic(common::HapticPreset::MediumImpact);
    dataManager_->Save();
}

void SettingsUiProvider::Privacy() {
    Walrus::ShowSettingsView();
}

void SettingsUiProvider::RestorePurchases() {
    IAPManager::GetInstance().RestorePurchases();
}

void SettingsUiProvider::Close() {
    // Nothing resets closing_, so a second press neither fires the trigger again nor restarts the
    // 0.2 s wait.
    if (closing_) return;
    closing_ = true;
    if (engine::Animator* a = Get().animator.Get()) a->SetTrigger("close");
    // The wait is held by a component on the entity. With no world or a dead entity nothing could
    // carry it, so the object is destroyed directly, without waiting for the animation.
    ecs::World* w = world();
    if (w && w->IsAlive(entity()))
        w->GetPool<Game::ManagerSystem::DestroyComponent>().Set(
            entity(), Game::ManagerSystem::DestroyComponent{kCloseTime});
    else
        engine::GameObject::Destroy(&gameObject());
}

void SettingsUiProvider::ContactUs() {
    // The mail is attempted even when the popup has no messageText; only the report is skipped
    // then.
    const ContactUS::Result result = ContactUS::ClickContactUs();
    if (engine::Text* text = Get().messageText.Get()) text->text = ContactMessage(result);
}

} // namespace ui

namespace Ravi::UI::Setting {

void HapticSettingUI::Start() {
    Show();
}

void HapticSettingUI::Show() {
    const Ravi::DataManager* data = ui::SharedDataManager();
    // The test reads as (data && hapticActive), so a missing DataManager shows the off sprite.
    if (engine::Image* image = hapticImage.Get())
        image->image = data && data->GameData.hapticActive ? hapticOn : hapticOff;
}

void HapticSettingUI::Button() {
    Ravi::DataManager* data = ui::SharedDataManager();
    if (!data) return;
    data->GameData.hapticActive = !data->GameData.hapticActive;
    data->Save();
    // Show reads the flag afresh from the DataManager, so it has to come after the flip or the old
    // sprite would stay.
    Show();
    if (data->GameData.hapticActive) ui::RequestHaptic(common::HapticPreset::MediumImpact);
}

void PrivacySettingUI::Button() {
    Walrus::ShowSettingsView();
}

void SettingUI::Open() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
}

void SettingUI::Close() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Close");
}

} // namespace Ravi::UI::Setting

namespace ui {

void RegisterSettingsTypes() {
    using engine::Fields;
    using engine::GameObject;
    Ravi::Ecs::RegisterProvider<SettingsUiProvider>(
        "SettingsUiProvider", [](const Fields& f, SettingsUiProvider& p) {
            SettingsUiComponent& c = p.value;
            common::RefComponent(f, "hapticToggle", c.hapticToggle);
            common::RefComponent(f, "soundToggle", c.soundToggle);
            common::RefComponent(f, "animator", c.animator);
            common::RefComponent(f, "soundToggleBall", c.soundToggleBall);
            common::RefComponent(f, "vibrationToggleBall", c.vibrationToggleBall);
            common::RefComponent(f, "messageText", c.messageText);
            c.ballOffPos = f.Vector3("ballOffPos", c.ballOffPos);
            c.ballOnPos = f.Vector3("ballOnPos", c.ballOnPos);
            SettingsUiProvider* provider = &p;
            // The switches act through their own change notice, so a click flips the flag once.
            f.Ref("soundToggle", [provider](GameObject* o) {
                // The same field was stored as a handle above; here it is resolved again to attach
                // the listener. The listener drops the notice's bool because Sound works from the
                // stored flag. A missing object or Toggle leaves the switch without an action.
                if (auto* t = o ? o->GetComponent<engine::Toggle>() : nullptr)
                    t->onValueChanged.AddListener([provider](bool) { provider->Sound(); });
            });
            f.Ref("hapticToggle", [provider](GameObject* o) {
                if (auto* t = o ? o->GetComponent<engine::Toggle>() : nullptr)
                    t->onValueChanged.AddListener([provider](bool) { provider->Haptic(); });
            });
            common::BindButton(f, "privacyButton", [provider] { provider->Privacy(); });
            common::BindButton(f, "restoreButton", [provider] { provider->RestorePurchases(); });
            common::BindButton(f, "closeButton", [provider] { provider->Close(); });
            common::BindButton(f, "contactButton", [provider] { provider->ContactUs(); });
        });
    using namespace Ravi::UI::Setting;
    engine::TypeRegistry::Register("HapticSettingUI", [](GameObject& o, const Fields& f) {
        auto& h = o.AddComponent<HapticSettingUI>();
        common::RefComponent(f, "hapticImage", h.hapticImage);
        h.hapticOn = f.String("hapticOn", "");
        h.hapticOff = f.String("hapticOff", "");
        common::BindButton(f, "button", [&h] { h.Button(); });
    });
    engine::TypeRegistry::Register("PrivacySettingUI", [](GameObject& o, const Fields& f) {
        auto& p = o.AddComponent<PrivacySettingUI>();
        common::BindButton(f, "button", [&p] { p.Button(); });
    });
    engine::TypeRegistry::Register("SettingUI", [](GameObject& o, const Fields& f) {
        common::RefComponent(f, "animator", o.AddComponent<SettingUI>().animator);
    });
}

} // namespace ui
