#pragma once
#include <algorithm>
#include <memory>
#include <vector>

// The ranked list the competitive events share: its rows' data and the arithmetic of a list that
// keeps a fixed pool of row views and shifts its content back by whole spans of rows, so it
// never grows with the board. Positions are in list units, 0 at the top, growing downwards.
namespace ui {

// One row's data.
class IScrollItemData {
public:
    virtual ~IScrollItemData() = default;
    virtual int GetRank() const = 0; // 1-based, as shown
    virtual void UpdateRank(int newRank) = 0;
};

// The rows of one board.
class ILeaderBoardData {
public:
    virtual ~ILeaderBoardData() = default;
    // The row of a 1-based rank; null outside 1 .. count.
    virtual IScrollItemData* GetData(int rank) = 0;
    virtual int GetCount() const = 0;
    virtual void Remove(IScrollItemData* item) = 0;
    // At a 0-based index, clamped to the list.
    virtual void Insert(int index, IScrollItemData* item) = 0;
};

// Over a list the caller builds and keeps (shared, not copied).
template <class T> class LeaderBoardData final : public ILeaderBoardData {
public:
    explicit LeaderBoardData(std::vector<T*>& itemDataList) : itemDataList_(itemDataList) {}
    IScrollItemData* GetData(int rank) override {
        if (rank < 1 || rank > GetCount()) return nullptr;
        return itemDataList_[static_cast<std::size_t>(rank - 1)];
    }
    int GetCount() const override { return static_cast<int>(itemDataList_.size()); }
    void Remove(IScrollItemData* item) override {
        const auto it = std::find_if(itemDataList_.begin(), itemDataList_.end(),
                                     [item](T* row) { return static_cast<IScrollItemData*>(row) == item; });
        if (it != itemDataList_.end()) itemDataList_.erase(it);
    }
    void Insert(int index, IScrollItemData* item) override {
        T* row = dynamic_cast<T*>(item);
        if (!row) return;
        index = std::clamp(index, 0, GetCount());
        itemDataList_.insert(itemDataList_.begin() + index, row);
    }

private:
    std::vector<T*>& itemDataList_;
};

enum class PlacementType { Top = 0, Bottom = 1, Center = 2 };

// The list's geometry: row height h and spacing s, the rows in one recentring span (N), the
// pooled views and the visible height H.
struct LeaderBoardLayout {
    float rowHeight = 100;         // h
    float rowSpacing = 10;         // s
    int contentPosResetCount = 10; // N
    int viewCount = 20;
    float viewHeight = 800; // H

    float Pitch() const { return rowHeight + rowSpacing; } // R
    float Span() const { return Pitch() * static_cast<float>(contentPosResetCount); }
    // L: the whole board's length; 0 for an empty board.
    float Length(int count) const;
    // How many views a board of count rows needs.
    int ViewsFor(int count) const { return std::clamp(count, 0, viewCount); }

    // Where the scroll is: the content's offset plus the rows the first view is past.
    float AbsolutePosition(float contentOffset, int viewIndexOffset) const {
        return contentOffset + Pitch() * static_cast<float>(viewIndexOffset);
    }

    // A recentring of the content: the new first-view offset and how far the content moves.
    struct Recentre {
        bool moved = false;
        int viewIndexOffset = 0;
        float contentOffset = 0;
    };
    // Content beyond one span is brought back by whole spans; never to a negative offset.
    Recentre RecentreFor(float contentOffset, int viewIndexOffset) const;

    // A jump that puts row index at the top, bottom or centre of a visible height.
    Recentre JumpTo(int index, PlacementType placement, int count, float visibleHeight) const;

    // Whether the pinned copies of the player's row show at absolute position p.
    bool ShowTopCopy(float p, int userIndex) const { return p > Pitch() * static_cast<float>(userIndex); }
    bool ShowBottomCopy(float p, int userIndex) const {
        return p < Pitch() * static_cast<float>(userIndex + 1) - viewHeight;
    }

    // The absolute position that centres row index, clamped to the board.
    float CentreTarget(int index, int count) const;
    // An animation's length for a distance at a speed, clamped to [minDuration, maxDuration].
    static float Duration(float distance, float speed, float minDuration, float maxDuration);
};

// The data side of moving the player's row from one index to another: the player takes the new
// rank, every row passed moves one place the other way, and the player's row is moved in the list.
// False (nothing changes) for an index out of range or equal to the current one.
bool MovePlayerRow(ILeaderBoardData& data, int fromIndex, int toIndex);

} // namespace ui
