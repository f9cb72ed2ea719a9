#include "board/levelfile/LevelFileParser.h"
#include "board/levelfile/LevelGeometry.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace board;
using Json = nlohmann::json;

namespace {

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const Json* FindObject(const Json& objects, const std::string& key, const std::string& value) {
    for (const Json& o : objects) {
        if (o.value(key, "") == value) return &o;
        if (o.contains("children"))
            if (const Json* found = FindObject(o["children"], key, value)) return found;
    }
    return nullptr;
}

// Where the shipped game scene shows the world on its 540 x 960 canvas, and what of the canvas
// its interface covers, in world units.
struct PlayArea {
    float centreY = 0, halfHeight = 0, pixelsPerUnit = 0;
    float bottom = 0; // the top of the power-up bar
    float left = 0, right = 0;
    float indicatorBottom = 0; // the bottom of the hard badge and of the timed level's clock

    float WorldY(float pixelsFromTop) const { return centreY + halfHeight - pixelsFromTop / pixelsPerUnit; }
};

// The lowest edge of an indicator anchored to the canvas top, in pixels from the top.
float IndicatorBottomPixels(const std::filesystem::path& prefab, const std::string& name) {
    const Json doc = ReadJson(prefab);
    const Json* o = FindObject(doc["objects"], "name", name);
    EXPECT_NE(o, nullptr) << prefab << " has no " << name;
    if (!o) return 0;
    const Json& rect = (*o)["rect"];
    EXPECT_EQ(rect["anchorMin"][1].get<float>(), 1.f) << name << " hangs from the canvas top";
    return -rect["anchoredPosition"][1].get<float>() + rect["sizeDelta"][1].get<float>() / 2;
}

PlayArea ShippedPlayArea() {
    const std::filesystem::path assets = KNOT_TEST_ASSETS_DIR;
    const Json scene = ReadJson(assets / "scenes/game.json");
    const Json* camera = FindObject(scene["objects"], "name", "Main Camera");
    PlayArea a;
    if (!camera) {
        ADD_FAILURE() << "the game scene has no Main Camera";
        return a;
    }
    a.centreY = (*camera)["transform"]["position"][1].get<float>();
    for (const Json& c : (*camera)["components"])
        if (c["type"] == "Camera") a.halfHeight = c["orthographicSize"].get<float>();
    a.pixelsPerUnit = static_cast<float>(engine::Screen::height) / (2 * a.halfHeight);
    const float halfWidth = static_cast<float>(engine::Screen::width) / 2 / a.pixelsPerUnit;
    a.left = -halfWidth;
    a.right = halfWidth;

    const Json bar = ReadJson(assets / "prefabs/hud/powerUpButtons.json");
    const Json& rect = bar["objects"][0]["rect"];
    EXPECT_EQ(rect["anchorMax"][1].get<float>(), 0.f) << "the power-up bar stands on the canvas bottom";
    a.bottom = a.WorldY(static_cast<float>(engine::Screen::height) - rect["sizeDelta"][1].get<float>());

    a.indicatorBottom =
        a.WorldY(std::max(IndicatorBottomPixels(assets / "prefabs/hud/hardLevelIndicator.json", "Badge"),
                          IndicatorBottomPixels(assets / "prefabs/hud/timerLevelIndicator.json", "Clock")));
    return a;
}

// Boxes are 1.3 tall around the box row's height.
constexpr float kBoxHalfHeight = 0.65f;
// Holding slots are drawn as 1 x 1 squares.
constexpr float kSlotHalf = 0.5f;

} // namespace

// The hard badge and the timed level's clock sit between the top bar and the box row, clear of
// every level's boxes, holding slots and board.
TEST(BoardFit, IndicatorsStayAboveTheBoxRow) {
    const PlayArea area = ShippedPlayArea();
    EXPECT_GE(area.indicatorBottom, 8 + kBoxHalfHeight);
}

// Every shipped level's board lies inside the play area of the 540 x 960 canvas: under its
// holding row (and so under the box row), above the power-up bar and inside the canvas sides.
// Panels rest as they are placed while a screw pins them: a panel on one screw hangs at its
// centroid, so its place is where it stays.
TEST(BoardFit, EveryShippedBoardFitsThePlayArea) {
    const PlayArea area = ShippedPlayArea();
    const std::filesystem::path dir = std::filesystem::path(KNOT_TEST_ASSETS_DIR) / "levels";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name == "database.json") continue;
        ParseResult parsed = ParseLevelFile(ReadText(entry.path()));
        ASSERT_TRUE(parsed.data) << name;
        const LevelFileData& level = *parsed.data;
        ++levels;
        float top = 8 - kBoxHalfHeight; // the box row's bottom edge
        for (const auto& slot : level.holdingSlots)
            top = std::min(top, slot.position.y - kSlotHalf);
        for (const PanelData& panel : level.panels) {
            const Bounds b = PanelBounds(panel);
            EXPECT_GE(b.min.y, area.bottom) << name << ": " << panel.id << " reaches under the power-up bar";
            EXPECT_LE(b.max.y, top) << name << ": " << panel.id << " reaches into the holding row";
            EXPECT_GE(b.min.x, area.left) << name << ": " << panel.id << " sticks out on the left";
            EXPECT_LE(b.max.x, area.right) << name << ": " << panel.id << " sticks out on the right";
        }
        for (const auto& screw : level.screws) {
            EXPECT_GE(screw.position.y, area.bottom) << name << ": " << screw.id << " under the power-up bar";
            EXPECT_LE(screw.position.y, top) << name << ": " << screw.id << " in the holding row";
        }
    }
    EXPECT_GE(levels, 90);
}
