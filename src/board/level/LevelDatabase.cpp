/*
 * Reads the level asset from JSON and turns a player's level number into a level record. Numbers
 * first run through the main sequence, then go round the loop sequence; each sequence is either a
 * list of levels or, when its by-id flag is set, a list of ids looked up in _levelDictionary. That
 * dictionary is built from levelList alone, so it must be rebuilt after the list changes and
 * before an id is looked up. GetLevelIndex chooses the sequence and records the choice in
 * _looping, which GetLevel then uses to pick the list.
 */
#include "board/level/LevelDatabase.h"

#include "engine/Log.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace board {
namespace {

using common::Json;
using common::LogJsonMismatch;
using common::ParseJsonText;

void Warn(const std::string& text) {
    engine::Log::Warning("LevelDatabase: " + text);
}

std::string NamesAfterPrefix(const std::vector<std::shared_ptr<Level>>& levels) {
    constexpr std::string_view prefix = "Level ";
    std::string out;
    for (const auto& level : levels) {
        if (!level) continue;
        // Finds the prefix anywhere in the name and keeps what follows: "Hard Level 3" gives "3,",
        // while a name without it, such as "Bonus", goes in whole as "Bonus,".
        const auto at = level->name.find(prefix);
        out += at == std::string::npos ? level->name : level->name.substr(at + prefix.size());
        out += ',';
    }
    return out;
}

std::string NumberList(const std::vector<int>& numbers) {
    std::string out;
    for (const int n : numbers)
        out += std::to_string(n) + ',';
    return out;
}

// A list entry that could not be read is dropped, so every entry is a real level.
void DropEmptyEntries(std::vector<std::shared_ptr<Level>>& levels, const char* key) {
    const auto removed = std::erase(levels, nullptr);
    if (removed > 0)
        Warn(std::string(key) + ": " + std::to_string(removed) + " entries are not levels; dropped");
}

} // namespace

bool ReadJson(const Json& v, std::shared_ptr<Level>& out, const common::JsonPath& path) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_object()) {
        LogJsonMismatch(path, "should be a level record");
        return false;
    }
    // Fills a fresh record, so nothing of the level that out held before carries over. The result
    // of the field read is not used: an object with a wrong field still counts as a level.
    auto level = std::make_shared<SceneLevel>();
    common::ReadJson(v, *level, path);
    out = std::move(level);
    return true;
}

int LevelDatabase::LevelCount() const {
    // The count follows the list in force, which makes it the right bound for the indexes GetLevel
    // and GetLevelDirect use on that same list.
    return static_cast<int>(orderById ? levelOrderList.size() : levelList.size());
}

int LevelDatabase::LoopLevelCount() const {
    return static_cast<int>(loopOrderById ? levelLoopOrderList.size() : levelLoopList.size());
}

int LevelDatabase::GetLevelIndex(int playerLevel) {
    if (playerLevel < 1) {
        Warn("player level " + std::to_string(playerLevel) + " is below 1; choosing level 1");
        playerLevel = 1;
    }
    const int n = LevelCount();
    const int m = LoopLevelCount();
    // With 50 main and 20 loop levels, player level 50 gives main index 49, 51 gives loop index 0,
    // and 71 gives (71 - 50 - 1) % 20 = 0, the loop's start again. With no main levels, level 1
    // already lies in the loop.
    _looping = playerLevel > n;
    if (!_looping) return (playerLevel - 1) % n; // n >= playerLevel >= 1
    // Keeps the modulo below from dividing by zero. _looping stays true here, so GetLevel reports
    // inLoop as true even though it returns null.
    if (m == 0) {
        Warn(n == 0 ? "the database has no levels"
                    : "no loop levels after the " + std::to_string(n) + " main levels");
        return -1;
    }
    return (playerLevel - n - 1) % m;
}

Level* LevelDatabase::GetLevel(int playerLevel, bool& inLoop) {
    const int index = GetLevelIndex(playerLevel);
    inLoop = _looping;
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    // Loop ids go through the same dictionary as main ids, so a loop order can only name levels of
    // levelList; levelLoopList is not consulted then. An unknown id gives null.
    if (_looping) return loopOrderById ? LevelById(levelLoopOrderList[i]) : levelLoopList[i].get();
    return orderById ? LevelById(levelOrderList[i]) : levelList[i].get();
}

Level* LevelDatabase::GetLevelDirect(int position) {
    if (position < 0 || position >= LevelCount()) {
        Warn("no main level at position " + std::to_string(position) + " of " + std::to_string(LevelCount()));
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(position);
    return orderById ? LevelById(levelOrderList[i]) : levelList[i].get();
}

Level* LevelDatabase::GetSpecialLevel(int index) {
    if (index < 0 || index >= static_cast<int>(specialLevelList.size())) {
        Warn("no special level at index " + std::to_string(index));
        return nullptr;
    }
    return specialLevelList[static_cast<std::size_t>(index)].get();
}

void LevelDatabase::CreateLevelDictionary() {
    _levelDictionary.clear();
    for (const auto& level : levelList) {
        // The cast also yields null for an empty entry, so such entries and levels of another type
        // get no id.
        const auto* scene = dynamic_cast<const SceneLevel*>(level.get());
        if (!scene) continue;
        if (!_levelDictionary.emplace(scene->id, level).second)
            Warn("level id " + std::to_string(scene->id) +
                 " appears twice in levelList; the first one is used");
    }
}

Level* LevelDatabase::LevelById(int id) const {
    const auto it = _levelDictionary.find(id);
    if (it == _levelDictionary.end()) {
        Warn("no level with id " + std::to_string(id));
        return nullptr;
    }
    return it->second.get();
}

std::string LevelDatabase::GetCurrentLevelList() const {
    return NamesAfterPrefix(levelList);
}
std::string LevelDatabase::GetLoopLevelList() const {
    return NamesAfterPrefix(levelLoopList);
}
std::string LevelDatabase::GetTimerLevelList() const {
    return NumberList(timerLevelList);
}
std::string LevelDatabase::GetTimerLevelLoopList() const {
    return NumberList(timerLevelLoopList);
}

std::vector<std::string> LevelDatabase::TimedLevelProblems() const {
    std::vector<std::string> problems;
    const auto at = [&](bool byId, const std::vector<int>& order,
                        const std::vector<std::shared_ptr<Level>>& list, int position) -> const Level* {
        if (byId) {
            // Looks the id up directly instead of through LevelById, so an unknown id becomes an
            // entry in the result and not a warning in the log.
            const auto it = _levelDictionary.find(order[static_cast<std::size_t>(position)]);
            return it == _levelDictionary.end() ? nullptr : it->second.get();
        }
        return list[static_cast<std::size_t>(position)].get();
    };
    const auto check = [&](const std::string& entry, const Level* level) {
        const auto* scene = dynamic_cast<const SceneLevel*>(level);
        if (!scene) {
            problems.push_back(entry + ": names no scene level");
            return;
        }
        const std::string where = entry + " (" + scene->sceneName + ")";
        if (scene->duration <= 0) problems.push_back(where + ": no duration (the time limit in seconds)");
        if (scene->keepPlayingBonusTime <= 0)
            problems.push_back(where + ": no keepPlayingBonusTime (the seconds a continue adds)");
    };
    const int n = LevelCount();
    for (std::size_t i = 0; i < timerLevelList.size(); ++i) {
        const int number = timerLevelList[i];
        const std::string entry = "timerLevelList[" + std::to_string(i) + "] = " + std::to_string(number);
        if (number < 1 || number > n)
            problems.push_back(entry + ": not a main level (1 to " + std::to_string(n) + ")");
        else
            check(entry, at(orderById, levelOrderList, levelList, number - 1));
    }
    const int m = LoopLevelCount();
    for (std::size_t i = 0; i < timerLevelLoopList.size(); ++i) {
        const int index = timerLevelLoopList[i];
        const std::string entry = "timerLevelLoopList[" + std::to_string(i) + "] = " + std::to_string(index);
        // With m at 0 every index is refused, so the lookup never runs on an empty loop. With 20
        // loop levels, entry 0 checks position 19, entry 1 position 0 and entry 19 position 18;
        // entry 20 is refused.
        if (index < 0 || index >= m)
            problems.push_back(entry + ": not a loop index (0 to " + std::to_string(m - 1) +
                               ", 0 being the last loop level)");
        else // the loop's last level is index 0, the others their 1-based position
            check(entry,
                  at(loopOrderById, levelLoopOrderList, levelLoopList, index == 0 ? m - 1 : index - 1));
    }
    return problems;
}

void LevelDatabase::DefaultLoopList() {
    // Copies the pointers, not the levels: both lists then share the same records, and a change to
    // a record shows in both.
    levelLoopList = levelList;
}

bool LevelDatabase::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Report("LevelDatabase: cannot open '" + path + "'");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str());
}

bool LevelDatabase::LoadFromJsonText(std::string_view text) {
    std::string error;
    const auto doc = ParseJsonText(text, error);
    // Both refusals come before any member is written, which is what leaves the current values
    // intact on failure.
    if (!doc || !doc->is_object()) {
        engine::Log::Report("LevelDatabase: the asset is not a JSON object (" +
                            (doc ? std::string("wrong kind of value") : error) + ")");
        return false;
    }
    const common::JsonReadRules rules{.source = "LevelDatabase"};
    const common::JsonPath root("", &rules);
    // Only the database's own keys must all be there; a level entry names what it changes.
    Fields(*this, [&](std::string_view key, auto&) {
        if (!doc->contains(key)) common::LogJsonMissing(root.Key(key));
    });
    common::ReadJson(*doc, *this, root);
    DropEmptyEntries(levelList, "levelList");
    DropEmptyEntries(levelLoopList, "levelLoopList");
    DropEmptyEntries(specialLevelList, "specialLevelList");
    // An asset authored with an id order needs the lookup without a remote list.
    CreateLevelDictionary();
    return true;
}

} // namespace board
