/*
 * Prepares a loaded level and switches screw bodies on and off. The level comes first:
 * LevelDataInjectSystem shares the box list and sets a tag, and ScrewInitSystem does nothing until
 * a level with that tag exists. ShowHideSystem works apart from them, turning request components
 * into renderer states and using HiddenComponent to remember which bodies are off.
 */
#include "board/pieces/BoardSystems.h"

#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/WorldRenderers.h"

namespace board {

using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelLoadedEvent;

void LevelDataInjectSystem::OnAwake() {
    levels.Without<LevelDataInjectedComponent>();
}

void LevelDataInjectSystem::OnUpdate(float) {
    if (!Ravi::Ecs::HasEvent<LevelLoadedEvent>(*world())) return;
    auto& injected = world()->GetPool<LevelDataInjectedComponent>();
    levels.ForEach([&](ecs::Entity level, LevelDataComponent& data) {
        // With several injectors the last one visited wins; with none the level keeps the list it
        // had, yet is still tagged below and not visited again.
        injectors.ForEach([&](ecs::Entity, LevelDataInjectComponent& injector) {
            data.slotModules = injector.slotModules;
        });
        injected.Add(level);
    });
}

void ScrewInitSystem::OnAwake() {
    levels.With<LevelDataInjectedComponent>();
    screws.Without<ScrewSetComponent>();
}

void ScrewInitSystem::OnUpdate(float) {
    if (levels.IsEmpty()) return;
    screws.AddComponentForAll<ScrewedComponent>();
    screws.AddComponentForAll<ScrewColliderEnabledComponent>();
    // Goes on last because the screws query leaves out the screws that have it.
    screws.AddComponentForAll<ScrewSetComponent>();
}

namespace {
void SwitchBody(const ScrewBodyComponent& body, bool on) {
    // A body may lack some of its renderers; the empty handles are passed over.
    for (const auto& r : {body.top, body.shaft, body.pattern})
        if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetEnabled(on);
}
} // namespace

void ShowHideSystem::OnAwake() {
    toHide.Without<HiddenComponent>();
}

void ShowHideSystem::OnUpdate(float) {
    auto& hidden = world()->GetPool<HiddenComponent>();
    auto& hide = world()->GetPool<HideComponent>();
    auto& show = world()->GetPool<ShowComponent>();
    // The request is used up here, so hiding the body again later takes a new one.
    toHide.ForEach([&](ecs::Entity e, ScrewBodyComponent& body, HideComponent&) {
        SwitchBody(body, false);
        hidden.Add(e);
        hide.Remove(e);
    });
    toShow.ForEach([&](ecs::Entity e, ScrewBodyComponent& body, HiddenComponent&, ShowComponent&) {
        SwitchBody(body, true);
        hidden.Remove(e);
        show.Remove(e);
    });
}

} // namespace board
