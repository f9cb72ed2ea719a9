/*
 * Parses six remote lists and lays them over a database whose asset is already loaded. The level
 * and loop orders are checked against the id dictionary, which has to be built first, and lose
 * their unknown ids. The hard-level lists are only stored, and the timer lists replace the asset's
 * when they are not empty.
 */
#include "board/level/LevelDatabaseExtension.h"

#include "board/level/RemoteExtentions.h"
#include "engine/Log.h"

#include <utility>

namespace board::LevelDatabaseExtension {
namespace {

// Keeps the ids of order that name a level of levelList; false when none is left, so the
// caller falls back to the asset's list order rather than an order with no level in it.
bool KeepKnownLevels(const LevelDatabase& db, std::vector<int>& order, const char* key) {
    std::string unknown;
    // The ids that remain keep their sequence and their repeats: 3, 99, 5, 3 without a level 99
    // becomes 3, 5, 3, and the ids after the gap move up one position.
    std::erase_if(order, [&](int id) {
        if (db._levelDictionary.contains(id)) return false;
        unknown += (unknown.empty() ? "" : ",") + std::to_string(id);
        return true;
    });
    if (!unknown.empty())
        engine::Log::Warning(std::string("Remote: '") + key + "' names unknown level ids " + unknown +
                             "; skipped");
    if (order.empty()) {
        engine::Log::Warning(std::string("Remote: '") + key +
                             "' names no level of the database; the asset's order is kept");
        return false;
    }
    return true;
}

} // namespace

void Init(LevelDatabase& levelDatabase) {
    Init(levelDatabase, Ravi::RemoteManager::Get());
}

void Init(LevelDatabase& db, const Ravi::RemoteValues& remote) {
    using RemoteExtentions::LevelListParser;
    bool levelEmpty = true, loopEmpty = true, hardEmpty = true, hardLoopEmpty = true, timerEmpty = true,
         timerLoopEmpty = true;
    std::vector<int> levelOrder, loopOrder, hardList, hardLoopList, timerList, timerLoopList;
    LevelListParser(remote.LevelList, levelEmpty, levelOrder);
    LevelListParser(remote.LevelLoopList, loopEmpty, loopOrder);
    LevelListParser(remote.HardLevelList, hardEmpty, hardList);
    LevelListParser(remote.HardLevelLoopList, hardLoopEmpty, hardLoopList);
    LevelListParser(remote.TimerLevelList, timerEmpty, timerList);
    LevelListParser(remote.TimerLevelLoopList, timerLoopEmpty, timerLoopList);

    // Both flags come from the remote lists alone, so without a remote order the levels play in
    // list order, whatever flag the asset set.
    db.orderById = !levelEmpty;
    db.loopOrderById = !loopEmpty;
    // One rebuild serves both orders, since loop ids also name levels of levelList.
    if (db.orderById || db.loopOrderById) db.CreateLevelDictionary();
    if (db.orderById) db.orderById = KeepKnownLevels(db, levelOrder, "level_list_1");
    if (db.loopOrderById) db.loopOrderById = KeepKnownLevels(db, loopOrder, "level_loop_list_07");
    db.levelOrderList = std::move(levelOrder);
    db.levelLoopOrderList = std::move(loopOrder);

    db.hardLevelByRemote = !hardEmpty;
    db.hardLevelLoopByRemote = !hardLoopEmpty;
    db.hardLevelRemoteList = std::move(hardList);
    db.hardLevelLoopRemoteList = std::move(hardLoopList);

    // An empty remote list leaves the asset's timed levels in place, unlike the orders and hard
    // lists above, which are overwritten either way.
    if (!timerEmpty) db.timerLevelList = std::move(timerList);
    if (!timerLoopEmpty) db.timerLevelLoopList = std::move(timerLoopList);
}

} // namespace board::LevelDatabaseExtension
