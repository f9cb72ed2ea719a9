#pragma once
#include "common/events/GameEventSO.h"
#include "common/profile/ProfileDatabases.h"
#include "common/save/Data.h"
#include "events/framework/SimulatedOpponents.h"

#include <array>
#include <string>
#include <vector>

// Leagues: the tiered twin of the Bullseye. Every won level scores by the streak of wins on a board
// against simulated users of the player's league; the final rank promotes, demotes or keeps the
// league, which outlives the round, and the ranks with a chest pay it.
namespace GameEvents::Leagues {

using LeagueType = Ravi::GameEvents::Leagues::LeagueType;
using LeaguesRankRewardData = Ravi::BalloonRacePrizeData;
using WeightedProfile = Ravi::SimulatedOpponents::WeightedProfile;

// One league's settings: who plays in it, what its ranks pay, how many move up and down.
struct LeagueDataSo {
    LeagueType leagueType = LeagueType::Bronze;
    std::string playerProfiles; // the profiles file, {"profiles": [...]}
    std::vector<LeaguesRankRewardData> rankRewards;
    int promotionCount = 0;
    int demotionCount = 0;
    int userCount = 0;
    std::vector<int> dummyUsers;

    std::vector<WeightedProfile> profiles; // read from playerProfiles

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("leagueType", s.leagueType);
        v("playerProfiles", s.playerProfiles);
        v("rankRewards", s.rankRewards);
        v("promotionCount", s.promotionCount);
        v("demotionCount", s.demotionCount);
        v("userCount", s.userCount);
        v("dummyUsers", s.dummyUsers);
    }

    int GetRandomPlayerProfileIndex() const;
    const Ravi::SimulatedOpponents::PlayerProfile* GetProfile(int index) const;
    const LeaguesRankRewardData& GetRankRewardData(int rank) const;
    // The demotion zone counts from the board's own length: its last demotionCount ranks. Bronze
    // has no league below and Diamond none above, so there the zones move nobody.
    bool ShouldDemote(int rank, int boardSize) const;
    bool ShouldPromote(int rank) const;
    // An edit-time aid: refills dummyUsers with userCount simulated final scores, best first.
    void Simulate();
};

// One league's pictures.
struct LeaguesSpriteData {
    LeagueType leagueType = LeagueType::Bronze;
    std::string coatSprite, cupSprite, wingSprite;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("leagueType", s.leagueType);
        v("coatSprite", s.coatSprite);
        v("cupSprite", s.cupSprite);
        v("wingSprite", s.wingSprite);
    }
};
struct LeaguesSpriteHolder {
    std::vector<LeaguesSpriteData> leagueSprites;
    template <class Self, class V> static void Fields(Self& s, V&& v) { v("leagueSprites", s.leagueSprites); }
    // The pictures of a league's first entry; empty when absent.
    const std::string& GetCoat(LeagueType league) const;
    const std::string& GetCup(LeagueType league) const;
    const std::string& GetWing(LeagueType league) const;

private:
    const LeaguesSpriteData* Find(LeagueType league) const;
};

// One step up or down, kept within Bronze .. Diamond.
LeagueType GetPromotedLeague(LeagueType league);
LeagueType GetDemotedLeague(LeagueType league);

class Leagues final : public Ravi::GameEventSO {
public:
    using Record = Ravi::LeaguesData;
    using Row = Ravi::LeaguesData::UserScoreData;

    common::JsonTemplateRef iconPrefab;
    std::vector<int> multipliers;
    std::array<int, 2> initialUserCountRandomInterval{10, 20};
    std::array<float, 2> newUserAdditionRandomSecondsInterval{600, 1800};
    std::vector<LeagueDataSo> leagueDataList;
    int maxUserCount = 50;
    LeaguesSpriteHolder spriteHolder;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // Giving up loses a running streak.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    // Every league must have its settings and its pictures.
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    int GetMultiplier(int winCount) const;
    int MultiplierCount() const { return static_cast<int>(multipliers.size()); }
    const LeagueDataSo* GetLeagueData(LeagueType league) const;
    const LeaguesRankRewardData& GetRankRewardData(int rank, LeagueType league) const;
    const std::vector<Ravi::BalloonRacePrizeData::Line>& GetRankRewards(int rank, LeagueType league) const;
    const std::string& GetRankChest(int rank, LeagueType league) const;
    int GetRandomUserCount() const;
    float GetRandomSeconds() const;
    int GetRandomProfileIndex(LeagueType league) const;
    const Ravi::SimulatedOpponents::PlayerProfile* GetProfile(int index, LeagueType league) const;
    // A rank in the league's demotion zone, the last demotionCount ranks of a board of boardSize.
    bool ShouldDemote(int rank, LeagueType league, int boardSize) const;
    bool ShouldPromote(int rank, LeagueType league) const;
    int MaxOtherUserCount() const { return maxUserCount - 1; }

    // The kit's hooks: a new user of the player's league (nickname, avatar, profile, score, in that
    // order of draws) and the profile a row plays by, looked up in the current league.
    Row NewUser(const Record& record, const common::NicknameDatabaseSO* nicknames,
                const common::AvatarDatabaseSO* avatars, int nicknameId) const;
    const Ravi::SimulatedOpponents::PlayerProfile* PlayingProfile(const Record& record, const Row& row) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::LeaguesData> data_;
    std::vector<std::string> readRefusals_; // from reading the leagues' profile files, for Validate
};

// How a finished round ends for the player: demotion first, then promotion, else the same league;
// whether the final rank pays a chest; the finished panel's text for that case.
struct RoundOutcome {
    LeagueType from = LeagueType::Bronze;
    LeagueType to = LeagueType::Bronze;
    bool demoted = false, promoted = false, earned = false;
    std::string text;
};
RoundOutcome GetRoundOutcome(const Leagues& leagues, const Ravi::LeaguesData& record);

// The Leagues' asset kind.
void RegisterLeaguesTypes();

} // namespace GameEvents::Leagues
