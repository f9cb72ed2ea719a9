#pragma once
#include "board/levelfile/LevelFileData.h"

#include <optional>
#include <string>

namespace board {

// Signed distance in world units from a world point to a panel's outline: negative inside.
float PanelDistance(const PanelData& panel, Vec2 point);

// Whether a circle overlaps the panel (touching does not count): the overlap the tap's circle
// cast sees.
bool CircleOverlapsPanel(const PanelData& panel, Vec2 centre, float radius);

// The smallest upright rectangle around a panel's outline, in world space after the rotation.
struct Bounds {
    Vec2 min;
    Vec2 max;
};
Bounds PanelBounds(const PanelData& panel);

// World position of the outline's area centroid: the centre of mass of a panel of even density.
Vec2 PanelCentroid(const PanelData& panel);

// Why a polygon outline cannot be a panel (too few points, no area, crossing edges), if so.
std::optional<std::string> PolygonProblem(const std::vector<Vec2>& points);

float Distance(Vec2 a, Vec2 b);

} // namespace board
