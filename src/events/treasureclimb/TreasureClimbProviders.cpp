/*
 * Binds the event's scene objects to the ECS. Registration fills each provider's component from
 * template fields, and the Start methods then wire buttons or tag the entity. Clicks do no game
 * work here: the icon sends a world event, while the popups set a tag component on their own
 * entity for systems to query. The remaining setters only change how the icon, avatar and fail
 * popup look.
 */
#include "events/treasureclimb/TreasureClimbProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "events/framework/StartPopUpKit.h"

namespace GameEvents::TreasureClimb {

namespace {

// Sets an empty Tag on the provider's own entity, which is how a click or a start becomes visible
// to queries. With no world, or once the entity is dead, nothing is set and the signal is dropped.
template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

// Wires a button to a member function of its provider. A button handle that resolves to null at
// this moment gets no listener, and nothing here tries again later.
template <class P>
void OnClick(const engine::Handle<engine::Button>& button, P* provider, void (P::*handler)()) {
    // The listener keeps a handle instead of the raw pointer and resolves it on each click, so a
    // click that arrives when the provider no longer resolves does nothing.
    engine::Handle<P> self(provider);
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self, handler] {
            if (P* p = self.Get()) (p->*handler)();
        });
}

} // namespace

void TreasureClimbIconProvider::ClickHandler() {
    // This goes out as an event on the world, not as a tag on the icon's entity, so it carries no
    // reference to the icon that was tapped.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, TreasureClimbIconClickEvent{});
}

// Each part is checked on its own, so a template without one of the two parents still gets its
// button and the other parent switched.
void TreasureClimbIconProvider::SetLocked(bool locked) {
    const TreasureClimbIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !locked;
    if (engine::GameObject* o = icon.lockedParent.Get()) o->SetActive(locked);
    if (engine::GameObject* o = icon.unlockedParent.Get()) o->SetActive(!locked);
}

void TreasureClimbIconProvider::Start() {
    // The bar starts empty from its template; the home handler fills it at once.
    OnClick(Get().iconButton, this, &TreasureClimbIconProvider::ClickHandler);
}

void TreasureClimbStartPopUpProvider::StartClickHandler() {
    TagOwnEntity<TreasureClimbStartClickComponent>(*this);
}

void TreasureClimbStartPopUpProvider::RefillClickHandler() {
    TagOwnEntity<TreasureClimbRefillClickComponent>(*this);
}

void TreasureClimbStartPopUpProvider::Start() {
    OnClick(Get().startButton, this, &TreasureClimbStartPopUpProvider::StartClickHandler);
    OnClick(Get().refillButton, this, &TreasureClimbStartPopUpProvider::RefillClickHandler);
    // The init tag goes on after both listeners are in place, so whatever reacts to it finds the
    // buttons already wired.
    TagOwnEntity<InitTreasureClimbStartPopUpComponent>(*this);
}

void TreasureClimbMenuProvider::Start() {
    // TreasureClimbUISystem's opening query matches this tag together with the menu component, so
    // the replay begins from there and not inside Start.
    TagOwnEntity<InitTreasureClimbMenuComponent>(*this);
}

void TreasureClimbAvatarProvider::SetAvatar(const std::string& picture) {
    if (engine::Image* image = Get().image.Get()) image->image = picture;
}

void TreasureClimbAvatarProvider::SetPlayerOutline() {
    const TreasureClimbAvatarComponent& look = Get();
    // The player's look is a swap of the outline picture for the one read from the template;
    // nothing here restores the earlier picture.
    if (engine::Image* outline = look.outline.Get()) outline->image = look.playerOutline;
}

// Exactly one content is meant to show, so both objects are set on every call, whichever was
// active before: true shows the fall content, false the one for others winning.
void TreasureClimbMenuFailPopUpProvider::Init(bool isFallPopUp) {
    if (engine::GameObject* o = Get().fallFailPopUp.Get()) o->SetActive(isFallPopUp);
    if (engine::GameObject* o = Get().othersWinFailPopUp.Get()) o->SetActive(!isFallPopUp);
}

void TreasureClimbMenuFailPopUpProvider::ContinueClickHandler() {
    // The UI system's continues query picks up this tag; the popup does not close anything itself.
    TagOwnEntity<TreasureClimbMenuFailPopUpContinueClickedComponent>(*this);
}

void TreasureClimbMenuFailPopUpProvider::Start() {
    OnClick(Get().continueButton, this, &TreasureClimbMenuFailPopUpProvider::ContinueClickHandler);
}

// Ties each provider type to its name and, where it has fields, to a reader that copies them into
// the component. The field names are plain strings, so renaming one here without the templates
// breaks the link.
void RegisterTreasureClimbProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<TreasureClimbIconProvider>(
        "TreasureClimbIconProvider", [](const Fields& f, TreasureClimbIconProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            f.Ref("progressBar", v.progressBar);
            common::RefComponent(f, "progressFill", v.progressFill);
            common::RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
        });
    Ravi::Ecs::RegisterProvider<TreasureClimbStartPopUpProvider>(
        "TreasureClimbStartPopUpProvider", [](const Fields& f, TreasureClimbStartPopUpProvider& p) {
            Ravi::GameEventKit::RefStartPopUpFields(f, p.value);
        });
    Ravi::Ecs::RegisterProvider<TreasureClimbMenuProvider>(
        "TreasureClimbMenuProvider", [](const Fields& f, TreasureClimbMenuProvider& p) {
            auto& v = p.value;
            f.Ref("parent", v.parent);
            common::RefTransform(f, "platform", v.platform);
            f.RefList("steps", [&v](std::size_t i, engine::GameObject* o) {
                // Grows the list to fit whichever index arrives: index 3 on an empty list makes
                // four slots. A missing object still takes its slot as null, so later steps keep
                // their numbers.
                if (v.steps.size() <= i) v.steps.resize(i + 1);
                v.steps[i] = o ? &o->transform() : nullptr;
            });
            common::RefTransform(f, "fallPoint", v.fallPoint);
            common::RefComponent(f, "closeButton", v.closeButton);
            common::RefTransform(f, "closeButtonTooltipSpawnPoint", v.closeButtonTooltipSpawnPoint);
            common::RefComponent(f, "infoButton", v.infoButton);
            common::RefComponent(f, "chest1Button", v.chestButtons[0]);
            common::RefComponent(f, "chest2Button", v.chestButtons[1]);
            common::RefComponent(f, "chest3Button", v.chestButtons[2]);
        });
    Ravi::Ecs::RegisterProvider<TreasureClimbAvatarProvider>(
        "TreasureClimbAvatarProvider", [](const Fields& f, TreasureClimbAvatarProvider& p) {
            common::RefComponent(f, "image", p.value.image);
            common::RefComponent(f, "outline", p.value.outline);
            p.value.playerOutline = f.String("playerOutline");
        });
    Ravi::Ecs::RegisterProvider<TreasureClimbMenuFailPopUpProvider>(
        "TreasureClimbMenuFailPopUpProvider", [](const Fields& f, TreasureClimbMenuFailPopUpProvider& p) {
            auto& v = p.value;
            f.Ref("fallFailPopUp", v.fallFailPopUp);
            f.Ref("othersWinFailPopUp", v.othersWinFailPopUp);
            common::RefComponent(f, "avatarImage", v.avatarImage);
            common::RefComponent(f, "continueButton", v.continueButton);
        });
    // No field reader is passed, so this component takes nothing from the template.
    Ravi::Ecs::RegisterProvider<OneShotLevelInGameNotificationProvider>(
        "OneShotLevelInGameNotificationProvider");
}

} // namespace GameEvents::TreasureClimb
