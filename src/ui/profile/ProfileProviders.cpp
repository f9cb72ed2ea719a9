/*
 * Connects the profile's scene objects to the ECS. Registration reads the scene fields into the
 * components' handles, and listeners are bound there or in Start. A press or a finished edit does
 * no work of its own: it puts a tag on the provider's own entity, for systems to find in their
 * update. Listeners on other objects hold a handle instead of a plain pointer, because a button or
 * field may outlive its provider.
 */
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/profile/ProfileComponents.h"

namespace ui {
namespace {

// A press can still arrive when the world or the entity is gone; it is then dropped.
template <class T, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    if (w && w->IsAlive(provider.entity())) w->template GetPool<T>().Add(provider.entity());
}

} // namespace

// It is const because only the widget behind the handle changes, not the component. With
// isInputField set and no field there, nothing is written and the text is not used in its place.
void PlayerNameUIComponent::SetText(const std::string& name) const {
    if (isInputField) {
        if (engine::InputField* field = inputField.Get()) field->text = name;
    } else if (engine::Text* label = text.Get()) {
        label->text = name;
    }
}

void ProfileUIProvider::Click() {
    TagOwnEntity<ProfileUIClickComponent>(*this);
}
// The button is looked for on the provider's own object, so the scene file needs no reference to
// it.
void ProfileUIProvider::Start() {
    common::BindOwnButton(*this, &ProfileUIProvider::Click);
}

void ProfilePopupProvider::CloseButton() {
    TagOwnEntity<PopupProfileCloseComponent>(*this);
}

void SelectableAvatarUIProvider::OnClick() {
    TagOwnEntity<SelectableAvatarClickComponent>(*this);
}
void SelectableAvatarUIProvider::Start() {
    common::BindOwnButton(*this, &SelectableAvatarUIProvider::OnClick);
}

void PlayerTextInputProvider::InputUpdate() {
    TagOwnEntity<InputTextUpdateComponent>(*this);
}
void PlayerTextInputProvider::Start() {
    // Read in Start, after registration has supplied the reference.
    engine::InputField* field = Get().inputField.Get();
    // A missing field costs only the edit notice, and the warning names the object to look at.
    if (!field) {
        engine::Log::Warning("PlayerTextInputProvider '" + gameObject().name() + "': no text field");
        return;
    }
    engine::Handle<PlayerTextInputProvider> self(this);
    // The end of an edit (Return, a press elsewhere): while typing, the name widgets' refresh would
    // otherwise write the stored name back into the field under the player's fingers.
    field->onEndEdit.AddListener([self](const std::string&) {
        // An empty handle means the provider is gone, and the edit is ignored.
        if (PlayerTextInputProvider* p = self.Get()) p->InputUpdate();
    });
}

// The names given here are the ones scene files use, and the field keys must match them too.
void RegisterProfileTypes() {
    using engine::Fields;
    using Ravi::Ecs::RegisterProvider;
    RegisterProvider<PlayerAvatarUIProvider>(
        "PlayerAvatarUIProvider",
        [](const Fields& f, PlayerAvatarUIProvider& p) { common::RefComponent(f, "image", p.value.image); });
    RegisterProvider<PlayerNameUIProvider>("PlayerNameUIProvider",
                                           [](const Fields& f, PlayerNameUIProvider& p) {
                                               common::RefComponent(f, "text", p.value.text);
                                               // A plain label is the default, so just the widgets
                                               // that write to an input field need the flag.
                                               p.value.isInputField = f.Bool("isInputField", false);
                                               common::RefComponent(f, "inputField", p.value.inputField);
                                           });
    RegisterProvider<ProfileUIProvider>("ProfileUIProvider");
    // This popup has no Start: its buttons sit on other objects, so they are bound while its
    // references are read.
    RegisterProvider<ProfilePopupProvider>(
        "ProfilePopupProvider", [](const Fields& f, ProfilePopupProvider& p) {
            common::RefTransform(f, "avatarContent", p.value.avatarContent);
            f.Ref("tutorial", p.value.tutorial);
            // The Buttons on the referenced objects (the corner cross and the done button) close the popup.
            for (const char* key : {"closeButton", "doneButton"})
                f.Ref(key, [&p, where = f.context() + "." + key](engine::GameObject* o) {
                    // The callback gets the referenced object, which may be null.
                    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
                    if (!button) {
                        // Warns only when an object was found but has no Button; a null object is
                        // passed over without a word here.
                        if (o) engine::Fields::Warn(where, "no Button to press");
                        return;
                    }
                    engine::Handle<ProfilePopupProvider> self(&p);
                    // Both keys get the same action, so the cross and the done button leave the
                    // same tag and cannot be told apart later.
                    button->onClick.AddListener([self] {
                        if (ProfilePopupProvider* popup = self.Get()) popup->CloseButton();
                    });
                });
        });
    RegisterProvider<SelectableAvatarUIProvider>(
        "SelectableAvatarUIProvider", [](const Fields& f, SelectableAvatarUIProvider& p) {
            common::RefComponent(f, "avatarImage", p.value.avatarImage);
            common::RefComponent(f, "selectedImage", p.value.selectedImage);
        });
    RegisterProvider<PlayerTextInputProvider>("PlayerTextInputProvider",
                                              [](const Fields& f, PlayerTextInputProvider& p) {
                                                  common::RefComponent(f, "inputField", p.value.inputField);
                                              });
}

} // namespace ui
