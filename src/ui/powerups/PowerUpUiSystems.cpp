/*
 * Keeps the power-up buttons, their counters and the buy panel in line with the save and the
 * board. A button is set up once, locked or armed, and the block system then adjusts whether it
 * can be pressed on each update. Counters are refreshed only when some system creates a request
 * entity, and the panel closes on the purchase event. The init and block systems write the same
 * interactable flag, so a change to one has to respect what the other has set.
 */
#include "ui/powerups/PowerUpUiSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/powerups/PowerUpSave.h"
#include "common/prices/PriceComponents.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace ui {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

} // namespace

// ---- PowerUpButtonInitSystem ----

void PowerUpButtonInitSystem::OnAwake() {
    buttons.Without<board::PurchaseButtonInitComponent>();
}

void PowerUpButtonInitSystem::OnUpdate(float) {
    // Returning before any button is tagged leaves them all pending until the data is there.
    if (!dataManager) return;
    ecs::World& w = *world();
    buttons.ForEach([&](ecs::Entity e, board::PowerUpButtonComponent& button) {
        // Tagged before the lookup, so a button without data is not tried again and an armed one
        // never gets a second listener, which would send two triggers per press.
        w.GetPool<board::PurchaseButtonInitComponent>().Add(e);
        const board::PowerUpButtonData* data = board::ButtonData(button, dataList.get());
        if (!data) return;
        // The target level itself counts as unlocked: with a target of 5, level 4 is locked and
        // level 5 is not.
        const bool locked = dataManager->GameData.level < data->targetLevel;
        engine::Button* b = button.button.Get();
        if (b) b->interactable = !locked;
        SetActive(button.lockedParent, locked);
        SetActive(button.unlockedParent, !locked);
        if (engine::Image* icon = button.icon.Get()) icon->image = data->icon;
        if (locked) {
            if (engine::Text* t = button.unlockTargetText.Get())
                t->text = "Level " + std::to_string(data->targetLevel);
            // No listener is added, and the tag keeps this button from being looked at again.
            return;
        }
        if (!b) return;
        const Ravi::ItemType type = data->type;
        // The listener keeps only the world pointer and the type, not references into the
        // component or the data, and checks that the world still lives at each press.
        ecs::World* live = &w;
        b->onClick.AddListener([live, type] {
            if (!ecs::World::IsLive(live)) return;
            Ravi::Ecs::SendEvent(*live, board::PowerUpTriggerEvent{{}, type});
            live->GetPool<Game::ManagerSystem::HapticComponent>().Set(
                live->CreateEntity(),
                Game::ManagerSystem::HapticComponent{common::HapticPreset::LightImpact, 0});
        });
    });
}

// ---- PowerUpAmountDisplaySystem ----

void PowerUpAmountDisplaySystem::OnAwake() {
    // A first request, so the labels are filled without anyone asking.
    world()->GetPool<Ravi::PowerUpDisplayUpdateComponent>().Add(world()->CreateEntity());
}

void PowerUpAmountDisplaySystem::OnUpdate(float) {
    if (requests.IsEmpty()) return;
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, Ravi::PowerUpDisplayUpdateComponent&) {
        if (dataManager)
            labels.ForEach([&](ecs::Entity, board::PowerUpAmountDisplayComponent& label) {
                const int n = dataManager->PowerUps().GetPowerUpAmount(label.type);
                if (engine::Text* t = label.tmpText.Get()) t->text = std::to_string(n);
                // Exactly one of the two is shown: a stock of 3 shows the count, 0 shows the add
                // badge.
                SetActive(label.amountParent, n > 0);
                SetActive(label.addParent, n <= 0);
            });
        // Removed even without a DataManager, so a request is answered once and does not pile up.
        w.GetPool<Ravi::PowerUpDisplayUpdateComponent>().Remove(e);
    });
}

// ---- PowerupButtonBlockSystem ----

void PowerupButtonBlockSystem::OnUpdate(float) {
    if (buttons.IsEmpty()) return;
    // Counted once per update rather than once per button.
    const int slots = holdingSlots.GetLengthSlow();
    const bool extraBoxOpen = !openExtraBoxes.IsEmpty();
    const auto* unlocked = dataManager ? &dataManager->GameData.unlockedPowerUps : nullptr;
    buttons.ForEach([&](ecs::Entity, board::PowerUpButtonComponent& button) {
        engine::Button* b = button.button.Get();
        if (!b) return;
        switch (button.type) {
        case Ravi::ItemType::BonusSlot:
            // This only switches off. With fewer slots the flag is left alone, so a button locked
            // by its level stays locked.
            if (slots >= kMaxHoldingSlots) b->interactable = false;
            break;
        case Ravi::ItemType::BonusModule:
            // This case writes the flag both ways, so it needs the unlock test; otherwise a locked
            // button would become pressable whenever no extra box is open.
            if (unlocked &&
                std::find(unlocked->begin(), unlocked->end(), Ravi::ItemType::BonusModule) != unlocked->end())
                b->interactable = !extraBoxOpen;
            break;
        default:
            break;
        }
    });
}

// ---- PowerUpPurchasePanelCloseSystem ----

void PowerUpPurchasePanelCloseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (!Ravi::Ecs::HasEvent<common::PowerUpPurchasedEvent>(w)) return;
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
    panels.ForEach([&](ecs::Entity e, board::PowerUpPurchasePanelComponent& panel) {
        // A second purchase event during the close must not restart the animation or its delay.
        if (destroy.Has(e)) return; // closing already
        // "purchase" is the panel's own way out; nothing on it can be pressed meanwhile.
        if (engine::Animator* a = panel.animator.Get()) a->SetTrigger("purchase");
        if (auto& anim = w.GetPool<Ravi::Ecs::PopupAnimationComponent>(); anim.Has(e))
            if (engine::CanvasGroup* g = anim.Get(e).canvasGroup.Get())
                g->interactable = g->blocksRaycasts = false;
        // The delay keeps the panel alive while "purchase" plays.
        destroy.Set(e, {kCloseDelay});
    });
}

} // namespace ui
