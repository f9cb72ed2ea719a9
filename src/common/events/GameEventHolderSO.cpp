/*
 * Decides which live events run, what state each is in and when it ends. LoadFromFile reads the
 * event assets, Init lays the remote values over those same objects and then builds the active
 * list, sorted by priority, and the queries work on that list together with the player's saved
 * records. The active list holds plain pointers to assets owned by the loaded lists, so a reload
 * must be followed by Init before the next query. Windows repeat in loops of eventLoopTime counted
 * from _startDateTime, and status and finish time place them in the same way.
 */
#include "common/events/GameEventHolderSO.h"

#include "common/data/DataManager.h"
#include "common/json/JsonAssetFile.h"
#include "common/json/JsonRemoteAsset.h"
#include "common/remote/RemoteManager.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <charconv>

namespace Ravi {

namespace {

// The first day (00:00) of the month after the one that holds t.
DateTime MonthEnd(DateTime t) {
    // December rolls into the next year: 20 December 2024 gives 1 January 2025. After the last
    // year DateTime can hold, the fallback is its largest value.
    int year = t.Year();
    int month = t.Month() + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    return DateTime::FromParts(year, month, 1).value_or(DateTime(DateTime::MaxTicks));
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// A whole 32-bit number with optional white space and sign around it, as the remote list writes it.
std::optional<int> ParseIndex(std::string_view piece) {
    piece = Trim(piece);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up: " +3 " gives 3, while "3x" and a blank piece give nothing.
    // Negative numbers pass here and are dropped by RemoteList.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

// The window of a loop that holds an instant, by the scheduler's strict tests.
struct Window {
    DateTime start, end;
};

// Event times are offsets from the start of a loop: with a loop that starts on Monday 00:00, a
// start of 1 day and a duration of 2 days make a window from Tuesday to Thursday 00:00.
Window WindowAt(DateTime loopStart, const EventTime& e) {
    const DateTime ws = loopStart + e.startTime.ToTimeSpan();
    return {ws, ws + e.duration.ToTimeSpan()};
}

// The value must be one of the named types, since it is used as an index without a check.
const char* TypeName(GameEventType t) {
    return kGameEventTypeNames[static_cast<std::size_t>(t)].data();
}

} // namespace

GameEventHolderSO::GameEventHolderSO() {
    SetStartLoopDay(RemoteManager::GameEventStartLoopDay());
}

void GameEventHolderSO::SetStartLoopDay(int days) {
    // Day 0 is Monday, 12 February 2024, and the remote number shifts it: 3 makes every loop count
    // from Thursday the 15th. The date is fixed and valid, so the result can be dereferenced.
    _startDateTime = *DateTime::FromParts(2024, 2, 12) + TimeSpan::FromDays(days);
}

GameEventHolderSO& GameEventHolderSO::Init(DataManager& dataManager) {
    return Init(dataManager, RemoteManager::GameEventData(), RemoteManager::GameEventList());
}

GameEventHolderSO& GameEventHolderSO::Init(DataManager& dataManager, std::string_view remoteDocument,
                                           std::string_view remoteList) {
    // Comes first because remote values can change what the sorting and the checks below look at.
    ApplyRemoteDocument(remoteDocument);
    // Emptied on each call, so Init can be run again with new remote values.
    _gameEvents.clear();
    _dataManager = &dataManager;
    // Any remote text replaces the designer's active list, even one without a single usable index;
    // in that case no event runs.
    std::vector<std::shared_ptr<GameEventSO>> list =
        remoteList.empty() ? activeGameEvents : RemoteList(remoteList);
    std::erase(list, nullptr); // a file that could not be read keeps its index but is nothing to run
    // Equal priorities keep the list's order, so the designer's order decides between them.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    for (const auto& asset : list) {
        if (!asset->valid) {
            engine::Log::Warning("GameEventHolderSO: " + asset->LogName() +
                                 " has refused values and stays off");
            continue;
        }
        // One asset per type: the first in sorted order wins, which is the one with the lowest
        // priority number. An index listed twice is dropped here as well.
        if (Find(asset->eventType)) continue;
        _gameEvents.push_back(asset.get());
    }
    return *this;
}

void GameEventHolderSO::ApplyRemoteDocument(std::string_view text) {
    const auto doc = JsonConverterExtensions::ParseRemoteObject(text);
    if (!doc) return;
    const auto entries = doc->find("gameEvents");
    if (entries == doc->end()) return;
    if (!entries->is_array()) {
        engine::Log::Error("Json Error = 'gameEvents' is not a list");
        return;
    }
    const common::JsonReadRules rules{.source = "game_event_data"};
    const common::JsonPath root("gameEvents", &rules);
    // Entries match assets by position: three entries for five assets touch only the first three,
    // and entries beyond the last asset are ignored.
    for (std::size_t i = 0; i < entries->size() && i < gameEvents.size(); ++i) {
        GameEventSO* asset = gameEvents[i].get();
        if (!asset) continue;
        const common::Json& entry = (*entries)[i];
        const std::string where =
            "game_event_data entry " + std::to_string(i) + " (" + asset->LogName() + ")";
        if (!entry.is_object()) {
            engine::Log::Error("Json Error = " + where + " is not an object");
            continue;
        }
        // The entry is read over a copy of the asset's current values. The asset itself is written
        // only at the end, so a refused entry leaves it as it was.
        GameEventJsonData data;
        data.Set(*asset);
        common::ReadJson(entry, data, root.Index(i));
        // Events are looked up by type, so an entry meant for another position must not turn this
        // asset into a different event.
        if (data.eventType != asset->eventType) {
            engine::Log::Error("Json Error = " + where + " would change eventType to " +
                               std::string(TypeName(data.eventType)) + "; entry refused");
            continue;
        }
        const auto times = entry.find("eventTimes");
        // The windows must be in the entry itself, even when the asset already has some. Permanent
        // and monthly events are exempt, because their status does not depend on windows.
        if (!data.permanent && !data.useMonth &&
            (times == entry.end() || !times->is_array() || times->empty())) {
            engine::Log::Error("Json Error = " + where + " has no windows; entry refused");
            continue;
        }
        std::string field;
        // Checked against the loaded loop length, so LoadFromFile has to come before Init.
        if (const auto problem = ScheduleProblem(data, eventLoopTime.ToTimeSpan(), &field)) {
            engine::Log::Error("Json Error = " + where + ": '" + field + "' " + *problem + "; entry refused");
            continue;
        }
        data.Get(*asset);
    }
}

std::vector<std::shared_ptr<GameEventSO>> GameEventHolderSO::RemoteList(std::string_view text) const {
    std::vector<std::shared_ptr<GameEventSO>> list;
    std::size_t from = 0;
    // The last piece ends at the text's end, which moves from one past it and stops the loop: for
    // "1,2" from goes 0, 2, 4.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const auto index = ParseIndex(text.substr(from, comma - from));
        // Pieces that are no valid index are skipped: with five assets, "2,x,9,0" gives assets 2
        // and 0, in that order. The slot may hold null, which Init removes.
        if (index && *index >= 0 && static_cast<std::size_t>(*index) < gameEvents.size())
            list.push_back(gameEvents[static_cast<std::size_t>(*index)]);
        from = comma + 1;
    }
    return list;
}

// Searches only the active list; GetGameEventSO also covers the assets that are loaded but not
// running.
const GameEventSO* GameEventHolderSO::Find(GameEventType eventType) const {
    for (const GameEventSO* asset : _gameEvents)
        if (asset->eventType == eventType) return asset;
    return nullptr;
}

DateTime GameEventHolderSO::GetLoopTime(DateTime time) const {
    const std::int64_t loop = eventLoopTime.ToTimeSpan().Ticks();
    // Keeps the division below from dividing by zero.
    if (loop <= 0) return _startDateTime;
    // Whole ticks, floored: an instant before the origin belongs to the loop that starts before it.
    const std::int64_t d = (time - _startDateTime).Ticks();
    // Integer division rounds toward zero, so negative remainders need one step down. With a 7-day
    // loop, one day before the origin gives 0 and then -1, a loop that starts 7 days before it;
    // exactly 7 days before leaves no remainder and stays at -1.
    std::int64_t n = d / loop;
    if (d % loop != 0 && d < 0) --n;
    return _startDateTime + TimeSpan(n * loop);
}

// The tests run from the general to the particular: level and the event's own condition, then
// permanent, monthly and windowed events. Where an event is not running, one the player has
// started is Finished and one not started is Closed.
GameEventStatus GameEventHolderSO::GetEventStatus(GameEventType eventType) const {
    const DateTime now = RaviDateTime::Now();
    const GameEventSO* asset = Find(eventType);
    if (!asset || !_dataManager) return GameEventStatus::Closed;
    const IGameEventData& data = asset->GetEventData(*_dataManager);
    const bool started = data.IsStarted();
    const int level = _dataManager->GameData.level;
    if (level < asset->showLevel || !asset->CanStarted(*_dataManager))
        return started ? GameEventStatus::Finished : GameEventStatus::Closed;
    // Permanent events return before the loop is looked at, so they work without a usable one.
    if (asset->permanent) return started ? GameEventStatus::Started : GameEventStatus::Ready;
    const bool unlocked = level >= asset->unlockLevel;
    if (asset->useMonth) {
        if (!started) return unlocked ? GameEventStatus::Ready : GameEventStatus::Locked;
        const DateTime start = data.StartTime();
        // A monthly event runs from the player's start to the end of that calendar month: started
        // on 20 March, it is Finished from 1 April 00:00.
        return start < now && now < MonthEnd(start) ? GameEventStatus::Started : GameEventStatus::Finished;
    }
    if (!HasUsableLoop()) return started ? GameEventStatus::Finished : GameEventStatus::Closed;
    // A started event is held to the loop it was started in. With 7-day loops and a window from
    // day 1 to day 3, an event started on day 2 is Finished on day 9, although the next loop's
    // window is open then.
    const DateTime start = started ? data.StartTime() : now;
    const DateTime base = GetLoopTime(start);
    if (asset->useUserTime && started) {
        for (const EventTime& e : asset->eventTimes) {
            const Window w = WindowAt(base, e);
            // Here the window only limits when the player may start; the duration then counts from
            // that start. A window from day 1 to day 3, entered on day 2.5, runs until day 4.5.
            if (w.start < start && start < w.end && start < now && now < start + e.duration.ToTimeSpan())
                return GameEventStatus::Started;
        }
        return GameEventStatus::Finished;
    }
    for (const EventTime& e : asset->eventTimes) {
        const Window w = WindowAt(base, e);
        if (started) {
            if (w.start < start && w.start < now && now < w.end) return GameEventStatus::Started;
        } else if (w.start < now && now < w.end) {
            // Only an event not yet started can be Locked: its window is open, but the level is
            // still below unlockLevel.
            return unlocked ? GameEventStatus::Ready : GameEventStatus::Locked;
        }
    }
    return started ? GameEventStatus::Finished : GameEventStatus::Closed;
}

// Follows the window tests of GetEventStatus, so both must be changed together. A default DateTime
// means there is no end to show. The level is not checked, so a locked event also gets the end of
// its window.
DateTime GameEventHolderSO::GetFinishTime(GameEventType eventType) const {
    const DateTime now = RaviDateTime::Now();
    const GameEventSO* asset = Find(eventType);
    if (!asset || !_dataManager) return DateTime();
    const IGameEventData& data = asset->GetEventData(*_dataManager);
    const bool started = data.IsStarted();
    const DateTime start = started ? data.StartTime() : now;
    // Without a start this is the end of the current month.
    if (asset->useMonth) return MonthEnd(start);
    if (!HasUsableLoop()) return DateTime();
    const DateTime base = GetLoopTime(start);
    if (asset->useUserTime && started) {
        for (const EventTime& e : asset->eventTimes) {
            const Window w = WindowAt(base, e);
            const DateTime own = start + e.duration.ToTimeSpan();
            // Returns the player's own end, which can lie after the window's end.
            if (w.start < start && start < w.end && start < now && now < own) return own;
        }
        return DateTime();
    }
    for (const EventTime& e : asset->eventTimes) {
        const Window w = WindowAt(base, e);
        if (started ? (w.start < start && w.start < now && now < w.end) : (w.start < now && now < w.end))
            return w.end;
    }
    return DateTime();
}

// Limits how many events show on each side of the screen. The list is in priority order, so events
// with a lower number take the places first and the surplus is reported as Closed.
GameEventHolderSO::StatusList GameEventHolderSO::GetAllStatus(int maxActiveCount) const {
    StatusList list;
    list.reserve(_gameEvents.size());
    for (const GameEventSO* asset : _gameEvents)
        list.emplace_back(asset, GetEventStatus(asset->eventType));
    int left = 0, right = 0;
    for (auto& [asset, status] : list) {
        // Closed events take no place; any other status does, Finished included.
        if (status == GameEventStatus::Closed) continue;
        switch (asset->iconPosition) {
        case GameEventIconPosition::Left:
            if (left >= maxActiveCount)
                status = GameEventStatus::Closed;
            else
                ++left;
            break;
        case GameEventIconPosition::Right:
            if (right >= maxActiveCount)
                status = GameEventStatus::Closed;
            else
                ++right;
            break;
        case GameEventIconPosition::Top:
            // A top icon uses a place on both sides. With a limit of 2 and two left icons before
            // it, it is closed even if the right side is empty.
            if (left < maxActiveCount && right < maxActiveCount) {
                ++left;
                ++right;
            } else {
                status = GameEventStatus::Closed;
            }
            break;
        }
    }
    return list;
}

const GameEventSO* GameEventHolderSO::GetGameEventSO(GameEventType eventType) const {
    // The active asset comes first, because several loaded assets can share a type; otherwise the
    // first loaded one answers.
    if (const GameEventSO* active = Find(eventType)) return active;
    for (const auto& asset : gameEvents)
        if (asset && asset->eventType == eventType) return asset.get();
    return nullptr;
}

std::vector<FailContent> GameEventHolderSO::GetFailContents() const {
    std::vector<FailContent> cards;
    if (!_dataManager) return cards;
    // Goes by the started flag in the saved record, not by GetEventStatus, and leaves it to the
    // asset whether it has a card to show.
    for (const GameEventSO* asset : _gameEvents)
        if (asset->GetEventData(*_dataManager).IsStarted() && asset->IsShowFailContent(*_dataManager))
            cards.push_back({asset->failContentPrefab, asset->eventType});
    return cards;
}

namespace {

struct HolderFile {
    RaviTimeSpan eventLoopTime;
    std::vector<std::string> gameEvents;
    std::vector<std::string> activeGameEvents;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("eventLoopTime", s.eventLoopTime);
        v("gameEvents", s.gameEvents);
        v("activeGameEvents", s.activeGameEvents);
    }
};

} // namespace

bool GameEventHolderSO::LoadFromFile(const std::string& file) {
    HolderFile read;
    // Everything is read into a local first, so a file that fails leaves the holder unchanged.
    if (!common::ReadDesignerAsset(file, read, "GameEventHolderSO " + file)) return false;
    // Set before the check below and before the assets are read, since their reading is given the
    // loop length.
    eventLoopTime = read.eventLoopTime;
    const TimeSpan loop = eventLoopTime.ToTimeSpan();
    if (!HasUsableLoop())
        engine::Log::Report("GameEventHolderSO " + file +
                            ": 'eventLoopTime' is not above zero; every event with windows is switched off");
    gameEvents.clear();
    activeGameEvents.clear();
    std::vector<std::string> gaps;
    for (const std::string& name : read.gameEvents) {
        // A file that cannot be used keeps its place, so the remote indexes still name the same events.
        std::shared_ptr<GameEventSO> asset =
            ReadGameEventAsset(engine::Paths::Asset(name), name, loop, &gaps);
        gameEvents.push_back(std::move(asset));
    }
    // Events get their cards and templates as they land: one line for what is still empty.
    if (!gaps.empty()) {
        std::string line =
            "GameEventHolderSO " + file + ": " + std::to_string(gaps.size()) + " values left empty:";
        for (const std::string& gap : gaps)
            line += " " + gap + ";";
        // Takes off the semicolon after the last gap.
        line.pop_back();
        engine::Log::Warning(line);
    }
    // Active names are resolved to the objects already in gameEvents, not read again, so remote
    // values applied there also reach the active events.
    for (const std::string& name : read.activeGameEvents) {
        bool found = false;
        for (std::size_t i = 0; i < read.gameEvents.size(); ++i)
            if (read.gameEvents[i] == name) {
                // A listed event whose file could not be read counts as found but is not added.
                if (gameEvents[i]) activeGameEvents.push_back(gameEvents[i]);
                found = true;
                break;
            }
        if (!found)
            engine::Log::Report("GameEventHolderSO " + file + ": active event '" + name +
                                "' is not listed in 'gameEvents'; it is left out");
    }
    return true;
}

std::string TimeTextUtility::GetTimeText(DateTime finishTime) {
    return GetTimeText(finishTime, RaviDateTime::Now());
}

namespace {

// Decimal digits without the C locale, at least two of them when twoDigits.
void AppendNumber(std::string& out, int value, bool twoDigits) {
    // Sixteen characters hold any 32-bit int, whose longest form has eleven, so the conversion
    // cannot run out of room.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    // Pads a single digit: 5 becomes "05".
    if (twoDigits && end - digits < 2) out += '0';
    out.append(digits, end);
}

} // namespace

std::string TimeTextUtility::GetTimeText(DateTime finishTime, DateTime now) {
    const TimeSpan span = finishTime - now;
    std::string text;
    // From a full day on only days and hours are shown: 26 hours 30 minutes give "1d 2h". Below
    // that the hours part is the whole number of hours, so the clock form loses nothing.
    if (span.TotalHours() >= 24) {
        AppendNumber(text, span.Days(), false);
        text += "d ";
        AppendNumber(text, span.Hours(), false);
        text += 'h';
        return text;
    }
    // Exactly zero counts as finished too, while a last fraction of a second still shows
    // "00:00:00".
    if (span <= TimeSpan()) return "Finished";
    AppendNumber(text, span.Hours(), true);
    text += ':';
    AppendNumber(text, span.Minutes(), true);
    text += ':';
    AppendNumber(text, span.Seconds(), true);
    return text;
}

} // namespace Ravi
