/*
 * Supplies avatars and names, and filters typed names. The sign of a nickname id tells its source:
 * from 0 up it is a position in the list, below 0 it carries the digits of a made-up name, so
 * CreateUserData can rebuild the same name from the id alone. Clean walks the typed bytes and
 * relies on SequenceLength to tell whole UTF-8 characters from broken ones.
 */
#include "common/profile/ProfileDatabases.h"

#include "common/json/JsonAssetFile.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace common {

AvatarData AvatarDatabaseSO::GetAvatar(int id) const {
    // With no pictures the id comes back as asked with an empty path; front() below needs a filled
    // list.
    if (avatarSpriteList.empty()) return {id, {}};
    if (id < 0 || id >= count()) {
        engine::Log::Warning("AvatarDatabaseSO: avatar " + std::to_string(id) + " is not in the list of " +
                             std::to_string(count()) + "; the first avatar is shown");
        // The returned id is 0, not the one asked for, so id and picture still match.
        return {0, avatarSpriteList.front()};
    }
    return {id, avatarSpriteList[static_cast<std::size_t>(id)]};
}

AvatarData AvatarDatabaseSO::GetRandomAvatar() const {
    return GetAvatar(engine::Random::Range(0, count()));
}

bool AvatarDatabaseSO::LoadFromFile(const std::string& file) {
    return ReadDesignerAsset(file, *this, "AvatarDatabaseSO " + file);
}

int NicknameDatabaseSO::GetRandomID() const {
    const int a = engine::Random::Range(0, 100);
    // The draw is 0 to 99, so a chance of 10 leaves 90 of 100 draws to the list. An empty list
    // always ends in a made-up id.
    if (a >= createUsernameChance && !nicknames.empty())
        return engine::Random::Range(0, static_cast<int>(nicknames.size()));
    const int b = engine::Random::Range(100, 999);
    // The last digit is never 4: that one marks the player's own generated name.
    const int r =
        engine::Random::Range(0, 2) == 0 ? engine::Random::Range(0, 4) : engine::Random::Range(5, 10);
    // For b = 527 and r = 3 the id is -527003, which CreateUserData shows as User527003.
    return -(1000 * b + r);
}

NicknameData NicknameDatabaseSO::CreateUserData(int id) const {
    if (id >= 0) {
        if (id < static_cast<int>(nicknames.size())) return {id, nicknames[static_cast<std::size_t>(id)]};
        engine::Log::Warning("NicknameDatabaseSO: nickname " + std::to_string(id) + " is not in the list");
        return {id, "User" + std::to_string(id)};
    }
    // Widened before negating, since the lowest int has no positive counterpart.
    return {id, "User" + std::to_string(-static_cast<long long>(id))};
}

bool NicknameDatabaseSO::LoadFromFile(const std::string& file) {
    return ReadDesignerAsset(file, *this, "NicknameDatabaseSO " + file);
}

std::string PlayerNameGenerator::GenerateName() {
    return "User" + std::to_string(engine::Random::Range(100, 999)) + "4";
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlongs, no surrogates); 0 if broken.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned min = 0;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000;
    else
        return 0;
    if (i + n > text.size()) return 0;
    // The mask strips the length bits of the lead byte. For C3 A9, n is 2 and the mask 1F, leaving
    // 3; the next byte adds 29 hex, giving E9, the letter é.
    unsigned code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 has a valid shape but decodes to 0,
    // below the minimum for three bytes.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code >= 0x80 && code <= 0x9F) return 0; // C1 controls
    return n;
}

} // namespace

std::string PlayerName::Clean(std::string_view typed) {
    std::string kept;
    std::size_t characters = 0;
    // The limit counts kept characters, so removed bytes use up none of it and a multi-byte
    // character is never cut in half.
    for (std::size_t i = 0; i < typed.size() && characters < kMaxCharacters;) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c < 0x80) {
            if (c >= 0x20 && c != 0x7F) kept += static_cast<char>(c), ++characters;
            ++i;
            continue;
        }
        const std::size_t n = SequenceLength(typed, i);
        if (n == 0) {
            // Skips one byte only, so a good character right after a broken lead byte is still
            // found.
            ++i;
            continue;
        }
        kept.append(typed.substr(i, n));
        ++characters;
        i += n;
    }
    return kept;
}

} // namespace common
