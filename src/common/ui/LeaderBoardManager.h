#pragma once
#include "common/ui/LeaderBoardList.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class CustomScrollRect;
class GameObject;
class RectTransform;
class Template;
} // namespace engine

namespace ui {

// One row view of a ranked list, on the root of the row template. The menus that use the list
// draw their own rows; the list only binds data, hides and shows them and wires their taps.
class ScrollItem : public engine::Behaviour {
public:
    // Shows a row; with no data the row's object switches itself off.
    virtual void UpdateCardView(IScrollItemData* data) = 0;
    // Shows only a rank number (the raised copy while the player's row moves).
    virtual void UpdateElevatedCard(int rank) = 0;
    // Hide or show the content while the row keeps its place.
    virtual void HideView() = 0;
    virtual void ShowView() = 0;
    virtual void BindButton(std::function<void()> action) = 0;
    virtual void EnableTouch() = 0;
    virtual void DisableTouch() = 0;

protected:
    // Without data the row hides and its object switches off; with data it is on and shown.
    // Whether it shows.
    bool ShowRow(bool hasData);
};

// A row view whose taps are one button's: bound to it, and switched with its interactable flag.
class ButtonScrollItem : public ScrollItem {
public:
    engine::Handle<engine::Button> button;

    void BindButton(std::function<void()> action) override;
    void EnableTouch() override;
    void DisableTouch() override;
};

// The pooled, scrolling ranked list on a scroll view: viewCount row views are rebound as the
// content crosses a span of contentPosResetCount rows, and the content is moved back by that span,
// so neither the views nor the content grow with the board. While the player's row is out of
// sight a copy is pinned to the viewport's edge; tapping it centres the row. The eased scrolls
// are moves of the content's entity (MoveAnchoredPosComponent), so a world must be running.
class LeaderBoardManager final : public engine::Behaviour {
public:
    engine::Ease animEase = engine::Ease::EaseInOutQuad;
    float animSpeed = 1000;                   // list units per second
    engine::Vec2 minMaxAnimDuration{0.2f, 1}; // seconds
    int contentPosResetCount = 10;
    int viewCount = 20;

    // Builds the list on the CustomScrollRect of this object, the rows from rowTemplate (whose
    // root carries a ScrollItem). The data is kept, not copied. A second call is refused.
    void Init(int initUserIndex, ILeaderBoardData* data, std::shared_ptr<const engine::Template> rowTemplate);

    // Eased scroll that centres the player's row; onStart and onEnd may be empty.
    void CenterUserCard(bool centerForAnim, std::function<void()> onStart = {},
                        std::function<void()> onEnd = {});
    // Moves the player's row to a new 0-based index: a raised copy floats while the list scrolls
    // beneath it and the rows it passes shift by one place.
    void PlacementChangeAnim(int targetIndex, std::function<void()> onAnimEnd = {},
                             std::function<void()> onAnimStart = {});

    void BringIndexToTop(int index) { BringIndexTo(index, PlacementType::Top); }
    void BringIndexToBottom(int index) { BringIndexTo(index, PlacementType::Bottom); }
    void BringIndexToCenter(int index) { BringIndexTo(index, PlacementType::Center); }
    void BringUserToTop() { BringIndexToTop(_currentUserIndex); }
    void BringUserToBottom() { BringIndexToBottom(_currentUserIndex); }
    void BringUserToCenter() { BringIndexToCenter(_currentUserIndex); }

    void EnableScrollInput();
    void DisableScrollInput();

    // What menus and tests read.
    int currentUserIndex() const { return _currentUserIndex; }
    int viewIndexOffset() const { return _viewIndexOffset; }
    bool hasActiveAnim() const { return _hasActiveAnim; }
    bool isMovingRank() const { return _scrollDirection != 0; }
    const std::vector<ScrollItem*>& infoCardViews() const { return _infoCardViews; }
    ScrollItem* stickyTopItem() const { return _stickyTopItem; }
    ScrollItem* stickyBottomItem() const { return _stickyBottomItem; }
    ScrollItem* elevatedUserCard() const { return _elevatedUserCard; }
    // P: the content's offset plus the rows the first view is past (0 shows the first row on top).
    float AbsolutePosition() const;
    const LeaderBoardLayout& layout() const { return layout_; }

    void Update() override;

private:
    enum class Phase { Idle, Centring, CentringForAnim, Moving, Landing };

    void BringIndexTo(int index, PlacementType placement);
    void RebindViews();
    // Puts the views top down in layout order, and sizes the content to them.
    void LayoutViews();
    void Recentre();
    void UpdatePinnedCopies();
    // The rows' clip gives up the band of each pinned copy showing, a row and a spacing deep.
    void FitRowClip();
    void SetPinnedTouch(bool on);
    // Eased move of the content to absolute position target; done when its component is gone.
    void MoveContentTo(float target, float duration);
    bool ContentMoveRunning() const;
    void EndCentring();
    void StartRankMove();
    void StepRankMove(float dt);
    void UpdateDataForAnim();
    void EndRankMove();
    float VisibleHeight() const;
    engine::RectTransform* Content() const;
    ScrollItem* MakeView(engine::GameObject* parent, const char* name);

    int _currentTargetUserIndex = -1;
    std::vector<ScrollItem*> _infoCardViews; // pool order
    std::vector<ScrollItem*> layoutOrder_;   // top to bottom on screen
    int _currentUserIndex = 0;
    engine::CustomScrollRect* _scrollView = nullptr;
    engine::GameObject* contentObject_ = nullptr;
    std::shared_ptr<const engine::Template> rowTemplate_;
    ScrollItem* _elevatedUserCard = nullptr;
    ScrollItem* userPooledView_ = nullptr;
    bool _snapEnabled = true;
    ScrollItem* _stickyTopItem = nullptr;
    ScrollItem* _stickyBottomItem = nullptr;
    // Between the viewport and the content: the clip that keeps the rows clear of the pinned
    // copies, and inside it a frame the viewport's size, so the content never moves with it.
    engine::RectTransform* rowClip_ = nullptr;
    engine::RectTransform* rowFrame_ = nullptr;
    float _infoCardWidth = 0;
    LeaderBoardLayout layout_; // h, s, N and the pool; its viewHeight is H
    bool _updatedDataForAnim = false;
    int _userStartIndex = 0;
    int _scrollDirection = 0;
    int _viewIndexOffset = 0;
    engine::Vec2 _previousVelocity{};
    bool _didUpdate = false;
    float _animDuration = 0;
    float _clampedAmount = 0;
    ILeaderBoardData* _leaderBoardData = nullptr;
    bool _hasActiveAnim = false;
    std::function<void()> _animEndAction;
    std::function<void()> centreEndAction_;

    Phase phase_ = Phase::Idle;
    // The raised row, in list units from the viewport's top to its top edge; where it began and
    // where its slot started on the board, for the slot that closes behind it.
    float elevatedTop_ = 0, elevatedStartTop_ = 0, userStartAbsolute_ = 0;
    float elevatedElapsed_ = 0;
    float userSlotHeight_ = 0; // the player's pooled view's height in the layout while it closes
};

} // namespace ui
