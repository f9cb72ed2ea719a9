/*
 * Turns the difficulty caps into a mark on the level entity, then into what the player sees. The
 * check runs once at awake and adds HardLevelComponent; the update that follows waits until a
 * marked level also has LevelDataInjectedComponent, tests it again if another level was played in
 * its place, sets the badge and asks for the popup. HardLevelInitComponent ends that path, so a
 * level is announced once.
 */
#include "board/hardlevel/HardLevelSystems.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace board {

using Game::ManagerSystem::LevelDataComponent;

// ---- HardLevelCheckSystem ----

void HardLevelCheckSystem::OnAwake() {
    if (!difficultySetting) {
        engine::Log::Warning("HardLevelCheckSystem: no DifficultySetting injected; no level is hard");
        return;
    }
    ecs::World& w = *world();
    levels.ForEach([&](ecs::Entity e, LevelDataComponent& data) {
        const auto* scene = dynamic_cast<const SceneLevel*>(data.currentLevel);
        if (!scene) return;
        // Tested with data.level; HardLevelInitSystem repeats the test with playedLevel when the
        // two differ.
        if (difficultySetting->IsHard(scene->difficulty, data.level)) w.GetPool<HardLevelComponent>().Add(e);
    });
}

// ---- HardLevelInitSystem ----

void HardLevelInitSystem::OnAwake() {
    newHardLevels.With<LevelDataInjectedComponent>().Without<HardLevelInitComponent>();
}

void HardLevelInitSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& timed = w.GetPool<TimerLevelComponent>();
    newHardLevels.ForEach([&](ecs::Entity level, LevelDataComponent& data, HardLevelComponent&) {
        // A level played in place of a refused one is hard by its own tier.
        const auto* scene = dynamic_cast<const SceneLevel*>(data.currentLevel);
        // A current level that is not a SceneLevel counts as not hard here, while a missing
        // DifficultySetting leaves the mark as it is.
        if (data.playedLevel != data.level && difficultySetting &&
            !(scene && difficultySetting->IsHard(scene->difficulty, data.playedLevel))) {
            w.GetPool<HardLevelComponent>().Remove(level);
            return;
        }
        const bool showBadge = !timed.Has(level);
        indicators.ForEach([&](ecs::Entity, HardLevelIndicatorComponent& indicator) {
            if (engine::Image* image = indicator.image.Get()) image->gameObject().SetActive(showBadge);
        });
        if (prefabHolder && prefabHolder->hardLevelMenu)
            Ravi::Ecs::PopupUtility::PopupOpenRequest(
                w, prefabHolder->hardLevelMenu, Ravi::Ecs::PopupRequestType::Open, kHardLevelMenuPriority);
        else
            engine::Log::Error("HardLevelInitSystem: PrefabHolder.hardLevelMenu is not set; no intro popup");
        // Added even when the popup prefab is not set, so that error is logged once and not on
        // every update.
        w.GetPool<HardLevelInitComponent>().Add(level);
    });
}

// ---- providers ----

void HardLevelMenuProvider::OnEnable() {
    Provider::OnEnable();
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    auto& destroy = w->GetPool<Game::ManagerSystem::DestroyComponent>();
    // A removal already on the entity is kept, so enabling the popup again does not restart its
    // two seconds.
    if (!destroy.Has(entity())) destroy.Set(entity(), {kHardLevelMenuSeconds});
}

void RegisterHardLevelTypes() {
    Ravi::Ecs::RegisterProvider<HardLevelIndicatorProvider>(
        "HardLevelIndicatorProvider", [](const engine::Fields& f, HardLevelIndicatorProvider& p) {
            common::RefComponent(f, "image", p.value.image);
        });
    Ravi::Ecs::RegisterProvider<HardLevelMenuProvider>("HardLevelMenuProvider");
}

} // namespace board
