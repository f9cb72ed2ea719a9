/*
 * Connects the Win Streak's prefabs to its systems: registration fills each provider's component
 * from named prefab fields, Start hooks up buttons or tags the entity for initialising, and the
 * setters push state into texts, images and child objects. Control flows outwards only as events
 * or tags, so the views decide nothing about the ladder themselves. References are resolved at the
 * moment of use and skipped when null, which lets a prefab leave out a part. The registration
 * function has to run before prefabs naming these types are built.
 */
#include "events/winstreak/WinStreakProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "engine/tween/Tweens.h"
#include "events/framework/GameEventKit.h"

#include <string>

namespace GameEvents::WinStreak {

namespace {

using Ravi::GameEventKit::TagOwnEntity;

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The listener keeps a handle and not a pointer, so a click after the provider is gone does
// nothing, as does a click while it has no world. The event is made by make at click time and so
// carries the provider's state of that moment, not of Start.
template <class P, class Make> void SendOnClick(P& provider, engine::Button* button, Make make) {
    if (!button) return;
    engine::Handle<P> self(&provider);
    button->onClick.AddListener([self, make] {
        if (P* p = self.Get())
            if (ecs::World* w = p->world()) Ravi::Ecs::SendEvent(*w, make(*p));
    });
}

} // namespace

// ---- home icon ----

void WinStreakIconProvider::ClickHandler() {
    // This is the same event that the listener added in Start sends, so wiring the button to this
    // handler as well would send it twice per click.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, WinStreakIconClickEvent{});
}

// Button and both parents are switched together, so a locked icon shows only its locked look and
// takes no clicks.
void WinStreakIconProvider::SetLocked(bool isLocked) {
    const WinStreakIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !isLocked;
    SetActive(icon.lockedParent.Get(), isLocked);
    SetActive(icon.unlockedParent.Get(), !isLocked);
}

void WinStreakIconProvider::SetWinCount(int winCount) {
    if (engine::Text* t = Get().winCountTMP.Get()) t->text = std::to_string(winCount);
}

void WinStreakIconProvider::Start() {
    SendOnClick<WinStreakIconProvider>(*this, Get().iconButton.Get(),
                                       [](WinStreakIconProvider&) { return WinStreakIconClickEvent{}; });
}

// The menu does not fill itself; the tag leaves that to a system that looks for it.
void WinStreakMenuProvider::Start() {
    TagOwnEntity<InitWinStreakMenuComponent>(*this);
}

// ---- ladder ----

void WinStreakStepProvider::SetView(int level, int currentLevel, int totalLevels,
                                    const ::Setting::WinStreakSettings& look) {
    if (engine::Text* t = Get().stepLabel.Get()) t->text = std::to_string(level);
    SetCurrentLevel(currentLevel == level);
    // The current step itself counts as reached. With currentLevel 3, steps 1 to 3 look unlocked,
    // step 3 also gets the arrows and the mark, and step 4 onwards looks locked. With currentLevel
    // 0 every step from 1 up is locked and none is marked.
    if (currentLevel < level)
        SetLocked(look);
    else
        SetUnlocked(look);
    (void)totalLevels; // the rails are drawn whole; the ladder keeps no gradient material
}

// Sets the same properties as SetLocked (picture, colour, font, shadow), so a step can be switched
// either way in any order. A property added to one of them has to be added to the other, or the
// old look remains after a switch.
void WinStreakStepProvider::SetUnlocked(const ::Setting::WinStreakSettings& look) {
    const WinStreakStepComponent& step = Get();
    if (engine::Image* i = step.levelBackground.Get()) i->image = step.greenLevel;
    if (engine::Text* t = step.stepLabel.Get()) {
        // The reached steps' font is the one with the drop shadow.
        t->color = look.unLockedColor;
        t->font = engine::FontFace::Display;
        t->shadowOffset = {0, -2};
    }
}

void WinStreakStepProvider::SetLocked(const ::Setting::WinStreakSettings& look) {
    const WinStreakStepComponent& step = Get();
    if (engine::Image* i = step.levelBackground.Get()) i->image = step.whiteLevel;
    if (engine::Text* t = step.stepLabel.Get()) {
        t->color = look.lockedColor;
        t->font = engine::FontFace::Body;
        // Clears the offset SetUnlocked sets, so a step that goes back to locked loses its shadow.
        t->shadowOffset = {};
    }
}

void WinStreakStepProvider::SetCurrentLevel(bool isCurrent) {
    SetActive(Get().arrowsParent.Get(), isCurrent);
    SetActive(Get().currentLevelMark.Get(), isCurrent);
}

// SetView does not touch the outline, so it stays as last set here when a step is refreshed.
void WinStreakStepProvider::SetOutline(bool shown) {
    SetActive(Get().outline.Get(), shown);
}

// Leaves the current level mark showing. The effect lasts until SetCurrentLevel(true), also
// reached through SetView, turns the arrows on again.
void WinStreakStepProvider::HideArrows() {
    SetActive(Get().arrowsParent.Get(), false);
}

void WinStreakRewardProvider::SetView(const Reward::RewardDataHolder& holder, int rewardLevel) {
    if (engine::Image* i = Get().rewardIcon.Get()) i->image = holder.GetRewardIcon();
    // Kept for the click listener, which sends it as the event's rewardLevel; it is stored even
    // when there is no icon to draw.
    RewardLevel = rewardLevel;
}

// Tick and icon replace each other: a collected reward shows the tick and hides its picture.
void WinStreakRewardProvider::SetRewardTick(bool isCollected) {
    SetActive(Get().tickParent.Get(), isCollected);
    if (engine::Image* i = Get().rewardIcon.Get()) i->gameObject().SetActive(!isCollected);
}

void WinStreakRewardProvider::Start() {
    SendOnClick<WinStreakRewardProvider>(*this, Get().rewardButton.Get(), [](WinStreakRewardProvider& p) {
        // The position is read at click time, so it is right even after the ladder has scrolled;
        // without an icon the provider's own position is used.
        const engine::Image* icon = p.Get().rewardIcon.Get();
        return WinStreakRewardClickEvent{
            {}, p.RewardLevel, icon ? icon->transform().position() : p.transform().position()};
    });
}

void WinStreakEndChestProvider::ChestClickHandler() {
    // The empty braces at the front initialise the IEvent base, which comes before the event's own
    // fields in aggregate initialisation.
    if (ecs::World* w = world())
        Ravi::Ecs::SendEvent(*w, WinStreakEndChestClickedEvent{{}, transform().position()});
}

void WinStreakEndChestProvider::Start() {
    // The button is looked up on the chest's own object because this provider's component has no
    // fields to reference one.
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) {
        engine::Handle<WinStreakEndChestProvider> self(this);
        b->onClick.AddListener([self] {
            if (WinStreakEndChestProvider* p = self.Get()) p->ChestClickHandler();
        });
    }
}

void WinStreakCloud::Start() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!rect || !parent) return;
    // Distance from just outside one edge of the parent to just outside the other. With a parent
    // 1000 wide and a cloud 300 wide at scale 2, that is 1000 + 600 = 1600; leaving out the scale
    // would stop the cloud while part of it was still in view.
    const float travel = parent->size().x + rect->size().x * rect->localScale().x;
    const bool left = cloudType == CloudType::Left;
    // A left cloud hangs by its right edge on the parent's left edge, and a right cloud the other
    // way round, so x = 0 is exactly out of sight. Pivot and anchors are set first because
    // anchoredPosition is measured from them; y keeps its value, now counted from the parent's
    // vertical middle.
    rect->pivot = left ? engine::Vec2{1, 0.5f} : engine::Vec2{0, 0.5f};
    rect->anchorMin = rect->anchorMax = left ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f};
    rect->anchoredPosition.x = 0;
    // The tween runs back and forth without end, so the link to the game object is what stops it
    // when the cloud is destroyed.
    engine::Tweens::AnchorPos(*rect, {left ? travel : -travel, rect->anchoredPosition.y}, duration)
        .SetDelay(delay)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(gameObject());
}

// ---- level end ----

void WinStreakSuccessAnimProvider::SetLevelText(int winCount) {
    if (engine::Text* t = Get().levelText.Get()) t->text = std::to_string(winCount);
}

void WinStreakFailPopUpProvider::Start() {
    TagOwnEntity<WinStreakFailPopUpInitComponent>(*this);
}

// The quoted type and field names are the contract with the prefabs: renaming one here without the
// prefab breaks the link between them.
void RegisterWinStreakProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<WinStreakIconProvider>(
        "WinStreakIconProvider", [](const Fields& f, WinStreakIconProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            common::RefComponent(f, "winCountTMP", v.winCountTMP);
            common::RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
        });
    Ravi::Ecs::RegisterProvider<WinStreakMenuProvider>(
        "WinStreakMenuProvider", [](const Fields& f, WinStreakMenuProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "contentLayoutGroup", v.contentLayoutGroup);
            common::RefComponent(f, "scrollView", v.scrollView);
            common::RefComponent(f, "scrollRect", v.scrollRect);
            common::RefComponent(f, "scrollContent", v.scrollContent);
            f.Ref("parent", v.parent);
            common::RefComponent(f, "canvasGroup", v.canvasGroup);
        });
    Ravi::Ecs::RegisterProvider<WinStreakStepProvider>(
        "WinStreakStepProvider", [](const Fields& f, WinStreakStepProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "stepLabel", v.stepLabel);
            f.Ref("currentLevelMark", v.currentLevelMark);
            common::RefComponent(f, "levelBackground", v.levelBackground);
            common::RefComponent(f, "leftSide", v.leftSide);
            common::RefComponent(f, "rightSide", v.rightSide);
            // Both pictures are kept as names, since SetUnlocked and SetLocked assign one or the
            // other to the background as the state changes.
            v.greenLevel = f.String("greenLevel");
            v.whiteLevel = f.String("whiteLevel");
            f.Ref("arrowsParent", v.arrowsParent);
            f.Ref("outline", v.outline);
        });
    Ravi::Ecs::RegisterProvider<WinStreakRewardProvider>(
        "WinStreakRewardProvider", [](const Fields& f, WinStreakRewardProvider& p) {
            auto& v = p.value;
            f.Ref("tickParent", v.tickParent);
            common::RefComponent(f, "rewardButton", v.rewardButton);
            common::RefComponent(f, "rewardIcon", v.rewardIcon);
        });
    Ravi::Ecs::RegisterProvider<WinStreakFooterProvider>(
        "WinStreakFooterProvider", [](const Fields& f, WinStreakFooterProvider& p) {
            common::RefComponent(f, "leftSide", p.value.leftSide);
            common::RefComponent(f, "rightSide", p.value.rightSide);
        });
    Ravi::Ecs::RegisterProvider<WinStreakEndChestProvider>("WinStreakEndChestProvider");
    Ravi::Ecs::RegisterProvider<WinStreakSuccessAnimProvider>(
        "WinStreakSuccessAnimProvider", [](const Fields& f, WinStreakSuccessAnimProvider& p) {
            common::RefComponent(f, "levelText", p.value.levelText);
        });
    Ravi::Ecs::RegisterProvider<WinStreakFailPopUpProvider>(
        "WinStreakFailPopUpProvider", [](const Fields& f, WinStreakFailPopUpProvider& p) {
            common::RefComponent(f, "winCountTMP", p.value.winCountTMP);
        });
    // The cloud goes straight to the engine's registry and adds its own component, as it carries
    // no ECS data.
    engine::TypeRegistry::Register("WinStreakCloud", [](engine::GameObject& o, const Fields& f) {
        auto& cloud = o.AddComponent<WinStreakCloud>();
        // Only 1 means Right; a missing field or any other number gives Left.
        cloud.cloudType =
            f.Int("cloudType", 0) == 1 ? WinStreakCloud::CloudType::Right : WinStreakCloud::CloudType::Left;
        // Passing the current value as the fallback keeps the class's default when the prefab does
        // not give the field.
        cloud.duration = f.Float("duration", cloud.duration);
        cloud.delay = f.Float("delay", cloud.delay);
    });
}

} // namespace GameEvents::WinStreak
