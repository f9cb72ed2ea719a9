#pragma once
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Transform.h"

#include <algorithm>

// The eased scrolling of the ranked list: the content moves by the difference of each frame's
// eased position, never to a position, so the list's recentring jumps during a move do not
// disturb it.
namespace ui {

struct MoveAnchoredPosComponent {
    engine::AnimationCurve curve;
    engine::Vec2 targetPos{};
    engine::Vec2 prevPos{};
    engine::Vec2 startPos{};
    float elapsedTime = 0;
    float duration = 0;

    float normalizedTime() const { return duration > 0 ? std::clamp(elapsedTime / duration, 0.f, 1.f) : 1.f; }
    // One frame: how far the content moves vertically; done once the whole duration has run.
    float Step(float deltaTime, bool& done);
};

class LoopedAnchoredMovementSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Ravi::Ecs::ViewRef<engine::RectTransform>, MoveAnchoredPosComponent> moves{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
