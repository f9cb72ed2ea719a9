/*
 * Adds one popup blocker entity on awake, then on each update acts on the entities its three
 * queries match.
 */
#include "debug/console/PopUpControlSystem.h"

#include "common/removal/Removal.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/PopupComponents.h"

namespace debugtools {

void PopUpControlSystem::OnAwake() {
    ecs::World& w = *world();
    w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Add(w.CreateEntity());
}

void PopUpControlSystem::OnUpdate(float) {
    timerMenus.SetComponentForAll(Game::ManagerSystem::DestroyComponent{0});
    warnings.RemoveComponentForAll<common::TimerWarningShowingComponent>();
    // Only the ticking component goes; TimerComponent stays on the entity.
    tickingTimers.RemoveComponentForAll<board::TimerTickingComponent>();
}

} // namespace debugtools
