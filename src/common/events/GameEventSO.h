#pragma once
#include "common/events/GameEventType.h"
#include "common/json/JsonFields.h"
#include "core/DateTime.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/Entity.h"
#include "engine/Template.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ecs {
class World;
}

// The settings asset of one live event: when it runs (its windows inside the holder's loop, or
// always, or to the end of a month), for whom (levels), where its icon goes, and how its save
// record is read. Every live event derives its own asset from GameEventSO.
namespace Ravi {

class DataManager;
class GameEventSO;

// One window of the loop: it opens startTime after the loop's start and lasts duration.
struct EventTime {
    RaviTimeSpan startTime;
    RaviTimeSpan duration;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("startTime", s.startTime);
        v("duration", s.duration);
    }
};

// What the scheduler reads of an event's save record.
class IGameEventData {
public:
    virtual ~IGameEventData() = default;
    virtual bool IsStarted() const = 0;
    // The saved start time; the earliest date when the record holds no readable time.
    virtual DateTime StartTime() const = 0;
};

// The scheduler's view of a save record with an isStarted flag and a startTime date text.
template <class Record> class SavedGameEventData final : public IGameEventData {
public:
    void Bind(const Record* record) { record_ = record; }
    bool IsStarted() const override { return record_ && record_->isStarted; }
    DateTime StartTime() const override {
        if (!record_) return DateTime();
        return DateTime::ParseInvariant(record_->startTime).value_or(DateTime());
    }

private:
    const Record* record_ = nullptr;
};

// The own component of an event that has no component of its own yet: the entity carries its
// asset, so handlers written later find their entity the same way.
struct GameEventAssetComponent {
    const GameEventSO* gameEvent = nullptr;
};

// The remote form of one asset's schedule.
struct GameEventJsonData {
    int priority = 0;
    int unlockLevel = 0;
    int showLevel = 0;
    GameEventType eventType = GameEventType::Empty;
    GameEventIconPosition iconPosition = GameEventIconPosition::Left;
    bool permanent = false;
    bool useUserTime = false;
    bool useMonth = false;
    std::vector<EventTime> eventTimes;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("priority", s.priority);
        v("unlockLevel", s.unlockLevel);
        v("showLevel", s.showLevel);
        v("eventType", s.eventType);
        v("iconPosition", s.iconPosition);
        v("permanent", s.permanent);
        v("useUserTime", s.useUserTime);
        v("useMonth", s.useMonth);
        v("eventTimes", s.eventTimes);
    }

    // Copies the nine fields onto the asset.
    void Get(GameEventSO& gameEvent) const;
    // Copies the nine fields from the asset.
    void Set(const GameEventSO& gameEvent);
};

// Collects the refusals of one event's designer values: each is logged once, naming the event
// and the field, and any refusal switches the event off.
class GameEventValidation {
public:
    explicit GameEventValidation(std::string eventName) : eventName_(std::move(eventName)) {}
    void Refuse(std::string_view field, std::string_view why);
    bool ok() const { return refusals_.empty(); }
    const std::vector<std::string>& refusals() const { return refusals_; }
    const std::string& eventName() const { return eventName_; }

    // The checks the shared kit offers the events for their own values.
    void RequirePositive(std::string_view field, int value);
    void RequireNotEmpty(std::string_view field, std::size_t size);

private:
    std::string eventName_;
    std::vector<std::string> refusals_;
};

// Why a schedule cannot be used with a loop of that length; nothing when it can. Shared by the
// load-time check and the remote overrides.
std::optional<std::string> ScheduleProblem(const GameEventJsonData& schedule, TimeSpan loopLength,
                                           std::string* field = nullptr);

class GameEventSO {
public:
    virtual ~GameEventSO() = default;

    int priority = 0;    // sort key of the active set, lower first
    int unlockLevel = 0; // from this level the event can be Ready
    int showLevel = 0;   // from this level the event shows at all
    GameEventType eventType = GameEventType::Empty;
    GameEventIconPosition iconPosition = GameEventIconPosition::Left;
    bool hasFailContent = false;               // designer flag; the game asks IsShowFailContent
    common::JsonTemplateRef failContentPrefab; // the fail menu's give-up card
    bool permanent = false;                    // always available, no windows
    bool useUserTime = false;                  // once started, runs one window length from its own start
    bool useMonth = false;                     // always available; once started, runs to the end of its month
    std::vector<EventTime> eventTimes;

    // The file the asset was read from, for log lines.
    std::string assetName;
    // False when a designer value was refused at load: the event is then never active.
    bool valid = true;

    // The event's save record inside the data manager's save.
    virtual const IGameEventData& GetEventData(DataManager& dataManager) const = 0;
    // Puts the event's own component (carrying this asset) on its entity.
    virtual void SetEventComponent(ecs::World& world, ecs::Entity entity) const = 0;
    // Whether the fail menu must warn that this event's progress is at stake.
    virtual bool IsShowFailContent(DataManager& dataManager) const = 0;
    // Whether the event may run at all.
    virtual bool CanStarted(DataManager& dataManager) const {
        (void)dataManager;
        return true;
    }

    // Checks the values the scheduling arithmetic divides by or indexes with; an event adds the
    // checks of its own fields.
    virtual void Validate(GameEventValidation& validation, TimeSpan loopLength) const;
    // Reads the event's own fields from its designer file (the schedule is read for it).
    virtual void ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
        (void)document;
        (void)path;
    }

    // Overwrites the nine schedule fields from one GameEventJsonData text (an editing aid).
    void Set(std::string_view json);

    // A name for log lines: the asset's file, else its event type.
    std::string LogName() const;

    // The base fields as the designer file writes them.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("priority", s.priority);
        v("unlockLevel", s.unlockLevel);
        v("showLevel", s.showLevel);
        v("eventType", s.eventType);
        v("iconPosition", s.iconPosition);
        v("hasFailContent", s.hasFailContent);
        v("failContentPrefab", s.failContentPrefab);
        v("permanent", s.permanent);
        v("useUserTime", s.useUserTime);
        v("useMonth", s.useMonth);
        v("eventTimes", s.eventTimes);
    }
};

// How the holder makes the asset of a designer file: one maker per kind of event asset, named
// by the file's "kind" (by default the name of its eventType). An event registers its own kind
// when it lands; until then its kind is the placeholder that only reads its save record.
using GameEventMaker = std::function<std::unique_ptr<GameEventSO>()>;
void RegisterGameEventKind(std::string kind, GameEventMaker maker);
// The asset of that kind, or null when no such kind is registered.
std::unique_ptr<GameEventSO> MakeGameEvent(std::string_view kind);

// Reads one event's designer file: its kind, its schedule and its own fields, then the checks of
// Validate against that loop length. Null (logged) when the file cannot be read or names no kind
// that exists. With gaps, what the file leaves empty on purpose (a card not drawn yet) is listed
// there for one summary line instead of a line each.
std::unique_ptr<GameEventSO> ReadGameEventAsset(const std::string& file, const std::string& name,
                                                TimeSpan loopLength,
                                                std::vector<std::string>* gaps = nullptr);

} // namespace Ravi
