/*
 * Reads the settings of a tiered score event, checks them, and answers what a rank in a given
 * league earns and where it leads. ReadOwnFields fills the public fields, loads each league's
 * profiles file and keeps any complaints, which Validate later reports, so reading has to come
 * first. Questions about a league go through GetLeagueData to that league's LeagueDataSo, and a
 * league without settings yields a null, zero, false or default answer. NewUser builds simulated
 * rows for the player's current league, and GetRoundOutcome turns the final rank into a move, a
 * chest flag and a text.
 */
#include "events/leagues/Leagues.h"

#include "common/data/DataManager.h"
#include "ecs/framework/World.h"
#include "engine/Paths.h"
#include "events/framework/ScoreBoardKit.h"
#include "events/leagues/LeaguesComponents.h"

#include <algorithm>
#include <functional>

namespace GameEvents::Leagues {

namespace {

// An absent key leaves the field as it was, so the defaults in the header hold for whatever the
// document omits. The key is appended to the path, so the nested read knows its place in the
// document.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// Serves both as the upper bound for league steps and as the loop limit in Validate, which relies
// on the league values running from 0 without gaps.
constexpr int kLeagueCount = common::kEnumCount<LeagueType>;

} // namespace

// ---- one league ----

int LeagueDataSo::GetRandomPlayerProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(profiles);
}

// Accepts any index: negative ones and those past the end give null, so callers must check the
// result. The pointer refers into the profiles vector and dangles once that vector is refilled.
const Ravi::SimulatedOpponents::PlayerProfile* LeagueDataSo::GetProfile(int index) const {
    if (index < 0 || index >= static_cast<int>(profiles.size())) return nullptr;
    return &profiles[static_cast<std::size_t>(index)].profile;
}

const LeaguesRankRewardData& LeagueDataSo::GetRankRewardData(int rank) const {
    return Ravi::ScoreBoard::RankEntry(rankRewards, rank);
}

// Ranks start at 1. With 20 rows and demotionCount 5 the test is rank > 15, so ranks 16 to 20 go
// down; a count of 0 demotes nobody.
bool LeagueDataSo::ShouldDemote(int rank, int boardSize) const {
    return leagueType != LeagueType::Bronze && demotionCount > 0 && rank > boardSize - demotionCount;
}

// The lower bound keeps a rank of 0 or less from passing as a top rank; with promotionCount 3,
// ranks 1 to 3 go up.
bool LeagueDataSo::ShouldPromote(int rank) const {
    return leagueType != LeagueType::Diamond && rank >= 1 && rank <= promotionCount;
}

void LeagueDataSo::Simulate() {
    // Points by the number of wins in a row before this one. Win, win, loss, win scores 1 + 2 + 0
    // + 1 = 4, and six straight wins score 1 + 2 + 4 + 6 + 10 + 10 = 33.
    static constexpr int kPoints[] = {1, 2, 4, 6, 10};
    dummyUsers.clear();
    for (int u = 0; u < userCount; ++u) {
        const auto* profile = GetProfile(GetRandomPlayerProfileIndex());
        int score = 0, streak = 0;
        if (profile)
            for (const auto& session : profile->playSessions)
                for (int level = 0; level < session.levelCount; ++level) {
                    if (Ravi::SimulatedOpponents::DidHitPercentage(session.sessionWinPercentage)) {
                        score += kPoints[streak];
                        // 4 is the last index of kPoints, so the cap must change together with the
                        // table's length.
                        streak = std::min(streak + 1, 4);
                    } else {
                        streak = 0;
                    }
                }
        // Runs for a missing profile too, with score 0, so the list gets one entry per simulated
        // user.
        dummyUsers.push_back(score);
    }
    std::sort(dummyUsers.begin(), dummyUsers.end(), std::greater<>());
}

const LeaguesSpriteData* LeaguesSpriteHolder::Find(LeagueType league) const {
    for (const auto& s : leagueSprites)
        if (s.leagueType == league) return &s;
    return nullptr;
}

// Returns a reference, so the fallback has to be a static string that outlives the call; GetCup
// and GetWing do the same.
const std::string& LeaguesSpriteHolder::GetCoat(LeagueType league) const {
    static const std::string none;
    const auto* s = Find(league);
    return s ? s->coatSprite : none;
}

const std::string& LeaguesSpriteHolder::GetCup(LeagueType league) const {
    static const std::string none;
    const auto* s = Find(league);
    return s ? s->cupSprite : none;
}

const std::string& LeaguesSpriteHolder::GetWing(LeagueType league) const {
    static const std::string none;
    const auto* s = Find(league);
    return s ? s->wingSprite : none;
}

// The clamp makes the top league its own successor, as it makes the lowest its own predecessor in
// GetDemotedLeague, so the cast never leaves the enum's range.
LeagueType GetPromotedLeague(LeagueType league) {
    return static_cast<LeagueType>(std::clamp(static_cast<int>(league) + 1, 0, kLeagueCount - 1));
}

LeagueType GetDemotedLeague(LeagueType league) {
    return static_cast<LeagueType>(std::clamp(static_cast<int>(league) - 1, 0, kLeagueCount - 1));
}

// ---- the event ----

const Ravi::IGameEventData& Leagues::GetEventData(Ravi::DataManager& dataManager) const {
    // Every call binds the one mutable data_ member anew, so references returned earlier are to
    // the same object and follow the latest dataManager.
    data_.Bind(&dataManager.GameData.leaguesData);
    return data_;
}

void Leagues::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component holds a plain pointer to this asset, so the asset must outlive the entity's
    // component.
    world.GetPool<LeaguesComponent>().Set(entity, {this});
}

bool Leagues::IsShowFailContent(Ravi::DataManager& dataManager) const {
    return dataManager.GameData.leaguesData.winStreak > 0;
}

void Leagues::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "iconPrefab", iconPrefab, path);
    ReadField(document, "multipliers", multipliers, path);
    ReadField(document, "initialUserCountRandomInterval", initialUserCountRandomInterval, path);
    ReadField(document, "newUserAdditionRandomSecondsInterval", newUserAdditionRandomSecondsInterval, path);
    ReadField(document, "leagueDataList", leagueDataList, path);
    ReadField(document, "maxUserCount", maxUserCount, path);
    ReadField(document, "spriteHolder", spriteHolder, path);
    // Cleared first, so that reading the asset again doesn't report complaints from the previous
    // read.
    readRefusals_.clear();
    for (auto& league : leagueDataList) {
        // A separate collector per league lets each complaint be prefixed with its league's number
        // before it is stored. Validate is const and gets its own collector, so the complaints
        // wait in readRefusals_ until then.
        Ravi::GameEventValidation read("Leagues");
        if (league.playerProfiles.empty())
            read.Refuse("playerProfiles", "names no profiles file");
        else
            Ravi::SimulatedOpponents::LoadWeightedProfiles(engine::Paths::Asset(league.playerProfiles),
                                                           league.profiles, read);
        for (const auto& why : read.refusals())
            readRefusals_.push_back("league " + std::to_string(static_cast<int>(league.leagueType)) + ": " +
                                    why);
    }
}

void Leagues::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    for (const auto& why : readRefusals_)
        validation.Refuse("leagueDataList", why);
    Ravi::ScoreBoard::ValidateBoard(validation, multipliers, initialUserCountRandomInterval,
                                    newUserAdditionRandomSecondsInterval, maxUserCount);
    // The smallest board a round can have: the player and the fewest seeded users.
    const int smallestBoard = std::min(maxUserCount, initialUserCountRandomInterval[0] + 1);
    // Walks the enum's values instead of leagueDataList, since only that way does a league with no
    // entry show up.
    for (int i = 0; i < kLeagueCount; ++i) {
        const auto league = static_cast<LeagueType>(i);
        const std::string at = "leagueDataList[league " + std::to_string(i) + "]";
        const LeagueDataSo* data = GetLeagueData(league);
        if (!data) {
            validation.Refuse("leagueDataList", "has no settings for league " + std::to_string(i));
            // The checks below dereference data, so a league without settings ends its turn here,
            // its pictures unchecked.
            continue;
        }
        for (const auto& profile : data->profiles)
            if (profile.profile.initialUserScoreRandomInterval.size() != 2)
                validation.Refuse(at + ".playerProfiles", "a profile has no starting-score interval");
        // With at least 10 seeded users and room for 50 rows, the smallest board has min(50, 11) =
        // 11 rows. Counts of 6 and 6 add up to 12 and are refused: rank 6 would satisfy both rank
        // <= 6 and rank > 5.
        if (data->promotionCount < 0 || data->demotionCount < 0)
            validation.Refuse(at, "a promotion or demotion count is below 0");
        // Otherwise a small board would put the same rank in both zones.
        if (data->promotionCount + data->demotionCount > smallestBoard)
            validation.Refuse(at, "promotionCount + demotionCount exceeds the smallest board (" +
                                      std::to_string(smallestBoard) + " rows)");
        Ravi::ScoreBoard::ValidateRankRewards(validation, at + ".rankRewards", data->rankRewards);
        if (spriteHolder.GetCoat(league).empty() || spriteHolder.GetCup(league).empty())
            validation.Refuse("spriteHolder", "has no coat or cup for league " + std::to_string(i));
    }
}

int Leagues::GetMultiplier(int winCount) const {
    return Ravi::ScoreBoard::MultiplierAt(multipliers, winCount);
}

// The first entry wins when a league is listed twice. The pointer refers into leagueDataList, so
// it must not be kept across a new read.
const LeagueDataSo* Leagues::GetLeagueData(LeagueType league) const {
    for (const auto& data : leagueDataList)
        if (data.leagueType == league) return &data;
    return nullptr;
}

const LeaguesRankRewardData& Leagues::GetRankRewardData(int rank, LeagueType league) const {
    static const LeaguesRankRewardData none;
    const LeagueDataSo* data = GetLeagueData(league);
    return data ? data->GetRankRewardData(rank) : none;
}

const std::vector<Ravi::BalloonRacePrizeData::Line>& Leagues::GetRankRewards(int rank,
                                                                             LeagueType league) const {
    return GetRankRewardData(rank, league).rewards;
}

const std::string& Leagues::GetRankChest(int rank, LeagueType league) const {
    return GetRankRewardData(rank, league).chest;
}

int Leagues::GetRandomUserCount() const {
    return Ravi::ScoreBoard::UniformInt(initialUserCountRandomInterval);
}

float Leagues::GetRandomSeconds() const {
    return Ravi::ScoreBoard::UniformFloat(newUserAdditionRandomSecondsInterval);
}

// The 0 for a league without settings is harmless to NewUser, because GetProfile returns null for
// that same league and the score becomes 0.
int Leagues::GetRandomProfileIndex(LeagueType league) const {
    const LeagueDataSo* data = GetLeagueData(league);
    return data ? data->GetRandomPlayerProfileIndex() : 0;
}

const Ravi::SimulatedOpponents::PlayerProfile* Leagues::GetProfile(int index, LeagueType league) const {
    const LeagueDataSo* data = GetLeagueData(league);
    return data ? data->GetProfile(index) : nullptr;
}

bool Leagues::ShouldDemote(int rank, LeagueType league, int boardSize) const {
    const LeagueDataSo* data = GetLeagueData(league);
    return data && data->ShouldDemote(rank, boardSize);
}

bool Leagues::ShouldPromote(int rank, LeagueType league) const {
    const LeagueDataSo* data = GetLeagueData(league);
    return data && data->ShouldPromote(rank);
}

Leagues::Row Leagues::NewUser(const Record& record, const common::NicknameDatabaseSO* nicknames,
                              const common::AvatarDatabaseSO* avatars, int nicknameId) const {
    Row row;
    row.userId = nicknameId;
    // Without a nickname database the id is negated for the name, so -3 reads as "User3".
    row.username = nicknames ? nicknames->Get(nicknameId).nickname : "User" + std::to_string(-nicknameId);
    row.avatarId = avatars ? avatars->GetRandomAvatar().id : 0;
    row.playerProfileIndex = GetRandomProfileIndex(record.userLeague);
    const auto* profile = GetProfile(row.playerProfileIndex, record.userLeague);
    row.score = profile ? Ravi::SimulatedOpponents::GetRandomScore(*profile) : 0;
    row.sessionLevel = 1;
    row.joinTime = Ravi::RaviDateTime::Now().ToInvariantString();
    return row;
}

const Ravi::SimulatedOpponents::PlayerProfile* Leagues::PlayingProfile(const Record& record,
                                                                       const Row& row) const {
    // The stored index has meaning only within one league's profile list. Should userLeague change
    // while old rows remain, the same index would pick a profile from another list.
    return GetProfile(row.playerProfileIndex, record.userLeague);
}

// Only computes the result; the record stays as it is, so moving the player to o.to is left to the
// caller.
RoundOutcome GetRoundOutcome(const Leagues& leagues, const Ravi::LeaguesData& record) {
    RoundOutcome o;
    const int rank = record.UserRank();
    const int boardSize = static_cast<int>(record.userScores.size());
    o.from = o.to = record.userLeague;
    // The chest is looked up in the league just played, before o.to can change, so a promoted
    // player is paid by the old league's table.
    o.earned = !leagues.GetRankRewards(rank, o.from).empty();
    if (leagues.ShouldDemote(rank, o.from, boardSize)) {
        o.demoted = true;
        o.to = GetDemotedLeague(o.from);
        o.text = "You moved to the lower league!";
    } else if (leagues.ShouldPromote(rank, o.from)) {
        o.promoted = true;
        o.to = GetPromotedLeague(o.from);
        o.text = o.earned ? "You moved to the higher league and \n won a chest!"
                          : "You moved to the higher league!";
    } else if (o.from == LeagueType::Diamond) {
        // Reached in Diamond when the rank is outside the demotion zone, as ShouldPromote is false
        // there for any rank. A player kept in Bronze gets the plain same-league text below.
        o.text = o.earned ? "You managed to stay in the top \n league and won a chest!"
                          : "You managed to stay in the top league!";
    } else {
        o.text =
            o.earned ? "You stayed in the same league and \n won a chest!" : "You stayed in the same league!";
    }
    return o;
}

void RegisterLeaguesTypes() {
    Ravi::RegisterGameEventKind("Leagues", [] { return std::make_unique<Leagues>(); });
}

} // namespace GameEvents::Leagues
