/*
 * Reads and checks the settings of a timed battle and applies its rules to GameData.tugOfWarData.
 * The opponent is not simulated continuously: its due levels are worked out from the battle's
 * start time whenever PlayDueOpponentLevels is called. A battle goes through StartBattle, any
 * number of those calls, FinishBattleIfOver and then CollectBattle. The opponent's progress is
 * written here, while starting, finishing and collecting go through dataManager.TugOfWar().
 */
#include "events/tugofwar/TugOfWar.h"

#include "common/data/DataManager.h"
#include "common/data/SaveOps.h"
#include "common/json/JsonAssetFile.h"
#include "ecs/framework/World.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "events/framework/GameEventKit.h"
#include "events/tugofwar/TugOfWarComponents.h"
#include "events/tugofwar/TugOfWarSave.h"

#include <algorithm>
#include <cmath>

namespace GameEvents::TugOfWar {

// One data_ object serves all calls and is bound again on each, so a reference returned earlier
// follows the latest data manager.
const Ravi::IGameEventData& TugOfWar::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.tugOfWarData);
    return data_;
}

void TugOfWar::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component keeps a pointer to these settings, so they must outlive the entity.
    world.GetPool<TugOfWarComponent>().Set(entity, {this});
}

bool TugOfWar::IsShowFailContent(Ravi::DataManager& dataManager) const {
    const auto& record = dataManager.GameData.tugOfWarData;
    // The try count is one behind the attempt being played. With three scores, counts 0, 1 and 2
    // show the content and 3 does not.
    return record.battleStatus == Ravi::TugOfWarBattleStatus::Started &&
           dataManager.GameData.tryCountForActiveLevel < static_cast<int>(scores.size());
}

void TugOfWar::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    Ravi::GameEventKit::ReadOwnField(document, "iconPrefab", iconPrefab, path);
    Ravi::GameEventKit::ReadOwnField(document, "battleDuration", battleDuration, path);
    Ravi::GameEventKit::ReadOwnField(document, "scores", scores, path);
    Ravi::GameEventKit::ReadOwnField(document, "entryFee", entryFee, path);
    Ravi::GameEventKit::ReadOwnField(document, "prize", prize, path);
    Ravi::GameEventKit::ReadOwnField(document, "searchDuration", searchDuration, path);
    Ravi::GameEventKit::ReadOwnField(document, "randomSearchTimeInterval", randomSearchTimeInterval, path);
    Ravi::GameEventKit::ReadOwnField(document, "playerProfiles", profilesFile_, path);
    // Cleared first so that reading again does not keep old profiles. The outcome is stored
    // because Validate is where a failed read is refused.
    playerProfiles.clear();
    profilesRead_ =
        Ravi::SimulatedOpponents::ReadWeightedProfiles(profilesFile_, playerProfiles, "TugOfWar profiles");
}

void TugOfWar::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    if (!profilesRead_)
        validation.Refuse("playerProfiles", "no readable profiles file: '" + profilesFile_ + "'");
    else
        Ravi::SimulatedOpponents::ValidateProfiles(validation, playerProfiles, false);
    for (std::size_t i = 0; i < playerProfiles.size(); ++i) {
        const float p = playerProfiles[i].profile.winPercentage;
        // Written as a negated range so that NaN is refused too; testing for below 0 or above 100
        // would let it through.
        if (!(p >= 0 && p <= 100))
            validation.Refuse("profiles[" + std::to_string(i) + "].profile.winPercentage", "is not 0 to 100");
    }
    if (battleDuration.ToTimeSpan() <= Ravi::TimeSpan())
        validation.Refuse("battleDuration", "is not above zero");
    for (int points : scores)
        if (points < 0) validation.Refuse("scores", "an entry is below 0");
    if (entryFee < 0) validation.Refuse("entryFee", "is below 0");
    if (prize < 0) validation.Refuse("prize", "is below 0");
    if (searchDuration < 0) validation.Refuse("searchDuration", "is below 0");
    // x must be strictly below y because the upper end is exclusive: equal ends would leave
    // nothing to draw.
    if (randomSearchTimeInterval[0] < 0 || randomSearchTimeInterval[1] <= randomSearchTimeInterval[0])
        validation.Refuse("randomSearchTimeInterval", "needs 0 <= x < y");
}

int TugOfWar::GetRandomProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(playerProfiles);
}

int TugOfWar::GetRandomSearchTime() const {
    const int x = randomSearchTimeInterval[0], y = randomSearchTimeInterval[1];
    // From 3 and 6 the draw gives 3, 4 or 5. An interval with no room gives x, but not less than
    // 0: {5, 5} gives 5 and {-2, -2} gives 0.
    return y > x ? engine::Random::Range(x, y) : std::max(0, x);
}

const Ravi::SimulatedOpponents::PlayerProfile& TugOfWar::GetProfile(int index) const {
    // Static, so the reference returned for a bad index stays valid. The index comes from the
    // saved record and may not fit the present list.
    static const Ravi::SimulatedOpponents::PlayerProfile none;
    if (index < 0 || index >= static_cast<int>(playerProfiles.size())) return none;
    return playerProfiles[static_cast<std::size_t>(index)].profile;
}

int PointsForAttempt(const std::vector<int>& scores, int attempt) {
    // Attempts count from 1 and the table from 0. With scores {30, 20, 10}, attempt 2 gives 20 and
    // attempt 4 gives 0; the test also keeps the index inside the table.
    return AttemptEarns(scores, attempt) ? scores[static_cast<std::size_t>(attempt - 1)] : 0;
}

bool AttemptEarns(const std::vector<int>& scores, int attempt) {
    return attempt >= 1 && attempt <= static_cast<int>(scores.size());
}

std::string Ordinal(int number) {
    const int lastTwo = std::abs(number) % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" whatever their last digit, in each hundred: 111 has lastTwo 11 and gives
    // "111th", while 121 has 21 and gives "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(number) + suffix;
}

Ravi::DateTime BattleStartTime(const Ravi::TugOfWarData& record) {
    // With the earliest date as its start, a battle whose start time cannot be read counts as long
    // over, so FinishBattleIfOver can end it instead of leaving it running.
    return Ravi::DateTime::ParseInvariant(record.battleStartTime).value_or(Ravi::DateTime());
}

Ravi::DateTime BattleEndTime(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar) {
    return BattleStartTime(record) + tugOfWar.battleDuration.ToTimeSpan();
}

// levelCount must not be 0; PlayDueOpponentLevels makes sure of that before it calls.
Ravi::DateTime OpponentDueTime(int level, int levelCount, Ravi::DateTime battleStart,
                               Ravi::TimeSpan duration) {
    // Single precision as the designers' tables were made with; rounded half to even.
    const float share = static_cast<float>(level) / static_cast<float>(levelCount) *
                        static_cast<float>(duration.TotalSeconds());
    // Four levels in 10 seconds fall due at 2, 5, 8 and 10: the shares 2.5 and 7.5 both go to the
    // even neighbour. This relies on the default rounding mode.
    const double seconds = std::nearbyint(static_cast<double>(share));
    return battleStart + Ravi::TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds));
}

// Progress is kept in the record, so each call goes on from currentLevel and can be repeated
// freely; a call with nothing due changes nothing.
int PlayDueOpponentLevels(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, Ravi::DateTime until) {
    auto& record = dataManager.GameData.tugOfWarData;
    if (!record.isBattleStarted || !record.opponentData) return 0;
    auto& opponent = *record.opponentData;
    const auto& profile = tugOfWar.GetProfile(opponent.playerProfileIndex);
    const Ravi::DateTime start = BattleStartTime(record);
    const Ravi::TimeSpan duration = tugOfWar.battleDuration.ToTimeSpan();
    int scored = 0, played = 0;
    // The stop test comes first: a profile of no levels never reaches the division.
    while (opponent.currentLevel <= profile.levelCount &&
           OpponentDueTime(opponent.currentLevel, profile.levelCount, start, duration) <= until) {
        // Each due level is one attempt. A loss raises tryCount for the next one and a win sets it
        // back to 1: with scores {30, 20, 10}, two losses and then a win from try 1 earn 10.
        if (Ravi::SimulatedOpponents::DidHitPercentage(profile.winPercentage)) {
            if (AttemptEarns(tugOfWar.scores, opponent.tryCount)) {
                opponent.score = Ravi::SaveOps::AddClamped(
                    opponent.score, PointsForAttempt(tugOfWar.scores, opponent.tryCount));
                ++scored;
            }
            opponent.tryCount = 1;
        } else {
            opponent.tryCount = Ravi::SaveOps::AddClamped(opponent.tryCount, 1);
        }
        ++opponent.currentLevel;
        ++played;
    }
    // Skipped when nothing was played, so frequent calls do not write the save each time.
    if (played > 0) dataManager.Save();
    return scored;
}

int ChargedEntryFee(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar) {
    // The record is new at every event, so its first battle is the free one.
    return record.battleCount > 1 ? tugOfWar.entryFee : 0;
}

int NextEntryFee(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar) {
    return record.isFirstPlay ? 0 : tugOfWar.entryFee;
}

int BattlePayout(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar) {
    switch (Ravi::GetBattleResult(record)) {
    case Ravi::TugOfWarData::BattleResult::Win:
        return tugOfWar.prize;
    case Ravi::TugOfWarData::BattleResult::Draw:
        // A draw in the free first battle gives back 0, as nothing was charged.
        return ChargedEntryFee(record, tugOfWar);
    case Ravi::TugOfWarData::BattleResult::Lose:
        return 0;
    }
    // Reached only by a value outside the three results.
    return 0;
}

bool StartBattle(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar,
                 Ravi::TugOfWarData::OpponentData opponent) {
    // The fee is worked out before the call, while the record still describes the time before this
    // battle.
    return dataManager.TugOfWar().StartBattleAgainst(
        NextEntryFee(dataManager.GameData.tugOfWarData, tugOfWar), opponent);
}

std::optional<Ravi::TugOfWarData::BattleResult>
FinishBattleIfOver(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, Ravi::DateTime now) {
    const auto& record = dataManager.GameData.tugOfWarData;
    // Once the battle is finished this returns nothing, so the caller gets the result a single
    // time.
    if (record.battleStatus != Ravi::TugOfWarBattleStatus::Started) return std::nullopt;
    const Ravi::DateTime end = BattleEndTime(record, tugOfWar);
    // The end itself counts as over. A battle of 300 seconds started at 12:00:00 finishes at
    // 12:05:00, the moment the opponent's last level falls due.
    if (now < end) return std::nullopt;
    // What the opponent had due by the end counts before the result is taken, so the ended event
    // and the payout agree.
    PlayDueOpponentLevels(dataManager, tugOfWar, end);
    dataManager.TugOfWar().FinishBattle();
    return Ravi::GetBattleResult(record);
}

std::string CollectBattle(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar) {
    // The payout is computed from the record before collecting changes it.
    return dataManager.TugOfWar().CollectBattle(BattlePayout(dataManager.GameData.tugOfWarData, tugOfWar));
}

void RegisterTugOfWarTypes() {
    // The maker returns a new object on each call, so assets of this kind do not share settings.
    Ravi::RegisterGameEventKind("TugOfWar", [] { return std::make_unique<TugOfWar>(); });
}

} // namespace GameEvents::TugOfWar
