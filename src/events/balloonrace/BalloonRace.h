#pragma once
#include "common/events/GameEventSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "events/framework/SimulatedOpponents.h"

#include <array>
#include <string>
#include <vector>

// Balloon Race: the player races simulated racers to six consecutive level wins; a loss drops a
// racer back to the ground. Joins are limited and refilled by a rewarded video.
namespace GameEvents::BalloonRace {

class BalloonRace final : public Ravi::GameEventSO {
public:
    // A prize as the designer writes it and the save keeps it: a chest look by name (empty for
    // none) and the lines it pays.
    using BalloonRaceRankRewardData = Ravi::BalloonRacePrizeData;
    using WeightedProfile = Ravi::SimulatedOpponents::WeightedProfile;

    common::JsonTemplateRef iconPrefab;
    std::vector<BalloonRaceRankRewardData> randomRewards;
    std::array<int, 2> opponentSearchInterval{5, 9}; // whole seconds, drawn in [x, y)
    std::vector<WeightedProfile> playerProfiles;
    int maxAvailable = 3;
    int maxUserCount = 10;
    int levelCount = 6;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // The player is in the race with at least one win at stake.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    const BalloonRaceRankRewardData& GetRandomReward() const;
    int GetRandomSearchInterval() const;
    const Ravi::SimulatedOpponents::PlayerProfile& GetProfile(int index) const;
    int GetRandomProfileIndex() const;

private:
    mutable Ravi::SavedGameEventData<Ravi::BalloonRaceData> data_;
    std::string profilesFile_;
    bool profilesRead_ = false; // the file was read; its values are checked by Validate
};

// The Balloon Race's asset kind.
void RegisterBalloonRaceTypes();

} // namespace GameEvents::BalloonRace
