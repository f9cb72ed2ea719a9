#pragma once
#include "common/items/ItemRequests.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <string>
#include <vector>

namespace engine {
class UiParticleBurst;
}

// The chrome of both scenes: the level's top menu and HUD, the home screen's menu buttons, the
// level labels, the lives and coin buttons, the tap feedback of buttons, the record of the last
// tapped interface element and forced layout rebuilds.
namespace ui {

// The level's top menu: settings, shop, remove-ads, retry and back.
struct MainMenuComponent {
    std::vector<engine::Handle<engine::GameObject>> parents;
    engine::Handle<engine::GameObject> removeAdsButton;
    // Shows or hides every object of parents.
    void SetParentActive(bool active) const;
};

class MainMenuProvider final : public Ravi::Ecs::Provider<MainMenuComponent> {
public:
    using Provider::Provider;
    engine::Handle<engine::GameObject> onlyMainScene;    // shown while the home screen is off
    engine::Handle<engine::GameObject> homeSceneEnabled; // shown while it is on
    std::string areYouSurePopUpPrefab;                   // template of the are-you-sure popup

    void Start() override;
    void Settings();
    void RemoveAds();
    void Shop();
    // Ends a started level (a life is at stake) to be played again; before the level has
    // started it does nothing.
    void Retry();
    // Asks whether to give up.
    void Back();
};

// The home screen's menu buttons.
struct HomeMenuComponent {
    engine::Handle<engine::GameObject> removeAdsButton;
};

class HomeMenuProvider final : public Ravi::Ecs::Provider<HomeMenuComponent> {
public:
    using Provider::Provider;
    void Settings();
    void RemoveAds();
    void Shop();
};

// The in-level HUD.
struct InGameMenuComponent {
    engine::Handle<engine::GameObject> parent;
};
class InGameMenuProvider final : public Ravi::Ecs::Provider<InGameMenuComponent> {
public:
    using Provider::Provider;
};

// On a popup that needs the HUD visible while it is open.
struct InGameRequiredComponent {};
class InGameRequiredProvider final : public Ravi::Ecs::Provider<InGameRequiredComponent> {
public:
    using Provider::Provider;
};

// On the HUD while a popup forces it on: whether it was visible before, and the time left before
// that is restored once no such popup is left.
struct InGameRequiredChangedComponent {
    bool enabled = false;
    float closeTime = 0;
};

// A level label: "Level " and the number.
struct LevelTextComponent {
    engine::Handle<engine::Text> text;
    bool isMenuElement = false;
};
class LevelTextProvider final : public Ravi::Ecs::Provider<LevelTextComponent> {
public:
    using Provider::Provider;
};
struct LevelTextSetTag {};

// A coin label that shakes ("warn") when a power-up cannot be afforded.
struct MoneyLabelComponent {
    engine::Handle<engine::Animator> animator;
};
class MoneyLabelProvider final : public Ravi::Ecs::Provider<MoneyLabelComponent> {
public:
    using Provider::Provider;
};

// The coin button: opens the shop at its coins.
struct MoneyMenuComponent {};
class MoneyMenuProvider final : public Ravi::Ecs::Provider<MoneyMenuComponent> {
public:
    using Provider::Provider;
    void OpenShop();
};

// The lives button: opens the shop at its lives, while infinite lives are on offer.
struct HealthMenuComponent {
    engine::Handle<engine::GameObject> sign;
    engine::Handle<engine::Button> button;
};
class HealthMenuProvider final : public Ravi::Ecs::Provider<HealthMenuComponent> {
public:
    using Provider::Provider;
    void Start() override;
    void OpenShop();
};

// A button whose taps are recorded as the last tapped interface element.
struct LastClickSetterComponent {};
class LastClickSetterProvider final : public Ravi::Ecs::Provider<LastClickSetterComponent> {
public:
    using Provider::Provider;
    void Start() override;
    void Click();

private:
    engine::Button* _button = nullptr;
};

// Singleton: the interface element under the last recorded tap (where coin bursts start).
struct LastClickedUiElement {
    engine::Handle<engine::Transform> transform;
};

// Rebuild the layout of rectTransform every frame while time >= 0.
struct LayoutRebuilderComponent {
    engine::Handle<engine::RectTransform> rectTransform;
    float time = 0;
};

// Any button that gives tap feedback.
struct UIButtonComponent {
    engine::Handle<engine::Button> button;
};
class UIButtonProvider final : public Ravi::Ecs::Provider<UIButtonComponent> {
public:
    using Provider::Provider;
    void Start() override;
};
struct UIButtonClickComponent {};

// The remove-ads popup; its "not now" button asks for it to close.
struct RemoveAdsPopupComponent {
    engine::Handle<engine::Animator> animator;
};
class RemoveAdsPopupProvider final : public Ravi::Ecs::Provider<RemoveAdsPopupComponent> {
public:
    using Provider::Provider;
    void NotNow();
};
// Close the remove-ads popup (on a new entity of the default world): the one request the
// popup's button and the no-ads grant both make.
using RemoveAdsPopupCloseComponent = Ravi::RemoveAdsPopupCloseComponent;

// Removes its object when its particle burst has landed, and whenever the object is switched off.
class UiParticleAutoDestroy final : public engine::Behaviour {
public:
    engine::Handle<engine::UiParticleBurst> particle;
    void Start() override;
    void OnDisable() override;
};

void RegisterMenuTypes();

} // namespace ui
