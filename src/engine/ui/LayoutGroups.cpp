/*
 * Sizes and places the children of layout groups one axis at a time. CalculateLayoutInput turns
 * the children's sizes into the group's totals, and SetLayout hands out the space the rectangle
 * really has. Widths must be done first: the child list is gathered in the width pass, and flow
 * rows and flexible grids need the final width to know their height. LayoutSizesOf reads a nested
 * group's stored totals, so inner groups must be calculated before the groups around them.
 */
#include "engine/ui/LayoutGroups.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

float& Part(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float PartOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The length of count cells of size cell with spacing between them.
float Span(int count, float cell, float spacing) {
    // Three cells of 50 with spacing 10 take 170; no cells take 0 rather than a negative gap.
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing : 0;
}

// How many cells of size cell, spacing apart, fit in space (at least one).
int FitCount(float space, float cell, float spacing) {
    // Cells that take up no room would divide by zero, so there is no limit on them.
    if (cell + spacing <= 0) return INT_MAX;
    // The last cell needs no gap after it, so one spacing is added to the room: 170 gives 180 / 60
    // = 3. The small extra keeps rounding from losing a cell that just fits.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}

int CeilDiv(int n, int d) { // d may be INT_MAX: no n + d
    return d > 0 ? n / d + (n % d != 0 ? 1 : 0) : n;
}

} // namespace

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis) {
    LayoutSizes s;
    bool haveGroup = false;
    rect.gameObject().ForEachComponent<LayoutGroup>([&](const LayoutGroup& g) {
        // The first enabled group supplies the sizes and further ones are ignored.
        if (haveGroup || !g.isActiveAndEnabled()) return;
        haveGroup = true;
        s = g.totals(axis);
    });
    rect.gameObject().ForEachComponent<LayoutElement>([&](const LayoutElement& e) {
        if (!e.isActiveAndEnabled()) return;
        // A negative value means the element leaves that size alone; with several elements the
        // later one wins.
        if (e.min(axis) >= 0) s.min = e.min(axis);
        if (e.preferred(axis) >= 0) s.preferred = e.preferred(axis);
        if (e.flexible(axis) >= 0) s.flexible = e.flexible(axis);
    });
    // Preferred never falls below min: a group's 40 and 100 with an element min of 120 become 120
    // and 120.
    s.preferred = std::max(s.min, s.preferred);
    s.flexible = std::max(0.f, s.flexible);
    return s;
}

bool IgnoresLayout(const RectTransform& rect) {
    bool ignore = false;
    rect.gameObject().ForEachComponent<LayoutElement>([&ignore](const LayoutElement& e) {
        ignore = ignore || (e.isActiveAndEnabled() && e.ignoreLayout());
    });
    return ignore;
}

void LayoutBehaviour::SetDirty() {
    if (RectTransform* rt = gameObject().rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// --- LayoutGroup ------------------------------------------------------------------------------

void LayoutGroup::CalculateLayoutInput(int axis) {
    if (axis != 0) return; // widths come first: the children are gathered once per pass
    // The same list serves the height pass and both SetLayout calls, so a child added in between
    // is not seen until the next width pass.
    rectChildren_.clear();
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject& child = *self.child(i);
        RectTransform* rt = child.rectTransform();
        // What is left out here takes no space and no spacing, and SetLayout does not move it.
        if (rt && child.activeSelf() && !child.isDestroyed() && !IgnoresLayout(*rt))
            rectChildren_.push_back(rt);
    }
}

Vec2 LayoutGroup::rectSize() const {
    const RectTransform* rt = gameObject().rectTransform();
    return rt ? rt->size() : Vec2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment value counts through three rows of three: 5 is column 2 and row 1, giving 1
    // across and 0.5 down.
    const int a = static_cast<int>(childAlignment_);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
    // In a rect 300 wide with 10 padding on each side, content of 200 leaves 80, so centred
    // content starts at 50. When the content is too big the surplus is negative, and anything but
    // left or top alignment pushes the start back past the padding.
    const float surplus = PartOf(rectSize(), axis) - (contentSize + paddingAlong(axis));
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both anchors go to the left or top edge, so sizeDelta is the size itself and positions count
    // from that edge. A child of 40 at pos 20 with a centred pivot gets 40 across, or -40 down.
    Part(child.anchorMin, axis) = Part(child.anchorMax, axis) = axis == 0 ? 0.f : 1.f;
    Part(child.sizeDelta, axis) = size;
    // y is up while pos runs down from the top edge.
    Part(child.anchoredPosition, axis) =
        axis == 0 ? pos + size * child.pivot.x : -pos - size * (1 - child.pivot.y);
}

float LayoutGroup::ExtentOf(const RectTransform& child, int axis) {
    return PartOf(child.size(), axis);
}

// --- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes s;
    if (childControl_[axis]) {
        s = LayoutSizesOf(child, axis);
    } else {
        // A child whose size the group doesn't control counts at its present size for both min and
        // preferred, so it is never planned smaller.
        s.min = s.preferred = ExtentOf(child, axis);
    }
    // Forced expansion gives a child at least one share of the surplus and keeps a larger share of
    // its own.
    if (childForceExpand_[axis]) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Along the group's direction the children's sizes add up; across it the largest one counts.
// Preferred widths of 50 and 30 in a row with spacing 5 and 10 padding in all give 95.
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const float pad = paddingAlong(axis);
    LayoutSizes total{pad, pad, 0};
    const auto children = rectChildren();
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (Along(axis)) {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // Each child added a spacing, one more than there are gaps. An empty group added none and
    // stays at its padding.
    if (Along(axis) && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    SetTotals(axis, total);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = axis == 0 ? rectSize().x : rectSize().y;
    const float alignment = AlignmentOnAxis(axis);
    const bool control = childControl_[axis];
    auto place = [&](RectTransform& child, float pos, float space) {
        if (control)
            SetChildAlongAxis(child, axis, pos, space);
        else // keeps its size, placed inside the space it was given
            SetChildAlongAxis(child, axis, pos + (space - ExtentOf(child, axis)) * alignment,
                              ExtentOf(child, axis));
    };
    const auto children = rectChildren();
    if (!Along(axis)) {
        const float inner = size - paddingAlong(axis);
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            // Across the direction each child is placed on its own. With 80 inside the padding, a
            // preferred 50 stays 50, a flexible child takes 80, and a min of 100 stays 100 and
            // sticks out.
            const float space = Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            place(*child, StartOffset(axis, space), space);
        }
        return;
    }
    const LayoutSizes total = totals(axis);
    float pos = axis == 0 ? padding().left : padding().top;
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    // Room beyond the preferred total moves the whole line by the alignment when no child is
    // flexible; otherwise it is shared out. With 100 over and flexible values 1 and 3, the
    // children gain 25 and 75.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - paddingAlong(axis));
        else
            perFlexible = surplus / total.flexible;
    }
    // Short of the preferred total, every child gives up the same share of its way down to min.
    const float towardsPreferred =
        total.min != total.preferred ? Clamp01((size - total.min) / (total.preferred - total.min)) : 0.f;
    // With size 150 between a min total of 100 and a preferred total of 200 the share is 0.5, so a
    // child of 40 to 80 gets 60. Equal totals mean each child's min and preferred agree, so the
    // share of 0 used there changes nothing.
    for (std::size_t k = 0; k < children.size(); ++k) {
        RectTransform& child = *children[reverseArrangement_ ? children.size() - 1 - k : k];
        const LayoutSizes s = ChildSizes(child, axis);
        const float space = Lerp(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
        place(child, pos, space);
        pos += space + spacing_;
    }
}

// --- FlowLayoutGroup --------------------------------------------------------------------------

void FlowLayoutGroup::BreakRows(float innerWidth) {
    rowCounts_.clear();
    float x = 0;
    for (RectTransform* child : rectChildren()) {
        const float w = ExtentOf(*child, 0);
        // x already includes the spacing after the last child, so x + w is where this one would
        // end. With 100 inside, spacing 10 and widths 40, 50 and 30, the rows hold 2 and 1. A row
        // takes its first child even when that is too wide.
        if (!rowCounts_.empty() && rowCounts_.back() > 0 && x + w > innerWidth + 0.001f) {
            rowCounts_.push_back(0);
            x = 0;
        }
        if (rowCounts_.empty()) rowCounts_.push_back(0);
        ++rowCounts_.back();
        x += w + spacing_;
    }
}

void FlowLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const float pad = paddingAlong(axis);
    float total = 0;
    if (axis == 0) {
        // As wide as the widest child: any narrower and a child would not fit a row.
        for (RectTransform* child : rectChildren())
            total = std::max(total, ExtentOf(*child, 0));
    } else {
        // The rows are broken at the width the rectangle has now, so this height is right only
        // once the width pass has been laid out.
        BreakRows(rectSize().x - paddingAlong(0));
        std::size_t next = 0;
        for (int count : rowCounts_) {
            float tallest = 0;
            for (int k = 0; k < count; ++k)
                tallest = std::max(tallest, ExtentOf(*rectChildren()[next++], 1));
            total += tallest;
        }
        if (!rowCounts_.empty()) total += spacing_ * static_cast<float>(rowCounts_.size() - 1);
    }
    // Min and preferred are the same and nothing is flexible: a flow group never asks for surplus
    // room.
    SetTotals(axis, {total + pad, total + pad, 0});
}

void FlowLayoutGroup::SetLayout(int axis) {
    if (axis == 0) return; // rows depend on the width; both axes are placed once it is known
    const auto children = rectChildren();
    // The rows are broken again from the current width, so the counts match the rectangle being
    // filled.
    BreakRows(rectSize().x - paddingAlong(0));
    std::vector<float>& heights = rowHeights_;
    // The member buffer is refilled instead of a new one being made for each layout.
    heights.assign(rowCounts_.size(), 0.f);
    float blockHeight = 0;
    for (std::size_t r = 0, next = 0; r < rowCounts_.size(); ++r) {
        for (int k = 0; k < rowCounts_[r]; ++k)
            heights[r] = std::max(heights[r], ExtentOf(*children[next++], 1));
        blockHeight += heights[r] + (r > 0 ? spacing_ : 0);
    }
    float y = StartOffset(1, blockHeight);
    for (std::size_t r = 0, next = 0; r < rowCounts_.size(); ++r) {
        float rowWidth = 0;
        // Looks ahead from next without moving it; the placing loop below then walks the same
        // children and advances it.
        for (int k = 0; k < rowCounts_[r]; ++k)
            rowWidth += ExtentOf(*children[next + k], 0) + (k > 0 ? spacing_ : 0);
        // Each row is aligned by its own width, so a short last row can sit centred under full
        // ones.
        float x = StartOffset(0, rowWidth);
        for (int k = 0; k < rowCounts_[r]; ++k, ++next) {
            RectTransform& child = *children[next];
            const float w = ExtentOf(child, 0), h = ExtentOf(child, 1);
            SetChildAlongAxis(child, 0, x, w);
            // A lower child is aligned inside its row: 20 high in a row of 60, aligned to the
            // middle, it moves down by 20.
            SetChildAlongAxis(child, 1, y + (heights[r] - h) * AlignmentOnAxis(1), h);
            x += w + spacing_;
        }
        y += heights[r] + spacing_;
    }
}

// --- GridLayoutGroup --------------------------------------------------------------------------

void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1)
        Log::Warning("GridLayoutGroup '" + gameObject().name() + "': constraintCount below 1 is taken as 1");
    // SetLayout takes remainders by this count, so 0 must not get through.
    SetField(constraintCount_, std::max(1, count));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const int n = static_cast<int>(rectChildren().size());
    const float pad = paddingAlong(axis);
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    int minCells = 1, preferredCells = 1;
    // True on the axis whose cells the constraint counts: columns for widths, rows for heights.
    // Flexible is dealt with before this is used.
    const bool fixedHere = (axis == 0) == (constraint_ == GridConstraint::FixedColumnCount);
    if (constraint_ == GridConstraint::Flexible) {
        if (axis == 0) {
            // Asks for a roughly square grid, 4 columns for 10 children, while the min stays at
            // one column.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        } else { // as many rows as the width now set leaves for the columns
            const int across = FitCount(rectSize().x - padding().horizontal(), cellSize_.x, spacing_.x);
            minCells = preferredCells = CeilDiv(n, across);
        }
    } else if (fixedHere) {
        minCells = preferredCells = constraintCount_;
    } else {
        // The other axis follows from the fixed count: 7 children in 3 columns need 3 rows.
        minCells = preferredCells = CeilDiv(n, constraintCount_);
    }
    SetTotals(axis, {pad + Span(minCells, cell, gap),
                     pad + Span(std::max(minCells, preferredCells), cell, gap), 0});
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vec2 size = rectSize();
    int across = 1, down = 1;
    switch (constraint_) {
    case GridConstraint::FixedColumnCount:
        across = constraintCount_;
        down = std::max(1, CeilDiv(n, across));
        break;
    case GridConstraint::FixedRowCount:
        down = constraintCount_;
        across = std::max(1, CeilDiv(n, down));
        break;
    case GridConstraint::Flexible:
        // Both counts may be INT_MAX when cells take no room; they are cut to the number of
        // children or lines before any position is worked out.
        across = FitCount(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
        down = FitCount(size.y - padding().vertical(), cellSize_.y, spacing_.y);
        break;
    }
    const bool rowsFirst = startAxis_ == GridAxis::Horizontal;
    const int perLine = rowsFirst ? across : down;
    // A line is a row or a column, depending on the start axis; the last one may be only partly
    // full.
    const int lines = CeilDiv(n, perLine);
    // Alignment counts only cells in use: 2 children with room for 5 across are centred as a block
    // 2 wide.
    const int usedAcross = rowsFirst ? std::clamp(across, 1, n) : std::clamp(across, 1, lines);
    const int usedDown = rowsFirst ? std::clamp(down, 1, lines) : std::clamp(down, 1, n);
    const Vec2 start{StartOffset(0, Span(usedAcross, cellSize_.x, spacing_.x)),
                     StartOffset(1, Span(usedDown, cellSize_.y, spacing_.y))};
    const int corner = static_cast<int>(startCorner_);
    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 sits at column 2 of row 1 when rows fill first, and at column 1
        // of row 2 when columns do.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        // An odd corner value fills from the right and a value of 2 or 3 from the bottom, by
        // mirroring the index: with 3 across, 0 becomes 2.
        if (corner % 2 == 1) x = usedAcross - 1 - x;
        if (corner / 2 == 1) y = usedDown - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        // Positions across need the final height when cells run down first, so the height pass
        // places both.
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        if (axis == 1)
            SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                              cellSize_.y);
    }
}

// --- ContentSizeFitter ------------------------------------------------------------------------

void ContentSizeFitter::SetLayout(int axis) {
    // An unconstrained axis keeps the size it was given.
    if (fit_[axis] == FitMode::Unconstrained) return;
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    // Measures this same object, so a group on it must already have its totals for the axis.
    const LayoutSizes s = LayoutSizesOf(*rt, axis);
    const float wanted = fit_[axis] == FitMode::MinSize ? s.min : s.preferred;
    const GameObject* parent = gameObject().parent();
    const RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
    // Anchors set apart already span part of the parent, and sizeDelta holds only the difference.
    // Stretched over a parent of 400 with 300 wanted, it becomes -100; with the anchors together
    // it is the wanted size.
    const float stretch = PartOf(rt->anchorMax, axis) - PartOf(rt->anchorMin, axis);
    const float parentSize = parentRect ? PartOf(parentRect->size(), axis) : 0.f;
    Part(rt->sizeDelta, axis) = wanted - stretch * parentSize;
}

} // namespace engine
