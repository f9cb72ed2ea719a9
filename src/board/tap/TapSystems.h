#pragma once
#include "board/hammer/HammerComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/PieceComponents.h"
#include "board/tap/TapComponents.h"
#include "common/input/InputData.h"
#include "common/scene/SceneComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

// The tap on the board and the cover rule: a screw may leave only when nothing of a higher
// object layer lies over it.
namespace board {

using TransformRef = Ravi::Ecs::ViewRef<engine::Transform>;

// Whether a collider of an object layer above `layer` overlaps the circle of `radius` at `at`.
// Colliders on the screw's own layer, its own among them, never cover it.
bool IsCoveredAt(engine::Vec2 at, int layer, float radius);

// A tap chooses at most one screw: it snaps to the nearest screw in reach, finds the top-most
// screw under the snap point and, when no panel above lies there and nothing covers that screw,
// marks it clicked; every clicked screw that may move is selected for this frame. A refused tap
// asks for the fail sound and a heavy haptic.
class ScrewClickAndSelectSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr std::size_t kHitBufferSize = 32;

    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Inject<Setting> setting{this};

    Ravi::Ecs::Query<ScrewComponent, TransformRef> screws{this};
    // Clicked screws that may move. With Setting.onGenericSlotsUntouchable, screws waiting in a
    // holding slot are skipped as well (read every frame).
    Ravi::Ecs::Query<ScrewComponent, Game::ManagerSystem::ClickedComponent, TransformRef> clickedScrews{this};
    Ravi::Ecs::Query<HammerReadyComponent> hammerReady{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // The tap of this frame; false when it ends the step (over the UI, hammer, no screw, refused).
    bool Tap();
    // The screw the tap chooses under the snap point s, or null when no screw was hit. Sets
    // refused when a panel above every hit screw lies there.
    ScrewProvider* ChooseScrew(engine::Vec3 s, bool& refused);
    void Refuse();

    std::vector<engine::Collider2D*> hits_;
    std::vector<ScrewProvider*> hitScrews_;
    std::vector<PanelProvider*> hitPanels_;
};

// Answers cover requests: every screw with BlockCheckComponent gets BlockedComponent or
// UnblockedComponent, readable until this system's next run, which first clears all answers.
class BlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};

    Ravi::Ecs::Query<ScrewComponent, BlockCheckComponent, TransformRef> requests{this};
    Ravi::Ecs::Query<BlockedComponent> blocked{this};
    Ravi::Ecs::Query<UnblockedComponent> unblocked{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The selection lives for one frame: cleared near the end of the mechanics group.
class ScrewSelectionClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SelectedComponent> selected{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
