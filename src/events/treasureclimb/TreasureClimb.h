#pragma once
#include "board/level/Level.h"
#include "board/level/LevelDatabase.h"
#include "common/events/GameEventHolderSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "events/framework/SimulatedOpponents.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ravi {
class DataManager;
}

// Treasure Climb: a race up ten steps against simulated climbers. Some steps are one-shot steps,
// climbed only by winning a special level at the first attempt; a loss there eliminates the
// climber. The first three at the top win the prizes of their finishing ranks.
namespace GameEvents::TreasureClimb {

// The top step and the number of prizes: the step rules are written against these.
inline constexpr int kTopStep = 10;
inline constexpr int kWinnerCount = 3;

class TreasureClimb final : public TreasureClimbSO {
public:
    // A prize as the designer writes it: a chest look by name (empty for none) and its lines.
    using TreasureClimbRankRewardData = Ravi::BalloonRacePrizeData;
    using WeightedProfile = Ravi::SimulatedOpponents::WeightedProfile;
    using LevelList = std::vector<board::Level*>;

    common::JsonTemplateRef iconPrefab;
    std::vector<TreasureClimbRankRewardData> rankRewards; // entry 0 is rank 1
    std::array<int, 2> opponentSearchInterval{5, 9};      // whole seconds, drawn in [x, y)
    std::vector<WeightedProfile> playerProfiles;
    int maxAvailable = 3;
    int maxUserCount = 10;
    int levelCount = kTopStep;
    // oneShotLevelIndexes lives in the base: the home screen reads it.
    std::vector<std::shared_ptr<board::Level>> oneShotLevels;
    int oneShotLevelIndexDistanceCheck = 0;
    std::vector<std::shared_ptr<board::Level>> oneShotLevelsAfterLevelThreshold;
    int levelThreshold = 0;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    // The regular levels as the player meets them: position p is level number p + 1, for the main
    // sequence and the loop twice after it. A level an id order names but the database lacks is
    // left out (logged).
    static LevelList GetCombinedLevelList(const board::LevelDatabase& levelDatabase);
    // The one-shot candidates for a player at that level: the first list, and the second after it
    // once the player has reached levelThreshold.
    LevelList GetOneShotCandidates(int playerLevel) const;
    // The candidate at the save's cursor that is none of the regular levels around the player's
    // (oneShotLevelIndexDistanceCheck either side); each rejected candidate moves the cursor on and
    // saves. After one full pass of rejections the plain next candidate is taken. Null for an
    // empty list.
    board::Level* GetOneShotLevel(const LevelList& combinedOneShotLevels, Ravi::DataManager& dataManager,
                                  const board::LevelDatabase& levelDatabase) const;

    // The prize of a finishing rank from 1; the empty record for a rank without one.
    const TreasureClimbRankRewardData& GetRankRewardData(int rank) const;
    int GetRandomSearchInterval() const;
    const Ravi::SimulatedOpponents::PlayerProfile& GetProfile(int index) const;
    int GetRandomProfileIndex() const;

private:
    mutable Ravi::SavedGameEventData<Ravi::TreasureClimbData> data_;
    std::string profilesFile_;
    bool profilesRead_ = false; // the file was read; its values are checked by Validate
};

// Two levels are the same when they are the same scene (the event's lists hold their own records).
bool SameLevel(const board::Level* a, const board::Level* b);

// The Treasure Climb's asset kind.
void RegisterTreasureClimbTypes();

} // namespace GameEvents::TreasureClimb
