/*
 * Scrolls content vertically by eased differences: each frame a move yields how far its eased
 * position has advanced, the system adds that to the rect, and a finished move loses its
 * component.
 */
#include "common/ui/LoopedAnchoredMovement.h"

#include <vector>

namespace ui {

float MoveAnchoredPosComponent::Step(float deltaTime, bool& done) {
    const float t = normalizedTime();
    const float e = std::clamp(curve.Evaluate(t), 0.f, 1.f);
    const engine::Vec2 p{startPos.x + (targetPos.x - startPos.x) * e,
                         startPos.y + (targetPos.y - startPos.y) * e};
    const float dy = p.y - prevPos.y;
    prevPos = p;
    // Judged before time advances, so the step at t = 1 is still applied; with a duration of 0 the
    // first step covers the whole distance.
    done = t >= 1;
    if (!done) elapsedTime += deltaTime;
    return dy;
}

void LoopedAnchoredMovementSystem::OnUpdate(float deltaTime) {
    // Collected here and removed after the walk, so the pool does not change under ForEach.
    std::vector<ecs::Entity> finished;
    moves.ForEach(
        [&](ecs::Entity e, Ravi::Ecs::ViewRef<engine::RectTransform>& view, MoveAnchoredPosComponent& move) {
            bool done = false;
            const float dy = move.Step(deltaTime, done);
            if (engine::RectTransform* rect = view.Get()) rect->anchoredPosition.y += dy;
            if (done) finished.push_back(e);
        });
    for (ecs::Entity e : finished)
        world()->GetPool<MoveAnchoredPosComponent>().Remove(e);
}

} // namespace ui
