/*
 * Joins the event's scene objects to the entity world. Registration ties each provider to a type
 * name and, where it has fields, a reader that fills its component with handles by field name.
 * Start then either tags the provider's entity, leaving the setup to whatever handles that tag, or
 * attaches listeners that turn clicks and particle arrivals into events and components. The
 * remaining methods draw values handed to them and decide nothing about progress. Handles may be
 * empty, so they are resolved and tested at each use.
 */
#include "events/dynamicevent/DynamicEventProviders.h"

#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "events/framework/GameEventKit.h"
#include "ui/home/HomeEvents.h"

namespace GameEvents::DynamicEvent {

namespace {

using Ravi::GameEventKit::TagOwnEntity;

// Accepts null, so callers can pass an unresolved handle straight in.
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The listener keeps a handle instead of the provider's address and resolves it at each click, so
// a click that comes after the provider is gone does nothing.
template <class P> void OnClick(P& provider, engine::Button* button, void (P::*handler)()) {
    if (!button) return;
    engine::Handle<P> self(&provider);
    button->onClick.AddListener([self, handler] {
        if (P* p = self.Get()) (p->*handler)();
    });
}

} // namespace

// Sets both parents on each call, so exactly one of the two is switched on whatever the earlier
// state was.
void DynamicEventIconProvider::SetLocked(bool isLocked) {
    const DynamicEventIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !isLocked;
    SetActive(icon.lockedParent.Get(), isLocked);
    SetActive(icon.unlockedParent.Get(), !isLocked);
}

void DynamicEventIconProvider::Start() {
    if (engine::Button* b = Get().iconButton.Get()) {
        engine::Handle<DynamicEventIconProvider> self(this);
        b->onClick.AddListener([self] {
            // The world is looked up at the click, not captured in Start, so a provider without a
            // world at that moment sends nothing.
            if (DynamicEventIconProvider* p = self.Get())
                if (ecs::World* w = p->world()) Ravi::Ecs::SendEvent(*w, DynamicEventIconClickEvent{});
        });
    }
}

void DynamicEventStartPopUpProvider::Start() {
    TagOwnEntity<InitDynamicEventStartPopUpComponent>(*this);
}

// Only sends the request; the level is started by whoever handles the event.
void DynamicEventReadyPanelProvider::ClickedPlayHandler() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, ui::PlayLevelImmediatelyEvent{});
}

void DynamicEventReadyPanelProvider::Start() {
    // The button is searched for among the panel's children, which is why this provider is
    // registered without a field for it.
    OnClick(*this, gameObject().GetComponentInChildren<engine::Button>(),
            &DynamicEventReadyPanelProvider::ClickedPlayHandler);
}

void DynamicEventMenuProvider::Start() {
    TagOwnEntity<InitDynamicEventMenuComponent>(*this);
}

// Both flags may be true, as for a road of a single step: then both end pieces show and the normal
// piece is hidden.
void DynamicEventScrollItemProvider::SetRoads(bool isTop, bool isBottom) {
    const auto& item = Get();
    SetActive(item.topRoad.Get(), isTop);
    SetActive(item.bottomRoad.Get(), isBottom);
    SetActive(item.normalRoad.Get(), !isTop && !isBottom);
}

// Draws one step in either of two looks. The collected look hides the chest and the reward icon
// and shows the tick, but leaves the step image, font, background and amount as they stand. Those
// therefore match the template only if the item was not drawn uncollected before.
void DynamicEventScrollItemProvider::SetView(int step, bool isCollected, const std::string& rewardSprite,
                                             const std::string& rewardText, const Reward::ChestSO* chest,
                                             bool isCurrent) {
    const auto& item = Get();
    ui::ChestUIProvider* chestView = item.chestUIProvider.Get();
    // Runs before the branch and also with a null chest; whether the chest view is visible is
    // settled below.
    if (chestView) chestView->Get().SetIcon(chest);
    if (isCollected) {
        if (chestView) chestView->gameObject().SetActive(false);
        if (engine::Image* i = item.rewardIcon.Get()) i->gameObject().SetActive(false);
        SetActive(item.tick.Get(), true);
    } else {
        if (engine::Image* i = item.stepImage.Get()) i->image = item.whiteSprite;
        if (engine::Text* t = item.stepCountTMP.Get()) {
            t->font = engine::FontFace::Body;
            t->color = {0, 0, 0, 1};
        }
        if (engine::Image* i = item.rewardIcon.Get()) {
            i->image = rewardSprite;
            // The icon and the chest view exclude each other: a null chest shows the icon, any
            // other chest shows the chest view.
            i->gameObject().SetActive(chest == nullptr);
        }
        if (engine::Text* t = item.rewardAmount.Get()) t->text = rewardText;
        if (engine::Image* i = item.background.Get()) i->image = item.blueBackground;
        if (chestView) chestView->gameObject().SetActive(chest != nullptr);
        SetActive(item.tick.Get(), false);
    }
    // Common to both looks. The number is printed as given, with no offset added, so the caller
    // passes the one the player should read.
    if (engine::Text* t = item.stepCountTMP.Get()) t->text = std::to_string(step);
    SetActive(item.arrow.Get(), isCurrent);
    SetActive(item.outline.Get(), isCurrent);
}

// Takes the list by value and moves it into the chest view; without a chest view the list is
// dropped.
void DynamicEventScrollItemProvider::SetChestRewards(std::vector<Reward::RewardData> rewards) {
    if (ui::ChestUIProvider* chestView = Get().chestUIProvider.Get())
        chestView->SetRewards(std::move(rewards));
}

void DynamicEventProgressDisplayProvider::Start() {
    TagOwnEntity<InitDynamicEventProgressDisplayComponent>(*this);
}

void DynamicEventScrewRewardParticleProvider::ParticleArrived() {
    // A new entity for each arrival keeps them countable: three particles landing in one frame
    // leave three entities, where a component set on the burst's own entity would be there just
    // once.
    if (ecs::World* w = world())
        w->GetPool<DynamicEventScrewRewardParticleArrivedComponent>().Set(w->CreateEntity(), {});
}

void DynamicEventScrewRewardParticleProvider::LastParticleArrived() {
    ecs::World* w = world();
    const ecs::Entity e = entity();
    // Marks the entity for removal instead of destroying it here, inside the burst's own callback.
    // The entity may already be gone when the last particle lands, hence the test.
    if (w && w->IsAlive(e)) w->GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0.f});
}

// Without a burst neither listener is attached, so no arrival is reported and this provider never
// marks its entity for removal. The number passed with each arrival is ignored, as each one counts
// the same.
void DynamicEventScrewRewardParticleProvider::Start() {
    engine::UiParticleBurst* burst = Get().burstParticle.Get();
    if (!burst) return;
    engine::Handle<DynamicEventScrewRewardParticleProvider> self(this);
    burst->onParticleArrived.AddListener([self](int) {
        if (auto* p = self.Get()) p->ParticleArrived();
    });
    burst->onAllArrived.AddListener([self] {
        if (auto* p = self.Get()) p->LastParticleArrived();
    });
}

// The count is not taken here; the tag asks for it to be written into the card's text.
void DynamicEventFailContentProvider::Start() {
    TagOwnEntity<SetDynamicEventFailScrewCountComponent>(*this);
}

// The quoted names are the link to the scene data: a type or field renamed on one side alone is no
// longer found by the other.
void RegisterDynamicEventProviderTypes() {
    using engine::Fields;
    using Ravi::Ecs::RegisterProvider;
    RegisterProvider<DynamicEventIconProvider>(
        "DynamicEventIconProvider", [](const Fields& f, DynamicEventIconProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            common::RefComponent(f, "particleTargetPoint", v.particleTargetPoint);
        });
    // These three are registered without a reader, since their components are bare tags with
    // nothing to fill.
    RegisterProvider<DynamicEventStartPopUpProvider>("DynamicEventStartPopUpProvider");
    RegisterProvider<DynamicEventReadyPanelProvider>("DynamicEventReadyPanelProvider");
    RegisterProvider<DynamicEventStartedPanelProvider>("DynamicEventStartedPanelProvider");
    RegisterProvider<DynamicEventMenuProvider>("DynamicEventMenuProvider",
                                               [](const Fields& f, DynamicEventMenuProvider& p) {
                                                   auto& v = p.value;
                                                   f.Ref("parent", v.parent);
                                                   common::RefComponent(f, "canvasGroup", v.canvasGroup);
                                                   common::RefComponent(f, "closeButton", v.closeButton);
                                                   common::RefComponent(f, "infoButton", v.infoButton);
                                               });
    // Reads the content and viewport but not scrollItems, which stays empty until the road's items
    // are added in step order; until then GetItemPosition returns 0.
    RegisterProvider<DynamicEventScrollViewProvider>(
        "DynamicEventScrollViewProvider", [](const Fields& f, DynamicEventScrollViewProvider& p) {
            common::RefComponent(f, "content", p.value.content);
            common::RefComponent(f, "viewport", p.value.viewport);
        });
    RegisterProvider<DynamicEventScrollItemProvider>(
        "DynamicEventScrollItemProvider", [](const Fields& f, DynamicEventScrollItemProvider& p) {
            auto& v = p.value;
            f.Ref("normalRoad", v.normalRoad);
            f.Ref("topRoad", v.topRoad);
            f.Ref("bottomRoad", v.bottomRoad);
            common::RefComponent(f, "chestUIProvider", v.chestUIProvider);
            // The two sprites are read as strings, not as references, because SetView assigns them
            // directly to the images.
            v.whiteSprite = f.String("whiteSprite");
            v.blueBackground = f.String("blueBackground");
            common::RefComponent(f, "background", v.background);
            common::RefComponent(f, "stepCountTMP", v.stepCountTMP);
            common::RefComponent(f, "stepImage", v.stepImage);
            f.Ref("tick", v.tick);
            common::RefComponent(f, "rewardIcon", v.rewardIcon);
            common::RefComponent(f, "rewardAmount", v.rewardAmount);
            f.Ref("arrow", v.arrow);
            f.Ref("outline", v.outline);
        });
    RegisterProvider<DynamicEventProgressDisplayProvider>(
        "DynamicEventProgressDisplayProvider", [](const Fields& f, DynamicEventProgressDisplayProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "screwAnimator", v.screwAnimator);
            common::RefComponent(f, "progressText", v.progressText);
            common::RefComponent(f, "fillImage", v.fillImage);
            common::RefComponent(f, "chestProvider", v.chestProvider);
            common::RefComponent(f, "rewardIcon", v.rewardIcon);
            // Read as a transform, unlike its neighbours, because this handle is used to scale the
            // whole reward view.
            common::RefTransform(f, "rewardIconProvider", v.rewardIconProvider);
            common::RefComponent(f, "rewardAmount", v.rewardAmount);
        });
    // Carries no fields: its presence beside a progress display is what sets the icon's bar apart
    // from other bars.
    RegisterProvider<DynamicEventIconProgressDisplayProvider>("DynamicEventIconProgressDisplayProvider");
    RegisterProvider<DynamicEventScrewRewardParticleProvider>(
        "DynamicEventScrewRewardParticleProvider",
        [](const Fields& f, DynamicEventScrewRewardParticleProvider& p) {
            common::RefComponent(f, "burstParticle", p.value.burstParticle);
        });
    RegisterProvider<DynamicEventFailContentProvider>(
        "DynamicEventFailContentProvider", [](const Fields& f, DynamicEventFailContentProvider& p) {
            common::RefComponent(f, "screwCountTMP", p.value.screwCountTMP);
        });
}

} // namespace GameEvents::DynamicEvent
