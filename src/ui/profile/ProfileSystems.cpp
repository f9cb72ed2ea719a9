/*
 * Carries the profile from stored data to the screen and back: systems fill the widgets and the
 * popup from the player data, while typed names and picked avatars go through ProfileSave, whose
 * update event makes the widgets redraw. Tags mark entities that are already set up, and the
 * Without filters set in OnAwake keep those from being set up again. Clicks, edits and closes
 * arrive as components and are removed once handled. The saved flags initialized and openedPopup
 * limit the first name and the tutorial hint to one time.
 */
#include "ui/profile/ProfileSystems.h"

#include "common/data/DataEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/profile/ProfileSave.h"

namespace ui {

using Ravi::Ecs::PopupRequestType;
namespace Popup = Ravi::Ecs::PopupUtility;

namespace {

// Shared by the profile button and the automatic first opening, which differ in the request kind.
// A missing holder or template is logged and nothing is queued.
void QueueProfilePopup(ecs::World& w, const Ravi::PrefabHolder* holder, PopupRequestType kind) {
    if (!holder || !holder->profilePrefabs.profilePopupProvider) {
        engine::Log::Error("Profile: no profile popup template; the popup does not open");
        return;
    }
    Popup::PopupOpenRequest(w, holder->profilePrefabs.profilePopupProvider, kind, -1);
}

void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

} // namespace

// ---- PlayerNameInitSystem ----

void PlayerNameInitSystem::OnAwake() {
    if (!dataManager) return;
    Ravi::PlayerData& player = dataManager->GameData.playerData;
    // The flag is saved together with the name, so later starts keep the stored name instead of
    // generating another.
    if (player.initialized) return;
    player.name = common::PlayerNameGenerator::GenerateName();
    player.initialized = true;
    dataManager->Save();
}

// ---- PlayerUISystem ----

void PlayerUISystem::OnAwake() {
    // Widgets without the tag count as new; OnUpdate fills them and adds the tag, after which they
    // change on update events alone.
    newAvatars.Without<PlayerUIInitComponent>();
    newNames.Without<PlayerUIInitComponent>();
}

void PlayerUISystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (dataManager) {
        const Ravi::PlayerData& player = dataManager->GameData.playerData;
        auto showAvatar = [&](const PlayerAvatarUIComponent& widget) {
            if (engine::Image* image = widget.image.Get(); image && avatarDatabase)
                image->image = avatarDatabase->GetAvatar(player.avatarID).avatar;
        };
        newAvatars.ForEach([&](ecs::Entity e, PlayerAvatarUIComponent& widget) {
            showAvatar(widget);
            // Tagged even when the image or the database was missing, so such a widget is not
            // tried again until the next profile update.
            w.GetPool<PlayerUIInitComponent>().Add(e);
        });
        newNames.ForEach([&](ecs::Entity e, PlayerNameUIComponent& widget) {
            widget.SetText(player.name);
            w.GetPool<PlayerUIInitComponent>().Add(e);
        });
        // Covers widgets filled earlier; name and avatar are both rewritten, as the event does not
        // tell which one changed.
        if (Ravi::Ecs::HasEvent<Ravi::PlayerDataUpdateEvent>(w)) {
            avatars.ForEach([&](ecs::Entity, PlayerAvatarUIComponent& widget, PlayerUIInitComponent&) {
                showAvatar(widget);
            });
            names.ForEach([&](ecs::Entity, PlayerNameUIComponent& widget, PlayerUIInitComponent&) {
                widget.SetText(player.name);
            });
        }
    }
    // Outside the dataManager check, so a click is used up and the popup requested even without
    // player data.
    clicks.ForEach([&](ecs::Entity e, ProfileUIClickComponent&) {
        QueueProfilePopup(w, prefabHolder.get(), PopupRequestType::TempOpen);
        w.GetPool<ProfileUIClickComponent>().Remove(e);
    });
}

// ---- PlayerNameTextInputSystem ----

void PlayerNameTextInputSystem::OnUpdate(float) {
    ecs::World& w = *world();
    edited.ForEach([&](ecs::Entity e, PlayerTextInputComponent& input, InputTextUpdateComponent&) {
        if (const engine::InputField* field = input.inputField.Get(); field && dataManager)
            dataManager->Profile().PlayerNameChange(field->text);
        // Removed even when the field or manager is missing, so an edit is handled once and does
        // not come back in the next update.
        w.GetPool<InputTextUpdateComponent>().Remove(e);
    });
}

// ---- ProfilePopupInitSystem ----

void ProfilePopupInitSystem::OnAwake() {
    popups.Without<ProfilePopupInitTag>();
}

void ProfilePopupInitSystem::OnUpdate(float) {
    ecs::World& w = *world();
    popups.ForEach([&](ecs::Entity popup, ProfilePopupComponent& view) {
        // Tagged before the checks below, so a popup that can't be filled logs its error once
        // instead of in every update.
        w.GetPool<ProfilePopupInitTag>().Add(popup);
        const auto cell = prefabHolder ? prefabHolder->profilePrefabs.selectableAvatarUIProvider : nullptr;
        engine::Transform* content = view.avatarContent.Get();
        if (!avatarDatabase || !dataManager || !cell || !content) {
            engine::Log::Error(
                "ProfilePopupInitSystem: no avatar list, cell template or grid; the grid stays empty");
            return;
        }
        // An id outside the list is shown as the first avatar, so that one is highlighted.
        const int current = avatarDatabase->GetAvatar(dataManager->GameData.playerData.avatarID).id;
        // The list position i serves as the avatar id: it is stored on the cell, compared with the
        // current id, and later saved by AvatarSelectSystem. This holds as long as ids in the
        // database equal their positions in the list.
        for (int i = 0; i < avatarDatabase->count(); ++i) {
            engine::GameObject* made = cell->Instantiate(content);
            auto* provider = made ? made->GetComponent<SelectableAvatarUIProvider>() : nullptr;
            if (!provider || provider->entity().IsNull()) {
                engine::Log::Error(
                    "ProfilePopupInitSystem: the avatar cell template has no SelectableAvatarUIProvider");
                return;
            }
            const ecs::Entity e = provider->entity();
            w.GetPool<SelectableAvatarIDComponent>().Set(e, {i});
            const SelectableAvatarUIComponent& look = provider->Get();
            if (engine::Image* image = look.avatarImage.Get())
                image->image = avatarDatabase->avatarSpriteList[static_cast<std::size_t>(i)];
            SetShown(look.selectedImage.Get(), i == current);
            // The component must go with the visible highlight, because AvatarSelectSystem finds
            // the old highlight through it when another cell is picked.
            if (i == current) w.GetPool<SelectableAvatarSelectedComponent>().Add(e);
        }
    });
}

// ---- ProfilePopupCloseSystem ----

void ProfilePopupCloseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    closing.ForEach([&](ecs::Entity popup, ProfilePopupComponent&, PopupProfileCloseComponent&,
                        Ravi::Ecs::PopupAnimationComponent& animation) {
        animation.Hide();
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(popup, {Ravi::Ecs::DestroyTime::ProfilePopup});
        // Edits are saved as they are typed, so a cleared field, or one holding nothing but
        // control characters, has already left an empty name in the save. A generated name
        // replaces it here, and the widgets follow through the update event.
        if (dataManager && dataManager->GameData.playerData.name.empty())
            dataManager->Profile().PlayerNameChange(common::PlayerNameGenerator::GenerateName());
        w.GetPool<PopupProfileCloseComponent>().Remove(popup);
    });
}

// ---- ProfilePopupTutorialSystem ----

void ProfilePopupTutorialSystem::OnAwake() {
    popups.Without<ProfilePopupControlTag>();
    // Asks for the popup while the flag is still false. The flag is set when a popup is really
    // there, not here, so an opening that never happened is asked for again at a later start.
    if (dataManager && !dataManager->GameData.playerData.openedPopup)
        QueueProfilePopup(*world(), prefabHolder.get(), PopupRequestType::Open);
}

void ProfilePopupTutorialSystem::OnUpdate(float) {
    ecs::World& w = *world();
    popups.ForEach([&](ecs::Entity popup, ProfilePopupComponent& view) {
        if (dataManager && !dataManager->GameData.playerData.openedPopup) {
            if (engine::GameObject* hint = view.tutorial.Get()) hint->SetActive(true);
            dataManager->GameData.playerData.openedPopup = true;
            dataManager->Save();
        }
        // Tagged whether or not the hint was shown, so a popup is looked at once.
        w.GetPool<ProfilePopupControlTag>().Add(popup);
    });
}

// ---- AvatarSelectSystem ----

void AvatarSelectSystem::OnUpdate(float) {
    ecs::World& w = *world();
    clicked.ForEach([&](ecs::Entity cell, SelectableAvatarUIComponent& look, SelectableAvatarIDComponent& id,
                        SelectableAvatarClickComponent&) {
        // The old highlight is cleared before the new one is set, so a click on the cell that is
        // already selected hides its image and then shows it again. In the other order that cell
        // would end up unmarked.
        selected.ForEach([&](ecs::Entity other, SelectableAvatarUIComponent& otherLook,
                             SelectableAvatarSelectedComponent&) {
            SetShown(otherLook.selectedImage.Get(), false);
            w.GetPool<SelectableAvatarSelectedComponent>().Remove(other);
        });
        SetShown(look.selectedImage.Get(), true);
        w.GetPool<SelectableAvatarSelectedComponent>().Add(cell);
        w.GetPool<SelectableAvatarClickComponent>().Remove(cell);
        if (dataManager) dataManager->Profile().PlayerAvatarChange(id.id);
    });
}

} // namespace ui
