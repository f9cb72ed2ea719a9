/*
 * Shows the state of the city meta without changing its saved progress: popups, counters and
 * badge, the fill of buildables, wobbles, thrown screws, tints, the floating amount label and the
 * success screen's screw line. The systems share state through components and events. Set-up steps
 * run once per entity by querying for those without a tag and then adding it. The fill passes from
 * buildable height to graphic block, then to a stored copy that is written back with the current
 * progress.
 */
#include "ui/meta/MetaVisualSystems.h"

#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/tween/Tween.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "ui/meta/BuildingGraphic.h"
#include "ui/meta/MetaThrow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Maps 0 to 1 round the colour wheel at full strength: 0 gives red, 1/3 green, 0.5 cyan, and 1 is
// red again.
engine::Color Hue(float h) {
    const float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.f, 1.f);
    const float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.f, 1.f);
    const float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.f, 1.f);
    return {r, g, b, 1};
}

// The city view fades in while a city popup is open: the city is drawn over the home screen
// only then, and never catches the pointer.
void FadeCityView(engine::Transform* t, bool shown, float deltaTime) {
    if (!t) return;
    auto* group = t->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // A full fade takes a sixth of a second, so at 60 frames a second alpha moves by 0.1 a frame.
    const float step = deltaTime * 6;
    group->alpha = std::clamp(group->alpha + (shown ? step : -step), 0.f, 1.f);
    group->blocksRaycasts = false;
}

} // namespace

// ---- MetaUiSystem ----

void MetaUiSystem::OnAwake() {
    fresh.Without<MetaUiInitComponent>();
    incompleteCities.Without<CompletedComponent>();
    incompleteBuildables.Without<CompletedComponent>();
}

void MetaUiSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const MetaCityListSO* list = UsableCityList(metaWorlds);
    const bool usable = list != nullptr;
    // The popup is requested only with a usable city list, the same condition that shows the open
    // button, so an event sent from elsewhere cannot open an empty city view.
    if (Ravi::Ecs::HasEvent<OpenMetaUiEvent>(w) && usable && prefabHolder)
        Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefabHolder->metaUiPopUpProvider,
                                                  Ravi::Ecs::PopupRequestType::TempOpen, -1);
    if (Ravi::Ecs::HasEvent<CloseMetaUiEvent>(w))
        setUp.ForEach([&](ecs::Entity e, MetaUiComponent& ui, MetaUiInitComponent&) {
            if (engine::Animator* a = ui.animator.Get()) {
                a->SetBool("init", false);
                a->SetTrigger("close");
            }
            // A popup already marked for destruction keeps its first mark, so a repeated close
            // event does not overwrite it.
            if (!w.GetPool<Game::ManagerSystem::DestroyComponent>().Has(e))
                w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0.3f});
        });
    if (Ravi::Ecs::HasEvent<HideMetaUiElement>(w))
        setUp.ForEach([](ecs::Entity, MetaUiComponent& ui, MetaUiInitComponent&) {
            if (engine::Animator* a = ui.animator.Get()) a->SetTrigger("hold");
        });

    const int owned = dataManager->GameData.metaScrewAmount;
    const bool cityLeft = incompleteCities.GetLengthSlow() > 0;
    // The badge means the current buildable can be finished with what is owned: with 40 left, 40
    // screws show it and 39 do not. A finished city never shows it.
    const bool badge =
        cityLeft && owned >= dataManager->GameData.metaData.amountLeftForCurrentBuildableFinish;
    buttons.ForEach(
        [&](ecs::Entity, MetaOpenButtonComponent& button, Ravi::Ecs::ViewRef<engine::Transform>& t) {
            SetActive(button.notificationBadge, badge);
            // A refused city list hides the city meta: no button to open it.
            if (engine::Transform* tr = t.Get(); tr && tr->gameObject().activeSelf() != usable)
                tr->gameObject().SetActive(usable);
        });

    // Stays 0 when nothing has been sent.
    int inFlight = 0;
    sent.ForEach([&](ecs::Entity, SentScrewsComponent& s) { inFlight = s.amount; });
    // Screws in the air are still part of the owned amount, so they are taken off for display: 10
    // owned with 3 in flight shows 7. The floor at 0 keeps a negative number off the counter.
    const std::string shown = std::to_string(std::max(0, owned - inFlight));
    counters.ForEach([&](ecs::Entity, MetaScrewDisplayComponent& counter) {
        if (engine::Text* text = counter.text.Get(); text && text->text != shown) text->text = shown;
    });

    // Building needs both an uncompleted buildable and at least one owned screw; otherwise the
    // continue prompt replaces the build prompt.
    const bool canBuild = incompleteBuildables.GetLengthSlow() > 0 && owned > 0;
    auto showPrompts = [canBuild](MetaUiComponent& ui) {
        SetActive(ui.buildParent, canBuild);
        SetActive(ui.continueParent, !canBuild);
    };
    auto& initialised = w.GetPool<MetaUiInitComponent>();
    fresh.ForEach([&](ecs::Entity e, MetaUiComponent& ui) {
        if (engine::Animator* a = ui.animator.Get()) a->SetBool("build", canBuild);
        const int index = dataManager->GameData.metaData.currentCityIndex;
        // With a refused list or an index outside it, the label keeps the text it already has.
        if (engine::Text* label = ui.labelText.Get();
            label && list && index >= 0 && index < static_cast<int>(list->list.size()))
            label->text = list->list[static_cast<std::size_t>(index)].name;
        showPrompts(ui);
        // The tag moves the popup from the fresh query to setUp, so the city name is written once
        // while the prompts go on following canBuild.
        initialised.Set(e, {});
    });
    setUp.ForEach([&](ecs::Entity, MetaUiComponent& ui, MetaUiInitComponent&) {
        if (engine::Animator* a = ui.animator.Get()) {
            a->SetBool("init", true);
            a->SetBool("build", canBuild);
        }
        showPrompts(ui);
    });

    const bool open = popups.GetLengthSlow() > 0;
    // This runs with or without a popup, because the view also has to fade out after the last one
    // closes.
    worlds.ForEach([&](ecs::Entity, MetaWorldComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
        FadeCityView(t.Get(), open, deltaTime);
    });
}

// ---- fill ----

void MetaMaterialHeightSetSystem::OnAwake() {
    buildables.Without<HeightBoundsSetComponent>();
}

void MetaMaterialHeightSetSystem::OnUpdate(float) {
    auto& tagged = world()->GetPool<HeightBoundsSetComponent>();
    buildables.ForEach([&](ecs::Entity e, MetaBuildableComponent& b, MetaBuildableHeightComponent& height) {
        for (const auto& r : b.renderers)
            if (BuildingGraphic* g = r.Get()) {
                // The bounds must be on the graphic before MetaVisualsUpdaterInitSystem copies its
                // block. MetaVisualApplySystem later writes that copy back whole, so bounds set
                // after the copy would be lost.
                FillBlock block = g->block;
                block.heightBounds = {height.low, height.high};
                g->block = block;
            }
        tagged.Set(e, {});
    });
}

void MetaVisualsUpdaterInitSystem::OnAwake() {
    buildables.Without<VisualUpdaterComponent>();
}

void MetaVisualsUpdaterInitSystem::OnUpdate(float) {
    auto& pool = world()->GetPool<VisualUpdaterComponent>();
    buildables.ForEach([&](ecs::Entity e, MetaBuildableComponent& b) {
        VisualUpdaterComponent updater;
        // A missing renderer still gets an empty block, which keeps blocks and renderers matched
        // by index.
        for (const auto& r : b.renderers)
            updater.blocks.push_back(r.Get() ? r.Get()->block : FillBlock{});
        pool.Set(e, std::move(updater));
    });
}

void MetaVisualApplySystem::OnUpdate(float) {
    buildables.ForEach([](ecs::Entity, MetaBuildableComponent& b, BuildableProgressComponent& progress,
                          VisualUpdaterComponent& updater) {
        // The share of the price already received: 30 of 120 gives 0.25. A buildable with value 0
        // counts as empty, which avoids dividing by zero.
        const float p =
            b.value != 0 ? static_cast<float>(progress.currentValue) / static_cast<float>(b.value) : 0.f;
        // Both lengths are checked because the blocks were copied earlier and the renderer list
        // could differ by now.
        for (std::size_t i = 0; i < updater.blocks.size() && i < b.renderers.size(); ++i) {
            updater.blocks[i].progress = p;
            if (BuildingGraphic* g = b.renderers[i].Get()) g->block = updater.blocks[i];
        }
        SetActive(b.finishedObjects, p >= 1 && b.hasFinishedObjectsGroup);
        // The animator runs only on a full buildable and is held off until then. It is touched
        // only when its state has to change.
        if (b.hasAnimator)
            if (engine::Animator* a = b.animator.Get(); a && a->enabled() != (p >= 1)) a->SetEnabled(p >= 1);
    });
}

// ---- wobble ----

void MetaWobbleSystem::OnAwake() {
    starting.Without<WobbleInitComponent>();
}

void MetaWobbleSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    if (!setting) return;
    const auto& look = setting->metaVisualSetting;
    starting.ForEach([&](ecs::Entity e, WobbleComponent& wobble, Ravi::Ecs::ViewRef<engine::Transform>&) {
        // Tagged at once, so the tween is not set again on later frames, which would keep
        // restarting the wobble.
        w.GetPool<WobbleInitComponent>().Set(e, {});
        namespace Tw = Ravi::Ecs::Tween::TweenLib;
        namespace Ext = Ravi::Ecs::Tween::TweenExtension;
        // One pass of the curve takes the whole wobble duration. The tween is set to loop, so it
        // is the countdown below that ends it.
        Ext::AddOrSetTransformTween(w, e,
                                    Ravi::Ecs::Tween::MakeTweenList(Ext::SetLoop(
                                        Tw::ScaleTween(look.wobbleCurve, wobble.duration,
                                                       engine::Vec3{1, 1, 1}, engine::Vec3{1.5f, 1.5f, 1.5f}),
                                        -1, Ravi::Ecs::Tween::TweenLoopType::Linear)));
    });
    running.ForEach([&](ecs::Entity e, WobbleComponent& wobble, WobbleInitComponent&,
                        Ravi::Ecs::ViewRef<engine::Transform>& t) {
        wobble.duration -= deltaTime;
        if (wobble.duration > 0) return;
        w.GetPool<Ravi::Ecs::Tween::TransformTweenComponent>().Remove(e);
        // The tween can be cut off at any point of its curve, so the scale is put back to 1 by
        // hand.
        if (engine::Transform* tr = t.Get()) tr->SetLocalScale({1, 1, 1});
        w.GetPool<WobbleComponent>().Remove(e);
        // Both components go, so a WobbleComponent added later starts afresh; with the init tag
        // left behind it would count down without a tween.
        w.GetPool<WobbleInitComponent>().Remove(e);
    });
}

// ---- thrown screws ----

void ParticleSpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto events = Ravi::Ecs::ListenEvent<SpawnThrowableParticle>(w);
    if (events.empty()) return;
    // The first world that has a transform becomes the parent. If there is none, the throws still
    // go ahead with a null parent.
    engine::Transform* parent = nullptr;
    worlds.ForEach([&](ecs::Entity, MetaWorldComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
        if (!parent) parent = t.Get();
    });
    for (const SpawnThrowableParticle& e : events)
        ThrowParticle(w, e, parent);
}

void ParticleThrowSystem::OnAwake() {
    // Landed particles are left out. Otherwise one still waiting to be destroyed would run its
    // finish action again on the next update.
    particles.Without<Game::ManagerSystem::DestroyComponent>();
}

void ParticleThrowSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    particles.ForEach(
        [&](ecs::Entity e, ThrowableParticleComponent& p, Ravi::Ecs::ViewRef<engine::Transform>& t) {
            p.time += deltaTime;
            // With a duration of 0.8, a time of 0.2 gives 0.25. A duration of zero or less, which
            // the random spread can produce, lands on the first update.
            const float share = p.duration > 0 ? std::clamp(p.time / p.duration, 0.f, 1.f) : 1.f;
            if (engine::Transform* tr = t.Get()) {
                // The offsets turn around the centre, so adding the centre back gives the world
                // position. At share 1 this is the target, and the particle is placed there before
                // its action runs.
                const engine::Vec3 arc = Slerp(p.relativeStartPos, p.relativeTargetPos, share);
                tr->SetPosition(
                    {p.centerPosition.x + arc.x, p.centerPosition.y + arc.y, p.centerPosition.z + arc.z});
                tr->SetRotation(tr->rotation() + p.rotationFactor.z);
            }
            if (share < 1) return;
            if (p.onFinishAction) p.onFinishAction();
            w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0});
        });
}

// ---- random tint ----

void RandomColorSetSystem::OnAwake() {
    receivers.Without<ColorSetComponent>();
}

void RandomColorSetSystem::OnUpdate(float) {
    auto& tagged = world()->GetPool<ColorSetComponent>();
    receivers.ForEach(
        [&](ecs::Entity e, RandomColorReceiverComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
            const engine::Color c = Hue(engine::Random::value());
            if (engine::Transform* tr = t.Get()) {
                // The building test comes first, so an object with a BuildingGraphic gets its roof
                // tinted and its general colour is left alone.
                if (auto* building = tr->gameObject().GetComponent<BuildingGraphic>())
                    building->roofColor = c;
                else if (auto* graphic = tr->gameObject().GetComponent<engine::Graphic>())
                    graphic->color = c;
            }
            // Tagged even when nothing could be tinted, so each receiver gets one try and keeps
            // its colour.
            tagged.Set(e, {});
        });
}

// ---- floating label ----

void BuildableProgressDisplaySystem::OnUpdate(float) {
    labels.ForEach([&](ecs::Entity, BuildableProgressDisplayComponent& label,
                       Ravi::Ecs::ViewRef<engine::Transform>& lt) {
        engine::Animator* animator = label.animator.Get();
        // Off by default, then switched on below if an active buildable still needs screws. With
        // none active the label reads 0 and stays disabled.
        if (animator) animator->SetBool("enabled", false);
        int amount = 0;
        active.ForEach([&](ecs::Entity, MetaBuildableComponent& b, ActiveBuildableComponent&,
                           BuildableProgressComponent& progress, MetaBuildableHeightComponent& height,
                           Ravi::Ecs::ViewRef<engine::Transform>& bt) {
            engine::Transform* tr = bt.Get();
            if (!tr) return;
            amount = progress.valueLeft;
            if (animator) animator->SetBool("enabled", progress.valueLeft > 0);
            const float share =
                b.value != 0
                    ? std::clamp(static_cast<float>(progress.currentValue) / static_cast<float>(b.value), 0.f,
                                 1.f)
                    : 0.f;
            engine::Vec3 q = tr->position();
            // The label rises with the fill. With low 0, high 200, scale 0.5 and a share of 0.25,
            // it sits 25 above the buildable's origin. The clamped share keeps it from passing the
            // top.
            q.y += height.scale * (height.low + (height.high - height.low) * share);
            engine::Vec3 placed{};
            bool moved = false;
            pivots.ForEach([&](ecs::Entity, BuildableProgressDisplayPivotComponent&,
                               Ravi::Ecs::ViewRef<engine::Transform>& pt) {
                if (engine::Transform* p = pt.Get()) {
                    p->SetPosition(q);
                    // The position is read back from the pivot, and the label is then set to it.
                    // With several pivots the last one counts.
                    placed = p->position();
                    moved = true;
                }
            });
            // The city is drawn on the interface, so the point is already on the screen's plane.
            if (engine::Transform* l = lt.Get()) l->SetPosition(moved ? placed : engine::Vec3{});
        });
        if (engine::Text* text = label.amountText.Get()) {
            const std::string shown = std::to_string(amount);
            if (text->text != shown) text->text = shown;
        }
    });
}

// ---- success screen ----

void MetaScrewRewardDisplaySystem::OnAwake() {
    lines.Without<MetaScrewLineSetTag>();
}

void MetaScrewRewardDisplaySystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(w)) {
        won_ = true;
        auto& counts = w.GetPool<ScrewCountComponent>();
        levels.ForEach([&](ecs::Entity e, Game::ManagerSystem::LevelDataComponent&) {
            // A level without a screw count leaves shown_ as it was, so the line stays hidden if
            // no level has paid anything.
            if (!counts.Has(e)) return;
            shown_ = true;
            amount_ = std::max(0, counts.Get(e).amount);
        });
    }
    // Until the win, lines are left untagged, so those already on screen are still picked up when
    // it comes.
    if (!won_) return;
    // A success screen made later in the winning frame (or after it) gets its line too.
    auto& set = w.GetPool<MetaScrewLineSetTag>();
    lines.ForEach([&](ecs::Entity e, MetaScrewDisplayComponent& line) {
        SetActive(line.parent, shown_);
        if (engine::Text* text = line.text.Get(); text && shown_) text->text = std::to_string(amount_);
        // The tag is set for hidden lines too, so each line is decided once, with the values known
        // at that moment.
        set.Set(e, {});
    });
}

} // namespace ui
