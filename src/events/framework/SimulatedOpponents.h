#pragma once
#include "common/events/GameEventSO.h"
#include "common/profile/ProfileDatabases.h"
#include "core/DateTime.h"
#include "core/RaviDateTime.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

// The simulated players of the competitive events: when each plays (sessions at offsets from its
// join time, levels spread evenly over a session) and how well (a win chance per session), how a
// profile is picked by weight, and the bounded draws of distinct names and pictures.
namespace Ravi::SimulatedOpponents {

struct PlaySession {
    RaviTimeSpan startTime; // from the player's join time
    RaviTimeSpan duration;
    float sessionWinPercentage = 0;        // 0-100, per level
    float sessionOneShotWinPercentage = 0; // Treasure Climb's one-shot steps
    int levelCount = 1;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("startTime", s.startTime);
        v("duration", s.duration);
        v("sessionWinPercentage", s.sessionWinPercentage);
        v("sessionOneShotWinPercentage", s.sessionOneShotWinPercentage);
        v("levelCount", s.levelCount);
    }
};

// One opponent profile of the designer's: a default percentage and its sessions (Tug of War's
// single opponent uses levelCount and winPercentage instead).
struct PlayerProfile {
    float defaultWinPercentage = 50;
    std::vector<PlaySession> playSessions;
    int levelCount = 0;
    float winPercentage = 0;
    std::vector<int> initialUserScoreRandomInterval; // Leagues: a new user's starting score [x, y)

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("defaultWinPercentage", s.defaultWinPercentage);
        v("playSessions", s.playSessions);
        v("levelCount", s.levelCount);
        v("winPercentage", s.winPercentage);
        v("initialUserScoreRandomInterval", s.initialUserScoreRandomInterval);
    }
};

struct WeightedProfile {
    int weight = 1;
    PlayerProfile profile;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("weight", s.weight);
        v("profile", s.profile);
    }
};

// The weighted profiles of one event's designer file, {"profiles": [...]}, checked as
// ValidateProfiles does; false (each refusal logged) when the list cannot be used.
bool LoadWeightedProfiles(const std::string& file, std::vector<WeightedProfile>& profiles,
                          GameEventValidation& validation, bool sessionsNeeded = true);

// Reads an event's designer file of weighted profiles (a path under the assets); false, with a
// log line, when none is named or it cannot be read. Validate the profiles with ValidateProfiles.
bool ReadWeightedProfiles(const std::string& file, std::vector<WeightedProfile>& profiles,
                          const std::string& what);
// The profile at index; an empty profile (no sessions) outside the list.
const PlayerProfile& ProfileAt(std::span<const WeightedProfile> profiles, int index);

// Whole seconds of a span, rounded half to even; a span beyond the int range is clamped.
int GetTotalTimeInSeconds(TimeSpan timeSpan);
// When level sessionLevel (1-based) of the session is due: an even share of the session per level.
DateTime GetTimeToPlayLevel(const PlaySession& session, int sessionLevel, DateTime joinTime);
// One win roll: a draw in [0, 1] at most percentage / 100.
bool DidHitPercentage(float percentage);
// Weighted pick: a fresh draw below the remaining weight at each step; the last index otherwise.
int GetRandomProfileIndex(std::span<const WeightedProfile> profiles);

// A new Leagues user's starting score: uniform in [x, y) of initialUserScoreRandomInterval; 0 without
// an interval.
int GetRandomScore(const PlayerProfile& profile);

// Plays every level of a simulated user that is due at now (at or after its due time counts),
// calling onLevel(sessionIndex, won) for each, and moves the saved session and level on, until
// done() says the user has finished. Returns how many were played. A user past its last session
// has nothing left.
template <class OnLevel, class Done>
int PlayDueLevelsUntil(const PlayerProfile& profile, int& sessionIndex, int& sessionLevel, DateTime joinTime,
                       DateTime now, OnLevel&& onLevel, Done&& done) {
    int played = 0;
    const auto& sessions = profile.playSessions;
    while (sessionIndex >= 0 && static_cast<std::size_t>(sessionIndex) < sessions.size()) {
        const PlaySession& s = sessions[static_cast<std::size_t>(sessionIndex)];
        if (s.levelCount <= 0) { // refused at load; never divide by it
            ++sessionIndex;
            sessionLevel = 1;
            continue;
        }
        if (now < GetTimeToPlayLevel(s, sessionLevel, joinTime)) break;
        onLevel(sessionIndex, DidHitPercentage(s.sessionWinPercentage));
        ++played;
        if (++sessionLevel > s.levelCount) {
            ++sessionIndex;
            sessionLevel = 1;
        }
        if (done()) break;
    }
    return played;
}

template <class OnLevel>
int PlayDueLevels(const PlayerProfile& profile, int& sessionIndex, int& sessionLevel, DateTime joinTime,
                  DateTime now, OnLevel&& onLevel) {
    return PlayDueLevelsUntil(profile, sessionIndex, sessionLevel, joinTime, now,
                              std::forward<OnLevel>(onLevel), [] { return false; });
}

// A nickname id not in taken, drawn at most as many times as there are names (plus one for the
// made-up names); after that a made-up name, so the draw always ends.
int DrawUniqueNicknameId(const common::NicknameDatabaseSO& nicknames, std::span<const int> taken);
// An avatar id not in taken, drawn at most as many times as there are avatars; after that a repeat.
int DrawDifferentAvatarId(const common::AvatarDatabaseSO& avatars, std::span<const int> taken);

// The checks of an event's profile list at load: not empty, weights not negative and not all 0,
// every session with at least one level and a length not below zero, a starting-score interval
// (when given) of two numbers, the first below the second.
void ValidateProfiles(GameEventValidation& validation, std::span<const WeightedProfile> profiles,
                      bool sessionsNeeded = true);

} // namespace Ravi::SimulatedOpponents
