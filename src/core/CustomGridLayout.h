#pragma once
#include "core/RaviBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Transform.h"
#include "engine/ui/AnimObject.h"

#include <functional>
#include <vector>

namespace Ravi {

// Lays its children out in a snake: rows 0, 2, 4 ... fill left to right, rows 1, 3 ... right to
// left. Children beyond rowCount x colCount line up on the last row, one spacingX further right.
// DeleteFirstElement sends the first child up out of the grid and moves every other one cell
// back along the snake, each interDelay after the one before.
class CustomGridLayout : public RaviBehaviour {
public:
    int rowCount = 1;
    int colCount = 1;
    float spacingX = 0, spacingY = 0;
    float offsetX = 0, offsetY = 0;
    float elementWidth = 100, elementHeight = 100;

    // The local position of the cell of index i (z 0); index -colCount is column 0 of row -1.
    engine::Vec3 CellPosition(int index) const;

    void ChildPosFix();
    void DeleteFirstElement(const engine::AnimationCurve& animMoveCurve, float animDuration,
                            float animDelayTime, float inderDelay, std::function<void()> endAction);

    std::size_t childCount() const { return childTransforms.size(); }
    engine::RectTransform* GetChild(std::size_t index) const { return childTransforms.at(index).Get(); }
    bool animating() const { return _startAnim; }

    void Update() override;

private:
    void Prepare();

    std::vector<engine::Handle<engine::RectTransform>> childTransforms;
    engine::Handle<engine::RectTransform> rectTransform_;
    float width_ = 0, height_ = 0;
    std::vector<engine::AnimObject> animObjectList;
    engine::AnimationCurve moveCurve_;
    std::function<void()> endAction_;
    bool _startAnim = false;
};

} // namespace Ravi
