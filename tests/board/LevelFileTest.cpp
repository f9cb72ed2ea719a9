/*
 * Takes level files through parsing, validation, solving and loading. BaseLevel returns a winnable
 * level, and most cases make a small edit to it and expect a problem that names the object at
 * fault. CheckText parses first and goes on to the validator and the solver only if the parser
 * produced data. LoadLevelFile works on a file on disk and logs its refusal, so the second table
 * runs each text through both ways and compares the lines. The remaining tests look at defaults,
 * geometry, the solver's tap order and the loader's log.
 */
#include "board/levelfile/LevelFileParser.h"
#include "board/levelfile/LevelGeometry.h"
#include "board/levelfile/LevelSolver.h"
#include "board/levelfile/LevelValidator.h"
#include "common/setting/Setting.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace board;
using Json = nlohmann::json;

namespace {

// A red box whose screws lie under a blue panel pinned by blue screws: the blue screws must
// wait in holding slots first, and the slots fill up before
// the panel falls when there are only three of them; four are enough.
Json BaseLevel() {
    // The edits below reach objects by index, so the order matters: panels are red, blue; screws
    // are r1, r2, b1, b2, b3. Several keys are left out on purpose, such as the red box's shapes,
    // the blue box's slot count, b2's shape and the layers of the screws, because the parser's
    // defaults are tested with this level too.
    return Json::parse(R"({
      "format": 1,
      "boxes": [{"color": "Red", "slots": 2}, {"color": "Blue", "shapes": ["Star", "Phillips", "Star"]}],
      "holdingSlots": [{"position": [-1.8, 6]}, {"position": [-0.6, 6]}, {"position": [0.6, 6]}, {"position": [1.8, 6]}],
      "panels": [
        {"id": "red", "color": "Red", "layer": 10, "position": [0, 0], "shape": {"type": "rect", "size": [4, 2]},
         "screws": ["r1", "r2"]},
        {"id": "blue", "color": "Blue", "layer": 11, "position": [0, 0.5], "rotation": 90,
         "shape": {"type": "polygon", "points": [[-1.5, -1.5], [1.5, -1.5], [1.5, -0.5], [-0.5, -0.5], [-0.5, 1.5], [-1.5, 1.5]]},
         "screws": ["b1", "b2", "b3"]}
      ],
      "screws": [
        {"id": "r1", "color": "Red", "position": [-0.5, 0]},
        {"id": "r2", "color": "Red", "position": [0.8, -0.5]},
        {"id": "b1", "color": "Blue", "shape": "Star", "position": [1, 1.5]},
        {"id": "b2", "color": "Blue", "position": [-1, -0.5]},
        {"id": "b3", "color": "Blue", "shape": "Star", "position": [0, -0.5]}
      ]
    })");
}

// What level-check reports for a file's text.
std::vector<Problem> CheckText(const std::string& text) {
    ParseResult parsed = ParseLevelFile(text);
    // Without data there is nothing to validate, so a parse problem hides whatever the validator
    // or the solver would have found.
    if (!parsed.data) return parsed.problems;
    return ValidateLevel(*parsed.data, Setting{}, Winnability::Solve);
}

// Goes through text rather than handing over the document, so the real parser is part of each
// case.
std::vector<Problem> Check(const Json& level) {
    return CheckText(level.dump());
}

struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* id;      // the object the problem names; nullptr: no problem at all
    const char* message; // part of the problem's text
};

// GoogleTest finds this by its name and prints the case name for a parameter instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileCase : public testing::TestWithParam<Case> {};

TEST_P(LevelFileCase, ReportsTheProblemByItsObject) {
    Json level = BaseLevel();
    GetParam().change(level);
    std::vector<Problem> problems = Check(level);
    // For a good level each problem is reported as its own failure, so the output shows all of
    // them at once.
    if (!GetParam().id) {
        for (const auto& p : problems)
            ADD_FAILURE() << FormatProblem(p);
        return;
    }
    bool found = false;
    // The id must match exactly but the message only in part, and other problems may be present,
    // since one edit can break several rules.
    for (const auto& p : problems)
        found = found || (p.id == GetParam().id && p.message.find(GetParam().message) != std::string::npos);
    EXPECT_TRUE(found) << "no \"" << GetParam().id << ": ..." << GetParam().message << "\" among "
                       << problems.size() << " problems"
                       << (problems.empty() ? "" : ", first: " + FormatProblem(problems[0]));
}

// Each entry edits a fresh BaseLevel. NotJson replaces the document with a JSON string, so the
// dumped text is still valid JSON and the complaint is that the level is no object.
const Case kCases[] = {
    {"Good", [](Json&) {}, nullptr, nullptr},
    {"DanglingPanelScrew", [](Json& l) { l["panels"][0]["screws"].push_back("r9"); }, "red",
     "unknown screw r9"},
    {"DanglingRope",
     [](Json& l) {
         // The three levels of braces are an array, an object in it and a key-value pair: nlohmann
         // reads a list of pairs that start with a string as an object.
         l["blockers"]["ropes"] = {{{"a", "r1"}, {"b", "zz"}}};
     },
     "zz", "unknown screw"},
    {"DanglingLock",
     [](Json& l) {
         l["blockers"]["keys"] = {{{"key", "b1"}, {"lock", "nope"}}};
     },
     "nope", "unknown screw"},
    {"PanelLayerAbove19", [](Json& l) { l["panels"][1]["layer"] = 20; }, "blue",
     "\"layer\" is 20, must be 9..19"},
    {"ScrewLayerBelow9", [](Json& l) { l["screws"][0]["layer"] = 8; }, "r1", "must be 9..19"},
    {"ScrewUnderItsOwnPanel", [](Json& l) { l["screws"][2]["objectLayer"] = 10; }, "b1",
     "lower object layer than its panel blue"},
    {"BombZero",
     [](Json& l) {
         l["blockers"]["bombs"] = {{{"screw", "b2"}, {"count", 0}}};
     },
     "b2", "\"count\" is 0, must be 1.."},
    {"IceCountThree",
     [](Json& l) {
         l["blockers"]["ice"] = {{{"screw", "b2"}, {"count", 3}}};
     },
     "b2", "must be 0..2"},
    {"ScrewWithoutSlot",
     [](Json& l) {
         // r3 is placed inside the red panel, which reaches from -2 to 2 and from -1 to 1, and is
         // pinned to it, so the count of three red screws for two slots is what goes wrong.
         l["screws"].push_back({{"id", "r3"}, {"color", "Red"}, {"position", {1.5, -0.6}}});
         l["panels"][0]["screws"].push_back("r3");
     },
     "level", "3 Red Phillips screws for 2 slots"},
    {"SlotWithoutScrew", [](Json& l) { l["boxes"][1]["shapes"][1] = "Diamond"; }, "level",
     "0 Blue Diamond screws for 1 slots"},
    {"ShapesShortOfSlots", [](Json& l) { l["boxes"][1]["slots"] = 4; }, "box 1", "has 3 shapes for 4 slots"},
    {"ThreeHoldingSlotsAreTooFew", [](Json& l) { l["holdingSlots"].erase(3); }, "level",
     "cannot be won with 3 holding slots"},
    {"SlaveBehindItsOwnMaster",
     [](Json& l) {
         // r1 lies under the blue panel and b1 helps to pin that panel, so b1 waits for r1 and r1
         // for b1. The circle runs through a covering panel, and it is the solver that finds it.
         l["blockers"]["chains"] = {{{"master", "r1"}, {"slave", "b1"}}};
     },
     "level", "cannot be won"},
    {"BombRunsOut",
     [](Json& l) {
         // b2 stays locked until b1 has left, and that one move uses up the bomb's count of 1.
         l["blockers"]["bombs"] = {{{"screw", "b2"}, {"count", 1}}};
         l["blockers"]["keys"] = {{{"key", "b1"}, {"lock", "b2"}}};
     },
     "level", "cannot be won"},
    {"ScrewOutsidePanel",
     [](Json& l) {
         // The centre at x = -1.9 is still within the panel's edge at -2, so the rule is about the
         // whole screw head and not just its centre.
         l["screws"][0]["position"] = {-1.9, 0};
     },
     "r1", "does not lie inside its panel red"},
    {"ScrewNearHoldingSlot",
     [](Json& l) {
         // b2 is at (-1, -0.5), so this slot is 1.7 above it, under the limit of 2.
         l["holdingSlots"][0]["position"] = {-1, 1.2};
     },
     "b2", "nearer than 2 to holding slot 0"},
    {"ScrewNearBoxRow",
     [](Json& l) {
         l["screws"][4]["layer"] = 11;
         // The row's anchor is at (0, 8), about 1.75 away. The screw is now far from its blue
         // panel too, which does not matter here because the test only looks for the expected
         // problem among those found.
         l["screws"][4]["position"] = {0.9, 6.5};
     },
     "b3", "nearer than 2 to the box row"},
    {"BoxRowMoved",
     [](Json& l) {
         l["boxRow"] = {{"anchor", {0, 4}}};
     },
     "level", "anchor must be at (0, 8)"},
    {"CrossingPolygon",
     [](Json& l) {
         // The first edge, (0, 0) to (2, 2), and the third, (2, 0) to (0, 3), meet at (1.2, 1.2).
         l["panels"][1]["shape"]["points"] = {{0, 0}, {2, 2}, {2, 0}, {0, 3}};
     },
     "blue", "edges cross"},
    {"UnknownKey", [](Json& l) { l["screws"][1]["colour"] = "Red"; }, "r2", "unknown key \"colour\""},
    {"UnknownColour", [](Json& l) { l["panels"][0]["color"] = "Teal"; }, "red", "\"color\" must be one of"},
    {"DuplicateId",
     [](Json& l) {
         l["screws"][1]["id"] = "r1";
         // Takes r2 out of the panel's list as well; otherwise the list would name a screw that no
         // longer exists.
         l["panels"][0]["screws"] = {"r1"};
     },
     "r1", "id used twice"},
    {"RopeToItself",
     [](Json& l) {
         l["blockers"]["ropes"] = {{{"a", "b2"}, {"b", "b2"}}};
     },
     "b2", "ties a screw to itself"},
    {"ChainMasterIsItsOwnSlave",
     [](Json& l) {
         l["blockers"]["chains"] = {{{"master", "b2"}, {"slave", "b2"}}};
     },
     "b2", "chain ties a screw to itself"},
    {"DanglingChain",
     [](Json& l) {
         l["blockers"]["chains"] = {{{"master", "zz"}, {"slave", "b2"}}};
     },
     "zz", "chain names an unknown screw"},
    {"KeyTiedToItsOwnLock",
     [](Json& l) {
         l["blockers"]["keys"] = {{{"key", "b1"}, {"lock", "b2"}}};
         // Tied screws leave together, so b1 cannot bring the key before b2 is free, and b2 is not
         // free before the key comes.
         l["blockers"]["ropes"] = {{{"a", "b1"}, {"b", "b2"}}};
     },
     "b1", "carries the key to b2 but can never leave: it is tied to b2, which is locked until b1 leaves"},
    {"KeyBehindAChainOfItsLock",
     [](Json& l) {
         l["blockers"]["keys"] = {{{"key", "b1"}, {"lock", "b2"}}};
         // A slave waits for its master, so b1 waits for b2 while b2 waits for the key on b1.
         l["blockers"]["chains"] = {{{"master", "b2"}, {"slave", "b1"}}};
     },
     "b1",
     "carries the key to b2 but can never leave: it is chained to b2, and b2 is locked until b1 leaves"},
    {"ChainsInACircle",
     [](Json& l) {
         // Each of the two is master of the other. The report names b3 and spells out the whole
         // circle.
         l["blockers"]["chains"] = {{{"master", "b1"}, {"slave", "b3"}}, {{"master", "b3"}, {"slave", "b1"}}};
     },
     "b3", "can never leave: it is chained to b1, and b1 is chained to b3"},
    {"OneScrewOffCentre",
     [](Json& l) {
         l["panels"][0]["screws"] = {"r1"};
         // r2 no longer pins a panel, so it has none to take its layer from and needs one written
         // out.
         l["screws"][1]["layer"] = 10;
     },
     "red", "pinned by one screw away from its centre"},
    {"OneScrewNearTheCentre",
     [](Json& l) {
         l["panels"][0]["screws"] = {"r1"};
         // About 0.14 from the centre is close enough for a single screw, while r1's usual place,
         // 0.5 away in the case before, is not.
         l["screws"][0]["position"] = {0.1, -0.1};
         l["screws"][1]["layer"] = 10;
     },
     nullptr, nullptr},
    {"NotJson", [](Json& l) { l = "{"; }, "level", "must be an object"},
    {"NumberPastTheRealRange",
     [](Json& l) {
         // 1e39 fits a double, so the text parses as JSON, but it is past the largest float, about
         // 3.4e38, and is refused when the position is read.
         l["screws"][0]["position"] = {0, 1e39};
     },
     "r1", "must be a number"},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFileCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Files that would break play once loaded: the checker and the game's loader refuse each with
// the same line.
struct RefusalCase {
    const char* name;
    // A function that gives text and not a document, because a key written twice exists only in
    // text.
    std::function<std::string()> text;
    const char* id;      // nullptr: a good file
    const char* message; // how the problem's text begins
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// The returned function holds its own copy of the change and builds a new level at each call, so
// cases cannot affect each other.
std::function<std::string()> Edited(std::function<void(Json&)> change) {
    return [change] {
        Json level = BaseLevel();
        change(level);
        return level.dump();
    };
}

// The text with its first `from` replaced by `to`: how a key gets written twice, which a
// document cannot hold.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The pattern must match dump() exactly: no spaces, and keys in alphabetical order. If it is
    // not found, the text comes back unchanged and the case fails for lack of a problem.
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::function<std::string()> Replaced(std::string from, std::string to) {
    return [from, to] { return Replace(BaseLevel().dump(), from, to); };
}

class RefusedByCheckerAndLoader : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedByCheckerAndLoader, WithTheSameLine) {
    const RefusalCase& c = GetParam();
    const std::string text = c.text();
    // The case name in the file name keeps the cases from overwriting each other's files.
    const auto file =
        std::filesystem::path(testing::TempDir()) / ("Level_refused_" + std::string(c.name) + ".json");
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before the loader opens it.
    std::ofstream(file) << text;
    const std::vector<Problem> checked = CheckText(text);
    LogCapture log;
    const bool loaded = LoadLevelFile(file, Setting{}).has_value();
    if (!c.id) {
        for (const auto& p : checked)
            ADD_FAILURE() << FormatProblem(p);
        EXPECT_TRUE(loaded) << (log.lines.empty() ? "" : log.lines[0]);
        return;
    }
    const std::string line = std::string(c.id) + ": " + c.message;
    bool found = false;
    // Compares the start of the full line, so numbers at the end of a message may follow the
    // expected text.
    for (const auto& p : checked)
        found = found || FormatProblem(p).starts_with(line);
    EXPECT_TRUE(found) << "the checker has no \"" << line << "\" among " << checked.size() << " problems"
                       << (checked.empty() ? "" : ", first: " + FormatProblem(checked[0]));
    EXPECT_FALSE(loaded);
    // The loader writes the first problem right after "refused: ", so the expected one must also
    // be the first it meets.
    EXPECT_TRUE(log.Contains("refused: " + line)) << (log.lines.empty() ? "no log line" : log.lines[0]);
}

// Orders are checked twice: against the fixed range 0..5, which -1 fails, and against the slots
// this level has, which 4 fails with four slots.
const RefusalCase kRefusals[] = {
    {"Good", Edited([](Json&) {}), nullptr, nullptr},
    {"MoreHoldingSlotsThanTheBoardShows", Edited([](Json& l) {
         // Three more on top of the four in BaseLevel make 7, one above the limit.
         for (float x : {-3.0f, 3.0f, 4.2f})
             l["holdingSlots"].push_back({{"position", {x, 6}}});
     }),
     "level", "has 7 holding slots, more than the 6 the board shows"},
    {"HoldingSlotsOnTopOfEachOther", Edited([](Json& l) {
         // Slot 0 is at (-1.8, 6), so the two centres are only 0.5 apart.
         l["holdingSlots"][1]["position"] = {-1.4, 6.3};
     }),
     "holding slot 1", "overlaps holding slot 0"},
    {"HoldingSlotOnTheBoxRow", Edited([](Json& l) {
         l["holdingSlots"][0]["position"] = {-1.8, 7.2};
     }),
     "holding slot 0", "overlaps the box row"},
    {"HoldingOrderPastTheSlots", Edited([](Json& l) { l["holdingSlots"][3]["order"] = 4; }), "holding slot 3",
     "order 4 is outside 0..3"},
    {"NegativeHoldingOrder", Edited([](Json& l) { l["holdingSlots"][0]["order"] = -1; }), "holding slot 0",
     "\"order\" is -1, must be 0..5"},
    // 9.9 wide fits the view, but turned by 10 degrees its bounds are over 10 wide.
    {"TurnedPanelWiderThanTheView", Edited([](Json& l) {
         // Width is 9.9 cos 10 + 2 sin 10 = 9.750 + 0.347 = 10.1, and height is 9.9 sin 10 + 2 cos
         // 10 = 1.719 + 1.970 = 3.689.
         l["panels"][0]["shape"]["size"] = {9.9, 2};
         l["panels"][0]["rotation"] = 10;
     }),
     "red", "is 10.1 x 3.689, larger than the 10 x 18 view"},
    {"KeyGivenTwice", Replaced(R"("type":"rect")", R"("type":"rect","size":[5,2])"), "red",
     "key \"size\" given twice in panels[0].shape"},
};

INSTANTIATE_TEST_SUITE_P(PlayBreakers, RefusedByCheckerAndLoader, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& i) {
                             return std::string(i.param.name);
                         });

// A repeated key is named by the object it is in, as the object's other problems are.
TEST(LevelFile, ARepeatedKeyNamesItsObjectAndWhereItIs) {
    Json level = BaseLevel();
    // BaseLevel has no blockers, and one of the cases needs an entry inside them to repeat a key
    // in.
    level["blockers"]["ice"] = {{{"screw", "b2"}, {"count", 1}}};
    const struct {
        const char* from;
        const char* to;
        const char* line;
    } cases[] = {
        {R"("format":1)", R"("format":1,"format":1)", R"(level: key "format" given twice in the level)"},
        {R"("id":"b1")", R"("id":"b1","id":"b1")", R"(b1: key "id" given twice in screws[2])"},
        {R"({"position":[-0.6,6]})", R"({"position":[-0.6,6],"position":[0,6]})",
         R"(holding slot 1: key "position" given twice in holdingSlots[1])"},
        {R"("count":1)", R"("count":1,"count":2)", R"(b2: key "count" given twice in blockers.ice[0])"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseLevelFile(Replace(level.dump(), c.from, c.to));
        // Exactly one problem: the repeated key must not cause further ones. The assertion also
        // guards the access to the first element.
        ASSERT_EQ(r.problems.size(), 1u) << c.line;
        EXPECT_EQ(FormatProblem(r.problems[0]), c.line);
    }
}

TEST(LevelFile, BrokenJsonIsOneProblem) {
    ParseResult r = ParseLevelFile("{\"format\": 1,");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].id, "level");
    EXPECT_FALSE(r.data);
}

// 1e999 does not even fit a double, so it fails while the JSON is read and is blamed on the level,
// whereas 1e39 above is blamed on its screw.
TEST(LevelFile, ANumberTooLargeForAnyRealIsOneProblem) {
    ParseResult r = ParseLevelFile("{\"format\": 1, \"screwRadius\": 1e999}");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].id, "level");
    EXPECT_NE(r.problems[0].message.find("not valid JSON"), std::string::npos) << r.problems[0].message;
    EXPECT_FALSE(r.data);
}

TEST(LevelFile, DefaultsFillTheLeftOutKeys) {
    ParseResult r = ParseLevelFile(BaseLevel().dump());
    ASSERT_TRUE(r.data);
    const LevelFileData& d = *r.data;
    // Two slots without shapes become two Phillips, and three shapes without a slot count become 3
    // slots. A holding slot's order falls back to its index, and the layers come from the panel
    // the screw pins.
    EXPECT_EQ(d.boxes[0].shapes, (std::vector<ScrewShape>{ScrewShape::Phillips, ScrewShape::Phillips}));
    EXPECT_EQ(d.boxes[1].slotCount, 3);
    EXPECT_EQ(d.holdingSlots[2].order, 2);
    EXPECT_EQ(d.screws[0].layer, 10); // from its panel
    EXPECT_EQ(d.screws[2].objectLayer, 11);
    EXPECT_EQ(d.boxRowAnchor.y, 8);
}

TEST(LevelFile, CentroidOfATurnedLIsItsAreaCentre) {
    ParseResult r = ParseLevelFile(BaseLevel().dump());
    ASSERT_TRUE(r.data);
    // The L's bars (3 x 1 and 1 x 2) balance at (-0.4, -0.4); turned a quarter and moved up 0.5.
    Vec2 c = PanelCentroid(r.data->panels[1]);
    // The bars have areas 3 and 2 and centres (0, -1) and (-1, 0.5), so x is -2 / 5 and y is (-3 +
    // 1) / 5. A quarter turn maps (x, y) to (-y, x), giving (0.4, -0.4), and the panel's position
    // adds 0.5 to y. A plain average of the corners would end at about (0.17, 0.33) instead.
    EXPECT_NEAR(c.x, 0.4f, 1e-4f);
    EXPECT_NEAR(c.y, 0.1f, 1e-4f);
}

TEST(LevelFile, SolverWaitsForTheCoveringPanelToFall) {
    ParseResult r = ParseLevelFile(BaseLevel().dump());
    ASSERT_TRUE(r.data);
    SolveResult s = SolveLevel(*r.data, Setting{});
    ASSERT_TRUE(s.won);
    // The red screws are covered until all three blue ones have left.
    ASSERT_EQ(s.taps.size(), 5u);
    // Only the first letter is compared, because either red screw may go first once the panel has
    // fallen.
    EXPECT_EQ(s.taps[3].front(), 'r');
    EXPECT_EQ(s.taps[4].front(), 'r');
}

TEST(LevelFile, LockedScrewWaitsForItsKey) {
    Json level = BaseLevel();
    level["blockers"]["keys"] = {{{"key", "r2"}, {"lock", "r1"}}};
    ParseResult r = ParseLevelFile(level.dump());
    ASSERT_TRUE(r.data);
    SolveResult s = SolveLevel(*r.data, Setting{});
    ASSERT_TRUE(s.won);
    // The key fixes the order of the last two taps, which is free without it.
    EXPECT_EQ(s.taps[3], "r2");
    EXPECT_EQ(s.taps[4], "r1");
}

// A rope screw leaves only with its partner, so a rope to a locked screw waits for the key too,
// although it fits the first box at once.
TEST(LevelFile, RopeWaitsForItsPartnersKey) {
    ParseResult r = ParseLevelFile(R"({
      "format": 1,
      "boxes": [{"color": "Red", "slots": 2}, {"color": "Blue", "slots": 1}],
      "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
      "panels": [{"id": "base", "color": "Yellow", "layer": 10, "position": [0, 0],
                  "shape": {"type": "rect", "size": [8, 2]}, "screws": ["p", "l", "k"]}],
      "screws": [
        {"id": "p", "color": "Red", "position": [-3, 0]},
        {"id": "l", "color": "Red", "position": [0, 0]},
        {"id": "k", "color": "Blue", "position": [3, 0]}],
      "blockers": {"ropes": [{"a": "p", "b": "l"}], "keys": [{"key": "k", "lock": "l"}]}
    })");
    ASSERT_TRUE(r.data);
    SolveResult s = SolveLevel(*r.data, Setting{});
    ASSERT_TRUE(s.won);
    // Three screws leave with two taps. k is blue while the red box comes first, yet it has to go
    // first because l is locked and holds p back.
    EXPECT_EQ(s.taps, (std::vector<std::string>{"k", "p"}))
        << "one tap moves the pair, once the key has gone";
}

TEST(LevelFile, LoadRefusesABadFileWithALogLine) {
    auto file = std::filesystem::path(testing::TempDir()) / "Level_bad.json";
    Json level = BaseLevel();
    level["panels"][0]["screws"].push_back("ghost");
    std::ofstream(file) << level.dump();
    LogCapture log;
    EXPECT_FALSE(LoadLevelFile(file, Setting{}));
    EXPECT_TRUE(log.Contains("Level_bad.json refused: red: is pinned by unknown screw ghost"));

    // Opening the stream empties the file, so the same path now holds a good level; it loads,
    // which shows that the content was refused and not the path.
    std::ofstream(file) << BaseLevel().dump();
    EXPECT_TRUE(LoadLevelFile(file, Setting{}));
}

// Winnability is proved by the level checker; the loader keeps every other check.
TEST(LevelFile, LoadLeavesTheSolverToTheChecker) {
    auto file = std::filesystem::path(testing::TempDir()) / "Level_unwinnable.json";
    Json level = BaseLevel();
    // Three holding slots break no rule of the file format; they only leave the level without a
    // solution.
    level["holdingSlots"].erase(3);
    std::ofstream(file) << level.dump();
    EXPECT_TRUE(LoadLevelFile(file, Setting{}));
    const std::vector<Problem> checked = Check(level);
    // Exactly one problem shows that the file passes the other checks, so the loader had no
    // different reason to refuse it.
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].message, "cannot be won with 3 holding slots");
}

TEST(LevelFile, ARefusedFileIsReportedInOneLineWithTheLogOff) {
    const auto dir = std::filesystem::path(testing::TempDir());
    // One unknown screw in each panel: the log line must give the first in full and only count the
    // second.
    Json twoProblems = BaseLevel();
    twoProblems["panels"][0]["screws"].push_back("ghost");
    twoProblems["panels"][1]["screws"].push_back("phantom");
    std::ofstream(dir / "Level_two.json") << twoProblems.dump();
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"Level_none.json", "Level_none.json: cannot be read"},
        {"Level_two.json", "Level_two.json refused: red: is pinned by unknown screw ghost (and 1 more;"},
    };
    for (const auto& c : cases) {
        // The capture is made with the log off, yet the refusal must still arrive. A new one for
        // each file keeps the count of one line per file.
        LogCapture log(false);
        EXPECT_FALSE(LoadLevelFile(dir / c.file, Setting{}));
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_TRUE(log.Contains(c.line)) << log.lines[0];
    }
}

} // namespace
