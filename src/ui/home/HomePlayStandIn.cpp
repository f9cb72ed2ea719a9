/*
 * Start hooks the click handler onto the Button of the same object, and the registration function
 * makes the behaviour available to scene files by name.
 */
#include "ui/home/HomePlayStandIn.h"

#include "common/level/SceneLoader.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"

namespace ui {

void HomePlayStandIn::Start() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("HomePlayStandIn on '" + gameObject().name() +
                             "' has no Button; nothing to press");
        return;
    }
    button->onClick.AddListener([this] {
        // The flag goes up before the load is requested and is not lowered here, so a second click
        // cannot request the scene again.
        if (leaving_) return;
        leaving_ = true;
        Game::ManagerSystem::SceneLoader::AsyncLoad("game");
        if (ecs::World* world = ecs::World::Default()) world->SetUpdateEnabled(false);
    });
}

void RegisterHomeStandInTypes() {
    engine::TypeRegistry::Register("HomePlayStandIn", [](engine::GameObject& o, const engine::Fields&) {
        o.AddComponent<HomePlayStandIn>();
    });
}

} // namespace ui
