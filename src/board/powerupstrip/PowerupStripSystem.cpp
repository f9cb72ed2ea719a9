/*
 * Carries out strip requests: for each request entity, the screws that hold ice or a shutter lose
 * that component and an update event goes out for each, then the request component is removed so
 * that the work is done once. Ice requests are handled before shutter requests.
 */
#include "board/powerupstrip/PowerupStripSystem.h"

#include "ecs/ravi/EventHub.h"

namespace board {

void PowerupStripSystem::OnUpdate(float) {
    ecs::World& w = *world();
    stripIce.ForEach([&](ecs::Entity request, Game::ManagerSystem::StripIceComponent&) {
        auto& ice = w.GetPool<IceComponent>();
        iced.ForEach([&](ecs::Entity e, ScrewComponent&, IceComponent& frozen) {
            if (!ice.Has(e)) return; // stripped by an earlier request of this frame
            if (frozen.count > 2) w.GetPool<UnfrezeComponent>().Add(e);
            ice.Remove(e);
            IceBodyUpdateEvent update;
            update.iceEntity = e;
            update.instantUnfreeze = true;
            Ravi::Ecs::SendEvent(w, update);
        });
        w.GetPool<Game::ManagerSystem::StripIceComponent>().Remove(request);
    });
    stripShutters.ForEach([&](ecs::Entity request, Game::ManagerSystem::StripShutterComponent&) {
        auto& shutter = w.GetPool<ShutterComponent>();
        shutters.ForEach([&](ecs::Entity e, ScrewComponent&, ShutterComponent&) {
            if (!shutter.Has(e)) return;
            shutter.Remove(e);
            // LastScrewCheckSystem leaves out screws with this mark, so it goes together with the
            // shutter; otherwise the screw would still not count as selectable.
            w.GetPool<ShutterBlockedComponent>().Remove(e);
            ShutterUpdateEvent update;
            update.shutterEntity = e;
            update.newState = ShutterState::Remove;
            Ravi::Ecs::SendEvent(w, update);
        });
        w.GetPool<Game::ManagerSystem::StripShutterComponent>().Remove(request);
    });
}

} // namespace board
