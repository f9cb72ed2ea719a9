/*
 * Holds the climb event's asset: it reads its settings from JSON, checks them, and answers
 * questions about levels, prizes and opponents. ReadOwnFields must come before Validate, which
 * reports the outcome of the profiles file read there. For a one-shot step, the list from
 * GetOneShotCandidates goes to GetOneShotLevel, which moves a saved cursor past candidates the
 * player meets nearby in the normal level order. GetCombinedLevelList lays that order out flat,
 * and SameLevel does the comparing.
 */
#include "events/treasureclimb/TreasureClimb.h"

#include "common/data/DataManager.h"
#include "common/json/JsonAssetFile.h"
#include "ecs/framework/World.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "events/framework/GameEventKit.h"
#include "events/treasureclimb/TreasureClimbComponents.h"

#include <algorithm>
#include <optional>

namespace GameEvents::TreasureClimb {

namespace {

// The climb menu has ten standing places on every step.
constexpr int kMaxClimbers = 10;

void ValidateLevels(Ravi::GameEventValidation& validation, const char* field,
                    const std::vector<std::shared_ptr<board::Level>>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A null entry, another kind of level and an empty scene name are all refused alike, with
        // the entry's index in the message.
        const auto* scene = dynamic_cast<const board::SceneLevel*>(levels[i].get());
        if (!scene || scene->sceneName.empty())
            validation.Refuse(std::string(field) + "[" + std::to_string(i) + "]", "names no level scene");
    }
}

} // namespace

const Ravi::IGameEventData& TreasureClimb::GetEventData(Ravi::DataManager& dataManager) const {
    // The view is one member shared by all callers. Calling this with another DataManager also
    // repoints references handed out earlier.
    data_.Bind(&dataManager.GameData.treasureClimbData);
    return data_;
}

void TreasureClimb::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component keeps a plain pointer to this asset, so the asset must outlive the entity's
    // component.
    world.GetPool<TreasureClimbComponent>().Set(entity, {this});
}

void TreasureClimb::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    TreasureClimbSO::ReadOwnFields(document, path);
    Ravi::GameEventKit::ReadOwnField(document, "iconPrefab", iconPrefab, path);
    Ravi::GameEventKit::ReadOwnField(document, "rankRewards", rankRewards, path);
    Ravi::GameEventKit::ReadOwnField(document, "opponentSearchInterval", opponentSearchInterval, path);
    Ravi::GameEventKit::ReadOwnField(document, "maxAvailable", maxAvailable, path);
    Ravi::GameEventKit::ReadOwnField(document, "maxUserCount", maxUserCount, path);
    Ravi::GameEventKit::ReadOwnField(document, "levelCount", levelCount, path);
    Ravi::GameEventKit::ReadOwnField(document, "oneShotLevels", oneShotLevels, path);
    Ravi::GameEventKit::ReadOwnField(document, "oneShotLevelIndexDistanceCheck",
                                     oneShotLevelIndexDistanceCheck, path);
    Ravi::GameEventKit::ReadOwnField(document, "oneShotLevelsAfterLevelThreshold",
                                     oneShotLevelsAfterLevelThreshold, path);
    Ravi::GameEventKit::ReadOwnField(document, "levelThreshold", levelThreshold, path);
    Ravi::GameEventKit::ReadOwnField(document, "playerProfiles", profilesFile_, path);
    // The field holds only a file name; the profiles come from that second file. The result is
    // kept so that Validate can refuse the event, since nothing is refused while reading.
    profilesRead_ = Ravi::SimulatedOpponents::ReadWeightedProfiles(profilesFile_, playerProfiles,
                                                                   "TreasureClimb profiles");
}

// Each check stands alone and none ends the method, so one pass can report several bad fields.
void TreasureClimb::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    if (!profilesRead_)
        validation.Refuse("playerProfiles", "no readable profiles file: '" + profilesFile_ + "'");
    else
        Ravi::SimulatedOpponents::ValidateProfiles(validation, playerProfiles);
    validation.RequirePositive("maxAvailable", maxAvailable);
    // The step rules, the icon bar and the climb menu all stand on ten steps.
    if (levelCount != kTopStep)
        validation.Refuse("levelCount",
                          "must be " + std::to_string(kTopStep) + ", is " + std::to_string(levelCount));
    if (maxUserCount < 2 || maxUserCount > kMaxClimbers)
        validation.Refuse("maxUserCount", "must be 2 to " + std::to_string(kMaxClimbers) + ", is " +
                                              std::to_string(maxUserCount));
    // Both ends must differ: {0, 1} passes, {2, 2} is refused.
    if (opponentSearchInterval[0] < 0 || opponentSearchInterval[1] <= opponentSearchInterval[0])
        validation.Refuse("opponentSearchInterval", "needs 0 <= x < y");
    for (const int step : oneShotLevelIndexes)
        if (step < 0 || step >= kTopStep)
            validation.Refuse("oneShotLevelIndexes",
                              "step " + std::to_string(step) + " is not below the top");
    // Levels are required only if some step uses them. The list for after the threshold cannot
    // stand in, because players below levelThreshold get candidates from oneShotLevels alone.
    if (!oneShotLevelIndexes.empty()) validation.RequireNotEmpty("oneShotLevels", oneShotLevels.size());
    ValidateLevels(validation, "oneShotLevels", oneShotLevels);
    ValidateLevels(validation, "oneShotLevelsAfterLevelThreshold", oneShotLevelsAfterLevelThreshold);
    if (oneShotLevelIndexDistanceCheck < 0)
        validation.Refuse("oneShotLevelIndexDistanceCheck", "is negative");
    if (rankRewards.size() != static_cast<std::size_t>(kWinnerCount))
        validation.Refuse("rankRewards",
                          "needs one prize for each of the " + std::to_string(kWinnerCount) + " ranks");
    for (std::size_t i = 0; i < rankRewards.size(); ++i)
        Ravi::GameEventKit::ValidatePrize(validation, "rankRewards[" + std::to_string(i) + "]",
                                          rankRewards[i]);
}

// Gives the normal order followed by the loop levels twice: 100 levels with 20 loop levels make
// 140 places. The second copy lets a window that runs past the end of the loop see the loop's
// start again.
TreasureClimb::LevelList TreasureClimb::GetCombinedLevelList(const board::LevelDatabase& db) {
    LevelList list;
    list.reserve(static_cast<std::size_t>(db.LevelCount() + 2 * db.LoopLevelCount()));
    const auto byId = [&](int id) -> board::Level* {
        const auto it = db._levelDictionary.find(id);
        if (it != db._levelDictionary.end()) return it->second.get();
        engine::Log::Error("TreasureClimb: the level order names id " + std::to_string(id) +
                           ", which no level has; its place stays empty");
        // The empty place is kept on purpose: dropping it would shift every later level away from
        // the position GetOneShotLevel works out.
        return nullptr;
    };
    if (db.orderById)
        for (const int id : db.levelOrderList)
            list.push_back(byId(id));
    else
        for (const auto& level : db.levelList)
            list.push_back(level.get());
    for (int copy = 0; copy < 2; ++copy) {
        // The loop part has its own flag, so it can be ordered by id while the main part is not,
        // and the other way round.
        if (db.loopOrderById)
            for (const int id : db.levelLoopOrderList)
                list.push_back(byId(id));
        else
            for (const auto& level : db.levelLoopList)
                list.push_back(level.get());
    }
    return list;
}

TreasureClimb::LevelList TreasureClimb::GetOneShotCandidates(int playerLevel) const {
    LevelList candidates;
    for (const auto& level : oneShotLevels)
        candidates.push_back(level.get());
    // Appended after the regular ones, whose positions therefore stay the same. The count does
    // grow at the threshold, so the saved cursor can then land on a different candidate.
    if (playerLevel >= levelThreshold)
        for (const auto& level : oneShotLevelsAfterLevelThreshold)
            candidates.push_back(level.get());
    return candidates;
}

board::Level* TreasureClimb::GetOneShotLevel(const LevelList& candidates, Ravi::DataManager& dataManager,
                                             const board::LevelDatabase& levelDatabase) const {
    if (candidates.empty()) {
        engine::Log::Error("TreasureClimb: no one-shot level to choose from");
        return nullptr;
    }
    auto& record = dataManager.GameData.treasureClimbData;
    const int count = static_cast<int>(candidates.size());
    // Wraps any cursor into the list, negative ones included: with 4 candidates, 6 gives 2 and -1
    // gives 3.
    const auto at = [&](int cursor) {
        return candidates[static_cast<std::size_t>(((cursor % count) + count) % count)];
    };
    const LevelList combined = GetCombinedLevelList(levelDatabase);
    const int size = static_cast<int>(combined.size());
    const int loop = levelDatabase.LoopLevelCount();
    const int d = std::max(0, oneShotLevelIndexDistanceCheck);
    int level = dataManager.GameData.level;
    // Folds a high level back into the list by whole loops, which keeps its place in the loop:
    // with 140 places and a loop of 20, level 175 becomes 155, then 135. The test for loop > 0
    // prevents an endless loop when there are no loop levels.
    while (loop > 0 && level > size)
        level -= loop;
    // Levels count from 1 and list positions from 0.
    const int q = level - 1;
    const auto inWindow = [&](const board::Level* candidate) {
        // Covers d levels on both sides of the player's own: at position 50 with d = 2, positions
        // 48 to 52.
        for (int p = q - d; p <= q + d; ++p) {
            if (p < 0) continue;
            // Past the end the player meets the same loop level one loop earlier.
            const int look = p >= size ? p - (size - levelDatabase.LevelCount()) : p;
            // With 100 levels and 20 loop levels, position 141 looks at 101. Without loop levels
            // there is no shift, and positions past the end are skipped here.
            if (look < 0 || look >= size) continue;
            if (SameLevel(combined[static_cast<std::size_t>(look)], candidate)) return true;
        }
        return false;
    };
    // Every candidate may lie in the window: one full pass, then the plain next candidate.
    int rejected = 0;
    // When all candidates are rejected, the cursor has gone round once and stands on the one it
    // started from, which is then returned although it lies in the window.
    while (rejected < count && inWindow(at(record.oneShotLevelIndex))) {
        ++record.oneShotLevelIndex;
        ++rejected;
    }
    // Only skipped candidates move the cursor. The returned one is not stepped over here, so
    // asking again with nothing changed gives the same level.
    if (rejected > 0) dataManager.Save();
    return at(record.oneShotLevelIndex);
}

const TreasureClimb::TreasureClimbRankRewardData& TreasureClimb::GetRankRewardData(int rank) const {
    static const TreasureClimbRankRewardData none;
    // Ranks count from 1. A rank outside the list and a prize without rewards both give the same
    // empty entry, so callers always get a valid reference.
    if (rank < 1 || rank > static_cast<int>(rankRewards.size())) return none;
    const auto& prize = rankRewards[static_cast<std::size_t>(rank - 1)];
    return prize.rewards.empty() ? none : prize;
}

int TreasureClimb::GetRandomSearchInterval() const {
    return Ravi::GameEventKit::DrawSearchSeconds(opponentSearchInterval);
}

const Ravi::SimulatedOpponents::PlayerProfile& TreasureClimb::GetProfile(int index) const {
    return Ravi::SimulatedOpponents::ProfileAt(playerProfiles, index);
}

int TreasureClimb::GetRandomProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(playerProfiles);
}

bool SameLevel(const board::Level* a, const board::Level* b) {
    // Null matches nothing, not even another null, so the empty places in the combined list never
    // reject a candidate.
    if (!a || !b) return false;
    if (a == b) return true;
    const auto* sa = dynamic_cast<const board::SceneLevel*>(a);
    const auto* sb = dynamic_cast<const board::SceneLevel*>(b);
    // Two separate objects count as one level when they name the same scene; empty names never
    // match.
    return sa && sb && !sa->sceneName.empty() && sa->sceneName == sb->sceneName;
}

void RegisterTreasureClimbTypes() {
    // Registers a factory that makes a new, unread asset for each event of this kind.
    Ravi::RegisterGameEventKind("TreasureClimb", [] { return std::make_unique<TreasureClimb>(); });
}

} // namespace GameEvents::TreasureClimb
