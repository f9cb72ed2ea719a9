#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/PopupComponents.h"

#include <functional>
#include <memory>

namespace Ravi::Ecs {

// How features ask the popup queue for a popup. prefab is the popup's template; its root must
// carry a PopupProvider. A request without a template is logged and not made (a null entity).
namespace PopupUtility {

ecs::Entity PopupOpenRequest(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                             PopupRequestType popupRequestType, int priority);
// onInitCallback is called with the new popup's entity right after its template is instantiated.
ecs::Entity PopupOpenRequest(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                             PopupRequestType popupRequestType,
                             std::function<void(ecs::Entity)> onInitCallback, int priority);
// The request entity: template, request-kind tag and priority. Throws std::out_of_range naming
// "popupRequestType" and the value for a kind outside PopupRequestType.
ecs::Entity CreatePopupRequestEntity(ecs::World& world, std::shared_ptr<const engine::Template> prefab,
                                     PopupRequestType popupRequestType, int priority);

} // namespace PopupUtility

namespace GameExtensions {

// Holds the popup queue for time seconds: an entity with PopupBlockerComponent that removes
// itself then (DestroyComponent).
ecs::Entity CreatePopupBlocker(ecs::World& world, float time);

} // namespace GameExtensions

// The seconds features wait between starting a popup's closing animation and destroying it.
struct DestroyTime {
    static constexpr float OutOfLives = 0.25f;
    static constexpr float SpinPopup = 0.5f;
    static constexpr float VideoMeterPopup = 0.5f;
    static constexpr float CatFestPopup = 0.5f;
    static constexpr float FailPopUp = 0.1f;
    static constexpr float AreYouSure = 0.25f;
    static constexpr float TryAgainPopUp = 0.25f;
    static constexpr float RewardPopup = 1.2f;
    static constexpr float PopupBlocker = 0.5f; // the life of a timed blocker
    static constexpr float MetaUi = 0.3f;
    static constexpr float ProfilePopup = 0.25f;
    static constexpr float CityOffer = 0.25f;
    static constexpr float BullseyePopup = 0.25f;
    static constexpr float LeaguesPopup = 0.25f;
    static constexpr float TugOfWarPopup = 0.25f;
    static constexpr float TreasureClimbStartPopup = 0.25f;
    static constexpr float ChoseOneOfferPopup = 0.25f;
    static constexpr float BurgerFestPopup = 0.5f;
    static constexpr float DynamicEventPopup = 0.5f;
    static constexpr float BalloonRaceStartPopup = 0.25f;
};

} // namespace Ravi::Ecs
