#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>

namespace engine {

class RectTransform;

// A small timeline the layout widgets drive by hand: Begin starts it (its delay counts as time
// below 0), AnimUpdate moves it on. While waiting out its delay it already reports a negative
// normalised time; the update that passes 1 only reports the end.
struct AnimObject {
    float animDuratin = 0;
    float delayTime = 0;
    float time = 0;
    float nTime = 0;
    bool isStart = false;
    std::function<void()> animStart;
    std::function<void(float)> animUpdated;
    std::function<void()> animFinished;

    bool started() const { return isStart; }
    void Begin();
    void AnimUpdate(float deltaTime);
};

// A rectangle with where it moves from and to.
struct AnimTransformObject {
    Handle<RectTransform> rectTransform;
    Vec3 startPos;
    Vec3 targetPos;
};

} // namespace engine
