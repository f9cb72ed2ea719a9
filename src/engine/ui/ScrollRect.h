#pragma once
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: dragging the pointer moves content (a RectTransform under viewport, which
// should carry a RectMask; viewport defaults to this object's rect) along the enabled axes.
// After a release the content glides on (inertia, slowing by decelerationRate per second),
// and past an edge it springs back (Elastic, in about elasticity seconds), stops at the edge
// (Clamped) or stays (Unrestricted). With snap positions (normalizedPosition values along the
// scrolling axis: horizontal when horizontal is on, else vertical) or snapToChildren (the
// positions that centre each active child of content in the viewport) a release eases the
// content, in snapDuration seconds, to the position nearest where its speed would carry it.
// normalizedPosition is 0 at the left / bottom and 1 at the right / top; onValueChanged gets it
// in every frame the content moved.
class ScrollRect : public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    std::vector<float> snapPositions;
    bool snapToChildren = false;
    float snapDuration = 0.25f;
    SignalOf<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }
    // Content speed in canvas pixels per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement();
    bool isDragging() const { return dragging_; }
    bool isSnapping() const { return snapping_; }

    unsigned handledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // Where the drag began, in the view's local space, and the content's position then; the
    // content follows the pointer's offset from the first.
    Vec2 pointerStart_, contentStart_;

private:
    // Axis-aligned boxes in the viewport's local space (canvas pixels, y up).
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        friend bool operator==(const Box&, const Box&) = default;
    };
    const RectTransform* View() const;
    // The view's box and the content's (grown to the view's size where smaller, by its pivot).
    bool Bounds(Box& view, Box& content) const;
    // How far the content must move to be back within its limits after moving by delta.
    Vec2 Offset(Vec2 delta) const;
    Vec2 LocalPoint(Vec2 screen) const;
    void SetContentPosition(Vec2 p);
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    // The content position (anchoredPosition) that shows normalized position value on axis.
    float ContentPositionFor(int axis, float value) const;
    void StartSnap();

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 prevPosition_;
    Box prevView_, prevContent_;
    bool havePrev_ = false;
    bool snapping_ = false;
    float snapTime_ = 0;
    Vec2 snapFrom_, snapTo_;
    std::vector<float> snapScratch_;
};

} // namespace engine
