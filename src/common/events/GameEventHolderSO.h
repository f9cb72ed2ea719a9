#pragma once
#include "common/events/GameEventSO.h"
#include "common/events/GameEventType.h"
#include "common/save/events/CompetitiveEventRecords.h"
#include "ecs/ravi/Injection.h"
#include "engine/Template.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The live-event scheduler: every event's settings asset, which of them run in this build and
// configuration, and what status each has right now from the game clock, the player's level and
// its save record. Nothing here is stored; every answer is computed when asked.
namespace Ravi {

class DataManager;

// One give-up card of the fail menu and the live event it warns about.
struct FailContent {
    std::shared_ptr<const engine::Template> content;
    GameEventType eventType = GameEventType::Empty;
};

class GameEventHolderSO : public Ecs::Injectable {
public:
    // The remote document: entry i overrides gameEvents[i]'s schedule.
    struct JsonData {
        std::vector<GameEventJsonData> gameEvents;
        template <class Self, class V> static void Fields(Self& s, V&& v) { v("gameEvents", s.gameEvents); }
    };

    // One active event and its status, in priority order.
    using StatusList = std::vector<std::pair<const GameEventSO*, GameEventStatus>>;

    GameEventHolderSO();

    RaviTimeSpan eventLoopTime;                                 // the loop the windows repeat in
    std::vector<std::shared_ptr<GameEventSO>> gameEvents;       // every event asset: the remote index space
    std::vector<std::shared_ptr<GameEventSO>> activeGameEvents; // active when no remote list is given

    // Applies the remote overrides and the remote active list, then builds the active table with
    // this scene's data manager. Returns the holder itself.
    GameEventHolderSO& Init(DataManager& dataManager);
    // The same with the remote texts given (what Init reads from the remote values).
    GameEventHolderSO& Init(DataManager& dataManager, std::string_view remoteDocument,
                            std::string_view remoteList);

    GameEventStatus GetEventStatus(GameEventType eventType) const;
    // Start of the loop period that holds time (whole loops counted down from the origin).
    DateTime GetLoopTime(DateTime time) const;
    // The end of the event's current run; the earliest date when it has none.
    DateTime GetFinishTime(GameEventType eventType) const;
    // Every active event's status in priority order, with at most maxActiveCount shown per column.
    StatusList GetAllStatus(int maxActiveCount) const;
    // The active asset of that type, else the first of all assets with it, else null.
    const GameEventSO* GetGameEventSO(GameEventType eventType) const;
    // One card per started event that asks for one, in the table's order.
    std::vector<FailContent> GetFailContents() const;

    // The active table, in priority order.
    const std::vector<const GameEventSO*>& ActiveEvents() const { return _gameEvents; }
    DateTime StartDateTime() const { return _startDateTime; }
    // The loop origin: 2024-02-12 00:00 plus that many days.
    void SetStartLoopDay(int days);
    // Whether a loop length the arithmetic can use was given; window events are off without one.
    bool HasUsableLoop() const { return eventLoopTime.ToTimeSpan() > TimeSpan(); }

    // Reads the holder's designer file: the loop, then each listed event file. An event whose
    // values are refused stays in gameEvents (the remote index space) but is never active.
    bool LoadFromFile(const std::string& file);

private:
    bool Active(const GameEventSO* asset) const;
    const GameEventSO* Find(GameEventType eventType) const;
    void ApplyRemoteDocument(std::string_view text);
    std::vector<std::shared_ptr<GameEventSO>> RemoteList(std::string_view text) const;

    std::vector<const GameEventSO*> _gameEvents; // the active table after Init, by priority
    DateTime _startDateTime;
    DataManager* _dataManager = nullptr;
};

// The remaining-time text of every event: "3d 4h", "05:07:09", or "Finished".
namespace TimeTextUtility {
std::string GetTimeText(DateTime finishTime);
std::string GetTimeText(DateTime finishTime, DateTime now);
} // namespace TimeTextUtility

} // namespace Ravi

namespace GameEvents::TreasureClimb {

// The Treasure Climb's settings as far as the home screen reads them: which climb steps are played
// as one-shot levels. The rest of the event's asset comes with the event.
class TreasureClimbSO : public Ravi::GameEventSO {
public:
    TreasureClimbSO() { eventType = Ravi::GameEventType::TreasureClimb; }
    std::vector<int> oneShotLevelIndexes;

    bool IsOneShotLevel(int levelIndex) const {
        return std::find(oneShotLevelIndexes.begin(), oneShotLevelIndexes.end(), levelIndex) !=
               oneShotLevelIndexes.end();
    }

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

private:
    mutable Ravi::SavedGameEventData<Ravi::TreasureClimbData> data_;
};

} // namespace GameEvents::TreasureClimb
