/*
 * Runs the debug options, the script that applies them by frame, and the corner taps that open the
 * debug panel. The Options fixture puts a DataManager with known values behind a running world;
 * its tests change things by option name and text through Apply, then read back the save, the
 * events or the log. DebugOptions::Current and DebugConsole::Instance are shared by the whole
 * process, so their state outlives a test unless it is put back. The script and corner tests need
 * no world.
 */
#include "debug/console/DebugOptions.h"
#include "debug/console/DebugConsole.h"
#include "debug/console/SrWrapperSystem.h"
#include "support/LogCapture.h"
#include "support/UiWorldSupport.h"

#include "common/data/DataEvents.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Paths.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using debugtools::DebugConsole;
using debugtools::DebugOptions;
using debugtools::SrWrapperSystem;
using Key = SrWrapperSystem::Key;

// The options over a running scene's save.
class Options : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        DebugConsole::Instance().Reset();
        data = std::make_unique<Ravi::DataManager>(*world, false);
        data->GameData.money = 300;
        data->GameData.level = 7;
        data->GameData.currentHealth = 5;
        Start({data.get()});
        // Taken after the console's reset and before the test body, so TearDown can put the two
        // level options back as the test found them.
        saved = DebugOptions::Current();
    }
    void TearDown() override {
        DebugOptions::Current().levelIndex = saved.levelIndex;
        DebugOptions::Current().lastPlayedLevelOverride = saved.lastPlayedLevelOverride;
        DebugOptions::Current().time.clear();
        DebugOptions::Current().mailData.clear();
        DebugConsole::Instance().Reset();
        // The world was started with a plain pointer to data, so it has to go before data does.
        world.reset();
        data.reset();
        UiWorldTest::TearDown();
    }
    std::unique_ptr<Ravi::DataManager> data;
    DebugOptions saved = DebugOptions::Current();
};

} // namespace

// For LevelIndex, 0 and 2001 are out of range while 2000 is still in, and 12x is refused as a
// whole rather than read as 12.
TEST_F(Options, ValuesAreRangeCheckedAndUnknownOptionsRefused) {
    const struct {
        const char* option;
        const char* value;
        bool taken;
    } cases[] = {
        {"LevelIndex", "0", false},   {"LevelIndex", "2001", false},
        {"LevelIndex", "12x", false}, {"LevelIndex", "2000", true},
        {"LevelIndex", "12", true},   {"LevelID", "3", false},
        {"NoSuchOption", "1", false}, {"IAPID", "knot_coin3", true},
        {"IAPID", "gold", false},     {"lastPlayedLevelOverride", "maybe", false},
        {"time", "whenever", true},   {"SetTime", "", false}, // "whenever" is no time: the clock stays
        {"Money", "-", false},
    };
    // The rows act on one shared options object, so their order counts: SetTime works on the text
    // the time row stored just before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + "=" + c.value);
        LogCapture log;
        EXPECT_EQ(DebugOptions::Current().Apply(c.option, c.value), c.taken);
        if (!c.taken) {
            EXPECT_FALSE(log.lines.empty()) << "a refusal is told";
        }
    }
    // The last accepted value stands: 12 replaced 2000, while the refused "gold" did not replace
    // knot_coin3.
    EXPECT_EQ(DebugOptions::Current().levelIndex, 12);
    EXPECT_EQ(DebugOptions::Current().iapProductID, IAPProductID::knot_coin3);
}

// The option names the new total, but the change is booked as a difference: from 300 to 120 gives
// an event of -180 with the source Debug.
TEST_F(Options, CoinsAndLivesMoveByTheDifferenceThroughTheLedger) {
    LogCapture log;
    ASSERT_TRUE(DebugOptions::Current().Apply("Money", "120"));
    EXPECT_EQ(data->GameData.money, 120);
    // The save already holds the new total here; the event is read after a frame has run.
    Frame(0);
    const auto updates = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].amount, -180);
    EXPECT_EQ(updates[0].source, "Debug");
    EXPECT_TRUE(log.Contains("DebugOptions: Money = 120"));
    EXPECT_EQ(DebugOptions::Current().Value("Money"), "120");

    // The start is what the option reports, not the 5 from SetUp, so the check rests on the step
    // of two alone.
    const int lives = std::stoi(DebugOptions::Current().Value("Health"));
    ASSERT_TRUE(DebugOptions::Current().Apply("Health", std::to_string(lives - 2)));
    EXPECT_EQ(DebugOptions::Current().Value("Health"), std::to_string(lives - 2));
}

// LevelIndex only picks a level; SaveLevel writes it to the save. With the override on, the played
// count becomes the level less one, so 40 gives 39.
TEST_F(Options, SavingALevelSetsThePlayedCountUnlessTold) {
    auto& o = DebugOptions::Current();
    ASSERT_TRUE(o.Apply("LevelIndex", "40"));
    ASSERT_TRUE(o.Apply("SaveLevel"));
    EXPECT_EQ(data->GameData.level, 40);
    EXPECT_EQ(data->GameData.lastPlayedLevelCount, 39);
    ASSERT_TRUE(o.Apply("lastPlayedLevelOverride", "false"));
    ASSERT_TRUE(o.Apply("LevelIndex", "45"));
    ASSERT_TRUE(o.Apply("SaveLevel"));
    EXPECT_EQ(data->GameData.level, 45);
    // With the override off the count keeps its 39, where level 45 would otherwise have made it
    // 44.
    EXPECT_EQ(data->GameData.lastPlayedLevelCount, 39);
    // Written through: a new scene's copy reads the jump.
    auto other = ecs::World::Create("scratch");
    EXPECT_EQ(Ravi::DataManager(*other, false).GameData.level, 45);
}

// Steps add to a clock that has already been moved, so the second check expects 1440 + 30 = 1470
// minutes from the start. The tolerance of a minute allows for the time the test itself takes.
TEST_F(Options, TheClockMovesByTheStepFromNow) {
    const Ravi::DateTime before = Ravi::RaviDateTime::Now();
    ASSERT_TRUE(DebugOptions::Current().Apply("Add1Day"));
    EXPECT_NEAR((Ravi::RaviDateTime::Now() - before).TotalMinutes(), 24 * 60, 1);
    ASSERT_TRUE(DebugOptions::Current().Apply("Add30Min"));
    EXPECT_NEAR((Ravi::RaviDateTime::Now() - before).TotalMinutes(), 24 * 60 + 30, 1);
}

// MailData stores the text as it is given, and the refusal comes from SetMailData. Comparing the
// stored save as raw text before and after shows that not even part of the block was written.
TEST_F(Options, AMailBlockThatDoesNotUnpackWritesNothing) {
    const std::string before =
        engine::CurrentPreferenceStore().GetString(std::string(Ravi::DataManager::Key), "");
    ASSERT_TRUE(DebugOptions::Current().Apply("MailData", "{\"GameData\": \"not packed\"}"));
    LogCapture log;
    EXPECT_FALSE(DebugOptions::Current().Apply("SetMailData"));
    EXPECT_TRUE(log.Contains("the mail's data block is refused"));
    EXPECT_EQ(engine::CurrentPreferenceStore().GetString(std::string(Ravi::DataManager::Key), ""), before);
    EXPECT_TRUE(data->Save()) << "the running copy still saves";
}

// A script is a list whose entries each need a frame that is not negative and a known option. A
// bare object, a missing frame or text that is not JSON is refused.
TEST(DebugScript, RefusesWhatItCannotApply) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {R"([{"frame": 3, "option": "Add1Day"}, {"frame": 1, "option": "Money", "value": 500}])", true},
        {R"({"frame": 3})", false},
        {R"([{"frame": -1, "option": "Add1Day"}])", false},
        {R"([{"frame": 2, "option": "Nope"}])", false},
        {R"([{"option": "Add1Day"}])", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DebugConsole console;
        LogCapture log;
        EXPECT_EQ(console.ParseScript(c.text, "script.json"), c.ok);
        if (c.ok) {
            // The entries come as frame 3, then frame 1: the answer is the highest frame, not that
            // of the last entry.
            EXPECT_EQ(console.LastScriptFrame(), 3);
        }
    }
}

TEST(CornerTaps, FiveInOrderOpenThePanelOnceUntilATapElsewhere) {
    const struct {
        float x, y;
        Key key;
    } corners[] = {
        {530, 10, Key::right},  {10, 10, Key::left},   {530, 500, Key::none}, {270, 10, Key::none},
        {406, 239, Key::right}, {134, 239, Key::left}, {134, 241, Key::none},
    };
    // The corners reach down past y 239 but not to 241. At the sides, x 134 is still left and 406
    // already right, while 270 between them is neither.
    for (const auto& c : corners)
        EXPECT_EQ(SrWrapperSystem::Classify({c.x, c.y}), c.key) << c.x << "," << c.y;

    // The opening needs the entry code of the developer's file in the data folder.
    enginetest::TempDir dir;
    engine::Paths::SetDataDir(dir.path().string());
    dir.Write(DebugConsole::kDeveloperFile, R"({"debugEntryCode": "4711"})");
    DebugConsole::Instance().Reset();
    SrWrapperSystem taps;
    const auto tapAll = [&](std::initializer_list<Key> keys) {
        for (Key k : keys)
            taps.Tap(k);
    };
    // The taps are taken from the system's own sequence, so the test holds for whichever corners
    // it lists.
    const auto& seq = SrWrapperSystem::_keys;
    tapAll({seq[0], seq[1], seq[2], seq[3]});
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 0);
    taps.Tap(seq[4]);
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 1);
    EXPECT_TRUE(DebugConsole::Instance().IsOpen());
    // Opening and unlocking are two steps: the five taps show the panel, and the code unlocks it.
    // A wrong code does not keep the right one from working afterwards.
    EXPECT_FALSE(DebugConsole::Instance().IsUnlocked());
    EXPECT_FALSE(DebugConsole::Instance().Unlock("0000"));
    EXPECT_TRUE(DebugConsole::Instance().Unlock("4711"));
    // A sixth corner tap does not open it again; a tap elsewhere starts the count over.
    tapAll({seq[0], seq[1], seq[2], seq[3], seq[4]});
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 1);
    tapAll({Key::none, seq[0], seq[1], seq[2], seq[3], seq[4]});
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 2);
    // A wrong corner does not clear the count either: the five after it never match.
    tapAll({Key::none, seq[0], seq[0], seq[1], seq[2], seq[3], seq[4]});
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 2);

    // Without the developer's file the panel stays shut.
    std::filesystem::remove(dir.path() / DebugConsole::kDeveloperFile);
    LogCapture log;
    // The file went away with no Reset in between, so the code must be looked up at each opening
    // and not remembered from the first.
    tapAll({Key::none, seq[0], seq[1], seq[2], seq[3], seq[4]});
    EXPECT_EQ(DebugConsole::Instance().timesOpened(), 2);
    EXPECT_TRUE(log.Contains("no entry code"));
    // The data folder is process-wide; left set, it would point later tests at a temporary folder
    // that goes away with dir.
    engine::Paths::SetDataDir({});
    DebugConsole::Instance().Reset();
}
