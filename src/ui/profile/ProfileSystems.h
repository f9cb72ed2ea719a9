#pragma once
#include "common/data/DataManager.h"
#include "common/profile/ProfileDatabases.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ui/profile/ProfileComponents.h"

// The player profile, in group order: a first name at the first home screen; widgets filled once
// and again on every profile change; the profile button and the one automatic first opening
// queue the popup; the popup builds its avatar grid, shows its hint the first time, takes a typed
// name and a picked avatar, and on closing never leaves the name empty.
namespace ui {

class PlayerNameInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    void OnAwake() override;
};

class PlayerUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatarDatabase{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<PlayerAvatarUIComponent> newAvatars{this};
    Ravi::Ecs::Query<PlayerNameUIComponent> newNames{this};
    Ravi::Ecs::Query<PlayerAvatarUIComponent, PlayerUIInitComponent> avatars{this};
    Ravi::Ecs::Query<PlayerNameUIComponent, PlayerUIInitComponent> names{this};
    Ravi::Ecs::Query<ProfileUIClickComponent> clicks{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class PlayerNameTextInputSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<PlayerTextInputComponent, InputTextUpdateComponent> edited{this};
    void OnUpdate(float deltaTime) override;
};

class ProfilePopupInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::AvatarDatabaseSO> avatarDatabase{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<ProfilePopupComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class ProfilePopupCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<ProfilePopupComponent, PopupProfileCloseComponent, Ravi::Ecs::PopupAnimationComponent>
        closing{this};
    void OnUpdate(float deltaTime) override;
};

class ProfilePopupTutorialSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<ProfilePopupComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class AvatarSelectSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<SelectableAvatarUIComponent, SelectableAvatarSelectedComponent> selected{this};
    Ravi::Ecs::Query<SelectableAvatarUIComponent, SelectableAvatarIDComponent, SelectableAvatarClickComponent>
        clicked{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
