/*
 * Runs a scrolling ranked list over a board with a limited pool of row views. Pool slot i shows
 * board row _viewIndexOffset + i, and layoutOrder_ holds the order on screen, which differs from
 * pool order only between StartRankMove and UpdateDataForAnim. Each Update recentres the content,
 * steps the current phase and then settles the pinned copies. A plain centring goes from Centring
 * back to Idle; a rank move may start with CentringForAnim, then goes through Moving and Landing.
 * _hasActiveAnim spans the whole sequence and makes both entry points refuse a second one. Init
 * must succeed first, since the rest relies on the content and the pool it sets up.
 */
#include "common/ui/LeaderBoardManager.h"

#include "common/ui/LoopedAnchoredMovement.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/CustomScrollRect.h"
#include "engine/ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui {
namespace {

// The raised row grows to this scale in kRaiseTime seconds while it already travels, and shrinks
// back to 1 in kLandTime seconds after it has arrived.
constexpr float kRaisedScale = 1.05f;
constexpr float kRaiseTime = 0.1f;
constexpr float kLandTime = 0.15f;

// Offsets grow upwards, so a distance from the parent's top is negated: top 110 becomes y -110.
// The height is floored at 0 because LayoutViews can pass a negative one for the slot that is
// closing.
void PlaceTop(engine::RectTransform& r, float top, float width, float height) {
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -top};
    r.sizeDelta = {width, std::max(0.f, height)};
}

} // namespace

// Null until Init has accepted a scroll view with content.
engine::RectTransform* LeaderBoardManager::Content() const {
    return contentObject_ ? contentObject_->rectTransform() : nullptr;
}

float LeaderBoardManager::AbsolutePosition() const {
    const engine::RectTransform* content = Content();
    return layout_.AbsolutePosition(content ? content->anchoredPosition.y : 0, _viewIndexOffset);
}

// The viewport's sizeDelta is taken as its difference from this object's height: a list 600 high
// with a delta of -40 shows 560. A viewport that is this object itself adds nothing. Only
// BringIndexTo uses this; the eased moves use layout_.viewHeight.
float LeaderBoardManager::VisibleHeight() const {
    const engine::RectTransform* viewport = _scrollView ? _scrollView->viewport.Get() : nullptr;
    return layout_.viewHeight +
           (viewport && viewport != gameObject().rectTransform() ? viewport->sizeDelta.y : 0);
}

// Returns null after a warning when there is no usable row, and destroys an instance that lacks a
// ScrollItem. Callers carry on without it: the pool stays shorter, or the pinned or raised copy is
// absent.
ScrollItem* LeaderBoardManager::MakeView(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = rowTemplate_->Instantiate(&parent->transform());
    ScrollItem* item = o ? o->GetComponent<ScrollItem>() : nullptr;
    if (!item) {
        engine::Log::Warning("LeaderBoardManager: the row template " + rowTemplate_->source() +
                             " has no ScrollItem on its root");
        if (o) engine::GameObject::Destroy(o);
        return nullptr;
    }
    o->SetName(name);
    return item;
}

// LayoutViews skips inactive objects, so a row switched off here takes up no space in the list.
bool ScrollItem::ShowRow(bool hasData) {
    if (!hasData) {
        HideView();
        gameObject().SetActive(false);
        return false;
    }
    gameObject().SetActive(true);
    ShowView();
    return true;
}

// Adds a listener and leaves earlier ones in place, so binding a view twice makes one tap run both
// actions.
void ButtonScrollItem::BindButton(std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

void ButtonScrollItem::EnableTouch() {
    if (engine::Button* b = button.Get()) b->interactable = true;
}

void ButtonScrollItem::DisableTouch() {
    if (engine::Button* b = button.Get()) b->interactable = false;
}

// The data pointer is stored only after the checks have passed, so a refused setup leaves Update
// idle and Init can be called again. The board must outlive this object, which reads it on each
// rebind.
void LeaderBoardManager::Init(int initUserIndex, ILeaderBoardData* data,
                              std::shared_ptr<const engine::Template> rowTemplate) {
    if (_leaderBoardData) {
        engine::Log::Warning("LeaderBoardManager: Init called twice on " + gameObject().name());
        return;
    }
    _scrollView = gameObject().GetComponent<engine::CustomScrollRect>();
    engine::RectTransform* content = _scrollView ? _scrollView->content.Get() : nullptr;
    if (!_scrollView || !content || !data || !rowTemplate) {
        engine::Log::Warning("LeaderBoardManager: " + gameObject().name() +
                             " needs a CustomScrollRect with content, the board and a row template");
        return;
    }
    contentObject_ = &content->gameObject();
    // The list places its rows itself (a closing slot, the pool's order), so a layout group on
    // the content only gives the spacing.
    if (auto* column = contentObject_->GetComponent<engine::VerticalLayoutGroup>()) {
        layout_.rowSpacing = column->spacing();
        column->SetEnabled(false);
    } else {
        layout_.rowSpacing = 0;
    }
    // The height is read once, so this object needs its final size before Init runs.
    if (const engine::RectTransform* own = gameObject().rectTransform()) layout_.viewHeight = own->size().y;
    // Both counts are public settings; a zero or negative value is raised to 1.
    layout_.contentPosResetCount = std::max(1, contentPosResetCount);
    layout_.viewCount = std::max(1, viewCount);
    _leaderBoardData = data;
    rowTemplate_ = std::move(rowTemplate);
    _currentUserIndex = initUserIndex;

    const int count = data->GetCount();
    const int views = layout_.ViewsFor(count);
    // A bad index only gets a warning: the rows are still built, but PlacementChangeAnim refuses
    // to move a player who is outside the board.
    if (count > 0 && (initUserIndex < 0 || initUserIndex >= count))
        engine::Log::Warning("LeaderBoardManager: the player's index " + std::to_string(initUserIndex) +
                             " is outside a board of " + std::to_string(count));
    _infoCardViews.reserve(static_cast<std::size_t>(views));
    for (int i = 0; i < views; ++i) {
        ScrollItem* view = MakeView(contentObject_, std::to_string(i + 1).c_str());
        if (!view) break;
        // The first row's size stands for them all; the layout, the pinned copies and the raised
        // copy take their width and height from it.
        if (i == 0) {
            const engine::Vec2 size = view->gameObject().rectTransform()->size();
            _infoCardWidth = size.x;
            layout_.rowHeight = size.y;
        }
        // GetData counts from 1 while rows and pool slots count from 0, hence the + 1 here and
        // wherever a row is looked up.
        view->UpdateCardView(data->GetData(i + 1));
        _infoCardViews.push_back(view);
    }
    layoutOrder_ = _infoCardViews;
    RebindViews();
    if (_infoCardViews.empty()) return; // an empty board has no rows and nothing to pin

    engine::GameObject* viewport =
        _scrollView->viewport ? &_scrollView->viewport->gameObject() : &gameObject();
    // Content that is not a direct child of the viewport gets no clip; rowClip_ then stays null
    // and FitRowClip does nothing.
    if (contentObject_->parent() == viewport) {
        // The copies lie over the viewport's edges; the rows are clipped short of them, a spacing
        // clear, as the rows are of one another.
        const std::size_t at = contentObject_->siblingIndex();
        engine::GameObject* clip =
            engine::GameObject::Create("RowClip", &viewport->transform(), engine::TransformKind::Rect);
        engine::GameObject* frame =
            clip ? engine::GameObject::Create("RowFrame", &clip->transform(), engine::TransformKind::Rect)
                 : nullptr;
        if (frame) {
            clip->AddComponent<engine::RectMask>();
            // The clip takes over the content's old place among the siblings, so it keeps the same
            // drawing order towards its neighbours.
            clip->SetSiblingIndex(at);
            rowClip_ = clip->rectTransform();
            rowFrame_ = frame->rectTransform();
            for (engine::RectTransform* r : {rowClip_, rowFrame_}) {
                // Stretched anchors make a sizeDelta of 0 mean the parent's full size, which is
                // what FitRowClip counts its offsets from.
                r->anchorMin = {0, 0};
                r->anchorMax = {1, 1};
                r->pivot = {0.5f, 0.5f};
            }
            contentObject_->SetParent(frame, false);
            FitRowClip();
        }
    }
    // Anchor and pivot share the same edge, 1 for the top and 0 for the bottom, so position zero
    // sits flush with it. A copy starts switched off and UpdatePinnedCopies decides when it shows.
    // Its tap jumps through BringIndexTo, without easing.
    const auto pin = [&](const char* name, float anchorY) {
        ScrollItem* copy = MakeView(viewport, name);
        if (!copy) return copy;
        engine::RectTransform& r = *copy->gameObject().rectTransform();
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, anchorY};
        r.anchoredPosition = {};
        r.sizeDelta = {_infoCardWidth, layout_.rowHeight};
        copy->UpdateCardView(data->GetData(initUserIndex + 1));
        copy->BindButton([this] { BringUserToCenter(); });
        copy->gameObject().SetActive(false);
        return copy;
    };
    _stickyTopItem = pin("TopCard", 1);
    _stickyBottomItem = pin("BottomCard", 0);
}

// Binds each pool slot to its row and lays the views out again. With an offset of 10, slot 3 shows
// row 13, which is GetData(14). It has to run after a change to the offset, the pool order or the
// data.
void LeaderBoardManager::RebindViews() {
    if (!_leaderBoardData) return;
    for (std::size_t i = 0; i < _infoCardViews.size(); ++i) {
        ScrollItem* view = _infoCardViews[i];
        const int row = _viewIndexOffset + static_cast<int>(i);
        IScrollItemData* data = _leaderBoardData->GetData(row + 1);
        if (data && !view->gameObject().activeSelf()) view->gameObject().SetActive(true);
        // Binding may show a view's content again, as ShowRow does, so the hiding below has to
        // follow it. The player's own view is not shown again until the data has changed, because
        // the raised copy stands for it.
        view->UpdateCardView(data); // rows past the board switch themselves off
        // The slot where the raised row lands stays empty until it is there.
        if (_scrollDirection != 0 && row == _currentTargetUserIndex)
            view->HideView();
        else if (!(_scrollDirection != 0 && view == userPooledView_ && !_updatedDataForAnim))
            view->ShowView();
    }
    LayoutViews();
}

// Stacks the active views from the top and drops the spacing after the last one: three rows of 100
// with a spacing of 10 make the content 320 high.
void LeaderBoardManager::LayoutViews() {
    engine::RectTransform* content = Content();
    if (!content) return;
    float top = 0;
    bool any = false;
    for (ScrollItem* view : layoutOrder_) {
        engine::GameObject& o = view->gameObject();
        if (!o.activeSelf()) continue;
        // The player's old slot uses its shrinking height only until the data changes; after that
        // its view sits at the landing place with a full row's height.
        const float height = view == userPooledView_ && phase_ == Phase::Moving && !_updatedDataForAnim
                                 ? userSlotHeight_
                                 : layout_.rowHeight;
        PlaceTop(*o.rectTransform(), top, _infoCardWidth, height);
        top += height + layout_.rowSpacing;
        any = true;
    }
    content->sizeDelta.y = any ? top - layout_.rowSpacing : 0;
}

// Changes the content offset and the index offset together so that the absolute position stays the
// same. With a pitch of 110, going from offset 1150 to 50 is a shift of -1100, made up for by an
// index offset 10 higher.
void LeaderBoardManager::Recentre() {
    engine::RectTransform* content = Content();
    if (!content || _infoCardViews.empty()) return;
    const auto r = layout_.RecentreFor(content->anchoredPosition.y, _viewIndexOffset);
    if (!r.moved) return;
    const float shift = r.contentOffset - content->anchoredPosition.y;
    _viewIndexOffset = r.viewIndexOffset;
    // The scroll view measures its speed from the content's moves; the jump is not one of them.
    _previousVelocity = _scrollView->velocity();
    // The next Update gives the saved velocity back before it recentres again, so a fling
    // continues across the jump.
    _didUpdate = true;
    content->anchoredPosition.y = r.contentOffset;
    // The scroll view's own start position dates from before the jump and has to move by the same
    // amount.
    _scrollView->UpdateContentStartPos({0, shift});
    RebindViews();
}

// Does nothing during a rank move, when _snapEnabled is off, or unless both copies exist.
void LeaderBoardManager::UpdatePinnedCopies() {
    if (!_snapEnabled || !_stickyTopItem || !_stickyBottomItem) return;
    const float p = AbsolutePosition();
    IScrollItemData* user = _leaderBoardData->GetData(_currentUserIndex + 1);
    // Data is bound only when a copy switches on. A rank move switches both off, so a copy that
    // appears afterwards picks up the player's new row.
    const auto set = [user](ScrollItem* copy, bool show) {
        if (copy->gameObject().activeSelf() == show) return;
        copy->gameObject().SetActive(show);
        if (show) copy->UpdateCardView(user);
    };
    set(_stickyTopItem, layout_.ShowTopCopy(p, _currentUserIndex));
    set(_stickyBottomItem, layout_.ShowBottomCopy(p, _currentUserIndex));
    FitRowClip();
}

// The clip shrinks and the frame inside it grows by the same amount, with opposite offsets, so the
// content stays put. With rows of 100, a spacing of 10 and only the top copy showing, the clip
// gets height -110 and y -55, which lowers its top edge by 110 and leaves the bottom one; the
// frame gets +110 and +55.
void LeaderBoardManager::FitRowClip() {
    if (!rowClip_ || !rowFrame_) return;
    const auto band = [this](const ScrollItem* copy) {
        return copy && copy->gameObject().activeSelf() ? layout_.rowHeight + layout_.rowSpacing : 0.f;
    };
    const float top = band(_stickyTopItem), bottom = band(_stickyBottomItem);
    rowClip_->sizeDelta = {0, -(top + bottom)};
    rowClip_->anchoredPosition = {0, (bottom - top) / 2};
    rowFrame_->sizeDelta = {0, top + bottom};
    rowFrame_->anchoredPosition = {0, (top - bottom) / 2};
}

// Taps are off during an animation, as BringUserToCenter would otherwise jump the content in the
// middle of an eased move.
void LeaderBoardManager::SetPinnedTouch(bool on) {
    for (ScrollItem* copy : {_stickyTopItem, _stickyBottomItem}) {
        if (!copy) continue;
        if (on)
            copy->EnableTouch();
        else
            copy->DisableTouch();
    }
}

void LeaderBoardManager::EnableScrollInput() {
    if (_scrollView) _scrollView->vertical = true;
}

void LeaderBoardManager::DisableScrollInput() {
    if (_scrollView) _scrollView->vertical = false;
}

// Jumps at once. The index offset may change with the content offset, so the rows are bound again.
void LeaderBoardManager::BringIndexTo(int index, PlacementType placement) {
    engine::RectTransform* content = Content();
    if (!content || _infoCardViews.empty()) return;
    const auto jump = layout_.JumpTo(index, placement, _leaderBoardData->GetCount(), VisibleHeight());
    _viewIndexOffset = jump.viewIndexOffset;
    content->anchoredPosition.y = jump.contentOffset;
    RebindViews();
}

// Start and target are absolute positions, not content offsets: a recentre in mid-move changes the
// offset but not the absolute position. The content must exist, which callers ensure by returning
// early on an empty pool.
void LeaderBoardManager::MoveContentTo(float target, float duration) {
    engine::RectTransform* content = Content();
    const float p = AbsolutePosition();
    ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*contentObject_);
    ecs::World* world = Ravi::Ecs::EntityProvider::Of(*contentObject_).world();
    if (e.IsNull() || !world) {
        // Content offset and absolute position differ by a fixed amount here, so adding the
        // difference is enough: from 300 to 500 the offset grows by 200.
        content->anchoredPosition.y += target - p; // no world to ease it: jump there
        return;
    }
    MoveAnchoredPosComponent move;
    move.curve = engine::AnimationCurveDatabase::Get(animEase);
    move.duration = duration;
    move.startPos = move.prevPos = {content->anchoredPosition.x, p};
    move.targetPos = {content->anchoredPosition.x, target};
    world->GetPool<MoveAnchoredPosComponent>().Set(e, move);
}

// Without a world or a live entity this is false, so a centring phase ends on the next Update
// instead of waiting forever.
bool LeaderBoardManager::ContentMoveRunning() const {
    if (!contentObject_) return false;
    const auto& provider = Ravi::Ecs::EntityProvider::Of(*contentObject_);
    ecs::World* world = provider.world();
    return world && world->IsAlive(provider.entity()) &&
           world->GetPool<MoveAnchoredPosComponent>().Has(provider.entity());
}

// With centerForAnim set, this is the first leg of a rank move: PlacementChangeAnim already holds
// _hasActiveAnim, and both callbacks passed here are ignored. Otherwise a call during another
// animation is dropped and runs neither callback.
void LeaderBoardManager::CenterUserCard(bool centerForAnim, std::function<void()> onStart,
                                        std::function<void()> onEnd) {
    if (_infoCardViews.empty()) return;
    if (!centerForAnim) {
        if (_hasActiveAnim) return;
        _hasActiveAnim = true;
        if (onStart) onStart();
        centreEndAction_ = std::move(onEnd);
    }
    DisableScrollInput();
    SetPinnedTouch(false);
    const int count = _leaderBoardData->GetCount();
    // Puts the row's middle at the middle of the view: index 20 with a pitch of 110, rows of 100
    // and a view of 600 gives 2200 + 50 - 300 = 1950. Index 1 would give -140 and is held at 0; a
    // board shorter than the view also stays at 0.
    const float target = std::clamp(layout_.Pitch() * static_cast<float>(_currentUserIndex) +
                                        layout_.rowHeight / 2 - layout_.viewHeight / 2,
                                    0.f, std::max(0.f, layout_.Length(count) - layout_.viewHeight));
    MoveContentTo(target, LeaderBoardLayout::Duration(AbsolutePosition() - target, animSpeed,
                                                      minMaxAnimDuration.x, minMaxAnimDuration.y));
    phase_ = centerForAnim ? Phase::CentringForAnim : Phase::Centring;
}

// The state is reset and the callback moved out before it runs, so it may start another animation
// itself.
void LeaderBoardManager::EndCentring() {
    phase_ = Phase::Idle;
    _hasActiveAnim = false;
    EnableScrollInput();
    SetPinnedTouch(true);
    if (auto end = std::move(centreEndAction_)) end();
}

// A refused call returns silently and runs neither callback; that covers a running animation, an
// unchanged index and indices outside the board.
void LeaderBoardManager::PlacementChangeAnim(int targetIndex, std::function<void()> onAnimEnd,
                                             std::function<void()> onAnimStart) {
    if (_hasActiveAnim || _infoCardViews.empty() || targetIndex < 0 || targetIndex == _currentUserIndex ||
        targetIndex >= _leaderBoardData->GetCount() || _currentUserIndex < 0 ||
        _currentUserIndex >= _leaderBoardData->GetCount())
        return;
    _animEndAction = std::move(onAnimEnd);
    if (onAnimStart) onAnimStart();
    _currentTargetUserIndex = targetIndex;
    _hasActiveAnim = true;
    DisableScrollInput();
    SetPinnedTouch(false);
    // A pinned copy means the player's row is out of sight, so the list centres on it first and
    // Update calls StartRankMove once that scroll is over.
    const bool pinned = (_stickyTopItem && _stickyTopItem->gameObject().activeSelf()) ||
                        (_stickyBottomItem && _stickyBottomItem->gameObject().activeSelf());
    if (pinned)
        CenterUserCard(true);
    else
        StartRankMove();
}

// Splits the travel in two: the list scrolls as far as its ends allow, and the raised copy covers
// the remainder on screen.
void LeaderBoardManager::StartRankMove() {
    _snapEnabled = false;
    if (_stickyTopItem) _stickyTopItem->gameObject().SetActive(false);
    if (_stickyBottomItem) _stickyBottomItem->gameObject().SetActive(false);
    // UpdatePinnedCopies now returns early, so the bands of the copies just switched off must be
    // given back here.
    FitRowClip();
    _updatedDataForAnim = false;
    _userStartIndex = _currentUserIndex;
    const int target = _currentTargetUserIndex;
    _scrollDirection = target < _currentUserIndex ? -1 : 1;

    const float p = AbsolutePosition();
    // Scrolling by the full distance would keep the raised row still on screen. From index 5 to 2
    // with a pitch of 110 and p at 200, desired is -130 and clamped 0, so _clampedAmount is 130:
    // the list scrolls 200 and the row rises 130, together the 330 of three rows.
    const float desired = p + layout_.Pitch() * static_cast<float>(target - _currentUserIndex);
    const float clamped = std::clamp(
        desired, 0.f, std::max(0.f, layout_.Length(_leaderBoardData->GetCount()) - layout_.viewHeight));
    _clampedAmount = clamped - desired;
    _animDuration =
        LeaderBoardLayout::Duration(p - clamped, animSpeed, minMaxAnimDuration.x, minMaxAnimDuration.y);
    MoveContentTo(clamped, _animDuration);

    // The raised copy hangs from the list, outside the content, so it does not scroll; drawn last.
    const int userView = _currentUserIndex - _viewIndexOffset;
    // Null when the player's row lies outside the pool; then no old slot closes and no view is
    // moved.
    userPooledView_ = userView >= 0 && userView < static_cast<int>(_infoCardViews.size())
                          ? _infoCardViews[static_cast<std::size_t>(userView)]
                          : nullptr;
    userStartAbsolute_ = layout_.Pitch() * static_cast<float>(_currentUserIndex);
    elevatedTop_ = elevatedStartTop_ = userStartAbsolute_ - p;
    elevatedElapsed_ = 0;
    userSlotHeight_ = layout_.rowHeight;
    _elevatedUserCard = MakeView(&gameObject(), "ElevatedUserCard");
    if (_elevatedUserCard) {
        _elevatedUserCard->UpdateCardView(_leaderBoardData->GetData(_currentUserIndex + 1));
        // Shows the rank of the next place on the way: from index 5 upwards that is 5 + 1 - 1 = 5,
        // the rank of index 4.
        _elevatedUserCard->UpdateElevatedCard(_currentUserIndex + 1 + _scrollDirection);
        _elevatedUserCard->DisableTouch();
        engine::RectTransform& r = *_elevatedUserCard->gameObject().rectTransform();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        // The centred pivot lets the copy grow evenly on all sides, which is why half a row is
        // added to its top position.
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = {_infoCardWidth, layout_.rowHeight};
        r.anchoredPosition = {0, -(elevatedTop_ + layout_.rowHeight / 2)};
    }
    if (userPooledView_) {
        userPooledView_->HideView(); // the raised copy stands for it
        // In the pool the player's view takes the place where the row lands.
        std::erase(_infoCardViews, userPooledView_);
        // A target beyond the pool goes to its nearest end: with 20 views, offset 0 and target 25,
        // the view is appended at 19. layoutOrder_ is left alone, so the old slot stays on screen
        // for now.
        const int at = std::clamp(target - _viewIndexOffset, 0, static_cast<int>(_infoCardViews.size()));
        _infoCardViews.insert(_infoCardViews.begin() + at, userPooledView_);
    }
    phase_ = Phase::Moving;
}

// The board, the pool's order and the screen order change in one step. The flag must be set before
// RebindViews, which reads it to end the old slot's special height.
void LeaderBoardManager::UpdateDataForAnim() {
    MovePlayerRow(*_leaderBoardData, _userStartIndex, _currentTargetUserIndex);
    _updatedDataForAnim = true;
    layoutOrder_ = _infoCardViews;
    RebindViews();
}

void LeaderBoardManager::StepRankMove(float dt) {
    // The raised row travels on screen only by what the scroll could not do, with the same ease.
    elevatedElapsed_ += dt;
    // A duration of 0 counts as finished, so the move completes in this step.
    const float t = _animDuration > 0 ? std::clamp(elevatedElapsed_ / _animDuration, 0.f, 1.f) : 1.f;
    const float e = std::clamp(engine::AnimationCurveDatabase::Get(animEase).Evaluate(t), 0.f, 1.f);
    elevatedTop_ = elevatedStartTop_ - _clampedAmount * e;
    if (_elevatedUserCard) {
        auto& transform = _elevatedUserCard->gameObject().transform();
        // The growth is linear: after 0.05 s the scale is 1.025.
        const float s = 1 + (kRaisedScale - 1) * std::min(1.f, elevatedElapsed_ / kRaiseTime);
        transform.SetLocalScale({s, s, 1});
        _elevatedUserCard->gameObject().rectTransform()->anchoredPosition.y =
            -(elevatedTop_ + layout_.rowHeight / 2);
    }

    if (_scrollDirection != 0) {
        // Where the raised row is on the board; the index changes once it has covered 99 % of a row.
        const float absoluteTop = AbsolutePosition() + elevatedTop_;
        // The 0.01 acts in the direction of travel: moving down, 5.995 becomes 6.005 and floors to
        // 6; moving up, 4.005 becomes 3.995 and its ceiling is 4.
        const float f = absoluteTop / layout_.Pitch() + 0.01f * static_cast<float>(_scrollDirection);
        const int index = static_cast<int>(_scrollDirection > 0 ? std::floor(f) : std::ceil(f));
        // The bounds are sorted first because the target may lie on either side of the start.
        const int clampedIndex = std::clamp(index, std::min(_userStartIndex, _currentTargetUserIndex),
                                            std::max(_userStartIndex, _currentTargetUserIndex));
        if (clampedIndex != _currentUserIndex) {
            _currentUserIndex = clampedIndex;
            if (clampedIndex != _currentTargetUserIndex && _elevatedUserCard)
                _elevatedUserCard->UpdateElevatedCard(clampedIndex + 1 + _scrollDirection);
            // The first change of index moves the data straight to the final target; later changes
            // only update the index and the rank shown.
            if (!_updatedDataForAnim && clampedIndex != _userStartIndex) UpdateDataForAnim();
        }
        // On arrival the tracking stops, and a later rebind no longer keeps the landing slot
        // hidden.
        if (_currentUserIndex == _currentTargetUserIndex) {
            _scrollDirection = 0;
        } else if (_currentUserIndex == _userStartIndex && !_updatedDataForAnim) {
            // The player's old slot closes over the first row of travel.
            const float travelled = std::fabs(absoluteTop - userStartAbsolute_) / layout_.Pitch();
            // With rows of 100, a spacing of 10 and a pitch of 110, half a row of travel leaves
            // 45. A full row gives -10, which cancels the spacing LayoutViews adds, so the gap
            // closes completely.
            userSlotHeight_ = layout_.rowHeight - layout_.Pitch() * std::clamp(travelled, 0.f, 1.f);
            LayoutViews();
        }
    }
    if (t >= 1) {
        // Covers a move that runs out of time while the index is still at its start; the data must
        // change before landing.
        if (!_updatedDataForAnim) {
            _currentUserIndex = _currentTargetUserIndex;
            UpdateDataForAnim();
        }
        _scrollDirection = 0;
        // The landing uses the same clock, so it starts again from 0.
        elevatedElapsed_ = 0;
        phase_ = Phase::Landing;
    }
}

// Direction and userPooledView_ are cleared before the rebind so that the landed row is shown like
// any other. Pinning and input come back before the callback, which finds the list idle.
void LeaderBoardManager::EndRankMove() {
    if (_elevatedUserCard) engine::GameObject::Destroy(&_elevatedUserCard->gameObject());
    _elevatedUserCard = nullptr;
    phase_ = Phase::Idle;
    _scrollDirection = 0;
    _currentUserIndex = _currentTargetUserIndex;
    ScrollItem* landed = userPooledView_;
    userPooledView_ = nullptr;
    RebindViews();
    if (landed) landed->ShowView();
    _snapEnabled = true;
    EnableScrollInput();
    SetPinnedTouch(true);
    _hasActiveAnim = false;
    if (auto end = std::move(_animEndAction)) end();
}

// The saved velocity goes back before Recentre can save a new one, and the pinned copies come last
// so that they follow this frame's final position and phase.
void LeaderBoardManager::Update() {
    if (!_leaderBoardData) return;
    if (_didUpdate) {
        _scrollView->SetVelocity(_previousVelocity);
        _didUpdate = false;
    }
    Recentre();
    const float dt = engine::Time::deltaTime();
    switch (phase_) {
    case Phase::Idle:
        break;
    case Phase::Centring:
        if (!ContentMoveRunning()) EndCentring();
        break;
    case Phase::CentringForAnim:
        if (!ContentMoveRunning()) StartRankMove();
        break;
    case Phase::Moving:
        StepRankMove(dt);
        break;
    case Phase::Landing: {
        elevatedElapsed_ += dt;
        const float k = std::min(1.f, elevatedElapsed_ / kLandTime);
        // Runs the raise backwards: halfway through, at 0.075 s, the scale is 1.025.
        const float s = kRaisedScale + (1 - kRaisedScale) * k;
        if (_elevatedUserCard) _elevatedUserCard->gameObject().transform().SetLocalScale({s, s, 1});
        if (k >= 1) EndRankMove();
        break;
    }
    }
    UpdatePinnedCopies();
}

} // namespace ui
