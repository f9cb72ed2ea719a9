/*
 * Turns the buttons of the fail, are-you-sure and try-again popups into events and components, and
 * reads those popups from scene files. A give-up press becomes a small request that the give-up
 * systems answer with the next card or a close. The are-you-sure and try-again buttons play the
 * close animation themselves and leave the level's end, its restart or the popup's removal to
 * delayed components.
 */
#include "board/level/LevelFlowComponents.h"
#include "common/level/GiveUpEvent.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "ui/failmenu/FailMenuComponents.h"

namespace ui {

using Game::ManagerSystem::DestroyComponent;
using Game::ManagerSystem::LevelEndDelayedComponent;
using Game::ManagerSystem::LevelRestartDelayedComponent;

namespace {

// A popup without an animator skips the animation only; the callers go on with their requests.
void Fire(const engine::Handle<engine::Animator>& animator) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("close");
}

// Each press gets an entity of its own, so two presses in one frame stay two. It names no popup:
// the give-up systems match it with the popups that exist.
void PressGiveUp(ecs::World& w) {
    w.GetPool<GiveUpTriedComponent>().Add(w.CreateEntity());
}

// The button on the referenced object: into slot, its clicks call action.
void BindSlot(const engine::Fields& f, const std::string& key, engine::Handle<engine::Button>& slot,
              std::function<void()> action) {
    // The slot lets later code reach the button: Leave disables its two buttons through it, and
    // FailMenuSystem hides the continue button.
    common::RefComponent(f, key, slot);
    common::BindButton(f, key, std::move(action));
}

} // namespace

void FailMenuProvider::Continue() {
    ecs::World* w = world();
    if (!w) return;
    // The last field is false because this continue is paid; FailMenuSystem sends true for the one
    // that comes with a gold pass. The fail type is the one Fill stored on the popup.
    Ravi::Ecs::SendEvent(*w, Game::ManagerSystem::KeepPlayingAttendedEvent{{}, Get().failType, false});
}

void FailMenuProvider::GiveUp() {
    if (ecs::World* w = world()) PressGiveUp(*w);
}

void AreYouSurePopUpProvider::Leave() {
    ecs::World* w = world();
    if (!w) return;
    const AreYouSurePopUpComponent& popup = Get();
    // The count is raised by AreYouSureMenuGiveUpSystem, not here. With two cards, the first two
    // presses bring one card each, and the third finds 2 < 2 false and leaves the level.
    if (popup.giveUpTryCount < popup.giveUpItemCount) {
        PressGiveUp(*w);
        return;
    }
    // Once: the level ends a moment later.
    if (engine::Button* b = popup.leaveButton.Get()) b->interactable = false;
    // Close is disabled too, or the player could go back to a level that is already given up.
    if (engine::Button* b = popup.closeButton.Get()) b->interactable = false;
    Fire(popup.animator);
    // Every leave is a give-up, before the first tap too: the life is charged at the next scene start.
    Ravi::Ecs::SendEvent(*w, common::GiveUpEvent{});
    w->GetPool<LevelEndDelayedComponent>().Set(
        w->CreateEntity(), LevelEndDelayedComponent{0, true, Ravi::Ecs::DestroyTime::AreYouSure});
}

void AreYouSurePopUpProvider::Close() {
    ecs::World* w = world();
    if (!w) return;
    Fire(Get().animator);
    // Only the popup goes; no level component is touched, so the level carries on.
    w->GetPool<DestroyComponent>().Set(entity(), DestroyComponent{Ravi::Ecs::DestroyTime::AreYouSure});
}

void TryAgainPopupProvider::Close() {
    ecs::World* w = world();
    if (!w) return;
    Fire(Get().animator);
    // Declining the retry ends the level from here: FailMenuCloseSystem dropped its own request
    // when it opened this popup and will send no LevelEndEvent for it.
    w->GetPool<LevelEndDelayedComponent>().Set(
        w->CreateEntity(), LevelEndDelayedComponent{0, true, Ravi::Ecs::DestroyTime::TryAgainPopUp});
}

void TryAgainPopupProvider::Restart() {
    ecs::World* w = world();
    if (!w) return;
    Fire(Get().animator);
    // No GiveUpEvent is sent by either button of this popup, since FailMenuCloseSystem sends it
    // before asking for the popup.
    w->GetPool<LevelRestartDelayedComponent>().Set(
        w->CreateEntity(), LevelRestartDelayedComponent{0, true, Ravi::Ecs::DestroyTime::TryAgainPopUp});
}

void RegisterFailMenuTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<FailMenuProvider>(
        "FailMenuProvider", [](const Fields& f, FailMenuProvider& p) {
            auto& m = p.value;
            f.Ref("parent", m.parent);
            f.Ref("faiOfferParent", m.faiOfferParent);
            f.Ref("hardLevelOfferParent", m.hardLevelOfferParent);
            f.Ref("battlePassOfferParent", m.battlePassOfferParent);
            common::RefComponent(f, "continuePriceText", m.continuePriceText);
            f.Ref("content", [&m](engine::GameObject* o) { m.content = o ? o->rectTransform() : nullptr; });
            common::RefComponent(f, "animator", m.animator);
            FailMenuProvider* self = &p;
            // The click handler lives longer than this call, so it keeps a handle and checks it: a
            // click after the provider is gone does nothing.
            engine::Handle<FailMenuProvider> held(self);
            // Both buttons of this popup are optional in the scene file; an absent field is simply
            // not bound.
            if (f.Has("continueButton"))
                BindSlot(f, "continueButton", m.continueButton, [held] {
                    if (FailMenuProvider* q = held.Get()) q->Continue();
                });
            if (f.Has("giveUpButton"))
                BindSlot(f, "giveUpButton", m.giveUpButton, [held] {
                    if (FailMenuProvider* q = held.Get()) q->GiveUp();
                });
        });
    Ravi::Ecs::RegisterProvider<AreYouSurePopUpProvider>(
        "AreYouSurePopUpProvider", [](const Fields& f, AreYouSurePopUpProvider& p) {
            auto& m = p.value;
            common::RefComponent(f, "animator", m.animator);
            engine::Handle<AreYouSurePopUpProvider> held(&p);
            BindSlot(f, "leaveButton", m.leaveButton, [held] {
                if (AreYouSurePopUpProvider* q = held.Get()) q->Leave();
            });
            BindSlot(f, "closeButton", m.closeButton, [held] {
                if (AreYouSurePopUpProvider* q = held.Get()) q->Close();
            });
        });
    Ravi::Ecs::RegisterProvider<TryAgainPopupProvider>(
        "TryAgainPopupProvider", [](const Fields& f, TryAgainPopupProvider& p) {
            auto& m = p.value;
            common::RefComponent(f, "animator", m.animator);
            engine::Handle<TryAgainPopupProvider> held(&p);
            BindSlot(f, "restartButton", m.restartButton, [held] {
                if (TryAgainPopupProvider* q = held.Get()) q->Restart();
            });
            BindSlot(f, "closeButton", m.closeButton, [held] {
                if (TryAgainPopupProvider* q = held.Get()) q->Close();
            });
        });
    // Nothing to read: the row's card list starts empty and grows as give-up cards slide in.
    Ravi::Ecs::RegisterProvider<GiveUpItemContentProvider>("GiveUpItemContentProvider",
                                                           [](const Fields&, GiveUpItemContentProvider&) {});
}

} // namespace ui
