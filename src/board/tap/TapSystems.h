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

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class PhysicsWorld;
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
//
// The stuck-board check asks about every free screw in every frame of a level at rest. An answer
// is kept per screw with what it depends on (the physics world and its revision, the screw's
// place, layer and the radius) and given again while the screw is as it was and nothing in the
// world changed near it since; a request with anything changed is cast anew, all of them after
// one sync of the physics world.
class BlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};

    Ravi::Ecs::Query<ScrewComponent, BlockCheckComponent, TransformRef> requests{this};
    Ravi::Ecs::Query<BlockedComponent> blocked{this};
    Ravi::Ecs::Query<UnblockedComponent> unblocked{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    struct Answer {
        ecs::Entity screw;
        const engine::PhysicsWorld* world = nullptr;
        std::uint64_t revision = 0; // as of which the answer holds
        engine::Vec2 at{};
        int layer = 0;
        float radius = 0;
        bool covered = false;
    };
    // The answer for the screw at, when the screw is as it was then and nothing changed near it
    // in the world; else cast.
    bool Covered(const engine::PhysicsWorld& physics, ecs::Entity screw, engine::Vec2 at, int layer);

    static constexpr std::size_t kInitialAnswerRoom = 1024; // entity indices of a level and more
    std::vector<Answer> answers_;                           // by entity index
};

// The selection lives for one frame: cleared near the end of the mechanics group.
class ScrewSelectionClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SelectedComponent> selected{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
