#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/InputField.h"

#include <string>

// The player's profile on screen: name and avatar widgets, the profile button, and the profile
// popup with its name field and avatar grid.
namespace ui {

struct PlayerAvatarUIComponent {
    engine::Handle<engine::Image> image;
};

struct PlayerNameUIComponent {
    engine::Handle<engine::Text> text;
    bool isInputField = false;
    engine::Handle<engine::InputField> inputField;

    // Writes the input field when isInputField, else the text.
    void SetText(const std::string& name) const;
};

struct PlayerUIInitComponent {}; // the widget has been filled once

struct ProfileUIComponent {};      // the profile button
struct ProfileUIClickComponent {}; // it was pressed

struct ProfilePopupComponent {
    engine::Handle<engine::Transform> avatarContent; // the grid's parent
    engine::Handle<engine::GameObject> tutorial;     // the first-time hint
};
struct PopupProfileCloseComponent {}; // its close button was pressed
struct ProfilePopupInitTag {};        // its grid is built
struct ProfilePopupControlTag {};     // its tutorial check is done

struct SelectableAvatarUIComponent {
    engine::Handle<engine::Image> avatarImage;
    engine::Handle<engine::Image> selectedImage;
};
struct SelectableAvatarClickComponent {};
struct SelectableAvatarIDComponent {
    int id = 0;
};
struct SelectableAvatarSelectedComponent {}; // the cell of the current avatar

struct PlayerTextInputComponent {
    engine::Handle<engine::InputField> inputField;
};
struct InputTextUpdateComponent {}; // an edit of the name field ended

// Providers, each bound to the Button (or text field) on its own object where it has an action.
class PlayerAvatarUIProvider final : public Ravi::Ecs::Provider<PlayerAvatarUIComponent> {
public:
    using Provider::Provider;
};
class PlayerNameUIProvider final : public Ravi::Ecs::Provider<PlayerNameUIComponent> {
public:
    using Provider::Provider;
};
class ProfileUIProvider final : public Ravi::Ecs::Provider<ProfileUIComponent> {
public:
    using Provider::Provider;
    void Click();
    void Start() override;
};
class ProfilePopupProvider final : public Ravi::Ecs::Provider<ProfilePopupComponent> {
public:
    using Provider::Provider;
    void CloseButton();
};
class SelectableAvatarUIProvider final : public Ravi::Ecs::Provider<SelectableAvatarUIComponent> {
public:
    using Provider::Provider;
    void OnClick();
    void Start() override;
};
class PlayerTextInputProvider final : public Ravi::Ecs::Provider<PlayerTextInputComponent> {
public:
    using Provider::Provider;
    void InputUpdate();
    void Start() override;
};

void RegisterProfileTypes();

} // namespace ui
