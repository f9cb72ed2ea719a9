/*
 * These systems turn one-frame level events and tag components into visible menu changes, haptics
 * and layout work. The top menu and HUD systems read level events and switch objects on or off,
 * with the HUD also remembering its state while a popup forces it on. Label, tap and rebuild
 * systems work through queries, and mark or remove components so that finished work is not
 * repeated. The last-tap system instead keeps one shared record that each new tap overwrites.
 */
#include "ui/menus/MenuSystems.h"

#include "board/level/LevelFlowComponents.h"
#include "common/haptics/HapticSystem.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/UiEvents.h"
#include "engine/ui/LayoutRebuilder.h"

#include <string>

namespace ui {

namespace {

using namespace Game::ManagerSystem;

void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

bool Visible(const engine::Handle<engine::GameObject>& o) {
    const engine::GameObject* g = o.Get();
    return g && g->activeInHierarchy();
}

} // namespace

void MainMenuComponent::SetParentActive(bool active) const {
    for (const auto& p : parents)
        Show(p, active);
}

void MainMenuSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const bool on =
        Ravi::Ecs::HasEvent<LevelLoadedEvent>(w) || Ravi::Ecs::HasEvent<KeepPlayingPurchasedEvent>(w);
    const bool off = Ravi::Ecs::HasEvent<LevelSuccessEvent>(w) || Ravi::Ecs::HasEvent<LevelFailEvent>(w);
    if (!on && !off) return;
    menus.ForEach([&](ecs::Entity, MainMenuComponent& menu) {
        // The two tests are separate and in this order on purpose: with both events in one frame
        // the menu ends hidden.
        if (on) menu.SetParentActive(true);
        if (off) menu.SetParentActive(false);
    });
}

// Drops the remembered visibility after a level event has set the HUD. Otherwise the pending
// restore would later put back a state from before that event.
void InGameMenuSystem::ForgetChanges() {
    auto& pool = world()->GetPool<InGameRequiredChangedComponent>();
    huds.ForEach([&](ecs::Entity e, InGameMenuComponent&) {
        if (pool.Has(e)) pool.Remove(e);
    });
}

void InGameMenuSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const bool on =
        Ravi::Ecs::HasEvent<LevelStartedEvent>(w) || Ravi::Ecs::HasEvent<KeepPlayingPurchasedEvent>(w);
    const bool off = Ravi::Ecs::HasEvent<LevelSuccessEvent>(w) || Ravi::Ecs::HasEvent<LevelFailEvent>(w);
    if (on) {
        huds.ForEach([](ecs::Entity, InGameMenuComponent& hud) { Show(hud.parent, true); });
        ForgetChanges();
    }
    if (off) {
        huds.ForEach([](ecs::Entity, InGameMenuComponent& hud) { Show(hud.parent, false); });
        ForgetChanges();
    }
    w.Commit();

    auto& pool = w.GetPool<InGameRequiredChangedComponent>();
    // While such a popup exists the method returns here, so the countdown below stands still.
    if (required.GetLengthSlow() > 0) {
        huds.ForEach([&](ecs::Entity e, InGameMenuComponent& hud) {
            // The state is remembered only when no record exists yet. From the second frame on the
            // HUD is visible because it was forced, and recording again would lose the original
            // state.
            if (!pool.Has(e)) pool.Set(e, InGameRequiredChangedComponent{Visible(hud.parent), kRestoreTime});
            Show(hud.parent, true);
        });
        return;
    }
    changed.ForEach([&](ecs::Entity e, InGameMenuComponent& hud, InGameRequiredChangedComponent& c) {
        c.closeTime -= deltaTime;
        // With steps of 0.08 s the time goes 0.2, 0.12, 0.04, -0.04, so the old visibility returns
        // on the third frame after the popup has gone.
        if (c.closeTime >= 0) return;
        Show(hud.parent, c.enabled);
        pool.Remove(e);
    });
}

// The filter must be set before the first pass, which runs at once so that labels already present
// get their text without waiting for an update.
void LevelTextSetSystem::OnAwake() {
    labels.Without<LevelTextSetTag>();
    OnUpdate(0);
}

void LevelTextSetSystem::OnUpdate(float) {
    if (!dataManager || labels.IsEmpty()) return;
    ecs::World& w = *world();
    // The saved level; a developer's --level run plays another on a copy of the save, and the
    // level entity knows which.
    int level = dataManager->GameData.level;
    // On a timed level the clock stands where the board's label would; menu labels stay.
    bool timed = false;
    // A level entity overrides the saved number; without one, as on a screen with no level loaded,
    // the save decides and no label counts as timed.
    if (!levels.IsEmpty()) {
        const ecs::Entity e = levels.First();
        level = w.GetPool<Game::ManagerSystem::LevelDataComponent>().Get(e).level;
        timed = w.GetPool<board::TimerLevelComponent>().Has(e);
    }
    const std::string text = "Level " + std::to_string(level);
    labels.ForEach([&](ecs::Entity e, LevelTextComponent& label) {
        if (engine::Text* t = label.text.Get()) {
            t->SetEnabled(!timed || label.isMenuElement);
            t->text = text;
        }
        // The tag is added even when the text handle is empty, so such a label is not tried again;
        // a later change of level doesn't rewrite tagged labels either.
        w.GetPool<LevelTextSetTag>().Add(e);
    });
}

void UIButtonSystem::OnUpdate(float) {
    ecs::World& w = *world();
    clicks.ForEach([&](ecs::Entity e, UIButtonClickComponent&, UIButtonComponent&) {
        w.GetPool<HapticComponent>().Set(w.CreateEntity(),
                                         HapticComponent{common::HapticPreset::LightImpact, 0});
        // Removing the click makes one tap give one haptic; left in place it would repeat every
        // frame.
        w.GetPool<UIButtonClickComponent>().Remove(e);
    });
}

void LastClickedCheckSystem::OnAwake() {
    // Creates the single record up front, because OnUpdate only writes to existing ones.
    world()->GetPool<LastClickedUiElement>().Set(world()->CreateEntity(), LastClickedUiElement{});
    hits_.reserve(16);
}

void LastClickedCheckSystem::OnUpdate(float) {
    clicked.ForEach([&](ecs::Entity, LastClickSetterComponent&, ClickedComponent&,
                        Ravi::Ecs::ViewRef<engine::RectTransform>& rect) {
        engine::Transform* hit = nullptr;
        if (engine::RectTransform* r = rect.Get()) {
            const engine::RectF box = r->ScreenRect();
            // The ray goes through the centre of the button's box, not the finger's position: a
            // box at x 100 with width 40 is probed at x 120. With nothing hit, the record is
            // cleared instead of keeping the previous tap's element.
            engine::EventSystem::RaycastInto({box.x + box.w / 2, box.y + box.h / 2}, hits_);
            if (!hits_.empty()) hit = &hits_.front()->transform();
        }
        last.ForEach([&](ecs::Entity, LastClickedUiElement& element) { element.transform = hit; });
    });
}

void LayoutRebuilderSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    rebuilds.ForEach([&](ecs::Entity e, LayoutRebuilderComponent& c) {
        // The time is tested before it is reduced, so a time of 0 still gives one rebuild, and the
        // component goes on the next frame. A negative time gives none.
        if (c.time < 0) {
            w.GetPool<LayoutRebuilderComponent>().Remove(e);
            return;
        }
        c.time -= deltaTime;
        if (engine::RectTransform* r = c.rectTransform.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    });
}

} // namespace ui
