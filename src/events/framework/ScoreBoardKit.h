#pragma once
#include "common/data/DataManager.h"
#include "common/data/SaveOps.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "core/DateTime.h"
#include "core/RaviDateTime.h"
#include "events/framework/GameEventKit.h"
#include "events/framework/SimulatedOpponents.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The kit of the score-board events (Bullseye and its tiered twin, Leagues): a board of the player
// and simulated users sorted by score, wins scoring by a streak multiplier, users arriving on the
// clock and playing their profiles' levels. An event plugs in through its asset, which offers:
//   GetMultiplier(int), MultiplierCount(), GetRandomUserCount(), GetRandomSeconds(), maxUserCount,
//   NewUser(record, nicknames, avatars, nicknameId) -> a row drawn in the event's own order,
//   PlayingProfile(record, row) -> the profile a simulated row plays by (null: it rests).
// Records differ only where the free functions below say (the streak's name, the first-try flag).
namespace Ravi::ScoreBoard {

inline int& WinStreak(BullseyeData& r) {
    return r.firstTryWinStreak;
}
inline int& WinStreak(LeaguesData& r) {
    return r.winStreak;
}
inline void SetProfileIndex(BullseyeData::UserScoreData& row, int index) {
    row.profileIndex = index;
}
inline void SetProfileIndex(LeaguesData::UserScoreData& row, int index) {
    row.playerProfileIndex = index;
}
// Bullseye scores only a first try; Leagues has no such flag.
inline bool* FirstTryFlag(BullseyeData& r) {
    return &r.isFirstTry;
}
inline bool* FirstTryFlag(LeaguesData&) {
    return nullptr;
}

// Board order: higher score first, then username by character code (capitals before small letters).
template <class Row> bool ComesBefore(const Row& a, const Row& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.username < b.username;
}

// Re-sorts the board and marks the rank for the home icon (does not save).
template <class Record> void SortScores(Record& record) {
    std::stable_sort(record.userScores.begin(), record.userScores.end(),
                     [](const auto& a, const auto& b) { return ComesBefore(a, b); });
    record.updateRankWhenReturnedToHome = true;
}

// Adds points to the row of userId (saturating); false when the board has no such row.
template <class Record> bool AddScoreWithoutSorting(Record& record, int points, int userId) {
    auto* row = FindUser(record.userScores, userId);
    if (!row) return false;
    row->score = std::clamp<long long>(static_cast<long long>(row->score) + points, 0, 1'000'000'000);
    return true;
}

// Sets the player's score (a tuning aid); false, with a log line, without the player's row.
bool SetPlayerScoreAt(int* score, std::string_view record, int value);
template <class Record> bool SetPlayerScore(Record& record, int value, std::string_view name) {
    auto* row = FindUser(record.userScores, kPlayerUserId);
    return SetPlayerScoreAt(row ? &row->score : nullptr, name, value);
}

// Joined now; the hours left to finishTime, never below 0 (does not save, sends nothing).
void JoinRecordAt(bool& isJoined, std::string& joinTime, float& hoursLeftWhenJoined, DateTime now,
                  DateTime finishTime);
template <class Record> void JoinRecord(Record& record, DateTime finishTime) {
    JoinRecordAt(record.isJoined, record.joinTime, record.hoursLeftWhenJoined, RaviDateTime::Now(),
                 finishTime);
}

// The streak index moves one up, kept below maxWinStreak; the old index is kept for the home screen.
template <class Record> void UpdateWinStreak(Record& record, int maxWinStreak) {
    record.previousWinStreak = WinStreak(record);
    WinStreak(record) = std::clamp(WinStreak(record) + 1, 0, std::max(0, maxWinStreak - 1));
}

// A level left unwon: the streak is lost (and, where there is one, the first-try flag).
template <class Record> void ApplyLoss(Record& record) {
    record.previousWinStreak = WinStreak(record);
    WinStreak(record) = 0;
    if (bool* firstTry = FirstTryFlag(record)) *firstTry = false;
}

// The entry of a list by streak index, clamped into the list; 0 for an empty list.
int MultiplierAt(std::span<const int> multipliers, int index);

// The prize of a final rank: entry rank - 1 when it exists and pays something, else the empty entry.
template <class Entry> const Entry& RankEntry(const std::vector<Entry>& entries, int rank) {
    static const Entry none{};
    if (rank < 1 || rank > static_cast<int>(entries.size())) return none;
    const Entry& e = entries[static_cast<std::size_t>(rank - 1)];
    return e.rewards.empty() ? none : e;
}

// Whole seconds to the next arrival, from a drawn gap (rounded half to even, never below 1).
int ArrivalGapSeconds(float drawnSeconds);

// Uniform draws of a designer pair: an int in [x, y) (x when y <= x), a float in [x, y].
int UniformInt(const std::array<int, 2>& range);
float UniformFloat(const std::array<float, 2>& range);

// The designer checks of a rank table: known chest names, at least one line of a positive amount.
void ValidateRankRewards(GameEventValidation& validation, const std::string& field,
                         const std::vector<BalloonRacePrizeData>& table);

// The checks of the board's designer values shared by both events: positive multipliers, a user
// count interval 0 <= x < y, arrival gaps of at least a second, a cap of at least two rows.
void ValidateBoard(GameEventValidation& validation, const std::vector<int>& multipliers,
                   const std::array<int, 2>& userCount, const std::array<float, 2>& seconds,
                   int maxUserCount);

// The save operations both events share on their record (Data's member Field); the event's own
// part adds its clears. Each operation saves unless its comment says otherwise.
template <class Record, Record Data::*Field, class JoinedEvent> class ScoreBoardSave {
public:
    using Row = typename decltype(Record::userScores)::value_type;
    explicit ScoreBoardSave(DataManager& owner) : owner_(owner) {}

    // Started now on the game clock (does not save: the home handler saves once for its steps).
    void StartEvent() { GameEventKit::StartRecord(Own()); }
    // Joined now with the hours left to finishTime (never below 0); sends the joined event (does
    // not save).
    void JoinEvent(DateTime finishTime) {
        JoinRecord(Own(), finishTime);
        SaveOps::SendDefault(JoinedEvent{});
    }
    // The streak index one up, below maxWinStreak; the old one kept for the home screen.
    void UpdateWinStreak(int maxWinStreak) {
        ScoreBoard::UpdateWinStreak(Own(), maxWinStreak);
        owner_.Save();
    }
    // Appends a row, then re-sorts.
    void AddUserToScores(const Row& user) {
        Own().userScores.push_back(user);
        SortScores();
    }
    // Re-sorts the board and marks the rank for the home icon.
    void SortScores() {
        ScoreBoard::SortScores(Own());
        owner_.Save();
    }
    // Points to the row of userId (does not save); false without such a row.
    bool AddScoreToUserWithoutSorting(int points, int userId) {
        return AddScoreWithoutSorting(Own(), points, userId);
    }
    void AddScoreToUser(int points, int userId) {
        AddScoreToUserWithoutSorting(points, userId);
        SortScores();
    }

protected:
    Record& Own() { return owner_.GameData.*Field; }
    const Record& Own() const { return owner_.GameData.*Field; }
    DataManager& owner_;
};

// ---- the board filling and playing ----

template <class Record> std::vector<int> TakenIds(const Record& record) {
    std::vector<int> ids;
    ids.reserve(record.userScores.size());
    for (const auto& row : record.userScores)
        ids.push_back(row.userId);
    return ids;
}

// One simulated user with a nickname id new to the board, appended (the board is re-sorted by
// the caller).
template <class Asset, class Record>
void AddNewUser(const Asset& asset, Record& record, const common::NicknameDatabaseSO* nicknames,
                const common::AvatarDatabaseSO* avatars) {
    const std::vector<int> taken = TakenIds(record);
    const int id = nicknames ? SimulatedOpponents::DrawUniqueNicknameId(*nicknames, taken)
                             : -(1000 + static_cast<int>(record.userScores.size()));
    record.userScores.push_back(asset.NewUser(record, nicknames, avatars, id));
}

// Seeding at the join: the player's row and the asset's number of other users, capped so the board
// never holds more than maxUserCount rows; the first later arrival is drawn. Saves once.
template <class Asset, class Record>
void CreateRandomUsers(DataManager& dataManager, const Asset& asset, Record& record,
                       const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars) {
    const DateTime now = RaviDateTime::Now();
    record.lastUserAddedTime = now.ToInvariantString();
    record.nextUserAddedTime =
        (now + TimeSpan::FromSeconds(ArrivalGapSeconds(asset.GetRandomSeconds()))).ToInvariantString();
    const int n = std::min(asset.GetRandomUserCount(), std::max(0, asset.maxUserCount - 1));
    if (!FindUser(record.userScores, kPlayerUserId)) {
        typename decltype(record.userScores)::value_type player;
        player.score = 0;
        player.userId = kPlayerUserId;
        player.username = dataManager.GameData.playerData.name;
        player.avatarId = dataManager.GameData.playerData.avatarID;
        SetProfileIndex(player, -1);
        player.joinTime = now.ToInvariantString();
        record.userScores.push_back(player);
    }
    for (int i = 0; i < n; ++i)
        AddNewUser(asset, record, nicknames, avatars);
    SortScores(record);
    dataManager.Save();
}

// Later arrivals: one user for every saved arrival time that has passed while the board is below
// its cap, each next arrival drawn once and saved. True when anyone was added (saved).
template <class Asset, class Record>
bool AddDueUsers(DataManager& dataManager, const Asset& asset, Record& record, DateTime now,
                 const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars) {
    if (!record.isJoined || static_cast<int>(record.userScores.size()) >= asset.maxUserCount) return false;
    auto next = DateTime::ParseInvariant(record.nextUserAddedTime);
    if (!next) { // a save from before arrivals were kept: the next one counts from the last
        const DateTime last = DateTime::ParseInvariant(record.lastUserAddedTime).value_or(now);
        next = last + TimeSpan::FromSeconds(ArrivalGapSeconds(asset.GetRandomSeconds()));
        record.nextUserAddedTime = next->ToInvariantString();
    }
    bool added = false;
    while (now > *next && static_cast<int>(record.userScores.size()) < asset.maxUserCount) {
        AddNewUser(asset, record, nicknames, avatars);
        record.lastUserAddedTime = now.ToInvariantString();
        *next = *next + TimeSpan::FromSeconds(ArrivalGapSeconds(asset.GetRandomSeconds()));
        record.nextUserAddedTime = next->ToInvariantString();
        added = true;
    }
    if (!added) return false;
    SortScores(record);
    dataManager.Save();
    return true;
}

// Every simulated row plays its levels due at now: a win scores its streak's multiplier and raises
// the streak (capped), a loss resets it. Saved when any level was played, so a restart replays no
// roll; re-sorted when anyone won. True when anyone won.
template <class Asset, class Record>
bool PlayDueUsers(DataManager& dataManager, const Asset& asset, Record& record, DateTime now) {
    bool anyWin = false, anyPlayed = false;
    const int lastStreak = std::max(0, asset.MultiplierCount() - 1);
    for (auto& row : record.userScores) {
        if (row.userId == kPlayerUserId) continue;
        const SimulatedOpponents::PlayerProfile* profile = asset.PlayingProfile(record, row);
        if (!profile) continue;
        const DateTime joinTime = DateTime::ParseInvariant(row.joinTime).value_or(now);
        const int played = SimulatedOpponents::PlayDueLevels(
            *profile, row.sessionIndex, row.sessionLevel, joinTime, now, [&](int, bool won) {
                if (won) {
                    row.score = std::clamp<long long>(static_cast<long long>(row.score) +
                                                          asset.GetMultiplier(row.winStreak),
                                                      0, 1'000'000'000);
                    row.winStreak = std::min(row.winStreak + 1, lastStreak);
                    anyWin = true;
                } else {
                    row.winStreak = 0;
                }
            });
        anyPlayed |= played > 0;
    }
    if (anyWin) SortScores(record);
    if (anyPlayed) dataManager.Save();
    return anyWin;
}

// A won level while the record is started and the event is running: the first scoring win joins
// and seeds the board; a scoring win adds the streak's multiplier to the player and raises the
// streak; Bullseye's win after a loss only re-arms the first try. `join` marks the record joined
// (and sends the event's joined event). Saves. True when the win scored.
template <class Asset, class Record, class Join>
bool ApplyWin(DataManager& dataManager, const Asset& asset, Record& record, Join&& join,
              const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars) {
    bool* firstTry = FirstTryFlag(record);
    if (firstTry && !*firstTry) {
        *firstTry = true;
        dataManager.Save();
        return false;
    }
    if (!record.isJoined) {
        join();
        dataManager.Save();
        CreateRandomUsers(dataManager, asset, record, nicknames, avatars);
    }
    const int points = asset.GetMultiplier(WinStreak(record));
    AddScoreWithoutSorting(record, points, kPlayerUserId);
    SortScores(record);
    record.earnedScore = points;
    UpdateWinStreak(record, asset.MultiplierCount());
    record.spawnParticleWhenReturnedToHomeScreen = true;
    dataManager.Save();
    return true;
}

} // namespace Ravi::ScoreBoard
