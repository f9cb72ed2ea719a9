#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <span>
#include <vector>

namespace engine {

class RectTransform;

// Room kept free inside a layout group's rectangle, in canvas pixels.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Where children sit in a group's rectangle when they do not fill it.
enum class LayoutAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// What an element asks of the group that lays it out along one axis (0 across, 1 down): at least
// min, preferred when there is room, and flexible shares of what is left beyond that.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// An element's sizes along axis: those of an active layout group on it, overridden by the values
// an active LayoutElement sets; zero without either. preferred is never below min.
LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis);
// An active LayoutElement on it says to leave it out of its parent's layout.
bool IgnoresLayout(const RectTransform& rect);

// A behaviour whose fields are layout input: changing one (through its setter), or switching
// it on or off, marks its layout for rebuilding.
class LayoutBehaviour : public Behaviour {
public:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

protected:
    void SetDirty();
    template <class T> void SetField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
};

// Takes part in the layout pass: works out its object's sizes, then sets rectangles.
class LayoutController : public LayoutBehaviour {
protected:
    friend class LayoutRebuilder;
    // Innermost first: this object's own sizes along axis from its children's.
    virtual void CalculateLayoutInput(int axis) { (void)axis; }
    // Outermost first: the rectangles this controller sets, along axis.
    virtual void SetLayout(int axis) = 0;
    // Sets its own rectangle, not its children's: runs before the other controllers of its object.
    virtual bool controlsOwnRect() const { return false; }
};

// Lays out its active children (those without an ignoring LayoutElement) inside its rectangle
// less padding. Laid-out children are anchored to the group's top-left corner along each axis
// the group sets.
class LayoutGroup : public LayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { SetField(padding_, padding); }
    LayoutAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(LayoutAnchor alignment) { SetField(childAlignment_, alignment); }

    // Its own sizes along axis as worked out by the last layout pass.
    LayoutSizes totals(int axis) const { return totals_[axis]; }
    // The children it laid out in the last layout pass, in order.
    std::span<RectTransform* const> rectChildren() const { return rectChildren_; }

protected:
    void CalculateLayoutInput(int axis) override;
    void SetTotals(int axis, LayoutSizes sizes) { totals_[axis] = sizes; }

    Vec2 rectSize() const;
    float paddingAlong(int axis) const { return axis == 0 ? padding_.horizontal() : padding_.vertical(); }
    // 0, 0.5 or 1: where along axis childAlignment puts what does not fill it.
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size (padding not counted) starts along axis, from the left or top edge.
    float StartOffset(int axis, float contentSize) const;
    // Places child pos from the group's left (axis 0) or top (axis 1) edge, with size along axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // The child's current size along axis.
    static float ExtentOf(const RectTransform& child, int axis);

private:
    void EngineChildrenChanged() override { SetDirty(); }

    RectOffset padding_;
    LayoutAnchor childAlignment_ = LayoutAnchor::UpperLeft;
    LayoutSizes totals_[2];
    std::vector<RectTransform*> rectChildren_; // refilled by each pass; keeps its room
};

// Children in a row (horizontal) or a column (vertical, top down), spacing apart. With
// childControl the group sets their sizes along that axis from their layout sizes, otherwise they
// keep their own; with childForceExpand they share the room left over (a child that keeps its size
// is then placed by childAlignment inside its share).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetField(spacing_, spacing); }
    bool childControlWidth() const { return childControl_[0]; }
    void SetChildControlWidth(bool on) { SetField(childControl_[0], on); }
    bool childControlHeight() const { return childControl_[1]; }
    void SetChildControlHeight(bool on) { SetField(childControl_[1], on); }
    bool childForceExpandWidth() const { return childForceExpand_[0]; }
    void SetChildForceExpandWidth(bool on) { SetField(childForceExpand_[0], on); }
    bool childForceExpandHeight() const { return childForceExpand_[1]; }
    void SetChildForceExpandHeight(bool on) { SetField(childForceExpand_[1], on); }
    // Lays the children out last first.
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool on) { SetField(reverseArrangement_, on); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    // The children go one after another along axis (not side by side across it).
    bool Along(int axis) const { return (axis == 1) == vertical_; }
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;

    bool vertical_;
    float spacing_ = 0;
    bool childControl_[2] = {false, false};
    bool childForceExpand_[2] = {true, true};
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
// Flexible fits as many cells across (and down) as the rectangle holds.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of cellSize, filled from startCorner along startAxis first; the block of
// cells is placed by childAlignment. Every child is sized to the cell.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { SetField(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { SetField(spacing_, spacing); }
    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner) { SetField(startCorner_, corner); }
    GridAxis startAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis) { SetField(startAxis_, axis); }
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint) { SetField(constraint_, constraint); }
    // Columns or rows of a fixed constraint; at least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count);

protected:
    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

// Children left to right in rows, each keeping its own size, spacing apart along a row and
// between rows; a child that would pass the right edge (less padding) starts the next row. Each
// row is placed across by childAlignment, the block of rows down by it.
class FlowLayoutGroup final : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetField(spacing_, spacing); }

    // The children of each row of the last layout pass, counted.
    std::span<const int> rowCounts() const { return rowCounts_; }

protected:
    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    // Splits the children into rows for the given inner width.
    void BreakRows(float innerWidth);

    float spacing_ = 0;
    std::vector<int> rowCounts_;
    std::vector<float> rowHeights_;
};

// Overrides the layout sizes of its object (values below 0 leave that size to the object), or
// keeps it out of its parent's layout altogether.
class LayoutElement final : public LayoutBehaviour {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { SetField(ignoreLayout_, on); }
    float minWidth() const { return min_[0]; }
    void SetMinWidth(float v) { SetField(min_[0], v); }
    float minHeight() const { return min_[1]; }
    void SetMinHeight(float v) { SetField(min_[1], v); }
    float preferredWidth() const { return preferred_[0]; }
    void SetPreferredWidth(float v) { SetField(preferred_[0], v); }
    float preferredHeight() const { return preferred_[1]; }
    void SetPreferredHeight(float v) { SetField(preferred_[1], v); }
    float flexibleWidth() const { return flexible_[0]; }
    void SetFlexibleWidth(float v) { SetField(flexible_[0], v); }
    float flexibleHeight() const { return flexible_[1]; }
    void SetFlexibleHeight(float v) { SetField(flexible_[1], v); }

    float min(int axis) const { return min_[axis]; }
    float preferred(int axis) const { return preferred_[axis]; }
    float flexible(int axis) const { return flexible_[axis]; }

private:
    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its layout sizes along each fitted axis, so a list's content grows
// and shrinks with what a layout group on the same object lays out.
class ContentSizeFitter final : public LayoutController {
public:
    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode mode) { SetField(fit_[0], mode); }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode mode) { SetField(fit_[1], mode); }

protected:
    void SetLayout(int axis) override;
    bool controlsOwnRect() const override { return true; }

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
