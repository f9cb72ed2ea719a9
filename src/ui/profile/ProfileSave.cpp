/*
 * Stores a new name or avatar in the manager's player data, saves, and then sends the update
 * event, so a listener that reads the player data finds the change already there.
 */
#include "ui/profile/ProfileSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "common/profile/ProfileDatabases.h"

namespace Ravi {

ProfileSave DataManager::Profile() {
    return ProfileSave(*this);
}

void ProfileSave::PlayerNameChange(const std::string& name) {
    auto& player = owner_.GameData.playerData;
    player.name = common::PlayerName::Clean(name);
    owner_.Save();
    SaveOps::Send(owner_.OwnWorld(), PlayerDataUpdateEvent{{}, player});
}

void ProfileSave::PlayerAvatarChange(int avatarID) {
    auto& player = owner_.GameData.playerData;
    player.avatarID = avatarID;
    owner_.Save();
    SaveOps::Send(owner_.OwnWorld(), PlayerDataUpdateEvent{{}, player});
    // Carries the id alone, besides the general update above.
    SaveOps::Send(owner_.OwnWorld(), PlayerAvatarChangeEvent{{}, avatarID});
}

} // namespace Ravi
