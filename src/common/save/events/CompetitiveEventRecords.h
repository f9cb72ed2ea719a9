/*
 * Holds the saved state of the competitive events as plain data, with no event logic beyond a few
 * lookups. Each record lists its members twice: as declarations with starting values, and in a
 * static Fields template that hands a visitor a text key and a reference for each one. Rows of
 * simulated players and the player's own row share one vector, so the player is found by the
 * reserved id through FindUser or RankOfPlayer. TugOfWarData differs: it keeps the player's score
 * in the record itself and a single optional opponent beside it. Defaulted equality compares whole
 * records, nested rows included.
 */
#pragma once
#include "common/items/ItemType.h"
#include "common/json/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

// Save records of the competitive live events: races and leaderboards against simulated
// players. Times are date texts; the player's own entry carries user id -1.
namespace Ravi {

// Reserved id: no simulated player may carry it, because the lookups below stop at the first match
// and would take that row for the player's.
inline constexpr int kPlayerUserId = -1;

// The first entry of a list with that user id, or none.
template <class List> auto FindUser(List& entries, int userId) -> decltype(&*entries.begin()) {
    // A linear scan in list order, so with duplicate ids the earlier entry wins. The return type
    // follows the list: a const list gives a pointer to const, a mutable one gives a pointer that
    // can edit the row. The pointer refers into the vector itself, so adding, erasing or sorting
    // rows can leave it dangling or pointing at another row; look it up again afterwards.
    for (auto& e : entries)
        if (e.userId == userId) return &e;
    // An empty list also ends here, so callers must test the result before using it.
    return nullptr;
}

// 1 + the position of the player's row, or 1 without one.
template <class Entry> int RankOfPlayer(const std::vector<Entry>& rows) {
    // Rank is purely the position in the vector; scores are not compared. Rows with ids 12, 7, -1
    // match at i = 2 and give rank 3, so the rows must already be in board order when this is
    // called.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].userId == kPlayerUserId) return static_cast<int>(i) + 1;
    // Being absent and leading the board both give 1. Where the difference matters, test for the
    // row with FindUser.
    return 1;
}

namespace GameEvents::Leagues {
enum class LeagueType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4 };
} // namespace GameEvents::Leagues

// The values run from 0 without gaps, so the count given below is the last value plus one.
enum class TugOfWarBattleStatus { Ready = 0, Started = 1, Finished = 2 };

} // namespace Ravi

// These specialisations sit at global scope because a template of namespace common cannot be
// specialised from inside Ravi, which is why that namespace closes and reopens around them. They
// must also come before anything that instantiates the count for these enums. Bronze 0 to Diamond
// 4 makes 5; a new tier has to raise this number as well.
template <> inline constexpr int common::kEnumCount<Ravi::GameEvents::Leagues::LeagueType> = 5;
template <> inline constexpr int common::kEnumCount<Ravi::TugOfWarBattleStatus> = 3;

namespace Ravi {

// The save form of a race prize: the chest's look by name (empty: no chest) and the lines it
// pays, by item kind and amount.
struct BalloonRacePrizeData {
    // One payout of the prize. Equality of the prize compares the lines in order, so the same
    // lines in a different order count as a different prize.
    struct Line {
        ItemType type = ItemType::Coin;
        int amount = 0;
        // Self is deduced, so this one list serves both a const record being read and a mutable
        // one being filled. The pattern repeats in every record here. A new member needs a line in
        // its Fields too: without it the visitor never sees the member, while the defaulted
        // equality still compares it.
        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("type", s.type);
            v("amount", s.amount);
        }
        bool operator==(const Line&) const = default;
    };
    // A name and not a handle, so the code that shows the chest has to resolve it.
    std::string chest;
    std::vector<Line> rewards;

    // Both parts must be missing: a chest without lines, or lines without a chest, still counts as
    // a prize. A default-constructed prize is empty, which is the state before one is drawn.
    bool IsEmpty() const { return chest.empty() && rewards.empty(); }
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("chest", s.chest);
        v("rewards", s.rewards);
    }
    bool operator==(const BalloonRacePrizeData&) const = default;
};

// State of one race. The flags and counters are independent fields; nothing here derives one from
// another, so code that changes the race must keep them in step.
struct BalloonRaceData {
    // One racer.
    struct EventUsersData {
        int profileIndex = 0; // -1 for the player
        int avatarId = 0;
        int userId = 0;   // -1 for the player, else a nickname id
        int winCount = 0; // consecutive wins, 0-6
        // Kept apart from winCount so that the two can differ: with 2 here and 3 in winCount, one
        // win has not been displayed yet.
        int lastDisplayedWinCount = 0;
        bool failed = false;
        int sessionIndex = 0;
        int sessionLevel = 1; // 1-based
        std::string joinTime;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("profileIndex", s.profileIndex);
            v("avatarId", s.avatarId);
            v("userId", s.userId);
            v("winCount", s.winCount);
            v("lastDisplayedWinCount", s.lastDisplayedWinCount);
            v("failed", s.failed);
            v("sessionIndex", s.sessionIndex);
            v("sessionLevel", s.sessionLevel);
            v("joinTime", s.joinTime);
        }
        bool operator==(const EventUsersData&) const = default;
    };

    bool isStarted = false;
    std::string startTime;
    bool didSpawnTooltip = false;
    bool isJoined = false;
    std::string joinTime;
    bool didShowReadyPopup = false;
    // The prize drawn at joining, by what it pays rather than by asset, so it survives a
    // restart and a change of the designer's list.
    BalloonRacePrizeData rewardData;
    std::vector<EventUsersData> usersData; // after joining the player is entry 0
    bool spawnParticleWhenReturnedToHomeScreen = false;
    bool openMenuWhenReturnedToHomeScreen = false;
    int eventTryCount = 0;
    int lastWinCount = 0;
    int playedLevelCount = 0;
    int maxWinCount = 0;

    // The pair of overloads exists so that a const record hands out only read access. Both give
    // null for an unknown id, and the pointer lasts only until usersData is resized or reordered.
    EventUsersData* GetUserData(int userId) { return FindUser(usersData, userId); }
    const EventUsersData* GetUserData(int userId) const { return FindUser(usersData, userId); }
    // Searches by id instead of taking entry 0, so an empty list before joining gives null and not
    // an out-of-range access.
    EventUsersData* GetPlayerData() { return GetUserData(kPlayerUserId); }
    const EventUsersData* GetPlayerData() const { return GetUserData(kPlayerUserId); }

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("didSpawnTooltip", s.didSpawnTooltip);
        v("isJoined", s.isJoined);
        v("joinTime", s.joinTime);
        v("didShowReadyPopup", s.didShowReadyPopup);
        // The visitor receives the nested prize, and on the next line the whole vector of racers,
        // as single values; it has to descend into their own Fields.
        v("rewardData", s.rewardData);
        v("usersData", s.usersData);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("openMenuWhenReturnedToHomeScreen", s.openMenuWhenReturnedToHomeScreen);
        v("eventTryCount", s.eventTryCount);
        v("lastWinCount", s.lastWinCount);
        v("playedLevelCount", s.playedLevelCount);
        v("maxWinCount", s.maxWinCount);
    }
    // Compares every member, down to the strings and flags of each racer, and the order of racers
    // counts. Two races that differ only in a display flag are therefore unequal.
    bool operator==(const BalloonRaceData&) const = default;
};

// State of one leaderboard round. The player is an ordinary row of userScores, so rank and score
// are computed from the rows and not stored a second time.
struct BullseyeData {
    // One row of the board.
    struct UserScoreData {
        int profileIndex = 0; // -1 for the player
        int avatarId = 0;
        int userId = 0; // -1 for the player, else a nickname id
        int score = 0;
        std::string username;
        int winStreak = 0;
        int sessionIndex = 0;
        int sessionLevel = 1; // 1-based
        std::string joinTime;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("profileIndex", s.profileIndex);
            v("avatarId", s.avatarId);
            v("userId", s.userId);
            v("score", s.score);
            v("username", s.username);
            v("winStreak", s.winStreak);
            v("sessionIndex", s.sessionIndex);
            v("sessionLevel", s.sessionLevel);
            v("joinTime", s.joinTime);
        }
        bool operator==(const UserScoreData&) const = default;
    };

    bool isStarted = false;
    std::string startTime;
    // A float, so the defaulted equality of the record compares it exactly, without tolerance.
    float hoursLeftWhenJoined = 0.0f;
    bool isJoined = false;
    std::string joinTime;
    bool didShowReadyPopup = false;
    bool didShowPopUpAfterJoined = false;
    bool isFirstTry = true;
    int firstTryWinStreak = 0;
    int previousWinStreak = 0;
    bool updateRankWhenReturnedToHome = false;
    // The rank last shown, as opposed to UserRank(), which is the rank now. With 5 here and the
    // player's row at index 2, the board has a move from 5 to 3 to show.
    int displayedUserRank = 1;
    std::string lastUserAddedTime;
    // UserRank() relies on this order. Whoever changes a score or adds a row must sort again
    // before the rank is read.
    std::vector<UserScoreData> userScores; // kept sorted: the board
    bool spawnParticleWhenReturnedToHomeScreen = false;
    int earnedScore = 0;
    // When the next simulated user arrives: drawn once and kept, so arrivals keep the designer's spread.
    std::string nextUserAddedTime;

    int UserRank() const { return RankOfPlayer(userScores); }
    // Gives -1 when the player has no row, which keeps that case apart from a real score of 0.
    // UserRank() makes no such distinction and gives 1.
    int UserScore() const {
        const auto* row = FindUser(userScores, kPlayerUserId);
        return row ? row->score : -1;
    }

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("hoursLeftWhenJoined", s.hoursLeftWhenJoined);
        v("isJoined", s.isJoined);
        v("joinTime", s.joinTime);
        v("didShowReadyPopup", s.didShowReadyPopup);
        v("didShowPopUpAfterJoined", s.didShowPopUpAfterJoined);
        v("isFirstTry", s.isFirstTry);
        v("firstTryWinStreak", s.firstTryWinStreak);
        v("previousWinStreak", s.previousWinStreak);
        v("updateRankWhenReturnedToHome", s.updateRankWhenReturnedToHome);
        v("displayedUserRank", s.displayedUserRank);
        v("lastUserAddedTime", s.lastUserAddedTime);
        v("userScores", s.userScores);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("earnedScore", s.earnedScore);
        v("nextUserAddedTime", s.nextUserAddedTime);
    }
    bool operator==(const BullseyeData&) const = default;
};

// State of one league round. It resembles BullseyeData, but the row type is separate and stores
// its profile under the key playerProfileIndex, so rows of the two boards are not interchangeable.
struct LeaguesData {
    // One row of the board; profiles index into the player's current league.
    struct UserScoreData {
        // Means something only together with userLeague: the same index names another profile once
        // the league changes, so rows should not be carried over to a different league.
        int playerProfileIndex = 0;
        int avatarId = 0;
        int userId = 0;
        int score = 0;
        std::string username;
        int winStreak = 0;
        int sessionIndex = 0;
        int sessionLevel = 1;
        std::string joinTime;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("playerProfileIndex", s.playerProfileIndex);
            v("avatarId", s.avatarId);
            v("userId", s.userId);
            v("score", s.score);
            v("username", s.username);
            v("winStreak", s.winStreak);
            v("sessionIndex", s.sessionIndex);
            v("sessionLevel", s.sessionLevel);
            v("joinTime", s.joinTime);
        }
        bool operator==(const UserScoreData&) const = default;
    };

    bool isStarted = false;
    std::string startTime;
    float hoursLeftWhenJoined = 0.0f;
    bool isJoined = false;
    std::string joinTime;
    bool didShowReadyPopup = false;
    bool didShowPopUpAfterJoined = false;
    int winStreak = 0;
    int previousWinStreak = 0;
    bool updateRankWhenReturnedToHome = false;
    int displayedUserRank = 1;
    std::string lastUserAddedTime;
    std::vector<UserScoreData> userScores;
    bool spawnParticleWhenReturnedToHomeScreen = false;
    int earnedScore = 0;
    // When the next simulated user arrives: drawn once and kept, so arrivals keep the designer's spread.
    std::string nextUserAddedTime;
    // Starting a round by assigning a fresh LeaguesData would put this back to Bronze, so the
    // value has to be carried across the reset.
    GameEvents::Leagues::LeagueType userLeague = GameEvents::Leagues::LeagueType::Bronze; // outlives a round

    // As with the other board, this is the position in userScores, which must be sorted
    // beforehand.
    int UserRank() const { return RankOfPlayer(userScores); }
    int UserScore() const {
        const auto* row = FindUser(userScores, kPlayerUserId);
        return row ? row->score : -1;
    }

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("hoursLeftWhenJoined", s.hoursLeftWhenJoined);
        v("isJoined", s.isJoined);
        v("joinTime", s.joinTime);
        v("didShowReadyPopup", s.didShowReadyPopup);
        v("didShowPopUpAfterJoined", s.didShowPopUpAfterJoined);
        v("winStreak", s.winStreak);
        v("previousWinStreak", s.previousWinStreak);
        v("updateRankWhenReturnedToHome", s.updateRankWhenReturnedToHome);
        v("displayedUserRank", s.displayedUserRank);
        v("lastUserAddedTime", s.lastUserAddedTime);
        v("userScores", s.userScores);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("earnedScore", s.earnedScore);
        v("nextUserAddedTime", s.nextUserAddedTime);
        v("userLeague", s.userLeague);
    }
    bool operator==(const LeaguesData&) const = default;
};

// State of one climb. Climbers are told apart by userId; their position in the list and their
// slotIndex are separate things.
struct TreasureClimbData {
    // One climber.
    struct EventUsersData {
        int profileIndex = 0; // -1 for the player
        int avatarId = 0;
        int userId = 0;     // -1 for the player, else a nickname id
        int slotIndex = 0;  // standing place on every step; the player is 0
        int levelIndex = 0; // current step, 0-10
        int lastDisplayedLevelIndex = 0;
        // Separate from isRemoved, so a climber can be eliminated and still be in the list, not
        // yet marked as removed.
        bool isEliminated = false;
        bool isRemoved = false;
        int sessionIndex = 0;
        int sessionLevel = 1;
        std::string joinTime;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("profileIndex", s.profileIndex);
            v("avatarId", s.avatarId);
            v("userId", s.userId);
            v("slotIndex", s.slotIndex);
            v("levelIndex", s.levelIndex);
            v("lastDisplayedLevelIndex", s.lastDisplayedLevelIndex);
            v("isEliminated", s.isEliminated);
            v("isRemoved", s.isRemoved);
            v("sessionIndex", s.sessionIndex);
            v("sessionLevel", s.sessionLevel);
            v("joinTime", s.joinTime);
        }
        bool operator==(const EventUsersData&) const = default;
    };

    bool isStarted = false;
    std::string startTime;
    bool isJoined = false;
    std::string joinTime;
    bool didShowReadyPopup = false;
    // Display order can change, so the player need not be at index 0 even though its slotIndex is
    // 0. Use GetPlayerData() to reach it.
    std::vector<EventUsersData> usersData; // in display order
    bool spawnParticleWhenReturnedToHomeScreen = false;
    bool openMenuWhenReturnedToHomeScreen = false;
    int oneShotLevelIndex = 0;
    int eventTryCount = 0;
    // Holds user ids, not positions in usersData, so reordering the climbers leaves it valid.
    std::vector<int> rewardWinnerIds; // in finishing order, at most 3

    EventUsersData* GetUserData(int userId) { return FindUser(usersData, userId); }
    const EventUsersData* GetUserData(int userId) const { return FindUser(usersData, userId); }
    EventUsersData* GetPlayerData() { return GetUserData(kPlayerUserId); }
    const EventUsersData* GetPlayerData() const { return GetUserData(kPlayerUserId); }

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("isJoined", s.isJoined);
        v("joinTime", s.joinTime);
        v("didShowReadyPopup", s.didShowReadyPopup);
        v("usersData", s.usersData);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("openMenuWhenReturnedToHomeScreen", s.openMenuWhenReturnedToHomeScreen);
        v("oneShotLevelIndex", s.oneShotLevelIndex);
        v("eventTryCount", s.eventTryCount);
        v("rewardWinnerIds", s.rewardWinnerIds);
    }
    bool operator==(const TreasureClimbData&) const = default;
};

// State of the event and of its current battle. isStarted and startTime belong to the event,
// isBattleStarted and battleStartTime to the battle; battleStatus is stored beside them and must
// be updated with them.
struct TugOfWarData {
    // Not a member of the record: the save keeps both scores and the battle status, but not the
    // result as such.
    enum class BattleResult { Win = 0, Lose = 1, Draw = 2 };

    struct OpponentData {
        int score = 0;
        int lastDisplayedScore = 0;
        int avatarId = 0;
        int userId = 0;       // nickname id
        // Starts at 1, like tryCount, so a new opponent stands at its first attempt at level 1.
        int currentLevel = 1; // the next level it plays
        int tryCount = 1;     // its attempt at that level
        int playerProfileIndex = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("score", s.score);
            v("lastDisplayedScore", s.lastDisplayedScore);
            v("avatarId", s.avatarId);
            v("userId", s.userId);
            v("currentLevel", s.currentLevel);
            v("tryCount", s.tryCount);
            v("playerProfileIndex", s.playerProfileIndex);
        }
        bool operator==(const OpponentData&) const = default;
    };

    TugOfWarBattleStatus battleStatus = TugOfWarBattleStatus::Ready;
    bool isStarted = false;
    std::string startTime;
    bool spawnParticleWhenReturnedToHomeScreen = false;
    int score = 0;
    int lastEarnedScore = 0;
    int lastDisplayedScore = 0;
    bool didShowReadyPopUp = false;
    bool isBattleStarted = false;
    std::string battleStartTime;
    bool isFirstPlay = true;                  // the next battle is free
    // Test it before access: in the Ready state there is no opponent to read. Resetting it drops
    // the opponent's score and progress together, so read whatever the result needs first.
    std::optional<OpponentData> opponentData; // set while a battle is Started or Finished
    int battleCount = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("battleStatus", s.battleStatus);
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("score", s.score);
        v("lastEarnedScore", s.lastEarnedScore);
        v("lastDisplayedScore", s.lastDisplayedScore);
        v("didShowReadyPopUp", s.didShowReadyPopUp);
        v("isBattleStarted", s.isBattleStarted);
        v("battleStartTime", s.battleStartTime);
        v("isFirstPlay", s.isFirstPlay);
        // Passes the optional itself, not its content, so the visitor must handle the empty case
        // as well.
        v("opponentData", s.opponentData);
        v("battleCount", s.battleCount);
    }
    bool operator==(const TugOfWarData&) const = default;
};

} // namespace Ravi
