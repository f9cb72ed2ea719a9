/*
 * Advances a hand-driven timeline, calling back with progress or with the end, never both in one
 * update.
 */
#include "engine/ui/AnimObject.h"

namespace engine {

void AnimObject::Begin() {
    if (isStart) return;
    isStart = true;
    time = -delayTime;
    if (animStart) animStart();
}

void AnimObject::AnimUpdate(float deltaTime) {
    if (!isStart) return;
    time += deltaTime;
    nTime = animDuratin > 0 ? time / animDuratin : (time >= 0 ? 2.0f : time);
    if (nTime > 1) {
        // Cleared first, so animFinished may call Begin again.
        isStart = false;
        if (animFinished) animFinished();
    } else if (animUpdated) {
        animUpdated(nTime);
    }
}

} // namespace engine
