#pragma once
#include "common/data/DataManager.h"

#include <string>

namespace Ravi {

// The player's name and avatar; each change is announced to the manager's own world.
class ProfileSave {
public:
    explicit ProfileSave(DataManager& owner) : owner_(owner) {}

    // The name is kept cleaned: control characters removed, cut to 20 characters.
    void PlayerNameChange(const std::string& name);
    void PlayerAvatarChange(int avatarID);

private:
    DataManager& owner_;
};

} // namespace Ravi
