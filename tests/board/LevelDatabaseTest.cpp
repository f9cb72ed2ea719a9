/*
 * Checks how a player level number is turned into a level: first through the main list, then round
 * and round the loop list, with optional id orders that replace either one. Most tests build a
 * small database in memory and ask for levels through Pick or IdOf, which reduce the answer to an
 * id. Others apply remote texts with Init, read a database from JSON, or drive one scene level
 * through a fake loader. A LogCapture has to exist before the call whose log lines a test wants to
 * see.
 */
#include "board/level/LevelDatabase.h"
#include "board/level/LevelDatabaseExtension.h"
#include "common/level/SceneLoader.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Ravi;
using namespace board;

namespace {

std::shared_ptr<Level> MakeLevel(int id) {
    auto level = std::make_shared<SceneLevel>();
    level->id = id;
    level->name = "Level " + std::to_string(id);
    level->sceneName = "Level_" + std::to_string(id);
    return level;
}

// Fills the two lists and nothing else. Each id gets its own object, so a repeated id gives two
// distinct levels.
LevelDatabase MakeDatabase(const std::vector<int>& mainIds, const std::vector<int>& loopIds) {
    LevelDatabase db;
    for (const int id : mainIds)
        db.levelList.push_back(MakeLevel(id));
    for (const int id : loopIds)
        db.levelLoopList.push_back(MakeLevel(id));
    return db;
}

// The id of the level a player level leads to, with whether it came from the loop; -1 for none.
std::pair<int, bool> Pick(LevelDatabase& db, int playerLevel) {
    bool inLoop = false;
    const Level* level = db.GetLevel(playerLevel, inLoop);
    // Runs on each pick: the out parameter and IsLooping() must agree, also when no level is
    // found.
    EXPECT_EQ(inLoop, db.IsLooping());
    return {level ? dynamic_cast<const SceneLevel&>(*level).id : -1, inLoop};
}

int IdOf(const Level* level) {
    return level ? dynamic_cast<const SceneLevel&>(*level).id : -1;
}

RemoteValues Remote(std::string levels, std::string loop) {
    RemoteValues r;
    r.LevelList = std::move(levels);
    r.LevelLoopList = std::move(loop);
    return r;
}

} // namespace

TEST(LevelDatabase, PlaysTheMainListThenRepeatsTheLoop) {
    auto db = MakeDatabase({1, 2, 3}, {21, 22});
    // Player levels count from 1. With 3 main levels, level 4 is the first loop entry, and level 6
    // wraps back to it: (6 - 3 - 1) % 2 = 0, the index that GetLevelIndex(6) gives too.
    const std::vector<std::pair<int, bool>> expected{{1, false}, {2, false}, {3, false}, {21, true},
                                                     {22, true}, {21, true}, {22, true}};
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(Pick(db, level), expected[level - 1]) << "level " << level;
    EXPECT_EQ(db.GetLevelIndex(6), 0);
    EXPECT_EQ(db.LevelCount(), 3);
    EXPECT_EQ(db.LoopLevelCount(), 2);
}

TEST(LevelDatabase, DirectPositionsReadTheMainOrder) {
    auto db = MakeDatabase({4, 5}, {});
    // Positions count from 0 here, unlike player levels.
    EXPECT_EQ(IdOf(db.GetLevelDirect(0)), 4);
    EXPECT_EQ(IdOf(db.GetLevelDirect(1)), 5);
    LogCapture log;
    // One past the end, one below the start, and a special level in a database that was given
    // none: each returns null and logs exactly one line.
    EXPECT_EQ(db.GetLevelDirect(2), nullptr);
    EXPECT_EQ(db.GetLevelDirect(-1), nullptr);
    EXPECT_EQ(db.GetSpecialLevel(0), nullptr);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(LevelDatabase, MissingListsGiveNoLevelInsteadOfCrashing) {
    LogCapture log;
    auto empty = MakeDatabase({}, {});
    // Running past an empty main list already counts as looping, so the flag is true though no
    // level comes back.
    EXPECT_EQ(Pick(empty, 1), std::make_pair(-1, true));
    EXPECT_TRUE(log.Contains("no levels"));

    auto noLoop = MakeDatabase({1, 2}, {});
    EXPECT_EQ(Pick(noLoop, 2), std::make_pair(2, false));
    // Level 2 is the last main level, so 3 is the first that needs the loop.
    EXPECT_EQ(Pick(noLoop, 3), std::make_pair(-1, true));
    EXPECT_TRUE(log.Contains("no loop levels"));
}

TEST(LevelDatabase, APlayerLevelBelowOneChoosesTheFirstLevel) {
    LogCapture log;
    auto db = MakeDatabase({7, 8}, {9});
    // Both 0 and -5 are treated as player level 1. Its id is 7, so a mix-up of id and position
    // would show.
    EXPECT_EQ(Pick(db, 0), std::make_pair(7, false));
    EXPECT_EQ(Pick(db, -5), std::make_pair(7, false));
    EXPECT_TRUE(log.Contains("below 1"));
}

TEST(LevelDatabase, ARepeatedIdKeepsTheFirstLevel) {
    LogCapture log;
    auto db = MakeDatabase({1, 2, 1}, {});
    db.levelList[2]->name = "second one";
    db.CreateLevelDictionary();
    ASSERT_EQ(db._levelDictionary.size(), 2u);
    // Compares shared pointers, so the entry must be the first object itself and not merely some
    // level with id 1.
    EXPECT_EQ(db._levelDictionary.at(1), db.levelList[0]);
    EXPECT_TRUE(log.Contains("appears twice"));
}

TEST(LevelDatabase, DesignerListTexts) {
    auto db = MakeDatabase({1, 2}, {3});
    db.timerLevelList = {4, 9};
    // Each id is followed by a comma, the last one too, and an empty list gives an empty text.
    EXPECT_EQ(db.GetCurrentLevelList(), "1,2,");
    EXPECT_EQ(db.GetLoopLevelList(), "3,");
    EXPECT_EQ(db.GetTimerLevelList(), "4,9,");
    EXPECT_EQ(db.GetTimerLevelLoopList(), "");
    db.DefaultLoopList();
    // Pointers are compared again: the loop now shares the main list's level objects, and its old
    // entry 3 is gone.
    EXPECT_EQ(db.levelLoopList, db.levelList);
}

TEST(LevelDatabaseExtension, NoRemoteTextsKeepTheAssetOrdersAndTimerLists) {
    auto db = MakeDatabase({1, 2, 3}, {21, 22});
    db.timerLevelList = {2};
    db.timerLevelLoopList = {1};
    // An empty remote text means "keep what the asset says", not "use an empty list", so the flags
    // stay off and the timer lists survive.
    LevelDatabaseExtension::Init(db, RemoteValues{});
    EXPECT_FALSE(db.orderById);
    EXPECT_FALSE(db.loopOrderById);
    EXPECT_FALSE(db.hardLevelByRemote);
    EXPECT_FALSE(db.hardLevelLoopByRemote);
    EXPECT_EQ(db.timerLevelList, std::vector<int>{2});
    EXPECT_EQ(db.timerLevelLoopList, std::vector<int>{1});
    EXPECT_EQ(Pick(db, 3), std::make_pair(3, false));
    EXPECT_EQ(Pick(db, 4), std::make_pair(21, true));
}

TEST(LevelDatabaseExtension, RemoteListsReplaceTheOrders) {
    auto db = MakeDatabase({1, 2, 3}, {21, 22});
    db.timerLevelList = {2};
    // The space after the comma is skipped and the repeated 3 is kept, because an order is a
    // sequence to play and may visit a level twice.
    RemoteValues r = Remote("3, 1,3", "2");
    r.HardLevelList = "4,5";
    r.HardLevelLoopList = "x";
    r.TimerLevelList = "1,3";
    r.TimerLevelLoopList = "1";
    LevelDatabaseExtension::Init(db, r);

    EXPECT_TRUE(db.orderById);
    EXPECT_EQ(db.levelOrderList, (std::vector<int>{3, 1, 3}));
    EXPECT_TRUE(db.loopOrderById);
    EXPECT_EQ(db.levelLoopOrderList, std::vector<int>{2});
    EXPECT_EQ(db.LevelCount(), 3);
    EXPECT_EQ(db.LoopLevelCount(), 1);
    EXPECT_TRUE(db.hardLevelByRemote);
    // Ids in the hard list are not checked against the levels: neither 4 nor 5 exists in this
    // database.
    EXPECT_EQ(db.hardLevelRemoteList, (std::vector<int>{4, 5}));
    EXPECT_TRUE(db.hardLevelLoopByRemote);
    // A text without a number still switches the remote hard list on and leaves it empty, whereas
    // an order with such a text is ignored.
    EXPECT_TRUE(db.hardLevelLoopRemoteList.empty());
    EXPECT_EQ(db.timerLevelList, (std::vector<int>{1, 3}));
    EXPECT_EQ(db.timerLevelLoopList, std::vector<int>{1});

    EXPECT_EQ(Pick(db, 1), std::make_pair(3, false));
    EXPECT_EQ(Pick(db, 2), std::make_pair(1, false));
    EXPECT_EQ(IdOf(db.GetLevelDirect(2)), 3);
    EXPECT_EQ(Pick(db, 4), std::make_pair(2, true)); // the loop order names main-list levels
    // A loop with one entry repeats it: (5 - 3 - 1) % 1 = 0.
    EXPECT_EQ(Pick(db, 5), std::make_pair(2, true));
}

TEST(LevelDatabaseExtension, AnOrderNamingNoLevelIsIgnored) {
    // Three ways to name nothing: no numbers at all, only unknown ids, and only a separator.
    for (const char* text : {"x, y", "99,98", ","}) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto db = MakeDatabase({1, 2}, {21});
        LevelDatabaseExtension::Init(db, Remote(text, text));
        EXPECT_FALSE(db.orderById);
        EXPECT_FALSE(db.loopOrderById);
        EXPECT_EQ(db.LevelCount(), 2);
        EXPECT_EQ(db.LoopLevelCount(), 1);
        EXPECT_EQ(Pick(db, 1), std::make_pair(1, false));
        // With both orders refused, the main list ends after 2 levels and 21 comes from the
        // asset's own loop list.
        EXPECT_EQ(Pick(db, 3), std::make_pair(21, true));
        EXPECT_TRUE(log.Contains("'level_list_1' names no level"));
        EXPECT_TRUE(log.Contains("'level_loop_list_07' names no level"));
    }
}

TEST(LevelDatabaseExtension, UnknownIdsAreDroppedFromAnOrder) {
    LogCapture log;
    auto db = MakeDatabase({1, 2, 3}, {21});
    // 21 is a loop level, but remote orders name levels of the main list only.
    LevelDatabaseExtension::Init(db, Remote("2,99,1", "21,3"));
    EXPECT_EQ(db.levelOrderList, (std::vector<int>{2, 1}));
    EXPECT_EQ(db.levelLoopOrderList, std::vector<int>{3});
    EXPECT_EQ(Pick(db, 2), std::make_pair(1, false));
    // The filtered order has 2 entries, so player level 3 is already the first loop level although
    // the main list holds 3 levels.
    EXPECT_EQ(Pick(db, 3), std::make_pair(3, true));
    EXPECT_TRUE(log.Contains("unknown level ids 99"));
    EXPECT_TRUE(log.Contains("unknown level ids 21"));
}

TEST(LevelDatabaseFile, LoadsTheShippedDatabase) {
    LevelDatabase db;
    LogCapture log;
    ASSERT_TRUE(db.LoadFromFile(KNOT_TEST_ASSETS_DIR "/levels/database.json"));
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(db.levelList.size(), 82u);
    ASSERT_EQ(db.levelLoopList.size(), 8u);
    EXPECT_FALSE(db.testLevel);
    EXPECT_FALSE(db.homeSceneName.empty());
    EXPECT_FALSE(db.mainSceneName.empty());
    EXPECT_TRUE(db.timerLevelList.empty());
    EXPECT_EQ(db.timerLevelLoopList, (std::vector<int>{1, 4})); // Loop_1 and Loop_4
    const auto& last = dynamic_cast<const SceneLevel&>(*db.levelList.back());
    EXPECT_EQ(last.id, 82);
    EXPECT_EQ(last.sceneName, "Level_82");
    EXPECT_EQ(last.name, "Level 82");
    bool inLoop = false;
    // With 82 main levels, player level 87 has loop index 87 - 82 - 1 = 4, which is the fifth
    // entry.
    const auto& loop = dynamic_cast<const SceneLevel&>(*db.GetLevel(87, inLoop));
    EXPECT_TRUE(inLoop);
    EXPECT_EQ(loop.id, 87); // the loop's ids follow the main sequence's
    EXPECT_EQ(loop.sceneName, "Loop_5");
}

TEST(LevelDatabaseFile, WrongAndMissingFieldsKeepTheirDefaults) {
    LevelDatabase db;
    db.homeSceneName = "Home";
    LogCapture log;
    ASSERT_TRUE(db.LoadFromJsonText(R"({
        "homeSceneName": 5,
        "levelList": [{"id": "x", "sceneName": "A", "difficulty": 9}, 7, {"id": 4, "difficulty": 2, "duration": 90}],
        "orderById": true, "levelOrderList": [4],
        "timerLevelList": "no"})"));
    EXPECT_EQ(db.homeSceneName, "Home");
    // The entry 7 is not an object and is skipped, which leaves two levels. A bad field costs only
    // that field, so the first level stays with id 0.
    ASSERT_EQ(db.levelList.size(), 2u);
    const auto& first = dynamic_cast<const SceneLevel&>(*db.levelList[0]);
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(first.sceneName, "A");
    EXPECT_EQ(first.difficulty, LevelDifficulty::Level1);
    const auto& second = dynamic_cast<const SceneLevel&>(*db.levelList[1]);
    // Difficulties count from 0 in the file, so 2 is Level3; the 9 above is out of range and fell
    // back to Level1.
    EXPECT_EQ(second.difficulty, LevelDifficulty::Level3);
    EXPECT_EQ(second.duration, 90);
    EXPECT_TRUE(db.timerLevelList.empty());
    // An authored id order works without a remote list.
    EXPECT_EQ(IdOf(db.GetLevelDirect(0)), 4);
    // A bad field is logged with its path in the file, and a left-out key is logged as well.
    for (const char* part : {"homeSceneName", "levelList[0].id", "levelList[0].difficulty", "timerLevelList",
                             "entries are not levels", "'mainSceneName' is missing"})
        EXPECT_TRUE(log.Contains(part)) << part;
}

TEST(LevelDatabaseFile, AnUnreadableFileChangesNothing) {
    LogCapture log;
    LevelDatabase db;
    db.levelList.push_back(MakeLevel(1));
    EXPECT_FALSE(db.LoadFromFile("/nonexistent/database.json"));
    // Cut-off JSON, then valid JSON whose top value is an array. Together with the file that does
    // not exist they give three log lines, and the level added beforehand stays.
    EXPECT_FALSE(db.LoadFromJsonText("{\"levelList\": ["));
    EXPECT_FALSE(db.LoadFromJsonText("[]"));
    EXPECT_EQ(db.levelList.size(), 1u);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(SceneLevel, LoadsAndUnloadsItsSceneThroughTheLoader) {
    std::vector<std::string> calls;
    // Holds the loader's callback, so the test decides when a load ends and with what result.
    std::function<void(bool)> finishLoad;
    // The hooks refer to local variables of this test, so they must not be called after it ends;
    // they are replaced with null ones further down.
    Game::ManagerSystem::SceneLoader::SetHooks(
        [&](const std::string& scene, std::function<void(bool)> onLoaded) {
            calls.push_back("load " + scene);
            finishLoad = std::move(onLoaded);
        },
        [&](const std::string& scene) { calls.push_back("unload " + scene); });

    SceneLevel level;
    level.sceneName = "Level_3";
    std::vector<bool> outcomes;
    level.Load([&](bool loaded) { outcomes.push_back(loaded); });
    EXPECT_TRUE(outcomes.empty()); // the load completes later
    // Calling an empty std::function throws, so the test stops here if the hook was not reached.
    ASSERT_TRUE(finishLoad);
    finishLoad(true);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    level.Load([&](bool loaded) { outcomes.push_back(loaded); });
    finishLoad(false); // a refused scene reaches the caller as a failure
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    level.Load(nullptr);
    finishLoad(true); // an empty callback is fine
    level.Dispose();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"load Level_3", "load Level_3", "load Level_3", "unload Level_3"}));

    // Without a loader a load fails at once rather than never completing.
    Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
    LogCapture log;
    level.Load([&](bool loaded) { outcomes.push_back(loaded); });
    level.Dispose();
    // The third outcome arrives during Load itself, with no call to finishLoad.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, false}));
    // One line comes from Load and one from Dispose.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("no level loader"));
}
