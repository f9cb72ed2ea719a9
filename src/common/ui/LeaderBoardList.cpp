/*
 * Computes where a pooled leaderboard list scrolls and updates the ranks when the player moves. A
 * position is split into a content offset and a first-view index, and shifting both by whole spans
 * leaves their sum, the absolute position, unchanged.
 */
#include "common/ui/LeaderBoardList.h"

#include <cmath>

namespace ui {

float LeaderBoardLayout::Length(int count) const {
    if (count <= 0) return 0;
    return rowHeight * static_cast<float>(count) + rowSpacing * static_cast<float>(count - 1);
}

LeaderBoardLayout::Recentre LeaderBoardLayout::RecentreFor(float contentOffset, int viewIndexOffset) const {
    Recentre r{false, viewIndexOffset, contentOffset};
    const float span = Span();
    // An offset exactly on either edge does not move.
    if (span <= 0 || (contentOffset >= 0 && contentOffset <= span)) return r;
    const int step = contentOffset >= 0 ? contentPosResetCount : -contentPosResetCount;
    // Whole spans at once, so a long flick in one frame lands within a single span.
    const int k = contentOffset >= 0 ? static_cast<int>(std::ceil((contentOffset - span) / span))
                                     : static_cast<int>(std::ceil(-contentOffset / span));
    // With the defaults a span is 1100, so offset 2500 at index 0 gives k = 2, index 20 and offset
    // 300.
    const int newOffset = viewIndexOffset + k * step;
    if (newOffset < 0) return r;
    r.moved = true;
    r.viewIndexOffset = newOffset;
    r.contentOffset = contentOffset - static_cast<float>(k * step) * Pitch();
    return r;
}

LeaderBoardLayout::Recentre LeaderBoardLayout::JumpTo(int index, PlacementType placement, int count,
                                                      float visibleHeight) const {
    float d = Pitch() * static_cast<float>(index);
    if (placement == PlacementType::Center) d += rowHeight / 2 - visibleHeight / 2;
    if (placement == PlacementType::Bottom) d += rowHeight - visibleHeight;
    // A board shorter than the view has an upper bound of 0, so it stays at the top.
    d = std::clamp(d, 0.f, std::max(0.f, Length(count) - visibleHeight));
    const float span = Span();
    if (span <= 0) return {true, 0, d};
    const int spans = static_cast<int>(std::floor(d / span));
    return {true, spans * contentPosResetCount, d - static_cast<float>(spans) * span};
}

float LeaderBoardLayout::CentreTarget(int index, int count) const {
    const float t = Pitch() * static_cast<float>(index) + rowHeight / 2 - viewHeight / 2;
    return std::clamp(t, 0.f, std::max(0.f, Length(count) - viewHeight));
}

float LeaderBoardLayout::Duration(float distance, float speed, float minDuration, float maxDuration) {
    // A speed of zero or less takes the longest duration and avoids the division.
    const float d = speed > 0 ? std::fabs(distance) / speed : maxDuration;
    return std::clamp(d, minDuration, std::max(minDuration, maxDuration));
}

bool MovePlayerRow(ILeaderBoardData& data, int fromIndex, int toIndex) {
    const int count = data.GetCount();
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count || toIndex == fromIndex)
        return false;
    IScrollItemData* player = data.GetData(fromIndex + 1);
    const int direction = toIndex < fromIndex ? -1 : 1;
    // Ranks change before the list does, while indices still match rows. Moving 4 to 1 gives the
    // player rank 2, and ranks 4, 3, 2 become 5, 4, 3.
    for (int i = fromIndex;; i += direction) {
        IScrollItemData* row = data.GetData(i + 1);
        if (row == player)
            row->UpdateRank(toIndex + 1);
        else if (row)
            row->UpdateRank(row->GetRank() - direction); // a rising player pushes rows down a place
        if (i == toIndex) break;
    }
    data.Remove(player);
    // After the removal, toIndex is already the final index in both directions.
    data.Insert(toIndex, player);
    return true;
}

} // namespace ui
