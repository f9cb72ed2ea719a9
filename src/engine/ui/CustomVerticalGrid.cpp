/*
 * Slides a column of children up after its first one is shrunk away, one animation step per child.
 * DeleteFirstElement lists the children, works out with SlotsFor where the rest belong, and starts
 * an AnimObject for each; Update then advances them until none is started and runs the end action.
 * ChildrenPosFix puts children at the same slots with no animation. The lambdas read the curves
 * kept in the component, so a later call's curves replace those of steps still running.
 */
#include "engine/ui/CustomVerticalGrid.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <utility>

namespace engine {

// Children without a RectTransform are left out, so they take no slot and no spacing.
void CustomVerticalGrid::ListChildren() {
    childTransforms_.clear();
    const Transform& t = gameObject().transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (auto* rect = t.GetChild(i)->gameObject().rectTransform()) childTransforms_.emplace_back(rect);
}

std::vector<float> CustomVerticalGrid::SlotsFor(const std::vector<Handle<RectTransform>>& children) const {
    std::vector<float> slots;
    const RectTransform* own = gameObject().rectTransform();
    // Local y is measured from this rectangle's pivot: with height 100 and pivot.y 0.5 the top
    // edge is at 50.
    float top = own ? (1 - own->pivot.y) * own->size().y : 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const RectTransform* child = children[i].Get();
        const float height = child ? child->size().y : 0;
        // From a top of 50, with spacing 10, offsetX 5 and two children 20 high, the slots are 30
        // and 5.
        top -= i == 0 ? spacing : offsetX;
        // The slot is the middle of the child's height, which is its local y when its pivot.y is
        // 0.5.
        slots.push_back(top - height * 0.5f);
        top -= height;
    }
    return slots;
}

void CustomVerticalGrid::ChildrenPosFix() {
    ListChildren();
    const std::vector<float> slots = SlotsFor(childTransforms_);
    for (std::size_t i = 0; i < childTransforms_.size(); ++i)
        if (RectTransform* child = childTransforms_[i].Get()) {
            Vec3 p = child->localPosition();
            p.y = slots[i];
            child->SetLocalPosition(p);
        }
}

void CustomVerticalGrid::DeleteFirstElement(const AnimationCurve& moveCurve, const AnimationCurve& scaleCurve,
                                            float time, float delayTime, std::function<void()> endAction) {
    ListChildren();
    if (childTransforms_.empty()) return;
    animMoveCurve = moveCurve;
    animScaleCurve = scaleCurve;
    endAction_ = std::move(endAction);
    _startAnim = true;
    animObjectList.clear();

    const Handle<RectTransform> first = childTransforms_.front();
    AnimObject shrink;
    shrink.animDuratin = time;
    shrink.delayTime = delayTime;
    shrink.animUpdated = [this, first](float t) {
        if (RectTransform* r = first.Get()) {
            const float s = animScaleCurve.Evaluate(t);
            r->SetLocalScale({s, s, s});
        }
    };
    shrink.animFinished = [first] {
        if (RectTransform* r = first.Get()) GameObject::Destroy(&r->gameObject());
    };
    animObjectList.push_back(std::move(shrink));

    // The first child leaves the list before the slots are worked out, so the next one takes the
    // top slot although the shrinking object still exists.
    childTransforms_.erase(childTransforms_.begin());
    const std::vector<float> slots = SlotsFor(childTransforms_);
    for (std::size_t i = 0; i < childTransforms_.size(); ++i) {
        const Handle<RectTransform> child = childTransforms_[i];
        const float startY = child.Get() ? child.Get()->localPosition().y : 0;
        const float targetY = slots[i];
        AnimObject move;
        move.animDuratin = time;
        // With a delayTime of 0.2 the children start at 0.7, 0.76, 0.82 and so on, so the nearest
        // one moves first.
        move.delayTime = static_cast<float>(i) * 0.06f + 0.5f + delayTime;
        move.animUpdated = [this, child, startY, targetY](float t) {
            if (RectTransform* r = child.Get()) {
                Vec3 p = r->localPosition();
                // Only y is written, from a start taken when the call was made: from -50 to 30, a
                // curve value of 0.25 gives -30.
                p.y = startY + animMoveCurve.Evaluate(t) * (targetY - startY);
                r->SetLocalPosition(p);
            }
        };
        animObjectList.push_back(std::move(move));
    }
    for (AnimObject& a : animObjectList)
        a.Begin();
}

void CustomVerticalGrid::Update() {
    if (!_startAnim) return;
    bool running = false;
    for (AnimObject& a : animObjectList)
        if (a.started()) {
            a.AnimUpdate(Time::deltaTime());
            running = running || a.started();
        }
    if (running) return;
    // The flag is cleared and the action moved out before it runs, so an action that calls
    // DeleteFirstElement again keeps the new run's state.
    _startAnim = false;
    if (auto end = std::exchange(endAction_, nullptr)) end();
}

} // namespace engine
