#pragma once
#include "common/events/GameEventSO.h"
#include "common/profile/ProfileDatabases.h"
#include "common/save/Data.h"
#include "events/framework/SimulatedOpponents.h"

#include <array>
#include <string>
#include <vector>

// Bullseye: levels won at the first try score on a timed board against simulated users; the
// points of a win grow with the streak of first-try wins, and the final rank pays a chest.
namespace GameEvents::Bullseye {

class Bullseye final : public Ravi::GameEventSO {
public:
    // A rank's prize: a chest look by name (empty for none) and the lines it pays.
    using BullseyeRankRewardData = Ravi::BalloonRacePrizeData;
    using WeightedProfile = Ravi::SimulatedOpponents::WeightedProfile;
    using Record = Ravi::BullseyeData;
    using Row = Ravi::BullseyeData::UserScoreData;

    common::JsonTemplateRef iconPrefab;
    std::vector<BullseyeRankRewardData> rankRewards; // entry r - 1 for rank r
    std::vector<int> multipliers;                    // points by streak index
    std::array<int, 2> initialUserCountRandomInterval{10, 20};
    std::array<int, 2> initialUserScoreRandomInterval{0, 10};
    std::array<float, 2> newUserAdditionRandomSecondsInterval{600, 1800};
    int maxUserCount = 50;
    std::vector<WeightedProfile> playerProfiles;
    int userCount = 0;           // edit-time tuning: users Simulate plays
    std::vector<int> dummyUsers; // edit-time tuning: their final scores

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // Giving up loses a running streak.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    int GetMultiplier(int winCount) const;
    int MultiplierCount() const { return static_cast<int>(multipliers.size()); }
    const BullseyeRankRewardData& GetRankRewardData(int rank) const;
    const std::vector<Ravi::BalloonRacePrizeData::Line>& GetRankRewards(int rank) const;
    const std::string& GetRankChest(int rank) const;
    int GetRandomUserCount() const;
    int GetRandomScore() const;
    float GetRandomSeconds() const;
    int GetRandomProfileIndex() const;
    const Ravi::SimulatedOpponents::PlayerProfile& GetProfile(int index) const;
    int MaxOtherUserCount() const { return maxUserCount - 1; }
    // An edit-time aid: refills dummyUsers with userCount simulated final scores, best first.
    void Simulate();

    // The kit's hooks: a new simulated user (nickname, avatar, score, profile, in that order of
    // draws) and the profile a row plays by.
    Row NewUser(const Record& record, const common::NicknameDatabaseSO* nicknames,
                const common::AvatarDatabaseSO* avatars, int nicknameId) const;
    const Ravi::SimulatedOpponents::PlayerProfile* PlayingProfile(const Record& record, const Row& row) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::BullseyeData> data_;
    std::string profilesFile_;
    std::vector<std::string> profileRefusals_; // from reading the profiles file, replayed by Validate
};

// The Bullseye's asset kind.
void RegisterBullseyeTypes();

} // namespace GameEvents::Bullseye
