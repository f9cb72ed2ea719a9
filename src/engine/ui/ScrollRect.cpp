/*
 * Moves a content rectangle under a view in answer to drags, glides, edge springs and snaps. The
 * geometry is worked out in the view's local space: Bounds yields the view box and the content
 * box, and Offset, NormalizedOn and ContentPositionFor derive corrections and scroll values from
 * them. The drag handlers move the content at once; LateUpdate runs the snap or the glide,
 * measures speed during a drag, then reports changes. dragging_ and snapping_ decide which of
 * these a frame does, and velocity_ carries the speed of the drag into the glide or the choice of
 * snap target.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>

namespace engine {
namespace {

// Writes go through to the vector; the const overload below also takes temporaries such as
// view.size(). An axis other than 0 means y.
float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged over past an edge by overshoot actually goes: less and less, never
// more than the view's size.
float RubberBand(float overshoot, float viewSize) {
    // The negated test turns away a NaN size as well as 0, which would be divided by below.
    if (!(viewSize > 0)) return 0;
    // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The fraction
    // uses the absolute value, so the sign is put back last.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.f : 1.f);
}

// A critically damped spring from current towards target taking about smoothTime seconds;
// speed is carried from frame to frame.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x); it only shrinks as dt grows, so a long frame damps the motion more
    // instead of throwing it outwards.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) { // overshot: stop on the target
        out = target;
        speed = 0;
    }
    return out;
}

float EaseOutCubic(float t) {
    const float u = 1 - Clamp01(t);
    return 1 - u * u * u;
}

} // namespace

// Null when viewport is unset and this object has no RectTransform, so callers test the result or
// rely on Bounds having returned true.
const RectTransform* ScrollRect::View() const {
    const RectTransform* v = viewport.Get();
    return v ? v : gameObject().rectTransform();
}

bool ScrollRect::Bounds(Box& view, Box& box) const {
    const RectTransform* v = View();
    const RectTransform* c = content.Get();
    if (!v || !c) return false;
    const RectF vr = v->rect();
    view = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    // Content local to world to view local. All four corners are mapped because a rotated or
    // flipped content may have its extremes at any of them.
    const Affine2D toView = v->WorldMatrix().Inverse() * c->WorldMatrix();
    const RectF cr = c->rect();
    const Vec2 corners[4] = {
        {cr.x, cr.y}, {cr.x + cr.w, cr.y}, {cr.x, cr.y + cr.h}, {cr.x + cr.w, cr.y + cr.h}};
    box.min = box.max = toView.Apply(corners[0]);
    for (Vec2 p : corners) {
        const Vec2 q = toView.Apply(p);
        box.min = {std::fmin(box.min.x, q.x), std::fmin(box.min.y, q.y)};
        box.max = {std::fmax(box.max.x, q.x), std::fmax(box.max.y, q.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(view.size(), axis) - On(box.size(), axis);
        if (excess <= 0) continue;
        // The added size goes to the side away from the pivot: content spanning 0..40 in a view
        // 100 wide becomes 0..100 with pivot 0 and -60..40 with pivot 1.
        const float centre =
            (On(box.min, axis) + On(box.max, axis)) / 2 - excess * (On(c->pivot, axis) - 0.5f);
        const float half = On(view.size(), axis) / 2;
        On(box.min, axis) = centre - half;
        On(box.max, axis) = centre + half;
    }
    return true;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset;
    Box view, box;
    if (movementType == MovementType::Unrestricted || !Bounds(view, box)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float lo = On(box.min, axis) + On(delta, axis), hi = On(box.max, axis) + On(delta, axis);
        // With the view at 0..100 and the content at 20..220, toLow is -20: the content has left a
        // gap at the low edge and must go back by 20. A positive toHigh is the same gap at the
        // high edge.
        const float toLow = On(view.min, axis) - lo, toHigh = On(view.max, axis) - hi;
        // Horizontally content rests against the left edge, vertically against the top.
        if (axis == 0) {
            if (toLow < -0.001f)
                On(offset, axis) = toLow;
            else if (toHigh > 0.001f)
                On(offset, axis) = toHigh;
        } else {
            if (toHigh > 0.001f)
                On(offset, axis) = toHigh;
            else if (toLow < -0.001f)
                On(offset, axis) = toLow;
        }
    }
    return offset;
}

// Measured in the view's space and not the content's, which moves during the drag and would shift
// the reference point under the pointer.
Vec2 ScrollRect::LocalPoint(Vec2 screen) const {
    const RectTransform* v = View();
    return v ? v->WorldMatrix().Inverse().Apply(ScreenToCanvas(screen)) : Vec2{};
}

// A disabled axis keeps its present value, so callers can compute both axes without checking which
// are enabled.
void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapping_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* c = content.Get();
    if (!c) return;
    StopMovement();
    dragging_ = true;
    // From where the press began, so the content keeps to the finger through the threshold.
    pointerStart_ = LocalPoint(e.pressPosition);
    contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    Vec2 position = contentStart_ + (LocalPoint(e.position) - pointerStart_);
    // Offset expects a move relative to where the content is now, not to where the drag began,
    // hence the subtraction.
    const Vec2 offset = Offset(position - c->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Box view, box;
        Bounds(view, box);
        // position already sits on the edge here; the damped part of the overshoot is given back.
        // Dragged 100 past the left edge of a view of 200, offset.x is -100 and the content ends
        // about 43 beyond the edge.
        if (offset.x != 0) position.x -= RubberBand(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberBand(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // velocity_ is left alone here: StartSnap uses it to pick a target, and if there is none
    // LateUpdate glides on with it.
    StartSnap();
}

// Ends the drag without a snap; an OnEndDrag that still arrives finds dragging_ false and does
// nothing.
void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

float ScrollRect::NormalizedOn(int axis) const {
    Box view, box;
    if (!Bounds(view, box)) return 0;
    const float hidden = On(box.size(), axis) - On(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the value is only 0 or 1, by which
    // side the content has been moved to.
    if (hidden <= 0.001f) return On(view.min, axis) > On(box.min, axis) ? 1.f : 0.f;
    return (On(view.min, axis) - On(box.min, axis)) / hidden;
}

// Inverse of NormalizedOn. With the view at 0..200 and the box at -50..350, hidden is 200 and the
// current value 0.25; asking for 1 wants box.min at -200, so the position changes by -150.
float ScrollRect::ContentPositionFor(int axis, float value) const {
    const RectTransform* c = content.Get();
    Box view, box;
    if (!c || !Bounds(view, box)) return 0;
    const float hidden = On(box.size(), axis) - On(view.size(), axis);
    const float wantedMin = On(view.min, axis) - value * hidden;
    return On(c->anchoredPosition, axis) + wantedMin - On(box.min, axis);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const float p = ContentPositionFor(axis, value);
    // Writes the axis directly, so a position can be set even on an axis that is disabled for
    // dragging. Differences up to 0.01 are ignored to avoid needless moves.
    if (std::fabs(p - On(c->anchoredPosition, axis)) > 0.01f) On(c->anchoredPosition, axis) = p;
    On(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedOn(0, p.x);
    SetNormalizedOn(1, p.y);
}

void ScrollRect::StartSnap() {
    RectTransform* c = content.Get();
    const int axis = horizontal ? 0 : 1;
    if (!c || !(horizontal || vertical)) return;
    std::vector<float>& targets = snapScratch_;
    targets.assign(snapPositions.begin(), snapPositions.end());
    Box view, box;
    if (snapToChildren && Bounds(view, box)) {
        const float hidden = On(box.size(), axis) - On(view.size(), axis);
        const RectTransform* v = View();
        const Affine2D toView = v->WorldMatrix().Inverse();
        for (std::size_t i = 0; i < c->gameObject().childCount(); ++i) {
            const GameObject* child = c->gameObject().child(i);
            const RectTransform* rt = child->rectTransform();
            if (!rt || !child->activeSelf() || hidden <= 0.001f) continue;
            const RectF r = rt->rect();
            const Vec2 centre = toView.Apply(rt->WorldMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2}));
            // Moving content by d moves its box by d too: the child is centred once box.min has moved
            // by (view centre - child centre).
            const float shift = (On(view.min, axis) + On(view.max, axis)) / 2 - On(centre, axis);
            // View 0..200, box 0..600 and a child centred at 300 give shift -200 and n = 200 / 400
            // = 0.5.
            float n = (On(view.min, axis) - (On(box.min, axis) + shift)) / hidden;
            // A child near an end often cannot be centred without showing space beyond the
            // content; its target becomes that end.
            if (movementType != MovementType::Unrestricted) n = Clamp01(n);
            targets.push_back(n);
        }
    }
    if (targets.empty()) return;
    const float hidden = Bounds(view, box) ? On(box.size(), axis) - On(view.size(), axis) : 0;
    float projected = NormalizedOn(axis);
    // Where the glide would stop: speed v decaying by rate r each second travels v / ln(1 / r).
    if (inertia && hidden > 0.001f && decelerationRate > 0 && decelerationRate < 1)
        projected -= On(velocity_, axis) / std::log(1 / decelerationRate) / hidden;
    float best = targets.front();
    for (float t : targets)
        if (std::fabs(t - projected) < std::fabs(best - projected)) best = t;
    snapFrom_ = c->anchoredPosition;
    snapTo_ = snapFrom_;
    On(snapTo_, axis) = ContentPositionFor(axis, best);
    velocity_ = {};
    snapTime_ = 0;
    snapping_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::deltaTime();
    if (snapping_) {
        snapTime_ += dt;
        const float t = snapDuration > 0 ? snapTime_ / snapDuration : 1;
        // Halfway through the time the ease has covered 1 - 0.125 = 0.875 of the way. A
        // snapDuration of 0 gives t = 1 and arrives in one frame.
        SetContentPosition(Lerp(snapFrom_, snapTo_, EaseOutCubic(t)));
        if (t >= 1) snapping_ = false;
    } else if (!dragging_) {
        const Vec2 offset = Offset({});
        if (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) {
            Vec2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = On(velocity_, axis);
                if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
                    const float from = On(c->anchoredPosition, axis);
                    // A glide that crosses the edge gets here on the next frame with its speed
                    // intact, so the spring takes it over without a jolt.
                    On(position, axis) = SpringTowards(from, from + On(offset, axis), speed, elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                } else if (inertia) {
                    // The power of dt makes the slowing independent of frame rate: at 0.135, a
                    // speed of 1000 is 135 after one second however many frames it took.
                    speed *= std::pow(decelerationRate, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    On(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position = position + Offset(position - c->anchoredPosition);
            SetContentPosition(position);
        }
    } else if (inertia && dt > 0) {
        const Vec2 measured = (c->anchoredPosition - prevPosition_) * (1 / dt);
        // Blends in a share of dt * 10, a sixth at 60 frames per second, so one uneven frame
        // before release does not set the glide speed.
        velocity_ = Lerp(velocity_, measured, dt * 10);
    }

    Box view, box;
    Bounds(view, box);
    // The boxes are compared too, since a resize changes the scroll value without touching
    // anchoredPosition. The first pass only records the state and fires nothing.
    if (!havePrev_ || !(view == prevView_) || !(box == prevContent_) ||
        !(c->anchoredPosition == prevPosition_)) {
        if (havePrev_)
            onValueChanged.InvokeLabelled(
                [this] { return "onValueChanged of '" + gameObject().name() + "'"; }, normalizedPosition());
        havePrev_ = true;
        prevView_ = view;
        prevContent_ = box;
        prevPosition_ = c->anchoredPosition;
    }
}

} // namespace engine
