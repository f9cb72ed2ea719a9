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

using namespace board;
using Json = nlohmann::json;

namespace {

// A red box whose screws lie under a blue panel pinned by blue screws: the blue screws must
// wait in holding slots first, and the slots fill up before
// the panel falls when there are only three of them; four are enough.
Json BaseLevel() {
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

std::vector<Problem> Check(const Json& level) {
    ParseResult parsed = ParseLevelFile(level.dump());
    if (!parsed.data) return parsed.problems;
    return ValidateLevel(*parsed.data, Setting{});
}

struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* id;      // the object the problem names; nullptr: no problem at all
    const char* message; // part of the problem's text
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileCase : public testing::TestWithParam<Case> {};

TEST_P(LevelFileCase, ReportsTheProblemByItsObject) {
    Json level = BaseLevel();
    GetParam().change(level);
    std::vector<Problem> problems = Check(level);
    if (!GetParam().id) {
        for (const auto& p : problems)
            ADD_FAILURE() << FormatProblem(p);
        return;
    }
    bool found = false;
    for (const auto& p : problems)
        found = found || (p.id == GetParam().id && p.message.find(GetParam().message) != std::string::npos);
    EXPECT_TRUE(found) << "no \"" << GetParam().id << ": ..." << GetParam().message << "\" among "
                       << problems.size() << " problems"
                       << (problems.empty() ? "" : ", first: " + FormatProblem(problems[0]));
}

const Case kCases[] = {
    {"Good", [](Json&) {}, nullptr, nullptr},
    {"DanglingPanelScrew", [](Json& l) { l["panels"][0]["screws"].push_back("r9"); }, "red",
     "unknown screw r9"},
    {"DanglingRope",
     [](Json& l) {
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
         l["blockers"]["chains"] = {{{"master", "r1"}, {"slave", "b1"}}};
     },
     "level", "cannot be won"},
    {"BombRunsOut",
     [](Json& l) {
         l["blockers"]["bombs"] = {{{"screw", "b2"}, {"count", 1}}};
         l["blockers"]["keys"] = {{{"key", "b1"}, {"lock", "b2"}}};
     },
     "level", "cannot be won"},
    {"ScrewOutsidePanel",
     [](Json& l) {
         l["screws"][0]["position"] = {-1.9, 0};
     },
     "r1", "does not lie inside its panel red"},
    {"ScrewNearHoldingSlot",
     [](Json& l) {
         l["holdingSlots"][0]["position"] = {-1, 1.2};
     },
     "b2", "nearer than 2 to holding slot 0"},
    {"ScrewNearBoxRow",
     [](Json& l) {
         l["screws"][4]["layer"] = 11;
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
         l["panels"][1]["shape"]["points"] = {{0, 0}, {2, 2}, {2, 0}, {0, 3}};
     },
     "blue", "edges cross"},
    {"UnknownKey", [](Json& l) { l["screws"][1]["colour"] = "Red"; }, "r2", "unknown key \"colour\""},
    {"UnknownColour", [](Json& l) { l["panels"][0]["color"] = "Teal"; }, "red", "\"color\" must be one of"},
    {"DuplicateId",
     [](Json& l) {
         l["screws"][1]["id"] = "r1";
         l["panels"][0]["screws"] = {"r1"};
     },
     "r1", "id used twice"},
    {"RopeToItself",
     [](Json& l) {
         l["blockers"]["ropes"] = {{{"a", "b2"}, {"b", "b2"}}};
     },
     "b2", "ties a screw to itself"},
    {"OneScrewOffCentre",
     [](Json& l) {
         l["panels"][0]["screws"] = {"r1"};
         l["screws"][1]["layer"] = 10;
     },
     "red", "pinned by one screw away from its centre"},
    {"OneScrewNearTheCentre",
     [](Json& l) {
         l["panels"][0]["screws"] = {"r1"};
         l["screws"][0]["position"] = {0.1, -0.1};
         l["screws"][1]["layer"] = 10;
     },
     nullptr, nullptr},
    {"NotJson", [](Json& l) { l = "{"; }, "level", "must be an object"},
    {"NumberPastTheRealRange",
     [](Json& l) {
         l["screws"][0]["position"] = {0, 1e39};
     },
     "r1", "must be a number"},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelFileCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(LevelFile, BrokenJsonIsOneProblem) {
    ParseResult r = ParseLevelFile("{\"format\": 1,");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].id, "level");
    EXPECT_FALSE(r.data);
}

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
    EXPECT_EQ(s.taps[3], "r2");
    EXPECT_EQ(s.taps[4], "r1");
}

TEST(LevelFile, LoadRefusesABadFileWithALogLine) {
    auto file = std::filesystem::path(testing::TempDir()) / "Level_bad.json";
    Json level = BaseLevel();
    level["panels"][0]["screws"].push_back("ghost");
    std::ofstream(file) << level.dump();
    LogCapture log;
    EXPECT_FALSE(LoadLevelFile(file, Setting{}));
    EXPECT_TRUE(log.Contains("Level_bad.json refused: red: is pinned by unknown screw ghost"));

    std::ofstream(file) << BaseLevel().dump();
    EXPECT_TRUE(LoadLevelFile(file, Setting{}));
}

} // namespace
