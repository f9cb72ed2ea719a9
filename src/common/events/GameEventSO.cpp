/*
 * Reads designer JSON into live-event assets and decides whether each one's schedule can run.
 * ReadGameEventAsset finds the kind, asks the process-wide registry of makers for an empty asset,
 * fills the shared fields, then the event's own, and validates last. A refused value does not drop
 * the asset: it is returned with valid set to false. The schedule check works on
 * GameEventJsonData, the same form that copies schedule fields into and out of an asset.
 */
#include "common/events/GameEventSO.h"

#include "common/json/JsonAssetFile.h"
#include "common/json/JsonRemoteAsset.h"
#include "engine/Log.h"

#include <map>

namespace Ravi {

// Overwrites without checking, and replaces the whole window list rather than merging it. The fail
// card fields, assetName and valid are not part of the schedule and keep their values.
void GameEventJsonData::Get(GameEventSO& gameEvent) const {
    gameEvent.priority = priority;
    gameEvent.unlockLevel = unlockLevel;
    gameEvent.showLevel = showLevel;
    gameEvent.eventType = eventType;
    gameEvent.iconPosition = iconPosition;
    gameEvent.permanent = permanent;
    gameEvent.useUserTime = useUserTime;
    gameEvent.useMonth = useMonth;
    gameEvent.eventTimes = eventTimes;
}

void GameEventJsonData::Set(const GameEventSO& gameEvent) {
    priority = gameEvent.priority;
    unlockLevel = gameEvent.unlockLevel;
    showLevel = gameEvent.showLevel;
    eventType = gameEvent.eventType;
    iconPosition = gameEvent.iconPosition;
    permanent = gameEvent.permanent;
    useUserTime = gameEvent.useUserTime;
    useMonth = gameEvent.useMonth;
    eventTimes = gameEvent.eventTimes;
}

void GameEventValidation::Refuse(std::string_view field, std::string_view why) {
    std::string line = eventName_ + ": '" + std::string(field) + "' " + std::string(why);
    // Logged before the push, because the move there gives the text away.
    engine::Log::Report("GameEvent " + line + "; the event is switched off");
    refusals_.push_back(std::move(line));
}

void GameEventValidation::RequirePositive(std::string_view field, int value) {
    if (value <= 0) Refuse(field, "is " + std::to_string(value) + ", it must be above 0");
}

void GameEventValidation::RequireNotEmpty(std::string_view field, std::size_t size) {
    if (size == 0) Refuse(field, "is empty");
}

std::optional<std::string> ScheduleProblem(const GameEventJsonData& s, TimeSpan loopLength,
                                           std::string* field) {
    // Fills field only when the caller passed one, so a caller that needs just the reason can
    // leave it null.
    const auto fail = [&](std::string where, std::string why) -> std::optional<std::string> {
        if (field) *field = std::move(where);
        return why;
    };
    // An event that is always available never reads its windows nor the loop.
    if (s.permanent || s.useMonth) return std::nullopt;
    // Tested before the windows, since each of them is measured against this length.
    if (loopLength <= TimeSpan()) return fail("eventLoopTime", "is not above zero, so no window can open");
    if (s.eventTimes.empty()) return fail("eventTimes", "is empty, so the event never opens");
    for (std::size_t i = 0; i < s.eventTimes.size(); ++i) {
        const TimeSpan start = s.eventTimes[i].startTime.ToTimeSpan();
        const TimeSpan length = s.eventTimes[i].duration.ToTimeSpan();
        const std::string where = "eventTimes[" + std::to_string(i) + "]";
        // The start is counted from the loop's beginning, with 0 allowed and the loop length
        // itself excluded: in a 7-day loop 6 days passes and 7 days is refused.
        if (start < TimeSpan() || start >= loopLength)
            return fail(where + ".startTime", "lies outside the loop");
        if (length <= TimeSpan()) return fail(where + ".duration", "is not above zero");
        // Compares with what is left of the loop, so a window never wraps into the next one. With
        // a 7-day loop and a start of 5 days, 2 days passes and 3 days is refused. The start check
        // above keeps the subtraction above zero.
        if (length > loopLength - start) return fail(where + ".duration", "runs past the end of the loop");
    }
    return std::nullopt;
}

// Records at most one schedule refusal, because ScheduleProblem stops at the first problem it
// meets.
void GameEventSO::Validate(GameEventValidation& validation, TimeSpan loopLength) const {
    GameEventJsonData schedule;
    schedule.Set(*this);
    std::string field;
    if (auto problem = ScheduleProblem(schedule, loopLength, &field)) validation.Refuse(field, *problem);
}

void GameEventSO::Set(std::string_view json) {
    const auto doc = JsonConverterExtensions::ParseRemoteObject(json);
    if (!doc) return;
    GameEventJsonData data;
    // Starts from the asset's present values, so a field the read leaves untouched is written back
    // unchanged. Text that does not parse returns earlier and changes nothing; valid is not
    // recomputed here.
    data.Set(*this);
    common::ReadJson(*doc, data, "");
    data.Get(*this);
}

std::string GameEventSO::LogName() const {
    if (!assetName.empty()) return assetName;
    return std::string(kGameEventTypeNames[static_cast<std::size_t>(eventType)]);
}

namespace {

// The schedule is read as the base fields of whatever kind the asset is; each kind reads its own.
struct BaseFields {
    // Names GameEventSO::Fields explicitly, so the base list is used whatever the concrete asset
    // type declares.
    GameEventSO* asset = nullptr;
    template <class Self, class V> static void Fields(Self& s, V&& v) { GameEventSO::Fields(*s.asset, v); }
};

// The map is built on first use, so a registration made during static initialisation already finds
// it. The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, GameEventMaker, std::less<>>& Kinds() {
    static std::map<std::string, GameEventMaker, std::less<>> kinds;
    return kinds;
}

} // namespace

// Replaces whatever maker the kind had, so an event's own maker wins whether it registers before
// or after the default one.
void RegisterGameEventKind(std::string kind, GameEventMaker maker) {
    Kinds()[std::move(kind)] = std::move(maker);
}

// The placeholders never replace a kind an event registered for itself.
void RegisterDefaultGameEventKind(std::string kind, GameEventMaker maker) {
    Kinds().try_emplace(std::move(kind), std::move(maker));
}

void RegisterBuiltInGameEventKinds();

std::unique_ptr<GameEventSO> MakeGameEvent(std::string_view kind) {
    RegisterBuiltInGameEventKinds();
    const auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second();
}

std::unique_ptr<GameEventSO> ReadGameEventAsset(const std::string& file, const std::string& name,
                                                TimeSpan loopLength, std::vector<std::string>* gaps) {
    const std::string who = "GameEventSO " + name;
    const auto doc = common::ReadJsonAssetDocument(file, who);
    if (!doc) return nullptr;
    std::vector<std::string> empty;
    // Gaps go to a local list first, so that the event's name can be put before each one below.
    // Without a caller's list the pointer stays null.
    const common::JsonReadRules rules{.source = who, .reportMissing = true, .gaps = gaps ? &empty : nullptr};
    const common::JsonPath root("", &rules);
    GameEventType type = GameEventType::Empty;
    if (doc->contains("eventType")) common::ReadJson((*doc)["eventType"], type, root.Key("eventType"));
    // The type's name is the default kind: 11 gives "TreasureClimb". An explicit "kind" then
    // overrides it, and a file with neither asks for "Empty".
    std::string kind(kGameEventTypeNames[static_cast<std::size_t>(type)]);
    if (doc->contains("kind")) common::ReadJson((*doc)["kind"], kind, root.Key("kind"));
    auto asset = MakeGameEvent(kind);
    if (!asset) {
        engine::Log::Report(who + ": no event of kind '" + kind + "' exists in this build; it is left out");
        return nullptr;
    }
    BaseFields base{asset.get()};
    // Reads eventType a second time, now into the asset; the earlier read only served to choose
    // the maker.
    common::detail::ReadFields(*doc, base, root, {});
    asset->ReadOwnFields(*doc, root);
    asset->assetName = name;
    if (gaps)
        for (std::string& gap : empty)
            gaps->push_back(name + " " + std::move(gap));
    GameEventValidation validation(name);
    // Runs after both reads, so an override of Validate sees the event's own fields filled in.
    asset->Validate(validation, loopLength);
    asset->valid = validation.ok();
    return asset;
}

} // namespace Ravi
