/*
 * Drives the small scene objects of the live events and registers each type by name with a reader
 * for its fields. The clock hand, the plus-count label, the info window and the rotator animate
 * themselves. The info button and the destroying close button do not touch their target directly
 * but put a request component on its entity. The readers fill the values and handles that Start,
 * Update and the press handlers use later; a handle is tested before use, since its object may be
 * unset or gone.
 */
#include "events/framework/GameEventProviders.h"

#include "common/events/GameEventHolderSO.h"
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <typeindex>

namespace Ravi {

void GameEventTimeClockProvider::Update() {
    engine::Transform* h = hand.Get();
    if (!running_ || !h) return;
    // One step of the hand per second, like a watch.
    elapsed_ += engine::Time::deltaTime();
    // At 2.7 s the floor is 2 and the hand stands at -12 degrees; 60 steps of 6 make a full turn.
    h->SetLocalRotation(-6.f * std::floor(elapsed_));
}

void HomeSceneIconPlusOneProvider::SetText(int plusCount) {
    if (engine::Text* text = value.tmp.Get()) text->text = "+" + std::to_string(plusCount);
}

void HomeSceneIconPlusOneProvider::Start() {
    const HomeSceneIconPlusOneComponent& v = value;
    engine::Text* text = v.tmp.Get();
    if (!text) return;
    engine::Transform& t = text->gameObject().transform();
    const engine::Vec3 at = t.localPosition();
    // The link ties the tween to the label's object, so it does not run on after the object is
    // destroyed.
    engine::Tweens::MoveLocal(t, {at.x, at.y + v.yOffset, at.z}, v.movementDuration)
        .SetDelay(v.startDelay)
        .SetLink(text->gameObject());
    // fadeDelay counts from the start of the move, not from Start: with startDelay 0.5 and
    // fadeDelay 0.3 the fade begins at 0.8 s.
    engine::Tweens::Fade(*text, 0.f, v.fadeDuration)
        .SetDelay(v.startDelay + v.fadeDelay)
        .SetEase(engine::Ease::EaseOutQuad)
        .SetLink(text->gameObject());
}

// The level comes from the event's asset, found through the holder injected into the default
// world. If the world, its injections, the holder or the asset is missing, the label keeps the
// text it had.
void GameEventIconLockProvider::Start() {
    engine::Text* label = value.unlockLevelTMP.Get();
    ecs::World* w = ecs::World::Default();
    if (!label || !w || !Ecs::RaviInject::HasWorldInjections(*w)) return;
    auto* holder = dynamic_cast<GameEventHolderSO*>(
        Ecs::RaviInject::GetWorldInjections(*w).Find(std::type_index(typeid(GameEventHolderSO))));
    const GameEventSO* asset = holder ? holder->GetGameEventSO(value.eventType) : nullptr;
    if (asset) label->text = std::to_string(asset->unlockLevel);
}

void GameEventInfoButtonProvider::ClickHandler() {
    engine::GameObject* menu = value.gameEventMenuProvider.Get();
    ecs::World* w = world();
    if (!menu || !w) return;
    const ecs::Entity e = Ecs::EntityProvider::EntityOf(*menu);
    // The request goes on the menu's entity, not the button's; a delay of 0 asks for no wait.
    if (!e.IsNull()) w->GetPool<OpenInfoWindowComponent>().Set(e, {0.f});
}

void GameEventInfoButtonProvider::Start() {
    common::BindOwnButton(*this, &GameEventInfoButtonProvider::ClickHandler);
}

void GameEventSmallInfoWindowProvider::Show() {
    engine::CanvasGroup* group = value.canvasGroup.Get();
    if (!group) return;
    // Set first, so the fade starts from invisible whatever alpha the template gave.
    group->alpha = 0;
    engine::Tweens::Fade(*group, 1.f, value.fadeDuration).SetLink(gameObject());
}

void GameEventSmallInfoWindowProvider::Start() {
    Show();
    // The listener holds a handle instead of this: the button may outlive the window's provider,
    // and a press then does nothing.
    engine::Handle<GameEventSmallInfoWindowProvider> self(this);
    if (engine::Button* b = hideButton.Get())
        b->onClick.AddListener([self] {
            if (GameEventSmallInfoWindowProvider* p = self.Get()) p->Hide();
        });
}

void GameEventSmallInfoWindowProvider::Hide() {
    engine::CanvasGroup* group = value.canvasGroup.Get();
    if (!group) return;
    // Off at once, so the group's buttons take no presses while the window fades out.
    group->interactable = false;
    engine::Handle<GameEventSmallInfoWindowProvider> self(this);
    engine::Tweens::Fade(*group, 0.f, value.fadeDuration)
        .OnComplete([self] {
            GameEventSmallInfoWindowProvider* p = self.Get();
            ecs::World* w = p ? p->world() : nullptr;
            // Removal waits for the end of the fade. A null p leaves w null, so p is not used past
            // this test; the entity may have died during the fade, hence IsAlive.
            if (w && w->IsAlive(p->entity()))
                w->GetPool<Game::ManagerSystem::DestroyComponent>().Set(p->entity(), {0.f});
        })
        .SetLink(gameObject());
}

// Without destroy the parent object is only switched off and can be shown again. With destroy the
// owner's entity gets a close request, and the closing is left to whatever answers it.
void WindowDeactivatorButtonProvider::Deactivate() {
    if (!destroy) {
        if (engine::GameObject* parent = parentObject.Get()) parent->SetActive(false);
        return;
    }
    engine::GameObject* owner = parentProvider.Get();
    ecs::World* w = ecs::World::Default();
    if (!owner || !w) return; // nothing to close
    const ecs::Entity e = Ecs::EntityProvider::EntityOf(*owner);
    if (!e.IsNull()) w->GetPool<GameEventCloseWindowComponent>().Set(e, {});
}

void WindowDeactivatorButtonProvider::Start() {
    common::BindOwnButton(*this, &WindowDeactivatorButtonProvider::Deactivate);
}

void InfiniteRotator::Update() {
    engine::Transform& t = gameObject().transform();
    // fmod keeps the angle small, so float precision does not wear away over a long run: 350
    // degrees plus 90 a second for 0.2 s is 368, stored as 8. Only z of rotationSpeed counts.
    t.SetLocalRotation(std::fmod(t.localRotation() + rotationSpeed.z * engine::Time::deltaTime(), 360.f));
}

void RegisterGameEventTypes() {
    using Ecs::RegisterProvider;
    using engine::Fields;
    RegisterProvider<GameEventCanvasProvider>(
        "GameEventCanvasProvider", [](const Fields& f, GameEventCanvasProvider& p) {
            common::RefComponent(f, "right", p.value.right);
            common::RefComponent(f, "left", p.value.left);
            common::RefComponent(f, "top", p.value.top);
            common::RefComponent(f, "parent", p.value.parent);
            common::RefComponent(f, "particleParent", p.value.particleParent);
        });
    RegisterProvider<GameEventTimeTextProvider>("GameEventTimeTextProvider",
                                                [](const Fields& f, GameEventTimeTextProvider& p) {
                                                    common::ReadEnumField(f, "eventType", p.value.eventType);
                                                    common::RefComponent(f, "text", p.value.text);
                                                });
    RegisterProvider<GameEventTimeClockProvider>("GameEventTimeClockProvider",
                                                 [](const Fields& f, GameEventTimeClockProvider& p) {
                                                     // The clock's own object, not a field of the
                                                     // template.
                                                     p.value.anim = &p.gameObject();
                                                     common::RefComponent(f, "hand", p.hand);
                                                 });
    RegisterProvider<HomeSceneIconPlusOneProvider>(
        "HomeSceneIconPlusOneProvider", [](const Fields& f, HomeSceneIconPlusOneProvider& p) {
            // The current value is passed as the fallback, so a missing key keeps the component's
            // default.
            p.value.yOffset = f.Float("yOffset", p.value.yOffset);
            p.value.startDelay = f.Float("startDelay", p.value.startDelay);
            p.value.fadeDelay = f.Float("fadeDelay", p.value.fadeDelay);
            p.value.fadeDuration = f.Float("fadeDuration", p.value.fadeDuration);
            p.value.movementDuration = f.Float("movementDuration", p.value.movementDuration);
            common::RefComponent(f, "tmp", p.value.tmp);
        });
    RegisterProvider<GameEventIconLockProvider>(
        "GameEventIconLockProvider", [](const Fields& f, GameEventIconLockProvider& p) {
            common::ReadEnumField(f, "eventType", p.value.eventType);
            common::RefComponent(f, "unlockLevelTMP", p.value.unlockLevelTMP);
        });
    RegisterProvider<GameEventInfoButtonProvider>(
        "GameEventInfoButtonProvider", [](const Fields& f, GameEventInfoButtonProvider& p) {
            f.Ref("gameEventMenuProvider", p.value.gameEventMenuProvider);
        });
    RegisterProvider<GameEventSmallInfoWindowProvider>(
        "GameEventSmallInfoWindowProvider", [](const Fields& f, GameEventSmallInfoWindowProvider& p) {
            p.value.fadeDuration = f.Float("fadeDuration", p.value.fadeDuration);
            common::RefComponent(f, "canvasGroup", p.value.canvasGroup);
            common::RefComponent(f, "hideButton", p.hideButton);
        });
    RegisterProvider<WindowDeactivatorButtonProvider>(
        "WindowDeactivatorButtonProvider", [](const Fields& f, WindowDeactivatorButtonProvider& p) {
            f.Ref("parentObject", p.parentObject);
            f.Ref("parentProvider", p.parentProvider);
            p.destroy = f.Bool("destroy", p.destroy);
        });
    // The rotator is not registered as an entity provider but straight with the type registry, so
    // its reader must add the component itself.
    engine::TypeRegistry::Register("InfiniteRotator", [](engine::GameObject& o, const Fields& f) {
        auto& r = o.AddComponent<InfiniteRotator>();
        r.rotationSpeed = f.Vector3("rotationSpeed", r.rotationSpeed);
    });
}

} // namespace Ravi
