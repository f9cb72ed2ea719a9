/*
 * Picks simulated players for events and works out how they play: a weighted draw chooses a
 * profile, its sessions give a due time per level, and a percentage roll decides each win.
 * Profiles come from a designer file, pass through ValidateProfiles or are left for the caller to
 * check, and are then addressed by index through GetRandomProfileIndex and ProfileAt. The
 * functions keep no state between calls except the one shared empty profile; randomness comes from
 * engine::Random, and the caller holds the lists of taken ids.
 */
#include "events/framework/SimulatedOpponents.h"

#include "common/json/JsonAssetFile.h"
#include "engine/Paths.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ravi::SimulatedOpponents {

namespace {

// Round half to even, guarded: NaN reads as 0 and what lies outside int is clamped.
int RoundToInt(double x) {
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x); // the default rounding mode is to nearest, ties to even
    // Clamping comes before the cast because converting an out-of-range double to int is undefined
    // behaviour.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

bool Taken(std::span<const int> taken, int id) {
    return std::find(taken.begin(), taken.end(), id) != taken.end();
}

} // namespace

int GetTotalTimeInSeconds(TimeSpan timeSpan) {
    // The span is narrowed to float before rounding, so above 16,777,216 seconds not every whole
    // second can be represented.
    return RoundToInt(static_cast<float>(timeSpan.TotalSeconds()));
}

// A level falls due at the end of its share, not at the start: with 5 levels in 3600 seconds,
// level 2 is due 2 / 5 * 3600 = 1440 seconds after the session starts, and level 5 exactly at its
// end.
DateTime GetTimeToPlayLevel(const PlaySession& s, int sessionLevel, DateTime joinTime) {
    const float count = static_cast<float>(std::max(1, s.levelCount));
    const float x = static_cast<float>(sessionLevel) / count *
                    static_cast<float>(GetTotalTimeInSeconds(s.duration.ToTimeSpan()));
    return joinTime + s.startTime.ToTimeSpan() + TimeSpan::FromSeconds(RoundToInt(x));
}

bool DidHitPercentage(float percentage) {
    // The comparison includes equality, so 100 hits on every draw, while 0 can still hit on a draw
    // of exactly 0.
    return engine::Random::value() <= percentage / 100.0f;
}

// The shrinking total keeps the odds proportional. With weights 2, 3 and 5, index 0 wins 2 of 10;
// otherwise 8 remain and index 1 wins 3 of 8, which is 3 of 10 overall; index 2 takes the rest
// without a draw.
int GetRandomProfileIndex(std::span<const WeightedProfile> profiles) {
    if (profiles.empty()) return 0;
    long long remaining = 0;
    for (const auto& p : profiles)
        remaining += std::max(0, p.weight);
    for (std::size_t i = 0; i + 1 < profiles.size(); ++i) {
        // The sum is kept in long long because several large int weights can exceed what Range
        // accepts.
        const int bound = static_cast<int>(std::min<long long>(remaining, std::numeric_limits<int>::max()));
        const int r = engine::Random::Range(0, bound);
        const int w = std::max(0, profiles[i].weight);
        if (r < w) return static_cast<int>(i);
        remaining -= w;
    }
    return static_cast<int>(profiles.size()) - 1;
}

int GetRandomScore(const PlayerProfile& profile) {
    const auto& range = profile.initialUserScoreRandomInterval;
    if (range.size() < 2) return 0;
    return engine::Random::Range(range[0], range[1]);
}

int DrawUniqueNicknameId(const common::NicknameDatabaseSO& nicknames, std::span<const int> taken) {
    const int attempts = static_cast<int>(nicknames.nicknames.size()) + 1;
    // Draws may repeat an id, so this loop can miss a free name even when one is left.
    for (int i = 0; i < attempts; ++i) {
        const int id = nicknames.GetRandomID();
        if (!Taken(taken, id)) return id;
    }
    // Every draw was taken: a made-up name, whose id is negative and almost surely new.
    for (int i = 0; i < attempts; ++i) {
        // Yields ids from -100005 down to -998009, since Range leaves out its upper bound.
        const int id = -(1000 * engine::Random::Range(100, 999) + engine::Random::Range(5, 10));
        if (!Taken(taken, id)) return id;
    }
    // Not compared with taken, which is what guarantees an end here.
    return -(1000 * engine::Random::Range(100, 999) + 5);
}

int DrawDifferentAvatarId(const common::AvatarDatabaseSO& avatars, std::span<const int> taken) {
    const int count = avatars.count();
    if (count <= 0) return 0;
    int id = 0;
    for (int i = 0; i < count; ++i) {
        id = engine::Random::Range(0, count);
        if (!Taken(taken, id)) return id;
    }
    return id; // as many tries as avatars: a repeat is allowed
}

void ValidateProfiles(GameEventValidation& v, std::span<const WeightedProfile> profiles,
                      bool sessionsNeeded) {
    v.RequireNotEmpty("profiles", profiles.size());
    long long total = 0;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const std::string at = "profiles[" + std::to_string(i) + "]";
        if (profiles[i].weight < 0) v.Refuse(at + ".weight", "is below 0");
        // Negative weights count as 0, as in the pick, so they cannot cancel out positive ones.
        total += std::max(0, profiles[i].weight);
        const auto& range = profiles[i].profile.initialUserScoreRandomInterval;
        // The size test must come first, because it guards the two index reads. An empty interval
        // passes, and GetRandomScore then gives 0.
        if (!range.empty() && (range.size() != 2 || range[0] >= range[1]))
            v.Refuse(at + ".profile.initialUserScoreRandomInterval",
                     "is not two numbers, the first below the second");
        const auto& sessions = profiles[i].profile.playSessions;
        if (sessionsNeeded)
            v.RequireNotEmpty(at + ".playSessions", sessions.size());
        else
            v.RequirePositive(at + ".profile.levelCount", profiles[i].profile.levelCount);
        // Sessions that are present get checked even when the event does not need them.
        for (std::size_t k = 0; k < sessions.size(); ++k) {
            const std::string s = at + ".playSessions[" + std::to_string(k) + "]";
            v.RequirePositive(s + ".levelCount", sessions[k].levelCount);
            if (sessions[k].duration.ToTimeSpan() < TimeSpan()) v.Refuse(s + ".duration", "is below zero");
            if (sessions[k].startTime.ToTimeSpan() < TimeSpan()) v.Refuse(s + ".startTime", "is below zero");
        }
    }
    if (!profiles.empty() && total == 0) v.Refuse("profiles", "has no weight above 0, so none can be picked");
}

namespace {

struct ProfileFile {
    std::vector<WeightedProfile> profiles;
    template <class Self, class V> static void Fields(Self& s, V&& v) { v("profiles", s.profiles); }
};

} // namespace

bool ReadWeightedProfiles(const std::string& file, std::vector<WeightedProfile>& profiles,
                          const std::string& what) {
    ProfileFile read;
    const bool ok = !file.empty() && common::ReadDesignerAsset(engine::Paths::Asset(file), read, what);
    // The caller's list is replaced on failure too, so its old contents never survive the call.
    profiles = std::move(read.profiles);
    return ok;
}

const PlayerProfile& ProfileAt(std::span<const WeightedProfile> profiles, int index) {
    // Static, so the returned reference stays valid after the call; otherwise the reference points
    // into the caller's list and lives only as long as that does.
    static const PlayerProfile none;
    if (index < 0 || index >= static_cast<int>(profiles.size())) return none;
    return profiles[static_cast<std::size_t>(index)].profile;
}

// Takes the path as given, without adding the asset root. An unreadable file leaves profiles
// untouched, but a list that was read is handed over even when validation refuses it, so callers
// must heed the result.
bool LoadWeightedProfiles(const std::string& file, std::vector<WeightedProfile>& profiles,
                          GameEventValidation& validation, bool sessionsNeeded) {
    ProfileFile read;
    if (!common::ReadDesignerAsset(file, read, "PlayerProfiles " + validation.eventName())) {
        validation.Refuse("profiles", "could not be read");
        return false;
    }
    // Must run before the move below, which empties read.profiles.
    ValidateProfiles(validation, read.profiles, sessionsNeeded);
    profiles = std::move(read.profiles);
    return validation.ok();
}

} // namespace Ravi::SimulatedOpponents
