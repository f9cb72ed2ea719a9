#pragma once
#include "board/pieces/BoardTypes.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The level file: one JSON document per level scene (assets/levels/<SceneName>.json), written
// by designers and read by the level loader. assets/levels/README.md describes every key.
namespace board {

using board::ColorType;
using board::kColorCount;
using board::kShapeCount;
using board::ScrewShape;

std::string_view ColorName(ColorType c);
std::string_view ShapeName(ScrewShape s);
std::optional<ColorType> ColorFromName(std::string_view name);
std::optional<ScrewShape> ShapeFromName(std::string_view name);

struct Vec2 {
    float x = 0;
    float y = 0;
};

// Board layers (sorting) run 9..19; engine object layers 0..31. Higher lies over lower.
inline constexpr int kMinBoardLayer = 9;
inline constexpr int kMaxBoardLayer = 19;
inline constexpr int kMaxObjectLayer = 31;

// The part of the world the camera shows: x -5..5, y -9..9, origin at the centre. The box row
// sits at height 8, because every box change slides boxes to that height.
inline constexpr float kViewHalfWidth = 5.0f;
inline constexpr float kViewHalfHeight = 9.0f;
inline constexpr Vec2 kBoxRowAnchor{0, 8};

// A holding slot is drawn as a 1-unit square around its position; a box is 1.3 tall, centred on
// the box row's height.
inline constexpr float kHoldingSlotSize = 1.0f;
inline constexpr float kBoxHeight = 1.3f;

// The holding slots share one row under the box row with the extra slots the power-up and a
// continue add beside its ends, 1.2 apart (Setting.bonusSlotWidth). Across the 10-unit view such
// a row shows (10 - 1) / 1.2 + 1 = 8 slots, and a continue after running out of slots adds 2.
inline constexpr int kMaxHoldingSlots = 6;

struct BoxData {
    ColorType color = ColorType::Green;
    int slotCount = 0;
    std::vector<ScrewShape> shapes; // one per slot from the left; at least slotCount entries
};

struct HoldingSlotData {
    int order = 0;
    Vec2 position;
};

enum class PanelShapeType { Rect, RoundedRect, Circle, Polygon };

struct PanelShape {
    PanelShapeType type = PanelShapeType::Rect;
    Vec2 size;                // rect, roundedRect: full width and height
    float radius = 0;         // circle: radius; roundedRect: corner radius
    std::vector<Vec2> points; // polygon: outline around the panel's position, unrotated
};

struct PanelData {
    std::string id;
    ColorType color = ColorType::Green;
    int layer = kMinBoardLayer;
    int objectLayer = kMinBoardLayer;
    Vec2 position;
    float rotation = 0; // degrees, counter-clockwise
    PanelShape shape;
    std::vector<std::string> screws; // the screws that pin this panel
};

struct ScrewData {
    std::string id;
    ColorType color = ColorType::Green;
    ScrewShape shape = ScrewShape::Phillips;
    int layer = kMinBoardLayer;
    int objectLayer = kMinBoardLayer;
    Vec2 position;
};

struct ScrewPair {
    std::string first;
    std::string second;
};

struct ChainData {
    std::string master;
    std::string slave;
};

struct KeyLockData {
    std::string key;  // the screw that carries the key
    std::string lock; // the locked screw it opens
};

struct BlockerData {
    std::vector<ScrewPair> ropes;
    std::vector<ChainData> chains;
    std::map<std::string, int> ice;   // screw id -> melt steps already taken (0..2)
    std::map<std::string, int> bombs; // screw id -> moves left (>= 1)
    std::vector<KeyLockData> keys;
    std::map<std::string, bool> shutters; // screw id -> starts open
    std::vector<ScrewPair> colorSwaps;

    bool Empty() const {
        return ropes.empty() && chains.empty() && ice.empty() && bombs.empty() && keys.empty() &&
               shutters.empty() && colorSwaps.empty();
    }
};

struct LevelFileData {
    int format = 1;
    float screwRadius = 0.3f; // the screw collider
    Vec2 boxRowAnchor = kBoxRowAnchor;
    std::vector<BoxData> boxes;
    std::vector<HoldingSlotData> holdingSlots;
    std::vector<PanelData> panels;
    std::vector<ScrewData> screws;
    BlockerData blockers;
};

// One thing wrong with a level, named by the object it concerns ("level" for the file
// itself, "box 2" and "holding slot 1" for the unnamed pieces, else the panel or screw id).
struct Problem {
    std::string id;
    std::string message;
};

std::string FormatProblem(const Problem& p);

} // namespace board
