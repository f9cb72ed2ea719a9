/*
 * Builds the request entities that the popup systems later pick up, and timed blockers that hold
 * the queue. Both PopupOpenRequest forms end in CreatePopupRequestEntity, the longer one then
 * attaching an initialiser. Nothing is opened here: the returned entity is the request, not the
 * popup, and it is removed after it has been granted.
 */
#include "common/popup/PopupUtility.h"

#include "common/removal/Removal.h"
#include "engine/Log.h"

#include <stdexcept>
#include <string>

namespace Ravi::Ecs {

namespace PopupUtility {

ecs::Entity PopupOpenRequest(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                             PopupRequestType popupRequestType, int priority) {
    // Dropped here rather than when its turn comes, so that an immediate request for nothing
    // does not hide the popup that is open.
    if (!prefab) {
        engine::Log::Error(
            "PopupOpenRequest: no popup template (its file is missing); the request is dropped");
        return {};
    }
    return CreatePopupRequestEntity(world, std::move(prefab), popupRequestType, priority);
}

ecs::Entity PopupOpenRequest(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                             PopupRequestType popupRequestType,
                             std::function<void(ecs::Entity)> onInitCallback, int priority) {
    const ecs::Entity request = PopupOpenRequest(world, std::move(prefab), popupRequestType, priority);
    // A dropped request has no entity to attach to, so its initialiser is never called. An empty
    // function is accepted, since PopupCreateSystem tests it before calling.
    if (request)
        world.GetPool<PopupInitComponent>().Set(request, PopupInitComponent{std::move(onInitCallback)});
    return request;
}

ecs::Entity CreatePopupRequestEntity(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                                     PopupRequestType popupRequestType, int priority) {
    // Checked before the entity is made, so a bad kind leaves no half-built request behind.
    if (popupRequestType != PopupRequestType::Open && popupRequestType != PopupRequestType::ImmediateOpen &&
        popupRequestType != PopupRequestType::TempOpen)
        throw std::out_of_range("popupRequestType: " + std::to_string(static_cast<int>(popupRequestType)) +
                                " is not a PopupRequestType");
    const ecs::Entity request = world.CreateEntity();
    world.GetPool<PopupPrefabHolderComponent>().Set(request, PopupPrefabHolderComponent{std::move(prefab)});
    // The tag decides which query of PopupRequestSystem finds the request, and so where in the
    // list it goes.
    switch (popupRequestType) {
    case PopupRequestType::Open:
        world.GetPool<PopupOpenRequestComponent>().Add(request);
        break;
    case PopupRequestType::ImmediateOpen:
        world.GetPool<PopupImmediateOpenRequestComponent>().Add(request);
        break;
    case PopupRequestType::TempOpen:
        world.GetPool<PopupTempOpenRequestComponent>().Add(request);
        break;
    }
    // Needed for every kind, because all three request queries require this component.
    world.GetPool<PopupPriorityComponent>().Set(request, PopupPriorityComponent{priority});
    return request;
}

} // namespace PopupUtility

namespace GameExtensions {

ecs::Entity CreatePopupBlocker(ecs::World& world, float time) {
    const ecs::Entity blocker = world.CreateEntity();
    // Only granting stops: new requests are still listed, and an immediate one still hides the
    // open popups.
    world.GetPool<PopupBlockerComponent>().Add(blocker);
    world.GetPool<Game::ManagerSystem::DestroyComponent>().Set(blocker, {time});
    return blocker;
}

} // namespace GameExtensions

} // namespace Ravi::Ecs
