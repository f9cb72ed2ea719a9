/*
 * Checks which game events a holder makes active, what status and finish time each has at a pinned
 * moment, how remaining time is worded, and how event files are loaded or refused. Holder tests
 * fill the event lists in memory, call Init, which builds the sorted ActiveEvents from those
 * lists, and then query with the game clock pinned. EventFiles tests write JSON to a scratch
 * folder and read it back, and the last test loads the shipped assets. The game clock and the
 * assets folder are shared by the whole process, so tests that change them put them back.
 */
#include "common/events/GameEventHolderSO.h"

#include "common/data/DataManager.h"
#include "engine/Paths.h"
#include "support/GameEventSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using gametest::At;
using gametest::FakeGameEventSO;
using Ravi::DateTime;
using Ravi::GameEventIconPosition;
using Ravi::GameEventStatus;
using Ravi::GameEventType;
using Ravi::TimeSpan;

namespace {

// Windows and the loop length take this field-wise span, while points in time are computed with
// TimeSpan.
Ravi::RaviTimeSpan Days(int d, int h = 0) {
    return gametest::Span(d, h);
}

// A holder with a one-week loop from its origin (Monday 2024-02-12) and the given active events.
class Holder : public testing::Test {
protected:
    // Loop day and length are set first because each weekly window is an offset into the loop:
    // with day 0 and seven days, an offset of two days falls on 2024-02-14.
    void SetUp() override {
        world = ecs::World::Create("scratch");
        data = std::make_unique<Ravi::DataManager>(*world, false);
        holder.SetStartLoopDay(0);
        holder.eventLoopTime = Days(7);
    }
    // StatusAt pins the process-wide clock, and without this reset a pinned time would leak into
    // later tests.
    void TearDown() override { Ravi::RaviDateTime::Initialise(); }

    // Puts one shared object into both lists, so a test can go on changing the returned event and
    // the holder sees the change. Show level 3 and unlock level 5 leave level 4 as the case that
    // is visible but still locked. Call Init afterwards, since it builds ActiveEvents from these
    // lists.
    std::shared_ptr<FakeGameEventSO> Add(GameEventType type, int priority = 0,
                                         GameEventIconPosition column = GameEventIconPosition::Left) {
        auto e = std::make_shared<FakeGameEventSO>(type, priority, column);
        e->unlockLevel = 5;
        e->showLevel = 3;
        e->eventTimes = {{Days(2), Days(1)}}; // Wednesday of each week
        holder.gameEvents.push_back(e);
        holder.activeGameEvents.push_back(e);
        return e;
    }
    // May run more than once in a test. ActiveEvents is rebuilt each time, but values that an
    // earlier document wrote into the events stay there.
    void Init(std::string_view document = "", std::string_view list = "") {
        holder.Init(*data, document, list);
    }
    // The clock stays pinned after the call, so a GetFinishTime right after it, which takes no
    // time argument, answers for the same moment.
    GameEventStatus StatusAt(GameEventType type, DateTime now) {
        gametest::PinGameClock(now);
        return holder.GetEventStatus(type);
    }

    // Members are destroyed in reverse order, so the world outlives the DataManager that was built
    // on it.
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> data;
    Ravi::GameEventHolderSO holder;
};

// The origin that SetUp gives the loop. The window set by Add opens two days later and lasts one
// day, which yields the next two constants.
const DateTime kOrigin = At(2024, 2, 12);
const DateTime kWindowStart = At(2024, 2, 14);
const DateTime kWindowEnd = At(2024, 2, 15);
const TimeSpan kSecond = TimeSpan::FromSeconds(1);

} // namespace

// Both ends of a window are exclusive: exactly at the start or the end an unstarted event is
// Closed, and one second inside it is Ready. A start record counts only if it lies strictly inside
// the current window, so one stamped exactly at the window start already reads as Finished.
TEST_F(Holder, StatusAcrossTheWindow) {
    auto race = Add(GameEventType::BalloonRace);
    Init();
    struct Case {
        const char* what;
        int level;
        bool started;
        DateTime start, now;
        GameEventStatus expected;
        DateTime finish;
    };
    // A default DateTime is what GetFinishTime returns when there is no finish time.
    const DateTime none;
    // Levels 4 and 2 fall on either side of the show level 3. Below it the status is Closed, or
    // Finished once started, yet the finish time is still reported, so a finish time alone does
    // not mean that the event is visible. The last two rows move the window by a whole loop,
    // forward to 2024-02-21 and back to 2024-02-07, before the origin.
    const Case cases[] = {
        {"before the window", 10, false, none, kWindowStart - kSecond, GameEventStatus::Closed, none},
        {"exactly at the window start", 10, false, none, kWindowStart, GameEventStatus::Closed, none},
        {"a second into the window", 10, false, none, kWindowStart + kSecond, GameEventStatus::Ready,
         kWindowEnd},
        {"below the unlock level", 4, false, none, kWindowStart + kSecond, GameEventStatus::Locked,
         kWindowEnd},
        {"below the show level", 2, false, none, kWindowStart + kSecond, GameEventStatus::Closed, kWindowEnd},
        {"exactly at the window end", 10, false, none, kWindowEnd, GameEventStatus::Closed, none},
        {"started inside the window", 10, true, kWindowStart + kSecond, kWindowEnd - kSecond,
         GameEventStatus::Started, kWindowEnd},
        {"started at the window start", 10, true, kWindowStart, kWindowStart + kSecond,
         GameEventStatus::Finished, none},
        {"started, the window over", 10, true, kWindowStart + kSecond, kWindowEnd + kSecond,
         GameEventStatus::Finished, none},
        {"started, below the show level", 2, true, kWindowStart + kSecond, kWindowStart + kSecond + kSecond,
         GameEventStatus::Finished, kWindowEnd},
        {"next week's window", 10, false, none, kWindowStart + TimeSpan::FromDays(7) + kSecond,
         GameEventStatus::Ready, kWindowEnd + TimeSpan::FromDays(7)},
        {"a week before the origin", 10, false, none, kWindowStart - TimeSpan::FromDays(7) + kSecond,
         GameEventStatus::Ready, kWindowEnd - TimeSpan::FromDays(7)},
    };
    // One Init serves all rows: level and record are changed between queries, which works because
    // the holder reads them at each query.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->GameData.level = c.level;
        race->record.started = c.started;
        race->record.start = c.start;
        EXPECT_EQ(StatusAt(GameEventType::BalloonRace, c.now), c.expected);
        // Must follow StatusAt, which has pinned the clock to this row's time.
        EXPECT_EQ(holder.GetFinishTime(GameEventType::BalloonRace), c.finish);
    }
}

// Covers the three flags that replace the weekly window as the source of the finish time: a
// running time counted from the player's start, the end of the calendar month, and no end at all.
TEST_F(Holder, UserTimeMonthAndPermanentEvents) {
    auto offer = Add(GameEventType::CityOffer);
    offer->useUserTime = true;
    auto pass = Add(GameEventType::BattlePass);
    pass->useMonth = true;
    auto spin = Add(GameEventType::Spin);
    spin->permanent = true;
    Init();
    data->GameData.level = 4; // above show, below unlock

    // Started 23 hours before the window's end, it runs its own 24 hours.
    offer->record.started = true;
    // Start is 2024-02-14 01:00, so the end is 2024-02-15 01:00, one hour after the shared window
    // closed. At 00:59 it still runs, and at 01:00 sharp it is Finished.
    offer->record.start = kWindowStart + TimeSpan::FromHours(1);
    EXPECT_EQ(StatusAt(GameEventType::CityOffer, kWindowEnd + TimeSpan::FromMinutes(59)),
              GameEventStatus::Started);
    EXPECT_EQ(holder.GetFinishTime(GameEventType::CityOffer), kWindowEnd + TimeSpan::FromHours(1));
    EXPECT_EQ(StatusAt(GameEventType::CityOffer, kWindowEnd + TimeSpan::FromHours(1)),
              GameEventStatus::Finished);

    // Level 4 gives Locked here, but below it does not stop an event that has already been
    // started.
    EXPECT_EQ(StatusAt(GameEventType::BattlePass, At(2024, 3, 31, 12)), GameEventStatus::Locked);
    EXPECT_EQ(holder.GetFinishTime(GameEventType::BattlePass), At(2024, 4, 1));
    pass->record.started = true;
    pass->record.start = At(2024, 3, 31, 10);
    // The month's end is exclusive: the last second of March still counts, and midnight on April 1
    // does not.
    EXPECT_EQ(StatusAt(GameEventType::BattlePass, At(2024, 3, 31, 23, 59, 59)), GameEventStatus::Started);
    EXPECT_EQ(StatusAt(GameEventType::BattlePass, At(2024, 4, 1)), GameEventStatus::Finished);
    // December has to roll over into the next year, giving 2025-01-01.
    pass->record.start = At(2024, 12, 5);
    EXPECT_EQ(StatusAt(GameEventType::BattlePass, At(2024, 12, 6)), GameEventStatus::Started);
    EXPECT_EQ(holder.GetFinishTime(GameEventType::BattlePass), At(2025, 1, 1));

    // Permanent: Ready below the unlock level, no finish time.
    EXPECT_EQ(StatusAt(GameEventType::Spin, kOrigin), GameEventStatus::Ready);
    spin->record.started = true;
    EXPECT_EQ(StatusAt(GameEventType::Spin, kOrigin), GameEventStatus::Started);

    // canStart outranks the record: although the event is marked as started, it now reads as
    // Finished.
    spin->canStart = false;
    EXPECT_EQ(StatusAt(GameEventType::Spin, kOrigin), GameEventStatus::Finished);
}

// GetLoopTime returns the start of the loop that contains the given time. Before the origin it
// must round down, not towards zero: one second before 2024-02-12 belongs to the loop that began
// on 2024-02-05, whereas truncation would give the origin itself.
TEST_F(Holder, LoopTimeFloorsBeforeTheOrigin) {
    const TimeSpan week = TimeSpan::FromDays(7);
    EXPECT_EQ(holder.GetLoopTime(kOrigin), kOrigin);
    EXPECT_EQ(holder.GetLoopTime(kOrigin + week - kSecond), kOrigin);
    EXPECT_EQ(holder.GetLoopTime(kOrigin + week), kOrigin + week);
    EXPECT_EQ(holder.GetLoopTime(kOrigin - kSecond), kOrigin - week);
    EXPECT_EQ(holder.GetLoopTime(kOrigin - week), kOrigin - week);
    EXPECT_EQ(holder.GetLoopTime(kOrigin - week - kSecond), kOrigin - week - week);
    // The start day is an offset from Monday 2024-02-12, so 3 gives Thursday 2024-02-15.
    holder.SetStartLoopDay(3);
    EXPECT_EQ(holder.StartDateTime(), At(2024, 2, 15));
}

// Of two active events with the same type, the one with the lower priority number stays. Here
// priority 2 beats 5, and the result is sorted by ascending priority: 1, then 2.
TEST_F(Holder, SamePriorityTypeAndTheRemoteList) {
    auto a = Add(GameEventType::Bullseye, 5);
    auto b = Add(GameEventType::Bullseye, 2);
    auto c = Add(GameEventType::Leagues, 1);
    Init();
    ASSERT_EQ(holder.ActiveEvents().size(), 2u);
    EXPECT_EQ(holder.ActiveEvents()[0], c.get());
    EXPECT_EQ(holder.ActiveEvents()[1], b.get());
    EXPECT_EQ(holder.GetGameEventSO(GameEventType::Bullseye), b.get());

    // Types 1 to 7 follow at indices 3 to 9 with priorities 10 to 16, so there are ten events for
    // the remote list to point at.
    for (int i = 0; i < 7; ++i)
        Add(static_cast<GameEventType>(i + 1), 10 + i);
    ASSERT_EQ(holder.gameEvents.size(), 10u);
    // The remote list holds indices into gameEvents and replaces the active set. Entry x is no
    // number and 12 is past the last index 9; both are skipped without spoiling the 3.
    Init("", "3, x,12");
    ASSERT_EQ(holder.ActiveEvents().size(), 1u);
    EXPECT_EQ(holder.ActiveEvents()[0], holder.gameEvents[3].get());
    // Blanks around numbers are accepted, -1 is skipped, and the two mentions of 4 yield one
    // entry. The order comes from priority, not from the list: index 0 has priority 5 and index 4
    // has priority 11.
    Init("", " +4,-1,4 , 0");
    ASSERT_EQ(holder.ActiveEvents().size(), 2u);
    EXPECT_EQ(holder.ActiveEvents()[0], a.get()); // index 0, priority 5
    EXPECT_EQ(holder.ActiveEvents()[1], holder.gameEvents[4].get());
    // An inactive type still finds its asset; an absent one finds none.
    EXPECT_EQ(holder.GetGameEventSO(GameEventType::Leagues), c.get());
    EXPECT_EQ(holder.GetGameEventSO(GameEventType::DynamicEvent), nullptr);
    // Finding the asset does not make the type active, so its status is Closed and it has no
    // finish time.
    EXPECT_EQ(holder.GetEventStatus(GameEventType::Leagues), GameEventStatus::Closed);
    EXPECT_EQ(holder.GetFinishTime(GameEventType::Leagues), DateTime());
}

// GetAllStatus walks the active events in priority order and hands out a limited number of slots
// per column. An event that would be open but finds its column full is reported as Closed.
TEST_F(Holder, ColumnCaps) {
    // Six Left events open: the sixth is closed. Then five Right ones and a Top one.
    for (int i = 0; i < 6; ++i)
        Add(static_cast<GameEventType>(i + 1), i);
    for (int i = 0; i < 5; ++i)
        Add(static_cast<GameEventType>(i + 7), 10 + i, GameEventIconPosition::Right);
    // Priority 20 puts the Top event last, after the Left and Right events have taken their slots.
    auto top = Add(GameEventType::DynamicEvent, 20, GameEventIconPosition::Top);
    auto closed = Add(GameEventType::BalloonRace, 0, GameEventIconPosition::Right);
    // The window is moved to Saturday while the clock stands on Wednesday. With priority 0 this
    // event is visited before the other Right ones, so if it used a slot, the fifth of them would
    // be capped.
    closed->eventTimes = {{Days(5), Days(1)}}; // not open now: uses no slot
    Init();
    data->GameData.level = 10;
    gametest::PinGameClock(kWindowStart + kSecond);
    // With five slots per column, five of the six Left events and all five Right events fit. Both
    // columns are then full, which closes the Top event.
    const auto all = holder.GetAllStatus(5);
    ASSERT_EQ(all.size(), 13u);
    std::vector<GameEventStatus> statuses;
    for (const auto& [asset, status] : all)
        statuses.push_back(status);
    using S = GameEventStatus;
    // In priority order (equal priorities keep their list order): the sixth Left one is capped.
    const std::vector<S> expected{S::Ready, S::Closed, S::Ready, S::Ready, S::Ready, S::Ready, S::Closed,
                                  S::Ready, S::Ready,  S::Ready, S::Ready, S::Ready, S::Closed};
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(all.back().first, top.get());

    // With room in both columns a Top event takes one slot of each.
    const auto few = holder.GetAllStatus(7);
    EXPECT_EQ(few.back().second, S::Ready);
}

// A card needs both a started record and showFailContent. Each of b and c lacks one of the two at
// first, so the first call returns a alone.
TEST_F(Holder, FailContentsOfStartedEventsThatAskForThem) {
    auto a = Add(GameEventType::TreasureClimb, 2);
    auto b = Add(GameEventType::BalloonRace, 1);
    auto c = Add(GameEventType::Bullseye, 3);
    a->record.started = b->record.started = true;
    c->showFailContent = true; // not started: no card
    b->showFailContent = false;
    Init();
    const auto cards = holder.GetFailContents();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].eventType, GameEventType::TreasureClimb);
    // No second Init is needed, because the flag is read when the cards are collected.
    b->showFailContent = true;
    const auto two = holder.GetFailContents();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].eventType, GameEventType::BalloonRace); // priority order
}

// Entries of the remote document are matched to gameEvents by position. A refused entry leaves its
// event as it was, and the other entries still apply.
TEST_F(Holder, RemoteOverrideAndItsRefusals) {
    auto race = Add(GameEventType::BalloonRace, 1);
    auto climb = Add(GameEventType::TreasureClimb, 2);
    LogCapture log;
    // Entry 0 fits the race, whose type value is 14. Entry 1 names type 5 for the climb, which is
    // another type, so it is refused whole, including its priority 0. Entry 2 has no event at its
    // position.
    Init(R"({"gameEvents": [
        {"priority": 9, "unlockLevel": 1, "showLevel": 1, "eventType": 14, "iconPosition": 2,
         "permanent": false, "useUserTime": false, "useMonth": false,
         "eventTimes": [{"startTime": {"days": 4, "hours": 0, "minutes": 0, "seconds": 0},
                         "duration": {"days": 0, "hours": 6, "minutes": 0, "seconds": 0}}]},
        {"priority": 0, "eventType": 5, "eventTimes": [{"startTime": {"days": 1}, "duration": {"days": 1}}]},
        {"priority": 0}
    ]})");
    EXPECT_EQ(race->priority, 9);
    EXPECT_EQ(race->iconPosition, GameEventIconPosition::Top);
    ASSERT_EQ(race->eventTimes.size(), 1u);
    EXPECT_EQ(race->eventTimes[0].startTime.days, 4);
    EXPECT_EQ(climb->priority, 2) << "a change of type is refused";
    EXPECT_EQ(climb->eventType, GameEventType::TreasureClimb);
    EXPECT_TRUE(log.Contains("Json Error = game_event_data entry 1"));
    // Overrides are applied before sorting: the race moved from priority 1 to 9 and now follows
    // the climb at 2.
    EXPECT_EQ(holder.ActiveEvents()[0], climb.get()) << "the override sorted the race after the climb";

    struct Case {
        const char* what;
        const char* document;
        const char* line;
    };
    // Each document breaks one rule against the seven-day loop. A start on day 8 lies outside it,
    // while a start on day 6 is inside but with two days of length would end on day 8.
    const Case refused[] = {
        {"no windows", R"({"gameEvents": [{"priority": 3, "eventTimes": []}]})", "has no windows"},
        {"no windows key", R"({"gameEvents": [{"priority": 3}]})", "has no windows"},
        {"a window outside the loop",
         R"({"gameEvents": [{"priority": 3, "eventTimes": [{"startTime": {"days": 8}, "duration": {"days": 1}}]}]})",
         "lies outside the loop"},
        {"a window past the loop's end",
         R"({"gameEvents": [{"priority": 3, "eventTimes": [{"startTime": {"days": 6}, "duration": {"days": 2}}]}]})",
         "runs past the end of the loop"},
        {"not a document", "{nope", "Json Error = "},
        {"a list that is no list", R"({"gameEvents": 4})", "Json Error = 'gameEvents' is not a list"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        Init(c.document);
        // The race still carries 9 and 4 from the accepted document above. A 3 here would mean
        // that a refused entry was partly applied.
        EXPECT_EQ(race->priority, 9);
        EXPECT_EQ(race->eventTimes[0].startTime.days, 4);
        EXPECT_TRUE(capture.Contains(c.line));
    }
}

// From exactly 24 hours up the text shows days and hours, and below that hours, minutes and
// seconds. Fractions are cut off, so 400 ms shows 00:00:00 while time is still left; zero or a
// negative rest gives Finished.
TEST(TimeText, RemainingTimeTexts) {
    const DateTime now = At(2024, 5, 1, 12);
    struct Case {
        TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::FromHours(25), "1d 1h"},
        {TimeSpan::FromDays(3) + TimeSpan::FromHours(4), "3d 4h"},
        {TimeSpan::FromHours(24), "1d 0h"},
        {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7) + TimeSpan::FromSeconds(9), "05:07:09"},
        {TimeSpan::FromMilliseconds(400), "00:00:00"},
        {TimeSpan(), "Finished"},
        {-TimeSpan::FromHours(30), "Finished"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ravi::TimeTextUtility::GetTimeText(now + c.left, now), c.text);
}

namespace {

// A scratch asset folder for the designer-file checks.
class EventFiles : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("events_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "events");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // following Read. An existing file of that name is overwritten.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The bare name is passed along with the full path because log lines identify the file by it.
    std::unique_ptr<Ravi::GameEventSO> Read(const std::string& name, int loopDays = 7) {
        return Ravi::ReadGameEventAsset((dir / name).string(), name, TimeSpan::FromDays(loopDays));
    }
    std::filesystem::path dir;
};

// The base that the cases below alter by one value. Its window runs from day 1 to day 3, well
// inside a seven-day loop. Keep the spacing, since the replacements search for exact text.
const char* kGoodEvent = R"({"eventType": "BalloonRace", "priority": 1, "unlockLevel": 2, "showLevel": 1,
    "iconPosition": "Right", "hasFailContent": false, "failContentPrefab": null, "permanent": false,
    "useUserTime": false, "useMonth": false,
    "eventTimes": [{"startTime": {"days": 1, "hours": 0, "minutes": 0, "seconds": 0},
                    "duration": {"days": 2, "hours": 0, "minutes": 0, "seconds": 0}}]})";

} // namespace

// A refused file still yields an object, with valid set to false and a log line that names the
// file and the field.
TEST_F(EventFiles, DesignerValuesTheArithmeticNeedsAreRefusedAtLoad) {
    Write("good.json", kGoodEvent);
    const auto good = Read("good.json");
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->valid);
    EXPECT_EQ(good->iconPosition, GameEventIconPosition::Right);
    EXPECT_EQ(good->eventTimes.at(0).duration.days, 2);

    struct Case {
        const char* what;
        std::string text;
        int loopDays;
        const char* field;
    };
    std::string text = kGoodEvent;
    // Replaces the first match in a copy, so the cases stay independent. If the text is not found,
    // replace throws std::out_of_range, so a mismatch cannot slip through as an unchanged file.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // For the window past the loop's end, start day 1 plus seven days gives day 8 of 7. The last
    // case closes eventTimes as an empty list and moves the old list under an unused key, which
    // keeps the JSON well formed.
    const Case cases[] = {
        {"a loop of zero", text, 0, "'eventLoopTime'"},
        {"a negative loop", text, -1, "'eventLoopTime'"},
        {"a window starting past the loop", with(R"("days": 1, "hours": 0)", R"("days": 9, "hours": 0)"), 7,
         "'eventTimes[0].startTime'"},
        {"a window starting before the loop", with(R"("days": 1, "hours": 0)", R"("days": -1, "hours": 0)"),
         7, "'eventTimes[0].startTime'"},
        {"a window of no length", with(R"("days": 2, "hours": 0)", R"("days": 0, "hours": 0)"), 7,
         "'eventTimes[0].duration'"},
        {"a window past the loop's end", with(R"("days": 2, "hours": 0)", R"("days": 7, "hours": 0)"), 7,
         "'eventTimes[0].duration'"},
        {"no windows", with(R"([{"startTime")", R"([], "x": [{"startTime")"), 7, "'eventTimes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Write("bad.json", c.text);
        const auto bad = Read("bad.json", c.loopDays);
        ASSERT_NE(bad, nullptr);
        EXPECT_FALSE(bad->valid);
        EXPECT_TRUE(log.Contains("bad.json: " + std::string(c.field)));
    }
    // A permanent event reads no windows and no loop.
    Write("always.json", with(R"("permanent": false)", R"("permanent": true)"));
    EXPECT_TRUE(Read("always.json", 0)->valid);
}

// Remote lists address events by index, so a file that fails to load must keep its slot; dropping
// it would shift the events after it.
TEST_F(EventFiles, ARefusedEventStaysInItsPlaceButNeverRuns) {
    Write("events/a.json", kGoodEvent);
    std::string bad = kGoodEvent;
    bad.replace(bad.find("BalloonRace"), 11, "Bullseye");
    // Replaces just the nine characters of the day value, which gives the event a window of no
    // length.
    bad.replace(bad.find(R"("days": 2, "hours")"), 9, R"("days": 0)");
    Write("events/b.json", bad);
    // An unknown kind produces no object at all, so this slot holds a null pointer, unlike b.json,
    // whose object exists but is not valid.
    Write("events/c.json", R"({"kind": "NoSuchEvent", "eventType": "Spin"})");
    Write("holder.json", R"({"eventLoopTime": {"days": 7, "hours": 0, "minutes": 0, "seconds": 0},
        "gameEvents": ["events/a.json", "events/b.json", "events/c.json"],
        "activeGameEvents": ["events/b.json", "events/a.json", "events/c.json", "events/d.json"]})");
    LogCapture log;
    const std::string assets = engine::Paths::AssetsDir();
    // Event paths inside the holder file are resolved against the assets folder, so it points to
    // the scratch folder during the load.
    engine::Paths::SetAssetsDir(dir.string());
    Ravi::GameEventHolderSO holder;
    const bool read = holder.LoadFromFile((dir / "holder.json").string());
    // Restored before the first ASSERT, because a failed ASSERT leaves the test at once and would
    // keep the scratch path in force for later tests.
    engine::Paths::SetAssetsDir(assets);
    ASSERT_TRUE(read);
    ASSERT_EQ(holder.gameEvents.size(), 3u);
    EXPECT_EQ(holder.gameEvents[2], nullptr);
    EXPECT_TRUE(log.Contains("no event of kind 'NoSuchEvent'"));
    EXPECT_TRUE(log.Contains("'events/d.json' is not listed"));
    auto world = ecs::World::Create("scratch");
    Ravi::DataManager data(*world, false);
    holder.Init(data, "", "");
    ASSERT_EQ(holder.ActiveEvents().size(), 1u);
    EXPECT_EQ(holder.ActiveEvents()[0]->eventType, GameEventType::BalloonRace);
    // The remote list reaches only what loaded and was not refused.
    holder.Init(data, "", "1,2,0");
    ASSERT_EQ(holder.ActiveEvents().size(), 1u);
}

TEST(ShippedEvents, EveryEventHasItsAssetAndTheBuiltOnesAreActive) {
    Ravi::GameEventHolderSO holder;
    LogCapture log;
    ASSERT_TRUE(holder.LoadFromFile(engine::Paths::Asset("events/gameEventHolder.json")));
    // Switched on once its screens and rules exist.
    const auto active = [&](Ravi::GameEventType type) {
        return std::any_of(holder.activeGameEvents.begin(), holder.activeGameEvents.end(),
                           [type](const auto& e) { return e && e->eventType == type; });
    };
    EXPECT_TRUE(active(Ravi::GameEventType::BalloonRace));
    EXPECT_TRUE(active(Ravi::GameEventType::TugOfWar));
    EXPECT_TRUE(active(Ravi::GameEventType::Spin));
    EXPECT_TRUE(active(Ravi::GameEventType::VideoMeter));
    EXPECT_TRUE(active(Ravi::GameEventType::WinStreak));
    EXPECT_TRUE(active(Ravi::GameEventType::DynamicEvent));
    EXPECT_TRUE(active(Ravi::GameEventType::Bullseye));
    EXPECT_TRUE(active(Ravi::GameEventType::Leagues));
    EXPECT_TRUE(active(Ravi::GameEventType::BattlePass));
    EXPECT_TRUE(active(Ravi::GameEventType::TreasureClimb));
    EXPECT_TRUE(active(Ravi::GameEventType::CatFest));
    EXPECT_TRUE(active(Ravi::GameEventType::BurgerFest));
    EXPECT_TRUE(active(Ravi::GameEventType::CityOffer));
    EXPECT_TRUE(active(Ravi::GameEventType::ChoseOneOffer));
    ASSERT_EQ(holder.gameEvents.size(), 14u);
    for (std::size_t i = 0; i < holder.gameEvents.size(); ++i) {
        ASSERT_NE(holder.gameEvents[i], nullptr);
        EXPECT_TRUE(holder.gameEvents[i]->valid) << holder.gameEvents[i]->LogName();
        // Type values start at 1 and have no gaps here, so the position in the file must match
        // them; remote indices and override entries rely on that position.
        EXPECT_EQ(static_cast<std::size_t>(holder.gameEvents[i]->eventType), i + 1) << "index = type - 1";
    }
    // Every event opens for a player at its unlock level on some day of every week.
    auto world = ecs::World::Create("scratch");
    Ravi::DataManager data(*world, false);
    // Makes each shipped event active, so that the check below does not depend on which ones are
    // switched on.
    holder.activeGameEvents = holder.gameEvents;
    holder.Init(data, "", "");
    ASSERT_EQ(holder.ActiveEvents().size(), 14u);
    for (const Ravi::GameEventSO* e : holder.ActiveEvents()) {
        // The unlock level itself is enough to open an event, so this is the lowest level that
        // must give Ready.
        data.GameData.level = e->unlockLevel;
        bool met = false;
        // Samples a week every six hours, at hours 1, 7, 13 and so on up to 163. Starting at 1
        // avoids midnight, where a window that has just begun still reads as Closed.
        for (int hour = 1; hour < 7 * 24 && !met; hour += 6) {
            gametest::PinGameClock(At(2026, 3, 2) + TimeSpan::FromHours(hour));
            met = holder.GetEventStatus(e->eventType) == GameEventStatus::Ready;
        }
        EXPECT_TRUE(met) << e->LogName();
    }
    // The loop pinned the clock, and a plain TEST has no TearDown to reset it.
    Ravi::RaviDateTime::Initialise();
}
