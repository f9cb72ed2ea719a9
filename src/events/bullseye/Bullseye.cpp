/*
 * Loads and checks the Bullseye event's tuning and answers the questions the score board asks of
 * it: points, rank prizes, random draws and new simulated users. Reading fills the fields and
 * loads the profiles from a separate file, keeping the problems found there until Validate reports
 * them. The rank, multiplier and random helpers pass this asset's fields to the shared score board
 * and opponent code. The player's progress stays in the save data and is reached through
 * GetEventData.
 */
#include "events/bullseye/Bullseye.h"

#include "common/data/DataManager.h"
#include "ecs/framework/World.h"
#include "engine/Paths.h"
#include "events/bullseye/BullseyeComponents.h"
#include "events/framework/ScoreBoardKit.h"

#include <algorithm>
#include <functional>

namespace GameEvents::Bullseye {

namespace {

// A key missing from the document leaves the field as it was, so the defaults in the class stand.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

} // namespace

// The one data_ member is bound again on each call, so a reference returned earlier follows
// whichever manager was passed last.
const Ravi::IGameEventData& Bullseye::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.bullseyeData);
    return data_;
}

// The component keeps a pointer to this asset, so the asset must outlive the entity's use of it.
void Bullseye::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<BullseyeComponent>().Set(entity, {this});
}

bool Bullseye::IsShowFailContent(Ravi::DataManager& dataManager) const {
    return dataManager.GameData.bullseyeData.firstTryWinStreak > 0;
}

void Bullseye::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "iconPrefab", iconPrefab, path);
    ReadField(document, "rankRewards", rankRewards, path);
    ReadField(document, "multipliers", multipliers, path);
    ReadField(document, "initialUserCountRandomInterval", initialUserCountRandomInterval, path);
    ReadField(document, "initialUserScoreRandomInterval", initialUserScoreRandomInterval, path);
    ReadField(document, "newUserAdditionRandomSecondsInterval", newUserAdditionRandomSecondsInterval, path);
    ReadField(document, "maxUserCount", maxUserCount, path);
    ReadField(document, "userCount", userCount, path);
    ReadField(document, "dummyUsers", dummyUsers, path);
    // The document's value under this key is a file name; the profiles themselves come from that
    // file just below.
    ReadField(document, "playerProfiles", profilesFile_, path);
    Ravi::GameEventValidation read("Bullseye");
    if (profilesFile_.empty())
        read.Refuse("playerProfiles", "names no profiles file");
    else
        Ravi::SimulatedOpponents::LoadWeightedProfiles(engine::Paths::Asset(profilesFile_), playerProfiles,
                                                       read);
    // Reading has no validation object of its own to report to, so the refusals are stored and
    // Validate repeats them.
    profileRefusals_ = read.refusals();
}

void Bullseye::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    for (const auto& why : profileRefusals_)
        validation.Refuse("playerProfiles", why);
    Ravi::ScoreBoard::ValidateBoard(validation, multipliers, initialUserCountRandomInterval,
                                    newUserAdditionRandomSecondsInterval, maxUserCount);
    // The bounds must differ: 0 and 10 pass, while 5 and 5 are refused.
    if (initialUserScoreRandomInterval[0] < 0 ||
        initialUserScoreRandomInterval[1] <= initialUserScoreRandomInterval[0])
        validation.Refuse("initialUserScoreRandomInterval", "needs 0 <= x < y");
    Ravi::ScoreBoard::ValidateRankRewards(validation, "rankRewards", rankRewards);
}

int Bullseye::GetMultiplier(int winCount) const {
    return Ravi::ScoreBoard::MultiplierAt(multipliers, winCount);
}

const Bullseye::BullseyeRankRewardData& Bullseye::GetRankRewardData(int rank) const {
    return Ravi::ScoreBoard::RankEntry(rankRewards, rank);
}

// This and GetRankChest return references into the entry found by GetRankRewardData, so don't hold
// them across a change to rankRewards.
const std::vector<Ravi::BalloonRacePrizeData::Line>& Bullseye::GetRankRewards(int rank) const {
    return GetRankRewardData(rank).rewards;
}

const std::string& Bullseye::GetRankChest(int rank) const {
    return GetRankRewardData(rank).chest;
}

int Bullseye::GetRandomUserCount() const {
    return Ravi::ScoreBoard::UniformInt(initialUserCountRandomInterval);
}

int Bullseye::GetRandomScore() const {
    return Ravi::ScoreBoard::UniformInt(initialUserScoreRandomInterval);
}

float Bullseye::GetRandomSeconds() const {
    return Ravi::ScoreBoard::UniformFloat(newUserAdditionRandomSecondsInterval);
}

int Bullseye::GetRandomProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(playerProfiles);
}

// An index outside the list gives an empty profile; it is static so that the returned reference
// stays valid.
const Ravi::SimulatedOpponents::PlayerProfile& Bullseye::GetProfile(int index) const {
    static const Ravi::SimulatedOpponents::PlayerProfile none;
    if (index < 0 || index >= static_cast<int>(playerProfiles.size())) return none;
    return playerProfiles[static_cast<std::size_t>(index)].profile;
}

// Score is drawn before profile, and changing the order of draws would change the users a given
// random sequence produces. Without a nickname database the name is built from the negated id, so
// -7 gives User7; without avatars the id is 0.
Bullseye::Row Bullseye::NewUser(const Record&, const common::NicknameDatabaseSO* nicknames,
                                const common::AvatarDatabaseSO* avatars, int nicknameId) const {
    Row row;
    row.userId = nicknameId;
    row.username = nicknames ? nicknames->Get(nicknameId).nickname : "User" + std::to_string(-nicknameId);
    row.avatarId = avatars ? avatars->GetRandomAvatar().id : 0;
    row.score = GetRandomScore();
    row.profileIndex = GetRandomProfileIndex();
    row.sessionLevel = 1;
    row.joinTime = Ravi::RaviDateTime::Now().ToInvariantString();
    return row;
}

// Unlike GetProfile, this returns null for a bad index, so the caller can tell a row without a
// profile from one whose profile is empty.
const Ravi::SimulatedOpponents::PlayerProfile* Bullseye::PlayingProfile(const Record&, const Row& row) const {
    if (row.profileIndex < 0 || row.profileIndex >= static_cast<int>(playerProfiles.size())) return nullptr;
    return &GetProfile(row.profileIndex);
}

// Plays each user's sessions level by level with the fixed points below, not the multipliers
// field, and replaces the earlier results. A profile without sessions scores 0, and a userCount of
// 0 leaves the list empty.
void Bullseye::Simulate() {
    static constexpr int kPoints[] = {1, 2, 4, 6, 10};
    dummyUsers.clear();
    for (int u = 0; u < userCount; ++u) {
        const auto& profile = GetProfile(GetRandomProfileIndex());
        int score = 0, streak = 0;
        bool firstTry = true;
        for (const auto& session : profile.playSessions)
            for (int level = 0; level < session.levelCount; ++level) {
                const bool won = Ravi::SimulatedOpponents::DidHitPercentage(session.sessionWinPercentage);
                // A loss ends the streak and marks the level as no longer a first try. The next
                // win only clears that mark and earns nothing: win, win, loss, win, win gives 1 +
                // 2 + 0 + 0 + 1 = 4.
                if (!won) {
                    streak = 0;
                    firstTry = false;
                } else if (firstTry) {
                    score += kPoints[streak];
                    // The streak stops at 4, the last index of kPoints, so the fifth first-try win
                    // in a row and those after it pay 10 each.
                    streak = std::min(streak + 1, 4);
                } else {
                    firstTry = true;
                }
            }
        dummyUsers.push_back(score);
    }
    std::sort(dummyUsers.begin(), dummyUsers.end(), std::greater<>());
}

// The factory builds a new Bullseye on each call, so assets of this kind don't share fields.
void RegisterBullseyeTypes() {
    Ravi::RegisterGameEventKind("Bullseye", [] { return std::make_unique<Bullseye>(); });
}

} // namespace GameEvents::Bullseye
