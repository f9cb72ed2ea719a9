#include "debug/bot/HomePlayTapper.h"

#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/UiComponents.h"
#include "ui/home/HomeComponents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

namespace debug {
namespace {

// The home screen's opening (its slide and the start blocker) is over by then.
constexpr int kOpeningFrames = 45;
// A press waits this long for its effect (a popup's closing, the next scene) before the next.
constexpr int kTapPatienceFrames = 60;

engine::GameObject* ObjectOf(ecs::World& world, ecs::Entity e) {
    auto& links = world.GetPool<Ravi::Ecs::ObjectLink>();
    return links.Has(e) ? links.Get(e).object.Get() : nullptr;
}

const engine::Button* Pressable(const engine::GameObject* o) {
    const engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && o->activeInHierarchy() && button->IsInteractable() ? button : nullptr;
}

} // namespace

bool ReleasePointer(engine::Engine& engine, std::optional<engine::Vec2>& pendingUp) {
    if (!pendingUp) return false;
    engine::PlatformEvent up;
    up.kind = engine::PlatformEvent::Kind::PointerUp;
    up.position = *pendingUp;
    engine.PushEvent(up);
    pendingUp.reset();
    return true;
}

void HomePlayTapper::Press(engine::Engine& engine, engine::Vec2 at) {
    engine::PlatformEvent down;
    down.kind = engine::PlatformEvent::Kind::PointerDown;
    down.position = at;
    engine.PushEvent(down);
    pendingUp_ = at;
    lastTap_ = frames_;
}

bool HomePlayTapper::TapCloseOfShownPopup(engine::Engine& engine, ecs::World& world) {
    bool anyPopup = false;
    const engine::Button* close = nullptr;
    const engine::GameObject* claim = nullptr;
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups(world);
    popups.ForEach([&](ecs::Entity e, Ravi::Ecs::PopupComponent&) {
        anyPopup = true;
        if (world.GetPool<Ravi::Ecs::PopupHiddenComponent>().Has(e)) return;
        const engine::GameObject* root = ObjectOf(world, e);
        if (!root) return;
        // Popups start from the popup template, whose panel has a close button in its corner; a
        // dialog shown over a popup's content (a result with its Continue button) comes first; a
        // reward popup has none and is claimed by a press anywhere.
        const engine::GameObject* content = root->FindChild("Content");
        for (std::size_t i = 0; content && !close && i < content->childCount(); ++i)
            close = Pressable(content->child(i)->FindChild("Panel/ContinueButton"));
        if (!close) close = Pressable(root->FindChild("Content/Panel/CloseButton"));
        if (!close && world.GetPool<ui::RewardPopupComponent>().Has(e)) claim = root;
    });
    if (close) {
        const engine::RectF r = close->gameObject().rectTransform()->ScreenRect();
        Press(engine, {r.x + r.w / 2, r.y + r.h / 2});
    } else if (claim && claim->rectTransform()) {
        const engine::RectF r = claim->rectTransform()->ScreenRect();
        Press(engine, {r.x + r.w / 2, r.y + r.h / 2});
    }
    return anyPopup; // a popup still there (closing, or without a close button) holds the play button
}

bool HomePlayTapper::TapPlay(engine::Engine& engine, ecs::World& world) {
    const engine::Button* play = nullptr;
    Ravi::Ecs::Query<ui::PlayButtonComponent> buttons(world);
    buttons.ForEach([&](ecs::Entity e, ui::PlayButtonComponent&) {
        if (!play) play = Pressable(ObjectOf(world, e));
    });
    // On a one-shot climb step the home screen shows the one-shot play button instead.
    Ravi::Ecs::Query<ui::OneShotPlayButtonComponent> oneShot(world);
    oneShot.ForEach([&](ecs::Entity e, ui::OneShotPlayButtonComponent&) {
        if (!play) play = Pressable(ObjectOf(world, e));
    });
    if (!play) return false;
    const engine::RectF r = play->gameObject().rectTransform()->ScreenRect();
    Press(engine, {r.x + r.w / 2, r.y + r.h / 2});
    ++playTaps_;
    return true;
}

void HomePlayTapper::AfterFrame(engine::Engine& engine) {
    if (ReleasePointer(engine, pendingUp_)) return;
    ecs::World* world = findHomeWorld_ ? findHomeWorld_() : nullptr;
    if (world != world_) {
        world_ = world;
        frames_ = 0;
        lastTap_ = -1000;
    }
    if (!world || !world->updateEnabled()) return; // no home screen, or it is leaving
    ++frames_;
    if (frames_ < kOpeningFrames || frames_ - lastTap_ < kTapPatienceFrames) return;
    world->Commit();
    if (TapCloseOfShownPopup(engine, *world) || pendingUp_) return;
    TapPlay(engine, *world);
}

} // namespace debug
