/*
 * Places child rects on a snake-shaped grid and animates the removal of the first one.
 * CellPosition turns an index into a position, and both the immediate layout and the animation
 * targets come from it. DeleteFirstElement only sets up the animations and a closing action;
 * Update has to run each frame to advance them, and it runs that action once none is still going.
 * The child list is rebuilt by Prepare at the start of either operation.
 */
#include "core/CustomGridLayout.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <utility>

namespace Ravi {

engine::Vec3 CustomGridLayout::CellPosition(int index) const {
    const int capacity = rowCount * colCount;
    int row = 0, col = 0;
    float extra = 0;
    if (index < capacity) {
        row = colCount != 0 ? index / colCount : 0;
        col = index - row * colCount;
        // Odd rows are mirrored: with 3 columns, index 3 is row 1, column 0, which becomes column
        // 2, right below index 2. The index test keeps -colCount out of this, since its row -1 is
        // odd as well and would otherwise land in the last column.
        if (row % 2 != 0 && index >= 1) col = colCount - 1 - col;
    } else {
        col = index - capacity + 2;
        row = rowCount - 1;
        extra = spacingX;
    }
    const float x = extra + offsetX + (elementWidth + spacingX) * static_cast<float>(col);
    // Y falls as rows go down, so row -1 lies one step above the grid.
    const float y = -(elementHeight + spacingY) * static_cast<float>(row) - offsetY;
    return {x, y, 0};
}

void CustomGridLayout::Prepare() {
    const engine::Transform& t = gameObject().transform();
    if (t.childCount() == 0) return;
    rectTransform_ = gameObject().rectTransform();
    if (const engine::RectTransform* r = rectTransform_.Get()) {
        width_ = r->size().x;
        height_ = r->size().y;
    }
    childTransforms.clear();
    // Children without a RectTransform are skipped, so an index in this list can differ from the
    // sibling index.
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (auto* rect = t.GetChild(i)->gameObject().rectTransform()) childTransforms.emplace_back(rect);
}

void CustomGridLayout::ChildPosFix() {
    Prepare();
    for (std::size_t i = 0; i < childTransforms.size(); ++i)
        if (engine::RectTransform* child = childTransforms[i].Get())
            child->SetLocalPosition(CellPosition(static_cast<int>(i)));
}

void CustomGridLayout::DeleteFirstElement(const engine::AnimationCurve& animMoveCurve, float animDuration,
                                          float animDelayTime, float inderDelay,
                                          std::function<void()> endAction) {
    Prepare();
    // Copied into a member because the animations read it on later frames, after the caller's
    // reference may have ended.
    moveCurve_ = animMoveCurve;
    animObjectList.clear();
    for (std::size_t i = 0; i < childTransforms.size(); ++i) {
        const engine::Handle<engine::RectTransform> child = childTransforms[i];
        const engine::Vec3 start = child.Get() ? child.Get()->localPosition() : engine::Vec3{};
        const engine::Vec3 target = CellPosition(i == 0 ? -colCount : static_cast<int>(i) - 1);
        engine::AnimObject a;
        a.animDuratin = animDuration;
        // With animDelayTime 0.5 and inderDelay 0.1, child 0 starts after 0.5 and child 2 after
        // 0.7.
        a.delayTime = static_cast<float>(i) * inderDelay + animDelayTime;
        a.animUpdated = [this, child, start, target](float t) {
            if (engine::RectTransform* r = child.Get())
                r->SetLocalPosition(start + (target - start) * moveCurve_.Evaluate(t));
        };
        a.Begin();
        animObjectList.push_back(std::move(a));
    }
    _startAnim = true;
    endAction_ = [this, endAction = std::move(endAction)] {
        if (!childTransforms.empty()) {
            if (engine::RectTransform* first = childTransforms.front().Get())
                engine::GameObject::Destroy(&first->gameObject());
            // Dropped from the list at once, so childCount() and GetChild() match the new layout
            // before endAction runs.
            childTransforms.erase(childTransforms.begin());
        }
        if (endAction) endAction();
    };
}

void CustomGridLayout::Update() {
    if (!_startAnim) return;
    bool running = false;
    for (engine::AnimObject& a : animObjectList)
        if (a.started()) {
            a.AnimUpdate(engine::Time::deltaTime());
            // Asked again after the update, which may have just finished this animation.
            running = running || a.started();
        }
    if (running) return;
    _startAnim = false;
    // The flag and the stored action are cleared before the call, so the action may itself start
    // another DeleteFirstElement without its setup being wiped.
    if (auto end = std::exchange(endAction_, nullptr)) end();
}

} // namespace Ravi
