/*
 * Checks how lives are refilled, charged, made infinite and shown. The first two tests call
 * ui::NextLifeRefill and ui::LivesDisplay directly with a fixed now, one table row per situation.
 * The others run a scene: a save is seeded, StartScene runs the systems on it, Advance moves the
 * clock, and after a Step the saved data and the widget are read back. The save has to be seeded
 * before the scene starts, because the charge for a lost level and the refill for time away are
 * expected from the start itself.
 */
#include "ui/lives/HealthUiSystem.h"
#include "ui/lives/LivesSystems.h"

#include "common/items/DurationText.h"
#include "common/items/ItemsSave.h"
#include "common/level/GiveUpEvent.h"
#include "common/level/LevelEvents.h"
#include "common/lives/LivesSave.h"
#include "common/rewards/RewardParticleComponents.h"
#include "support/LivesSceneSupport.h"

#include <string>

using Ravi::DateTime;
using Ravi::ItemType;
using Ravi::TimeSpan;

namespace {

// A fixed instant keeps the table cases independent of the real clock. The parts form a valid
// date, which the dereference relies on.
const DateTime kNow = *DateTime::FromParts(2026, 1, 1, 7, 0, 0);

TimeSpan Seconds(std::int64_t s) {
    return TimeSpan::FromSeconds(s);
}

} // namespace

// Each row is worked out with a period of 1800 s and a maximum of 5. 65 minutes are 3900 s, which
// hold two whole periods: two lives are granted, the start moves by 3600 s, and the remaining 300
// s still count towards the next life. When fewer lives fit than periods passed, the start moves
// by the whole periods anyway, so 18007 s from 4 of 5 grant one life and leave 7 s on the clock.
TEST(LifeRefill, LivesComeOnePerPeriodUpToTheMaximumAndTheClockKeepsTheRest) {
    const struct {
        const char* name;
        TimeSpan sinceStart; // now minus the period start; negative: the start lies ahead
        int lives;
        int granted;
        bool moved;
        TimeSpan startMovedBy; // from the old start (or to now, for a start ahead)
    } cases[] = {
        {"not a whole period yet", Seconds(1799), 4, 0, false, {}},
        {"one period", Seconds(1800), 4, 1, true, Seconds(1800)},
        {"65 minutes away from 3 of 5", TimeSpan::FromMinutes(65), 3, 2, true, TimeSpan::FromMinutes(60)},
        {"ten periods from 4 of 5: one life, the clock moves on by all ten", Seconds(10 * 1800 + 7), 4, 1,
         true, Seconds(10 * 1800)},
        {"a week away from no lives", TimeSpan::FromDays(7), 0, 5, true, TimeSpan::FromDays(7)},
        {"full lives: the clock stands still", TimeSpan::FromHours(3), 5, 0, false, {}},
        {"the clock went back: the start becomes now", -TimeSpan::FromHours(2), 2, 0, true,
         TimeSpan::FromHours(2)},
    };
    // A negative sinceStart puts the start after kNow, and such a start must come back as kNow
    // with no life granted. For the other rows the new start is the old one plus whole periods, so
    // it cannot pass kNow either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime start = kNow - c.sinceStart;
        const ui::LifeRefill refill = ui::NextLifeRefill(start, kNow, 1800, c.lives, 5);
        EXPECT_EQ(refill.granted, c.granted);
        EXPECT_EQ(refill.moved, c.moved);
        const DateTime expected = c.sinceStart < TimeSpan() ? kNow : start + c.startMovedBy;
        EXPECT_EQ(refill.periodStart, expected);
        EXPECT_LE(refill.periodStart, kNow) << "never pays ahead";
    }
}

// Below an hour the text is minutes and seconds. From an hour on it has unpadded hours, and days
// are folded into them: 3 days and 59 s read 72:00:59. Infinite lives win over a full count, so 5
// of 5 with 125 minutes left shows the time and not MAX, and a negative rest shows as 00:00.
TEST(LivesDisplay, CountNextLifeMaxAndInfiniteTimeLeft) {
    const struct {
        const char* name;
        int lives;
        bool infinite;
        TimeSpan left; // to the next life, or of infinite lives
        const char* countdown;
    } cases[] = {
        {"full lives", 5, false, Seconds(900), "MAX"},
        {"90 seconds to the next life", 4, false, Seconds(90), "01:30"},
        {"an hour and more to go", 4, false, Seconds(3723), "1:02:03"},
        {"the last second", 0, false, Seconds(1), "00:01"},
        {"infinite lives for 2 h 5 min", 5, true, TimeSpan::FromMinutes(125), "2:05:00"},
        {"infinite lives for 25 h: all the hours", 3, true, TimeSpan::FromHours(25), "25:00:00"},
        {"infinite lives for 3 days and 59 s", 3, true, TimeSpan::FromDays(3) + Seconds(59), "72:00:59"},
        {"infinite lives just over", 3, true, -Seconds(2), "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Periods of 2 hours, so that an hour and more can be left to the next life.
        const DateTime start = kNow + c.left - Seconds(7200);
        Ravi::DurationTextBuffer buffer;
        // The same rest is passed as the infinite time and built into the start, so a row holds
        // whichever of the two the flag selects. With 90 s left the start lies 7110 s before now,
        // and 7200 - 7110 gives 01:30.
        const ui::HealthDisplay shown =
            ui::LivesDisplay(c.lives, 5, c.infinite, c.left, start, 7200, kNow, buffer);
        EXPECT_EQ(shown.countdown, c.countdown);
        EXPECT_EQ(shown.infinite, c.infinite);
        EXPECT_EQ(shown.lives, c.lives);
    }
}

class Lives : public LivesSceneTest {};

TEST_F(Lives, ANewPlayerStartsWithTheInitialLivesAndTheWidgetReadsMax) {
    StartScene();
    EXPECT_EQ(Data().GameData.currentHealth, Setting::currentSetting->initHealth);
    EXPECT_EQ(Shown(), 5);
    const Widget w = ReadWidget();
    EXPECT_EQ(w.number, "5");
    EXPECT_EQ(w.countdown, "MAX");
    EXPECT_FALSE(w.infinitySign);
}

// The saved flag healthUsed is what turns a lost level into a charge: the next scene start takes
// one life and clears the flag. The refill date must be reset to that moment. Left at two days ago
// it would hold 96 periods, and the life just taken would come straight back.
TEST_F(Lives, ALevelNotWonCostsOneLifeAtTheNextStartAndTheNextLifeComesAPeriodLater) {
    Seed([](Ravi::Data& d) {
        d.currentHealth = 5;
        d.healthUsed = true;
        d.lastHealthRewardedDate = BinaryText(Now() - TimeSpan::FromDays(2)); // an old, finished refill
    });
    const DateTime start = Now();
    StartScene();
    EXPECT_EQ(Data().GameData.currentHealth, 4);
    EXPECT_FALSE(Data().GameData.healthUsed);
    EXPECT_EQ(FromBinaryText(Data().GameData.lastHealthRewardedDate), start)
        << "the clock starts at the charge";
    EXPECT_EQ(ReadWidget().number, "4");
    EXPECT_EQ(ReadWidget().countdown, "30:00");
    // One second short of the period the count must still be 4. The further second completes the
    // period, and the extra frames let the new life reach both the save and the widget.
    Advance(kPeriod - 1);
    Step();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(ReadWidget().countdown, "00:01");
    Advance(1);
    Step(3);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Data().GameData.currentHealth, 5);
    EXPECT_EQ(ReadWidget().countdown, "MAX");
}

// The rows share one scene and run in order, each starting from the flag the row before left. The
// win therefore has a set flag to clear, and giving up has a cleared one to set.
TEST_F(Lives, StartingOrGivingUpALevelCostsALifeAndAWinClearsItInTheSameFrame) {
    StartScene();
    const struct {
        const char* name;
        std::function<void(ecs::World&)> send;
        bool used;
    } cases[] = {
        {"started", [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelStartedEvent{}); },
         true},
        {"won", [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); },
         false},
        {"given up", [](ecs::World& w) { Ravi::Ecs::SendEvent(w, common::GiveUpEvent{}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(*world);
        Step(); // the event becomes readable
        Step(); // and is read
        EXPECT_EQ(Data().GameData.healthUsed, c.used);
    }
}

TEST_F(Lives, AfterALongAbsenceLivesComeBackOnlyUpToTheMaximumEvenForAFrame) {
    const struct {
        const char* name;
        int lives;
        TimeSpan away;
        int after;
        TimeSpan startMovedBy; // unchanged when zero
        const char* countdown;
    } cases[] = {
        {"65 minutes from 3 of 5", 3, TimeSpan::FromMinutes(65), 5, TimeSpan::FromMinutes(60), "MAX"},
        {"ten periods from 4 of 5", 4, Seconds(10 * kPeriod), 5, Seconds(10 * kPeriod), "MAX"},
        {"a period and 5 minutes from 1 of 5", 1, Seconds(kPeriod + 300), 2, Seconds(kPeriod), "25:00"},
    };
    // The last row traces the remainder: a period and 300 s away from 1 of 5 grant one life, the
    // start moves by one period, and 1800 - 300 = 1500 s are left, shown as 25:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime start = Now() - c.away;
        Seed([&](Ravi::Data& d) {
            d.currentHealth = c.lives;
            d.lastHealthRewardedDate = BinaryText(start);
        });
        StartScene("game", 0);
        // Count, save and widget are checked in each of the ten frames and not just at the end, so
        // a value above 5 that is corrected a frame later still fails.
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            ASSERT_LE(Shown(), 5) << "frame " << frame;
            ASSERT_LE(Data().GameData.currentHealth, 5) << "frame " << frame;
            // The widget may have no number yet, and std::stoi throws on empty text, so the empty
            // check has to come first.
            ASSERT_TRUE(ReadWidget().number.empty() || std::stoi(ReadWidget().number) <= 5)
                << "frame " << frame;
        }
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(FromBinaryText(Data().GameData.lastHealthRewardedDate), start + c.startMovedBy);
        EXPECT_EQ(ReadWidget().countdown, c.countdown);
    }
}

// With a start five hours ahead left in place, the next life would be five and a half hours away.
// Setting it to now, in the save as well, brings the wait back to one period of 30:00.
TEST_F(Lives, ARefillStartLaterThanNowBecomesNowSoTheRefillNeverStalls) {
    Seed([](Ravi::Data& d) {
        d.currentHealth = 2;
        d.lastHealthRewardedDate =
            BinaryText(Now() + TimeSpan::FromHours(5)); // written before the clock went back
    });
    const DateTime start = Now();
    StartScene();
    EXPECT_EQ(FromBinaryText(Data().GameData.lastHealthRewardedDate), start);
    EXPECT_EQ(ReadWidget().countdown, "30:00");
    Advance(kPeriod);
    Step(3);
    EXPECT_EQ(Shown(), 3);
}

// A new grant extends from the later of now and the old end. With 30 minutes still running, 60
// more last 90 minutes. With the old grant over for 10 minutes, 60 more last the full 60 and not
// 50.
TEST_F(Lives, InfiniteLivesAddedBeforeAndAfterTheirEndKeepTheCountAndEndOnTime) {
    const struct {
        const char* name;
        TimeSpan runningBefore; // left of an earlier grant; negative: it ended that long ago
        int minutes;
        TimeSpan lasts;
        const char* countdown;
    } cases[] = {
        {"first grant", {}, 30, TimeSpan::FromMinutes(30), "30:00"},
        {"added while 30 minutes run", TimeSpan::FromMinutes(30), 60, TimeSpan::FromMinutes(90), "1:30:00"},
        {"added after the last ran out", -TimeSpan::FromMinutes(10), 60, TimeSpan::FromMinutes(60),
         "1:00:00"},
        {"a day and one hour", {}, 25 * 60, TimeSpan::FromHours(25), "25:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seed([&](Ravi::Data& d) {
            d.currentHealth = 5;
            d.infiniteHealthFinishDate =
                c.runningBefore == TimeSpan() ? "" : BinaryText(Now() + c.runningBefore);
        });
        StartScene();
        const DateTime granted = Now();
        Data().Items().AddItem(ItemType::InfiniteHealth, c.minutes, "");
        Step(3);
        EXPECT_TRUE(Infinite());
        Widget w = ReadWidget();
        EXPECT_EQ(w.number, "") << "the infinity sign stands in for the number";
        EXPECT_TRUE(w.infinitySign);
        EXPECT_EQ(w.countdown, c.countdown);

        // A level lost meanwhile costs nothing at the next scene start.
        Data().Lives().SetHealthUsed();
        StartScene();
        EXPECT_TRUE(Infinite());
        EXPECT_EQ(Data().GameData.currentHealth, 5);
        EXPECT_FALSE(Data().GameData.healthUsed);

        // The rest is measured from the moment of the grant, so whatever time has passed since is
        // taken off. This stops one second before the end. The Advance(1) that follows lands
        // exactly on the end, which already counts as over.
        Advance((granted + c.lasts - Now()).TotalSeconds() - 1);
        Step();
        EXPECT_TRUE(Infinite()) << "a second before the end";
        Advance(1);
        Step();
        EXPECT_FALSE(Infinite()) << "over on time";
        w = ReadWidget();
        EXPECT_EQ(w.number, "5");
        EXPECT_FALSE(w.infinitySign);
    }
}

TEST_F(Lives, TheGoldPassRaisesTheMaximumByThreeAndLosingItCutsLivesBack) {
    Seed([](Ravi::Data& d) {
        d.currentHealth = 8;
        d.battlePassData.hasGoldenPass = true;
    });
    StartScene();
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(ReadWidget().countdown, "MAX");
    // The pass is taken away in the running scene without an event. The maximum drops from 5 + 3 =
    // 8 to 5, and a single frame must cut both the shown count and the saved one.
    Data().GameData.battlePassData.hasGoldenPass = false;
    Step();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Data().GameData.currentHealth, 5);
}

TEST_F(Lives, TheWidgetHoldsItsNumberWhileLivesFlyToIt) {
    Seed([](Ravi::Data& d) { d.currentHealth = 2; });
    StartScene();
    const ecs::Entity flying = world->CreateEntity();
    // An entity carrying this component for Health holds back the widget's number only. The count
    // itself goes from 2 to 4 at once, and removing the entity lets the number catch up in the
    // next frame.
    world->GetPool<Reward::ItemTextBlockerComponent>().Set(flying, {ItemType::Health});
    Data().Items().AddItem(ItemType::Health, 2, "");
    Step(3);
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(ReadWidget().number, "2") << "the particles count it up";
    world->RemoveEntity(flying);
    Step();
    EXPECT_EQ(ReadWidget().number, "4");
}

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
// The key goes in as a platform event, so the whole input path is covered. The expected 30:00 is
// tied to kDebugInfiniteHealthMinutes and has to change with it.
TEST_F(Lives, TheDevelopmentKeyGrantsInfiniteLivesThroughTheLedger) {
    StartScene();
    const Ravi::DateTime pressed = Now();
    engine::PlatformEvent key;
    key.kind = engine::PlatformEvent::Kind::Key;
    key.key = 'i';
    engine->PushEvent(key);
    Step(3);
    EXPECT_TRUE(Infinite());
    EXPECT_EQ(Data().Lives().InfiniteLifeFinishTime(),
              pressed + TimeSpan::FromMinutes(ui::kDebugInfiniteHealthMinutes));
    EXPECT_EQ(ReadWidget().countdown, "30:00");
}
#endif
