#pragma once
#include "common/events/GameEventSO.h"
#include "common/save/Data.h"
#include "core/DateTime.h"
#include "core/RaviDateTime.h"
#include "events/framework/SimulatedOpponents.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Tug of War: timed one-against-one battles inside the event window. A battle is free the first
// time and costs an entry fee after; for battleDuration every passed level earns points by the
// attempt it was passed on, while a simulated opponent earns points on the clock by the same table.
namespace GameEvents::TugOfWar {

class TugOfWar final : public Ravi::GameEventSO {
public:
    using WeightedProfile = Ravi::SimulatedOpponents::WeightedProfile;

    common::JsonTemplateRef iconPrefab;
    Ravi::RaviTimeSpan battleDuration;
    std::vector<WeightedProfile> playerProfiles; // the opponent plays levelCount levels at winPercentage
    std::vector<int> scores;                     // points for a pass at attempt 1, 2, 3 ...
    int entryFee = 0;
    int prize = 0;
    int searchDuration = 0;                        // seconds the search countdown starts from
    std::array<int, 2> randomSearchTimeInterval{}; // how long the search lasts, whole seconds, [x, y)

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // A battle runs and the attempt being played still earns points.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    int GetRandomProfileIndex() const;
    int GetRandomSearchTime() const;
    // The profile at index; an empty profile (no levels) for an index outside the list.
    const Ravi::SimulatedOpponents::PlayerProfile& GetProfile(int index) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::TugOfWarData> data_;
    std::string profilesFile_;
    bool profilesRead_ = false;
};

// ---- the battle's rules ----

// Points for a pass at attempt (from 1); 0 past the table or below 1.
int PointsForAttempt(const std::vector<int>& scores, int attempt);
// Whether a pass at attempt earns anything (the banner and the fail card show only then).
bool AttemptEarns(const std::vector<int>& scores, int attempt);
// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st", "22nd", "23rd".
std::string Ordinal(int number);

// The battle's start and end on the game clock; the start is the earliest date when unreadable.
Ravi::DateTime BattleStartTime(const Ravi::TugOfWarData& record);
Ravi::DateTime BattleEndTime(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar);

// When the opponent's level (from 1) of levelCount falls due: an even share of the battle per level,
// whole seconds rounded half to even, so the last one is due at the very end.
Ravi::DateTime OpponentDueTime(int level, int levelCount, Ravi::DateTime battleStart,
                               Ravi::TimeSpan duration);

// Plays every opponent level due at until (at or after its due time counts); returns how many of
// them scored. Saved when any was played.
int PlayDueOpponentLevels(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, Ravi::DateTime until);

// What was charged to start the current battle: nothing for the free first battle of the event.
int ChargedEntryFee(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar);
// The coins the next battle costs: 0 while the first is still free.
int NextEntryFee(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar);
// The coins a finished battle pays: the prize for a win, back what was charged for a draw.
int BattlePayout(const Ravi::TugOfWarData& record, const TugOfWar& tugOfWar);

// Starts the battle against the found opponent for the next fee. False when refused.
bool StartBattle(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar,
                 Ravi::TugOfWarData::OpponentData opponent);
// When the battle's time is over at now: the opponent plays what fell due up to the end, the battle
// is Finished and saved; its result. Nothing while no battle runs or time is left.
std::optional<Ravi::TugOfWarData::BattleResult>
FinishBattleIfOver(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, Ravi::DateTime now);
// Collects a finished battle's payout as a pending reward (see TugOfWarSave::CollectBattle).
std::string CollectBattle(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar);

// The asset kind.
void RegisterTugOfWarTypes();

} // namespace GameEvents::TugOfWar
