/*
 * Does the score-board work that needs no record type: setting a score, stamping a join, picking a
 * multiplier, drawing gaps and counts, and checking designer values. Callers pass plain pointers,
 * references and spans, which lets the header's templates share this code between both record
 * types. Nothing here saves or sorts; that stays with the caller.
 */
#include "events/framework/ScoreBoardKit.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace Ravi::ScoreBoard {

// A null score means the board has no player row.
bool SetPlayerScoreAt(int* score, std::string_view record, int value) {
    if (!score) {
        engine::Log::Error("DataManager: " + std::string(record) + " has no player row; score not set");
        return false;
    }
    *score = value;
    return true;
}

void JoinRecordAt(bool& isJoined, std::string& joinTime, float& hoursLeftWhenJoined, DateTime now,
                  DateTime finishTime) {
    isJoined = true;
    joinTime = now.ToInvariantString();
    // With 90 minutes left this stores 1.5; a finish time already passed stores 0.
    hoursLeftWhenJoined = std::max(0.0f, static_cast<float>((finishTime - now).TotalHours()));
}

int MultiplierAt(std::span<const int> multipliers, int index) {
    // Must come first: an empty list would give the clamp an upper bound of -1.
    if (multipliers.empty()) return 0;
    // For {1, 2, 5}, index 7 gives 5 and index -1 gives 1.
    return multipliers[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(multipliers.size()) - 1))];
}

// The floor of one second makes each arrival time in AddDueUsers move forward; a drawn 0.2 gives
// 1.
int ArrivalGapSeconds(float drawnSeconds) {
    return std::max(1,
                    SimulatedOpponents::GetTotalTimeInSeconds(TimeSpan(static_cast<std::int64_t>(
                        static_cast<double>(drawnSeconds) * static_cast<double>(TimeSpan::TicksPerSecond)))));
}

int UniformInt(const std::array<int, 2>& range) {
    // An equal or reversed pair returns its first value without drawing: {5, 5} gives 5.
    return range[1] > range[0] ? engine::Random::Range(range[0], range[1]) : range[0];
}

float UniformFloat(const std::array<float, 2>& range) {
    return range[1] > range[0] ? engine::Random::Range(range[0], range[1]) : range[0];
}

void ValidateRankRewards(GameEventValidation& validation, const std::string& field,
                         const std::vector<BalloonRacePrizeData>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& prize = table[i];
        // Names the entry in messages, such as "prizes[2]" for the third one of a field "prizes".
        const std::string at = field + "[" + std::to_string(i) + "]";
        // An empty chest name is accepted; only a name that matches no chest type is refused.
        if (!prize.chest.empty() && !GameEventKit::ChestTypeNamed(prize.chest))
            validation.Refuse(at + ".chest", "names no chest look: " + prize.chest);
        for (const auto& line : prize.rewards)
            if (line.amount <= 0) validation.Refuse(at + ".rewards", "an amount is not positive");
    }
}

void ValidateBoard(GameEventValidation& validation, const std::vector<int>& multipliers,
                   const std::array<int, 2>& userCount, const std::array<float, 2>& seconds,
                   int maxUserCount) {
    validation.RequireNotEmpty("multipliers", multipliers.size());
    for (int m : multipliers)
        if (m <= 0) validation.Refuse("multipliers", "a multiplier is not positive");
    if (userCount[0] < 0 || userCount[1] <= userCount[0])
        validation.Refuse("initialUserCountRandomInterval", "needs 0 <= x < y");
    // Written as negated comparisons so that a NaN, which fails every comparison, is refused too.
    if (!(seconds[0] >= 1) || !(seconds[1] >= seconds[0]))
        validation.Refuse("newUserAdditionRandomSecondsInterval", "needs 1 <= x <= y");
    // Two rows leave room for the player and one simulated user.
    if (maxUserCount < 2) validation.Refuse("maxUserCount", "must be at least 2");
}

} // namespace Ravi::ScoreBoard
