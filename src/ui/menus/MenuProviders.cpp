/*
 * Scene objects hand their taps to the rest of the game here: each provider turns a button press
 * into an event or a tag component on an ECS world, and leaves the reaction to the systems that
 * read it. RegisterMenuTypes ties the providers to their template fields, filling the component
 * values and binding the buttons to the methods. The Start methods then set up what depends on
 * remote settings or on a button found on the object itself. Most requests go to the provider's
 * own world, while the are-you-sure and remove-ads popups are handled through the default world.
 */
#include "common/data/DataManager.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/remote/RemoteManager.h"
#include "common/scene/SceneComponents.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"
#include "engine/ui/UiParticleBurst.h"
#include "services/shop/ShopEvents.h"
#include "ui/menus/MenuComponents.h"
#include "ui/settings/SettingsComponents.h"

namespace ui {

namespace {

using services::OpenShopEvent;
using services::ShopOpenCommands;

// An unassigned or expired handle is skipped, so a template may leave out any object passed here.
void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// A provider without a world drops the event, which lets the button methods pass world() on
// unchecked.
template <class E> void Send(ecs::World* w, const E& e) {
    if (w) Ravi::Ecs::SendEvent(*w, e);
}

void SendShop(ecs::World* w, ShopOpenCommands command) {
    Send(w, OpenShopEvent{{}, command});
}

// Marks the provider's entity with the tag T (the systems read it this frame or the next).
template <class T, class P> void Tag(P& provider) {
    // The entity is checked as well as the world, because a button can still be pressed after the
    // provider's entity has gone and the tag would then have no owner.
    ecs::World* w = provider.world();
    if (w && w->IsAlive(provider.entity())) w->template GetPool<T>().Set(provider.entity(), T{});
}

// The three buttons the top menu and the home menu share.
void OpenSettings(ecs::World* w) {
    Send(w, OpenSettingsEvent{});
}
void OpenRemoveAds(ecs::World* w) {
    Send(w, services::OpenRemoveAdsPopUpEvent{});
}
// Two events go out: the request that opens the shop with no particular section, and a separate
// one saying that the shop button was used. The coin and lives buttons send only the first, with
// their own command.
void OpenShop(ecs::World* w) {
    SendShop(w, ShopOpenCommands::None);
    Send(w, services::ShopButtonEvent{});
}

} // namespace

// Exactly one of the two objects is switched on, by the home setting as it stands at start; a
// later change of that setting is not followed here.
void MainMenuProvider::Start() {
    const bool home = Ravi::RemoteManager::HomeEnabled();
    Show(onlyMainScene, !home);
    Show(homeSceneEnabled, home);
}

void MainMenuProvider::Settings() {
    OpenSettings(world());
}

void MainMenuProvider::RemoveAds() {
    OpenRemoveAds(world());
}

void MainMenuProvider::Shop() {
    OpenShop(world());
}

// Looks up the save data through the injections of the provider's world, so it gives up quietly
// when the world has none or no DataManager is among them. The healthUsed flag is what tells a
// started level from an untouched one.
void MainMenuProvider::Retry() {
    ecs::World* w = world();
    if (!w || !Ravi::Ecs::RaviInject::HasWorldInjections(*w)) return;
    auto* data = dynamic_cast<Ravi::DataManager*>(
        Ravi::Ecs::RaviInject::GetWorldInjections(*w).Find(typeid(Ravi::DataManager)));
    if (!data || !data->GameData.healthUsed) return; // not started: nothing is at stake
    // The end is sent before the retry, so that the running level is closed first and the new
    // attempt follows it.
    Ravi::Ecs::SendEvent(*w, Game::ManagerSystem::LevelEndEvent{});
    Ravi::Ecs::SendEvent(*w, Game::ManagerSystem::LevelRetryEvent{});
}

// Uses the default world instead of the provider's own, as the popup request is made there. An
// empty path is never given to Load; it ends in the same logged error as a template that fails to
// load.
void MainMenuProvider::Back() {
    ecs::World* w = ecs::World::Default();
    if (!w) return;
    const auto prefab = areYouSurePopUpPrefab.empty() ? nullptr : engine::Template::Load(engine::Paths::Asset(areYouSurePopUpPrefab));
    if (!prefab) {
        engine::Log::Error("MainMenuProvider: no are-you-sure popup template; Back does nothing");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*w, prefab, Ravi::Ecs::PopupRequestType::ImmediateOpen, -1);
}

void HomeMenuProvider::Settings() {
    OpenSettings(world());
}

void HomeMenuProvider::RemoveAds() {
    OpenRemoveAds(world());
}

void HomeMenuProvider::Shop() {
    OpenShop(world());
}

void MoneyMenuProvider::OpenShop() {
    SendShop(world(), ShopOpenCommands::Coin);
}

// Without the infinite lives offer the sign is hidden and the button stops reacting, which is what
// keeps OpenShop from being reached by a tap. Both are set once, from the remote value at start.
void HealthMenuProvider::Start() {
    const bool offered = Ravi::RemoteManager::InfiniteHealth();
    Show(value.sign, offered);
    if (engine::Button* b = value.button.Get()) b->interactable = offered;
}

void HealthMenuProvider::OpenShop() {
    SendShop(world(), ShopOpenCommands::Health);
}

// The button must sit on the same object as the provider. Without one the error is logged and no
// listener is added, so taps there are never recorded.
void LastClickSetterProvider::Start() {
    _button = gameObject().GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Error("No button found!");
        return;
    }
    // The listener holds a bare pointer to this provider, so the provider must stay at its address
    // for as long as the button can fire.
    _button->onClick.AddListener([this] { Click(); });
}

// Only marks the entity; LastClickedCheckSystem later finds the element under the button's centre.
void LastClickSetterProvider::Click() {
    Tag<Game::ManagerSystem::ClickedComponent>(*this);
}

// A button assigned in the template wins over one on the same object; with neither, the provider
// stays without tap feedback and logs nothing.
void UIButtonProvider::Start() {
    engine::Button* button = value.button.Get();
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    // The button in use is written both to value and to the component from Get(), so the two agree
    // when it was found by the fallback.
    value.button = button;
    Get().button = button;
    button->onClick.AddListener([this] { Tag<UIButtonClickComponent>(*this); });
}

// Each press makes a fresh entity carrying the request, so nothing has to exist beforehand and the
// popup is not touched directly.
void RemoveAdsPopupProvider::NotNow() {
    if (ecs::World* w = ecs::World::Default())
        w->GetPool<RemoveAdsPopupCloseComponent>().Set(w->CreateEntity(), RemoveAdsPopupCloseComponent{});
}

void UiParticleAutoDestroy::Start() {
    if (engine::UiParticleBurst* p = particle.Get())
        p->onAllArrived.AddListener([this] { engine::GameObject::Destroy(&gameObject()); });
}

// Covers a switch-off that comes before every particle has arrived. It doesn't look at particle,
// so the object goes even when no burst was assigned.
void UiParticleAutoDestroy::OnDisable() {
    engine::GameObject::Destroy(&gameObject());
}

// The strings are the type and field names that templates use, so renaming one here cuts off the
// templates that still carry the old name.
void RegisterMenuTypes() {
    using engine::Fields;
    using engine::GameObject;
    using Ravi::Ecs::RegisterProvider;
    RegisterProvider<MainMenuProvider>("MainMenuProvider", [](const Fields& f, MainMenuProvider& p) {
        // The list grows to fit the index it is given: index 3 on an empty list makes four slots,
        // of which 0 to 2 hold empty handles until they are filled. SetParentActive passes over
        // slots that stay empty.
        f.RefList("parents", [&p](std::size_t i, GameObject* o) {
            if (p.value.parents.size() <= i) p.value.parents.resize(i + 1);
            p.value.parents[i] = o;
        });
        f.Ref("removeAdsButton", p.value.removeAdsButton);
        f.Ref("onlyMainScene", p.onlyMainScene);
        f.Ref("homeSceneEnabled", p.homeSceneEnabled);
        p.areYouSurePopUpPrefab = f.String("areYouSurePopUpPrefab");
        // The click lambdas outlive this setup call, so they copy a plain pointer to the provider.
        MainMenuProvider* m = &p;
        common::BindButton(f, "settingsButton", [m] { m->Settings(); });
        common::BindButton(f, "shopButton", [m] { m->Shop(); });
        // The object reference and the click binding have separate fields, removeAdsButton and
        // removeAdsButtonAction; the first fills the component, the second only adds the listener.
        common::BindButton(f, "removeAdsButtonAction", [m] { m->RemoveAds(); });
        common::BindButton(f, "retryButton", [m] { m->Retry(); });
        common::BindButton(f, "backButton", [m] { m->Back(); });
    });
    RegisterProvider<HomeMenuProvider>("HomeMenuProvider", [](const Fields& f, HomeMenuProvider& p) {
        f.Ref("removeAdsButton", p.value.removeAdsButton);
        HomeMenuProvider* m = &p;
        common::BindButton(f, "settingsButton", [m] { m->Settings(); });
        common::BindButton(f, "removeAdsButtonAction", [m] { m->RemoveAds(); });
        common::BindButton(f, "shopButton", [m] { m->Shop(); });
    });
    RegisterProvider<InGameMenuProvider>("InGameMenuProvider", [](const Fields& f, InGameMenuProvider& p) {
        f.Ref("parent", p.value.parent);
    });
    RegisterProvider<InGameRequiredProvider>("InGameRequiredProvider");
    RegisterProvider<LevelTextProvider>("LevelTextProvider", [](const Fields& f, LevelTextProvider& p) {
        common::RefComponent(f, "text", p.value.text);
        p.value.isMenuElement = f.Bool("isMenuElement", false);
    });
    RegisterProvider<MoneyLabelProvider>("MoneyLabelProvider", [](const Fields& f, MoneyLabelProvider& p) {
        common::RefComponent(f, "animator", p.value.animator);
    });
    RegisterProvider<MoneyMenuProvider>("MoneyMenuProvider", [](const Fields& f, MoneyMenuProvider& p) {
        MoneyMenuProvider* m = &p;
        common::BindButton(f, "button", [m] { m->OpenShop(); });
    });
    RegisterProvider<HealthMenuProvider>("HealthMenuProvider", [](const Fields& f, HealthMenuProvider& p) {
        f.Ref("sign", p.value.sign);
        // The same field is read twice: here as the component that Start enables or disables, and
        // below to bind the click.
        common::RefComponent(f, "button", p.value.button);
        HealthMenuProvider* m = &p;
        common::BindButton(f, "button", [m] { m->OpenShop(); });
    });
    RegisterProvider<LastClickSetterProvider>("LastClickSetterProvider");
    RegisterProvider<UIButtonProvider>("UIButtonProvider", [](const Fields& f, UIButtonProvider& p) {
        common::RefComponent(f, "button", p.value.button);
    });
    RegisterProvider<RemoveAdsPopupProvider>("RemoveAdsPopupProvider", [](const Fields& f, RemoveAdsPopupProvider& p) {
        common::RefComponent(f, "animator", p.value.animator);
        RemoveAdsPopupProvider* m = &p;
        common::BindButton(f, "notNowButton", [m] { m->NotNow(); });
    });
    engine::TypeRegistry::Register("UiParticleAutoDestroy", [](GameObject& o, const Fields& f) {
        common::RefComponent(f, "particle", o.AddComponent<UiParticleAutoDestroy>().particle);
    });
}

} // namespace ui
