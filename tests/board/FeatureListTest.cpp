// The new-feature list and the main sequence agree: each feature's window follows the one before
// it, and the level after a feature's unlock level is the first of the sequence to use it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A file that does not open fails the test but still returns an empty object; malformed JSON
// throws out of the parse.
Json Read(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return in ? Json::parse(in) : Json::object();
}

// What makes a level use a feature.
bool Uses(const std::string& feature, const Json& level, bool timed) {
    // A level without blockers counts as one with an empty set, so the lookups below need no extra
    // check.
    const Json blockers = level.value("blockers", Json::object());
    static const std::map<std::string, std::string> kBlockerKey = {
        {"Rope", "ropes"}, {"Tie", "chains"},       {"Lock", "keys"},           {"Ice", "ice"},
        {"Bomb", "bombs"}, {"Shutter", "shutters"}, {"ColorSwap", "colorSwaps"}};
    // An empty list under the key is not a use of the feature.
    if (const auto it = kBlockerKey.find(feature); it != kBlockerKey.end())
        return blockers.contains(it->second) && !blockers[it->second].empty();
    // Each colour wears its own head shape, which tells colours apart and changes nothing in play;
    // head shapes become a rule to learn when one colour comes in two shapes.
    if (feature == "Star") {
        // Collects the head shapes seen for each colour. Red Star with Blue Diamond gives one
        // shape per colour and is no use; a Red Star beside a Red screw without a shape, counted
        // as Phillips, is one.
        std::map<std::string, std::set<std::string>> shapes;
        for (const auto& screw : level["screws"])
            shapes[screw.value("color", "")].insert(screw.value("shape", "Phillips"));
        for (const auto& [colour, kinds] : shapes)
            if (kinds.size() > 1) return true;
        return false;
    }
    // The time limit is not taken from the level's own data, so the caller passes it in. Any other
    // name that gets here counts as unused.
    return feature == "TimeOut" && timed;
}

TEST(FeatureList, EveryFeatureOnceInWindowsThatFollowOneAnother) {
    const Json list = Read(KNOT_TEST_ASSETS_DIR "/settings/gameFeatures.json");
    const std::set<std::string> all = {"Tie",  "Rope", "Shutter", "Lock",     "Bomb",
                                       "Star", "Ice",  "TimeOut", "ColorSwap"};
    std::set<std::string> types;
    std::set<int> levels;
    // Starting from 0 makes the first window begin at level 1. If that feature unlocks at 5, the
    // next window must begin at 6, so the entries have to stand in unlock order.
    int previous = 0;
    for (const auto& f : list["features"]) {
        const std::string type = f["type"];
        SCOPED_TRACE(type);
        EXPECT_TRUE(all.count(type));
        EXPECT_TRUE(types.insert(type).second) << "listed twice";
        EXPECT_TRUE(levels.insert(f["level"].get<int>()).second) << "two features unlock at one level";
        EXPECT_EQ(f["fromLevel"].get<int>(), previous + 1) << "its window starts after the one before";
        EXPECT_LE(f["fromLevel"].get<int>(), f["level"].get<int>());
        EXPECT_FALSE(f["message"].get<std::string>().empty());
        previous = f["level"];
    }
    // The loop rejects unknown and repeated names; this comparison catches a feature that is
    // absent from the list.
    EXPECT_EQ(types, all);
}

TEST(FeatureList, EachFeatureFirstAppearsInTheLevelAfterItsUnlock) {
    const Json list = Read(KNOT_TEST_ASSETS_DIR "/settings/gameFeatures.json");
    const Json database = Read(KNOT_TEST_ASSETS_DIR "/levels/database.json");
    std::set<int> timed;
    for (const auto& id : database["timerLevelList"])
        timed.insert(id.get<int>());
    std::vector<Json> sequence;
    for (const auto& record : database["levelList"]) {
        Json level = Read(KNOT_TEST_ASSETS_DIR "/levels/" + record["sceneName"].get<std::string>() + ".json");
        // Stored on the parsed copy under a key of the test's own, so that the answer travels with
        // the level to the search below.
        level["_timed"] = timed.count(record["id"].get<int>()) > 0;
        sequence.push_back(std::move(level));
    }
    for (const auto& f : list["features"]) {
        const std::string type = f["type"];
        SCOPED_TRACE(type);
        std::optional<int> first;
        // Stops at the first level that uses the feature. Index 0 is level 1, hence the added 1;
        // first stays empty if no level uses it.
        for (std::size_t i = 0; i < sequence.size() && !first; ++i)
            if (Uses(type, sequence[i], sequence[i]["_timed"].get<bool>())) first = static_cast<int>(i) + 1;
        // A feature with unlock level 9 must first be used in level 10. If the sequence ends
        // before that level, no level may use it at all. The message reads *first only when the
        // check fails, which is when it holds a value.
        const int introduced = f["level"].get<int>() + 1;
        if (introduced <= static_cast<int>(sequence.size()))
            EXPECT_EQ(first, introduced) << "the level that opens with its popup brings it in";
        else
            EXPECT_FALSE(first) << "used at level " << *first << ", before its point in the list";
    }
}

} // namespace
