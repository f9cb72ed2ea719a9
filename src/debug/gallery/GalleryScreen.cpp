/*
 * Start binds the scene's buttons once, and what follows happens in their click listeners. A popup
 * click sends a request whose callback, once the popup is open, wires that popup's own closing
 * buttons. Templates are loaded while the buttons are wired and held by the listeners, whereas the
 * world is looked up afresh at each click. A button that is not set, a template that did not load
 * or a missing default world turns the matching action into nothing.
 */
#include "debug/gallery/GalleryScreen.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardTypes.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiParticleBurst.h"
#include "ui/chest/ChestUIComponents.h"
#include "ui/notification/InGameNotificationComponents.h"

#include <memory>

namespace debug {
namespace {

using Ravi::Ecs::PopupRequestType;

// The popup's own buttons close it: the hide animation, then removal after the close delay.
void WireClosing(ecs::World& world, ecs::Entity popup) {
    // An entity without an ObjectLink, or whose link yields no object, gets no listeners.
    auto& links = world.GetPool<Ravi::Ecs::ObjectLink>();
    engine::GameObject* root = links.Has(popup) ? links.Get(popup).object.Get() : nullptr;
    if (!root) return;
    for (const char* path : {"Content/Panel/CloseButton", "Content/Panel/OkButton"}) {
        engine::GameObject* o = root->FindChild(path);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            // A missing button is logged and skipped on its own, so the other path is still wired.
            engine::Log::Warning(std::string("Gallery: the popup template has no ") + path);
            continue;
        }
        const ecs::Entity e = popup;
        ecs::World* w = &world;
        button->onClick.AddListener([w, e] {
            // The click comes long after this function returned, so the world pointer is checked
            // before it is used, and only then the entity.
            if (!ecs::World::IsLive(w) || !w->IsAlive(e)) return;
            // The DestroyComponent doubles as the mark of a popup that is closing. A second click,
            // on either button, stops here, so Hide is not called again and the component is not
            // set anew.
            if (w->GetPool<Game::ManagerSystem::DestroyComponent>().Has(e)) return; // already closing
            auto& animations = w->GetPool<Ravi::Ecs::PopupAnimationComponent>();
            if (animations.Has(e)) animations.Get(e).Hide();
            // This runs even when the popup has no animation component: such a popup skips Hide
            // but is still marked for removal.
            w->GetPool<Game::ManagerSystem::DestroyComponent>().Set(e,
                                                                    {Ravi::Ecs::DestroyTime::ProfilePopup});
        });
    }
}

} // namespace

void GalleryScreen::ShowChestRewards() {
    ui::ChestUIProvider* widget = chest.Get();
    ecs::World* world = ecs::World::Default();
    if (!widget || !world) return;
    const auto& holder = Ravi::Ecs::RaviInject::GetWorldInjections(*world);
    // The injection is found by its type. The cast turns a null result, or an object of another
    // type, into null, which the next check handles.
    const auto* rewards =
        dynamic_cast<const Reward::RewardHolder*>(holder.Find(typeid(Reward::RewardHolder)));
    if (!rewards) {
        engine::Log::Warning("Gallery: no reward assets; the chest holds nothing");
        return;
    }
    using Ravi::ItemType;
    widget->SetRewards({{rewards->Get(ItemType::Coin), 500},
                        {rewards->Get(ItemType::Hammer), 2},
                        {rewards->Get(ItemType::BonusSlot), 1},
                        {rewards->Get(ItemType::InfiniteHealth), 60}});
}

void GalleryScreen::Start() {
    // An empty path gives null without calling the loader, so a template left out of the scene
    // data ends up like one that failed to load.
    auto load = [](const std::string& path) {
        return path.empty() ? nullptr : engine::Template::Load(engine::Paths::Asset(path));
    };
    const auto tpl = load(popupTemplate);
    if (!tpl) engine::Log::Warning("Gallery: no popup template; its buttons open nothing");
    // The button opens the template through the popup queue with that request kind.
    auto wire = [](engine::Handle<engine::Button>& button, std::shared_ptr<const engine::Template> popup,
                   PopupRequestType kind) {
        engine::Button* b = button.Get();
        if (!b) return;
        // The listener holds its own shared pointer, which keeps the template alive after Start
        // returns. A null template is captured as well, and the click then returns early.
        b->onClick.AddListener([popup, kind] {
            ecs::World* world = ecs::World::Default();
            if (!world || !popup) return;
            Ravi::Ecs::PopupUtility::PopupOpenRequest(
                *world, popup, kind, [world](ecs::Entity opened) { WireClosing(*world, opened); }, -1);
        });
    };
    wire(openButton, tpl, PopupRequestType::Open);
    wire(immediateButton, tpl, PopupRequestType::ImmediateOpen);
    wire(tempButton, tpl, PopupRequestType::TempOpen);
    // This button has a template of its own. Start logs no warning when it is missing; the click
    // just opens nothing.
    wire(offersButton, load(offersTemplate), PopupRequestType::ImmediateOpen);
    // The banner template is loaded in the listener's capture, so it is not loaded at all when
    // there is no banner button.
    if (engine::Button* b = bannerButton.Get())
        b->onClick.AddListener([banner = load(bannerTemplate)] {
            ecs::World* world = ecs::World::Default();
            if (!world || !banner) return;
            // Each click puts its request on a new entity, so a second click does not overwrite
            // the first request.
            world->GetPool<ui::RequestInGameNotificationComponent>().Set(world->CreateEntity(), {banner});
        });
    ShowChestRewards();
    if (engine::Button* b = burstButton.Get())
        b->onClick.AddListener([this] {
            // The handle is resolved at the click, not at Start, so a burst that is gone by then
            // is skipped.
            if (engine::UiParticleBurst* p = burst.Get()) p->Play();
        });
}

void RegisterGalleryTypes() {
    engine::TypeRegistry::Register("GalleryScreen", [](engine::GameObject& o, const engine::Fields& f) {
        auto& g = o.AddComponent<GalleryScreen>();
        // The strings are the keys looked up in the scene's fields. A member can be renamed
        // freely, but changing a key means changing the scene data with it.
        f.Ref("openButton", g.openButton);
        f.Ref("immediateButton", g.immediateButton);
        f.Ref("tempButton", g.tempButton);
        f.Ref("burstButton", g.burstButton);
        f.Ref("burst", g.burst);
        f.Ref("bannerButton", g.bannerButton);
        f.Ref("offersButton", g.offersButton);
        g.popupTemplate = f.String("popupTemplate");
        common::RefComponent(f, "chest", g.chest);
        g.bannerTemplate = f.String("bannerTemplate");
        g.offersTemplate = f.String("offersTemplate");
    });
}

} // namespace debug
