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

using Ravi::GameEventKit::ChestTypeNamed;

} // namespace

const Ravi::IGameEventData& BalloonRace::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.balloonRaceData);
    return data_;
}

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
    Ravi::GameEventKit::ReadOwnField(document, "playerProfiles", profilesFile_, path);
    playerProfiles.clear();
    profilesRead_ = !profilesFile_.empty() &&
                    Ravi::SimulatedOpponents::ReadWeightedProfiles(engine::Paths::Asset(profilesFile_),
                                                                   playerProfiles, "BalloonRace profiles");
}

void BalloonRace::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    if (!profilesRead_)
        validation.Refuse("playerProfiles", "no readable profiles file: '" + profilesFile_ + "'");
    else
        Ravi::SimulatedOpponents::ValidateProfiles(validation, playerProfiles);
    validation.RequirePositive("maxAvailable", maxAvailable);
    validation.RequirePositive("levelCount", levelCount);
    if (maxUserCount < 2 || maxUserCount > kMaxRacers)
        validation.Refuse("maxUserCount", "must be 2 to " + std::to_string(kMaxRacers) + ", is " +
                                              std::to_string(maxUserCount));
    if (opponentSearchInterval[0] < 0 || opponentSearchInterval[1] <= opponentSearchInterval[0])
        validation.Refuse("opponentSearchInterval", "needs 0 <= x < y");
    validation.RequireNotEmpty("randomRewards", randomRewards.size());
    for (std::size_t i = 0; i < randomRewards.size(); ++i) {
        const auto& prize = randomRewards[i];
        const std::string field = "randomRewards[" + std::to_string(i) + "]";
        if (!prize.chest.empty() && !ChestTypeNamed(prize.chest))
            validation.Refuse(field + ".chest", "names no chest look: " + prize.chest);
        if (prize.rewards.empty()) validation.Refuse(field + ".rewards", "pays nothing");
        for (const auto& line : prize.rewards)
            if (line.amount <= 0) validation.Refuse(field + ".rewards", "an amount is not positive");
    }
}

const BalloonRace::BalloonRaceRankRewardData& BalloonRace::GetRandomReward() const {
    static const BalloonRaceRankRewardData none;
    if (randomRewards.empty()) return none;
    return randomRewards[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(randomRewards.size())))];
}

int BalloonRace::GetRandomSearchInterval() const {
    const int x = opponentSearchInterval[0], y = opponentSearchInterval[1];
    return y > x ? engine::Random::Range(x, y) : std::max(0, x);
}

const Ravi::SimulatedOpponents::PlayerProfile& BalloonRace::GetProfile(int index) const {
    static const Ravi::SimulatedOpponents::PlayerProfile none;
    if (index < 0 || index >= static_cast<int>(playerProfiles.size())) return none;
    return playerProfiles[static_cast<std::size_t>(index)].profile;
}

int BalloonRace::GetRandomProfileIndex() const {
    return Ravi::SimulatedOpponents::GetRandomProfileIndex(playerProfiles);
}

const Reward::ChestSO* PrizeChest(const Ravi::BalloonRacePrizeData& prize,
                                  const Reward::ChestHolder* chests) {
    if (prize.chest.empty() || !chests) return nullptr;
    const auto type = ChestTypeNamed(prize.chest);
    return type ? chests->Get(*type) : nullptr;
}

std::vector<Reward::RewardData> PrizeLines(const Ravi::BalloonRacePrizeData& prize,
                                           const Reward::RewardHolder* rewards) {
    std::vector<Reward::RewardData> lines;
    for (const auto& line : prize.rewards) {
        const Reward::RewardSO* asset = rewards ? rewards->Get(line.type) : nullptr;
        if (!asset) {
            engine::Log::Error("BalloonRace: the prize names an item kind without a reward asset; left out");
            continue;
        }
        lines.push_back({asset, line.amount});
    }
    return lines;
}

void RegisterBalloonRaceTypes() {
    Ravi::RegisterGameEventKind("BalloonRace", [] { return std::make_unique<BalloonRace>(); });
}

} // namespace GameEvents::BalloonRace
