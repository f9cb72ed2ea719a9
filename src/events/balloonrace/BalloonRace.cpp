/*
 * Holds the designer's settings for the balloon race and answers the questions the event framework
 * asks about them. ReadOwnFields fills the settings and loads the opponent profiles from a second
 * file, remembering whether that worked; Validate then refuses values the race cannot use. The
 * random getters draw prizes, search times and opponents from the settings.
 */
#include "events/balloonrace/BalloonRace.h"

#include "common/data/DataManager.h"
#include "common/json/JsonAssetFile.h"
#include "ecs/framework/World.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "events/balloonrace/BalloonRaceComponents.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>

namespace GameEvents::BalloonRace {

namespace {

// The races have one road per racer on the menu and six steps on the banner.
constexpr int kMaxRacers = 10;

} // namespace

// Binds the shared view to the given manager's record on each call. The returned reference is to a
// member, so a later call with another manager also changes what an earlier caller sees.
const Ravi::IGameEventData& BalloonRace::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.balloonRaceData);
    return data_;
}

// The component keeps a bare pointer to this asset, which must outlive the entity's use of it.
void BalloonRace::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<BalloonRaceComponent>().Set(entity, {this});
}

bool BalloonRace::IsShowFailContent(Ravi::DataManager& dataManager) const {
    const auto* player = dataManager.GameData.balloonRaceData.GetPlayerData();
    return player && player->winCount > 0;
}

void BalloonRace::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    Ravi::GameEventKit::ReadOwnField(document, "iconPrefab", iconPrefab, path);
    Ravi::GameEventKit::ReadOwnField(document, "randomRewards", randomRewards, path);
    Ravi::GameEventKit::ReadOwnField(document, "opponentSearchInterval", opponentSearchInterval, path);
    Ravi::GameEventKit::ReadOwnField(document, "maxAvailable", maxAvailable, path);
    Ravi::GameEventKit::ReadOwnField(document, "maxUserCount", maxUserCount, path);
    Ravi::GameEventKit::ReadOwnField(document, "levelCount", levelCount, path);
    // The file name must be read before the profiles, which are loaded from it on the next step.
    Ravi::GameEventKit::ReadOwnField(document, "playerProfiles", profilesFile_, path);
    profilesRead_ =
        Ravi::SimulatedOpponents::ReadWeightedProfiles(profilesFile_, playerProfiles, "BalloonRace profiles");
}

void BalloonRace::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    // The profiles' values are checked only if the file was read, so a missing file gives one
    // refusal about the file itself.
    if (!profilesRead_)
        validation.Refuse("playerProfiles", "no readable profiles file: '" + profilesFile_ + "'");
    else
        Ravi::SimulatedOpponents::ValidateProfiles(validation, playerProfiles);
    validation.RequirePositive("maxAvailable", maxAvailable);
    validation.RequirePositive("levelCount", levelCount);
    if (maxUserCount < 2 || maxUserCount > kMaxRacers)
        validation.Refuse("maxUserCount", "must be 2 to " + std::to_string(kMaxRacers) + ", is " +
                                              std::to_string(maxUserCount));
    // The upper bound is left out of the draw: 5 and 9 give 5 to 8 seconds, and equal bounds would
    // leave nothing to draw.
    if (opponentSearchInterval[0] < 0 || opponentSearchInterval[1] <= opponentSearchInterval[0])
        validation.Refuse("opponentSearchInterval", "needs 0 <= x < y");
    validation.RequireNotEmpty("randomRewards", randomRewards.size());
    for (std::size_t i = 0; i < randomRewards.size(); ++i)
        Ravi::GameEventKit::ValidatePrize(validation, "randomRewards[" + std::to_string(i) + "]",
                                          randomRewards[i]);
}

// With no prizes it returns a shared empty one, so the reference stays valid. Otherwise the index
// relies on Range leaving out its upper bound: three prizes give 0 to 2.
const BalloonRace::BalloonRaceRankRewardData& BalloonRace::GetRandomReward() const {
    static const BalloonRaceRankRewardData none;
    if (randomRewards.empty()) return none;
    return randomRewards[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(randomRewards.size())))];
}

int BalloonRace::GetRandomSearchInterval() const {
    return Ravi::GameEventKit::DrawSearchSeconds(opponentSearchInterval);
}

const Ravi::SimulatedOpponents::PlayerProfile& BalloonRace::GetProfile(int index) const {
    return Ravi::SimulatedOpponents::ProfileAt(playerProfiles, index);
}

int BalloonRace::GetRandomProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(playerProfiles);
}

void RegisterBalloonRaceTypes() {
    Ravi::RegisterGameEventKind("BalloonRace", [] { return std::make_unique<BalloonRace>(); });
}

} // namespace GameEvents::BalloonRace
