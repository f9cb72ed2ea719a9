#pragma once
#include "board/level/Level.h"
#include "common/json/JsonFields.h"
#include "ecs/ravi/Injection.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace board {

// Every level in play order, the loop that follows once the player has passed them all,
// and the timed levels. Shared by the home and game scenes; in the game scene the remote
// lists may replace the orders first (LevelDatabaseExtension::Init).
class LevelDatabase : public Ravi::Ecs::Injectable {
public:
    std::shared_ptr<Level> testLevel;
    std::string homeSceneName;
    std::string mainSceneName;
    std::vector<std::shared_ptr<Level>> levelList;        // the main sequence, scene levels
    std::vector<std::shared_ptr<Level>> levelLoopList;    // played after the main sequence
    std::vector<std::shared_ptr<Level>> specialLevelList; // reached by index only
    bool _looping = false;                                // the last level asked for lay in the loop
    bool orderById = false;
    std::vector<int> levelOrderList; // main order as level ids, when orderById
    bool loopOrderById = false;
    std::vector<int> levelLoopOrderList; // loop order as ids of levelList, when loopOrderById
    std::unordered_map<int, std::shared_ptr<Level>> _levelDictionary; // id -> level of levelList
    std::unordered_map<int, std::shared_ptr<Level>>
        _loopLevelDictionary; // part of the asset; nothing fills it
    bool hardLevelByRemote = false;
    bool hardLevelLoopByRemote = false;
    std::vector<int> hardLevelRemoteList; // stored for the record; no rule reads them
    std::vector<int> hardLevelLoopRemoteList;
    std::vector<int> timerLevelList; // 1-based positions of timed main levels
    // Timed loop levels: 1-based loop positions, except that the last loop level is 0.
    std::vector<int> timerLevelLoopList;

    bool isTest() const { return false; }
    int LevelCount() const;
    int LoopLevelCount() const;
    bool IsLooping() const { return _looping; }

    // The list index for a player level (from 1); sets _looping. -1 when the list it falls
    // in is empty.
    int GetLevelIndex(int playerLevel);
    // The level for a player level, or null when there is none (logged).
    Level* GetLevel(int playerLevel, bool& inLoop);
    // The level at a 0-based main-sequence position, or null outside it (logged).
    Level* GetLevelDirect(int position);
    Level* GetSpecialLevel(int index);

    // Rebuilds the id lookup from levelList in list order; a repeated id keeps the first
    // level (logged).
    void CreateLevelDictionary();

    // What keeps the authored timed levels from playing: an entry of a timer list that names no
    // level, a timed level without a time limit or without bonus seconds for a continue. One text
    // per problem ("timerLevelLoopList[1] (Loop_4): no keepPlayingBonusTime"); empty when all is well.
    std::vector<std::string> TimedLevelProblems() const;

    // Designer tools: the lists as comma-terminated texts, and a loop equal to the main list.
    std::string GetCurrentLevelList() const;
    std::string GetLoopLevelList() const;
    std::string GetTimerLevelList() const;
    std::string GetTimerLevelLoopList() const;
    void DefaultLoopList();

    // Reads the asset from its JSON file over the current values: a missing or wrong field
    // keeps its value and is logged; an unreadable file changes nothing and returns false.
    bool LoadFromFile(const std::string& path);
    bool LoadFromJsonText(std::string_view text);

    // The fields the asset file stores, in file order.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("testLevel", s.testLevel);
        v("homeSceneName", s.homeSceneName);
        v("mainSceneName", s.mainSceneName);
        v("levelList", s.levelList);
        v("levelLoopList", s.levelLoopList);
        v("specialLevelList", s.specialLevelList);
        v("orderById", s.orderById);
        v("levelOrderList", s.levelOrderList);
        v("loopOrderById", s.loopOrderById);
        v("levelLoopOrderList", s.levelLoopOrderList);
        v("timerLevelList", s.timerLevelList);
        v("timerLevelLoopList", s.timerLevelLoopList);
    }

private:
    Level* LevelById(int id) const;
};

// A stored level is a scene level record, or null.
bool ReadJson(const common::Json& v, std::shared_ptr<Level>& out, const common::JsonPath& path);

} // namespace board
