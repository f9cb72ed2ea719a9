#pragma once
#include "ecs/ravi/Injection.h"

#include <string>
#include <string_view>
#include <vector>

// The player's profile assets: the avatar pictures and the nickname list, which also name and
// picture the live events' simulated opponents, and the rules of a player's name.
namespace common {

struct AvatarData {
    int id = 0;
    std::string avatar; // picture (asset path)
};

class AvatarDatabaseSO final : public Ravi::Ecs::Injectable {
public:
    std::vector<std::string> avatarSpriteList;

    // The avatar at index id; an id outside the list is read as the first avatar (logged).
    AvatarData GetAvatar(int id) const;
    // A uniformly drawn avatar.
    AvatarData GetRandomAvatar() const;
    int count() const { return static_cast<int>(avatarSpriteList.size()); }

    bool LoadFromFile(const std::string& file);
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("avatarSpriteList", s.avatarSpriteList);
    }
};

struct NicknameData {
    int id = 0;
    std::string nickname;
};

class NicknameDatabaseSO final : public Ravi::Ecs::Injectable {
public:
    std::vector<std::string> nicknames;
    int createUsernameChance = 10; // percent of opponents with a made-up "User" name

    // A list index, or (createUsernameChance percent of the time) a made-up negative id.
    int GetRandomID() const;
    // id >= 0: the list's name (a name outside the list is logged and made up from the id);
    // id < 0: "User" followed by -id.
    NicknameData CreateUserData(int id) const;
    NicknameData Get(int id) const { return CreateUserData(id); }
    NicknameData GetRandom() const { return CreateUserData(GetRandomID()); }

    bool LoadFromFile(const std::string& file);
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("nicknames", s.nicknames);
        v("createUsernameChance", s.createUsernameChance);
    }
};

namespace PlayerNameGenerator {

// "User", a number from 100 to 998, then "4": User5274.
std::string GenerateName();

} // namespace PlayerNameGenerator

namespace PlayerName {

inline constexpr std::size_t kMaxCharacters = 20;

// A typed name as it is kept: control characters (C0, DEL, C1) and broken UTF-8 bytes removed,
// then cut to kMaxCharacters characters (not bytes).
std::string Clean(std::string_view typed);

} // namespace PlayerName

} // namespace common
