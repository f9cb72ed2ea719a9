#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/AnimObject.h"

#include <functional>
#include <vector>

namespace engine {

// Stacks its children from its top edge down: the first spacing below the top, every later one
// offsetX below the one before. DeleteFirstElement shrinks the first child away and lets the
// others rise into their new slots one after another.
class CustomVerticalGrid : public Behaviour {
public:
    float spacing = 0;
    float offsetX = 0;
    AnimationCurve animMoveCurve{{{0, 0}, {1, 1}}};
    AnimationCurve animScaleCurve{{{0, 1}, {1, 0}}};

    // Puts every child at its slot.
    void ChildrenPosFix();
    // Nothing happens without children; endAction then never runs.
    void DeleteFirstElement(const AnimationCurve& moveCurve, const AnimationCurve& scaleCurve, float time,
                            float delayTime, std::function<void()> endAction);

    // The local y of each rectangle's slot, as if they were the whole column, in order.
    std::vector<float> SlotsFor(const std::vector<Handle<RectTransform>>& children) const;
    const std::vector<Handle<RectTransform>>& childTransforms() const { return childTransforms_; }
    bool animating() const { return _startAnim; }

    void Update() override;

private:
    void ListChildren();

    bool _startAnim = false;
    std::vector<Handle<RectTransform>> childTransforms_;
    std::vector<AnimObject> animObjectList;
    AnimObject scaleAnim_;
    std::function<void()> endAction_;
};

} // namespace engine
