/*
 * Runs four small frame jobs: dropping click tags, carrying out re-parent requests, moving drop
 * shadows and measuring the screen's corners. Three of them walk an ECS query on each update,
 * while the corner measurement happens in OnAwake and leaves its result as a component on a new
 * entity. Tags and requests are consumed by removing the component, so each request is handled
 * once.
 */
#include "common/scene/SmallSystems.h"

#include "common/setting/Setting.h"
#include "core/RaviBehaviour.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace Game::ManagerSystem {
namespace {
// The engine camera's default half view height, for a scene that has no camera at all.
constexpr float kDefaultOrthographicSize = 5;

ScreenLimitComponent ViewCorners(const engine::Camera& camera) {
    // Screen points run from the top-left, y down: lower-left is (0, height).
    return {camera.ScreenToWorldPoint({0, static_cast<float>(engine::Screen::height)}),
            camera.ScreenToWorldPoint({static_cast<float>(engine::Screen::width), 0})};
}
} // namespace

void ClickedClearSystem::OnUpdate(float) {
    clickedQuery.RemoveComponentForAll<ClickedComponent>();
}

void ParentChangeSystem::OnUpdate(float) {
    auto& requests = world()->GetPool<SetParentComponent>();
    // The request is removed even when the view has no transform, so it is not tried again next
    // frame.
    parentQuery.ForEach(
        [&](ecs::Entity e, SetParentComponent& request, Ravi::Ecs::ViewRef<engine::Transform>& view) {
            if (engine::Transform* t = view.Get()) t->SetParent(request.newParent.Get(), true);
            requests.Remove(e);
        });
}

void ShadowSystem::OnUpdate(float) {
    if (!setting) {
        if (!warnedNoSetting_)
            engine::Log::Warning("ShadowSystem: no Setting injected; shadows stay where they are");
        warnedNoSetting_ = true;
        return;
    }
    const engine::Vec2 offset = setting->shadowDirection;
    shadowQuery.ForEach([&](ecs::Entity, ShadowObject& shadow, Ravi::Ecs::ViewRef<engine::Transform>& view) {
        engine::Transform* parent = shadow.parent.Get();
        engine::Transform* t = view.Get();
        // Without both transforms the shadow keeps its last position.
        if (!parent || !t) return;
        const engine::Vec3 p = parent->position();
        // The depth is the parent's own: offset (0.1, -0.2) and parent (2, 3, 1) give (2.1, 2.8,
        // 1).
        t->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
    });
}

void GetScreenLimitSystem::OnAwake() {
    ScreenLimitComponent limits;
    if (const engine::Camera* camera = Ravi::RaviCamera::Current()) {
        limits = ViewCorners(*camera);
    } else if (const engine::Camera* main = engine::Camera::main()) {
        engine::Log::Warning(
            "GetScreenLimitSystem: no RaviCamera woke in this scene; using the main camera's view");
        limits = ViewCorners(*main);
    } else {
        engine::Log::Warning(
            "GetScreenLimitSystem: no camera in this scene; using the default view around the origin");
        const float h = kDefaultOrthographicSize;
        // On a 1080 by 1920 screen the half width is 5 * 1080 / 1920 = 2.8125.
        const float w =
            h * static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
        limits = {{-w, -h, 0}, {w, h, 0}};
    }
    ecs::World& w = *world();
    w.GetPool<ScreenLimitComponent>().Set(w.CreateEntity(), limits);
}

} // namespace Game::ManagerSystem
