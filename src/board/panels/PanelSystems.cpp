/*
 * Marks a panel for removal once its transform is below kFloorY: at y = -30.5 it gets a
 * DestroyComponent, at exactly -30 it does not.
 */
#include "board/panels/PanelSystems.h"

#include "board/pieces/PieceComponents.h"
#include "common/removal/Removal.h"

namespace board {

void PanelDestroySystem::OnUpdate(float) {
    auto& destroy = world()->GetPool<Game::ManagerSystem::DestroyComponent>();
    panels.ForEach([&](ecs::Entity e, PanelComponent&, Ravi::Ecs::ViewRef<engine::Transform>& view) {
        const engine::Transform* t = view.Get();
        if (t && t->position().y < kFloorY) destroy.Set(e, {0});
    });
}

} // namespace board
