/*
 * Carries a power-up from a button press to the board and then takes the unit out of stock.
 * PowerUpTriggerSystem turns a press into an activation or, with no stock, a request that
 * PowerUpSupplySystem answers with the buy panel; PowerUpUnlockSystem asks the same system for
 * gift panels. PowerUpActivateSystem hands activations to the board, and PowerUpUsedSystem lowers
 * the stock only once a use is confirmed, so units in between must be held back by Reserved. The
 * systems do not call one another: they pass work on as components on new entities and as events.
 */
#include "board/powerups/PowerUpSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/items/ItemRequests.h"
#include "common/popup/PopupUtility.h"
#include "common/powerups/PowerUpSave.h"
#include "common/prices/PriceComponents.h"
#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace board {
namespace {

using Game::ManagerSystem::HapticComponent;

void Haptic(ecs::World& w, common::HapticPreset preset) {
    w.GetPool<HapticComponent>().Set(w.CreateEntity(), HapticComponent{preset, 0});
}

std::string TypeText(Ravi::ItemType type) {
    const std::string_view name = Ravi::ItemTypeName(type);
    return name.empty() ? "item type " + std::to_string(static_cast<int>(type)) : std::string(name);
}

// A handle that resolves to nothing is skipped, so a panel template may leave out a text without
// stopping the rest.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

} // namespace

// ---- PowerUpUnlockSystem ----

void PowerUpUnlockSystem::OnAwake() {
    ecs::World& w = *world();
    // Queries show the state of the last commit, so without this one the buttons could seem
    // missing. There is no second chance, as OnUpdate does nothing.
    w.Commit(); // the HUD's buttons were made with the scene
    if (buttons.IsEmpty()) return;
    if (!dataManager) {
        engine::Log::Error("PowerUpUnlockSystem: no DataManager injected; no power-up unlocks");
        return;
    }
    auto& data = dataManager->GameData;
    buttons.ForEach([&](ecs::Entity, PowerUpButtonComponent& button) {
        const PowerUpButtonData* d = ButtonData(button, dataList.get());
        if (!d) return;
        const Ravi::ItemType t = d->type;
        // Skips a power-up that was recorded before or is not reached yet: with targetLevel 5,
        // level 4 is skipped and level 5 unlocks. The return leaves this button only; the others
        // are still visited.
        if (std::find(data.unlockedPowerUps.begin(), data.unlockedPowerUps.end(), t) !=
                data.unlockedPowerUps.end() ||
            data.level < d->targetLevel)
            return;
        if (engine::Animator* a = button.animator.Get()) a->SetEnabled(true);
        w.GetPool<PowerUpGiftComponent>().Set(w.CreateEntity(), {t});
        // Recording inside the loop keeps a second button of the same type from asking for another
        // gift, and saving at once keeps the record for the next start.
        data.unlockedPowerUps.push_back(t);
        dataManager->Save();
    });
}

// ---- PowerUpTriggerSystem ----

int PowerUpTriggerSystem::Reserved(Ravi::ItemType type) {
    // Counts the stages between a press and the stock change: the activation, the board's request
    // for that type, and the confirmed use. A stage missing from this sum would let a later press
    // claim a unit that is already spoken for.
    int n = 0;
    activating.ForEach([&](ecs::Entity, PowerUpActivateComponent& a) { n += a.type == type; });
    using_.ForEach([&](ecs::Entity, PowerUpUsedComponent& u) { n += u.type == type; });
    switch (type) {
    case Ravi::ItemType::BonusSlot:
        n += slotRequests.GetLengthSlow();
        break;
    case Ravi::ItemType::Hammer:
        n += hammerReady.GetLengthSlow() + hammerHits.GetLengthSlow();
        break;
    case Ravi::ItemType::BonusModule:
        n += boxRequests.GetLengthSlow();
        break;
    default:
        break;
    }
    return n;
}

void PowerUpTriggerSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto presses = Ravi::Ecs::ListenEvent<PowerUpTriggerEvent>(w);
    if (presses.empty()) return;
    if (!dataManager) {
        engine::Log::Error("PowerUpTriggerSystem: no DataManager injected; the press is dropped");
        return;
    }
    // Activations added below do not show in Reserved until a commit, so presses within one step
    // are counted here by type.
    std::array<int, kPowerUpTypes.size()> pressedNow{}; // activations made in this step
    for (const PowerUpTriggerEvent& press : presses) {
        if (!IsPowerUp(press.type)) {
            engine::Log::Error("PowerUpTriggerSystem: " + TypeText(press.type) + " is no power-up; ignored");
            continue;
        }
        const int amount = dataManager->PowerUps().GetPowerUpAmount(press.type);
        if (amount <= 0) {
            // The component makes PowerUpSupplySystem open the buy panel; the event is for other
            // listeners.
            w.GetPool<PowerUpNotEnoughComponent>().Set(w.CreateEntity(), {press.type});
            Ravi::Ecs::SendEvent(w, PowerUpNotEnoughEvent{{}, press.type});
            continue;
        }
        int& now = pressedNow[static_cast<std::size_t>(press.type)];
        // now > 0 catches a hammer activated earlier in this loop, hammerReady one armed in an
        // earlier step.
        if (press.type == Ravi::ItemType::Hammer && (now > 0 || !hammerReady.IsEmpty())) {
            engine::Log::Info("PowerUpTriggerSystem: the hammer is armed already; press ignored");
            continue;
        }
        // With 2 in stock and 1 reserved, the first press gives 1 + 0 < 2 and passes; a second in
        // the same step gives 1 + 1 >= 2 and is ignored.
        if (Reserved(press.type) + now >= amount) {
            engine::Log::Info("PowerUpTriggerSystem: every " + TypeText(press.type) +
                              " in stock is in use; press ignored");
            continue;
        }
        ++now;
        w.GetPool<PowerUpActivateComponent>().Set(w.CreateEntity(), {press.type});
    }
}

// ---- PowerUpActivateSystem ----

void PowerUpActivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, PowerUpActivateComponent& request) {
        switch (request.type) {
        case Ravi::ItemType::BonusSlot:
            w.GetPool<NewSlotPurchasedComponent>().Add(w.CreateEntity());
            break;
        case Ravi::ItemType::Hammer:
            w.GetPool<HammerReadyComponent>().Add(w.CreateEntity());
            break;
        case Ravi::ItemType::BonusModule:
            w.GetPool<BonusModuleActivateComponent>().Add(w.CreateEntity());
            break;
        default:
            break;
        }
        // Removed for a type the switch does not handle as well, so that no request is left to be
        // handled again in the next update.
        w.GetPool<PowerUpActivateComponent>().Remove(e);
    });
}

// ---- PowerUpSupplySystem ----

void PowerUpSupplySystem::OnUpdate(float) {
    ecs::World& w = *world();
    notEnough.ForEach([&](ecs::Entity e, PowerUpNotEnoughComponent& request) {
        // The type is copied first because request refers to the component being removed. Removing
        // it before Open also means that a panel that cannot open drops its request instead of
        // trying again each update.
        const Ravi::ItemType type = request.type;
        w.GetPool<PowerUpNotEnoughComponent>().Remove(e);
        Open(type, false);
    });
    gifts.ForEach([&](ecs::Entity e, PowerUpGiftComponent& request) {
        const Ravi::ItemType type = request.type;
        w.GetPool<PowerUpGiftComponent>().Remove(e);
        Open(type, true);
    });
}

void PowerUpSupplySystem::Open(Ravi::ItemType type, bool gift) {
    ecs::World* w = world();
    const auto prefab = prefabHolder ? prefabHolder->powerUpPurchasePanel : nullptr;
    if (!prefab) {
        // Logged once for this system, since a missing template fails every request in the same
        // way.
        if (!templateLogged_)
            engine::Log::Error(
                "PowerUpSupplySystem: no powerUpPurchasePanel template; the panel does not open");
        templateLogged_ = true;
        return;
    }
    const PowerUpPurchaseData::DataModule* module = purchaseData ? purchaseData->Get(type) : nullptr;
    if (!module) {
        engine::Log::Error("PowerUpSupplySystem: no purchase data for " + TypeText(type) +
                           "; the panel does not open");
        return;
    }
    const int price = !gift && priceList ? priceList->Get(module->priceType) : 0;
    // IsPowerUp guards dataList->Get, which throws for other types.
    const int giftAmount = gift && dataList && IsPowerUp(type) ? dataList->Get(type).initAmount : 0;
    // onInit and the button listeners run later, so they capture copies (m, price, giftAmount) and
    // not the module pointer.
    const PowerUpPurchaseData::DataModule m = *module;
    auto onInit = [w, type, gift, m, price, giftAmount](ecs::Entity popup) {
        auto& panels = w->GetPool<PowerUpPurchasePanelComponent>();
        if (!panels.Has(popup)) {
            engine::Log::Error("PowerUpSupplySystem: the panel template has no PowerUpPurchasePanelProvider");
            return;
        }
        const PowerUpPurchasePanelComponent& panel = panels.Get(popup);
        SetText(panel.labelText, m.label);
        SetText(panel.messageText, m.message);
        if (engine::Image* icon = panel.icon.Get()) icon->image = gift ? m.iconUnlock : m.icon;
        SetActive(panel.priceParent, !gift);
        SetText(panel.purchaseLabel, gift ? "Claim" : "Buy");
        if (!gift) SetText(panel.priceText, std::to_string(price));
        if (gift)
            if (engine::Animator* a = panel.animator.Get()) {
                a->SetTrigger("unlock");
                a->SetBool("unlocked", true);
            }
        auto close = [w, popup] {
            // A listener may run after the world or the popup is gone, so the world is tested
            // before w is used.
            if (!ecs::World::IsLive(w) || !w->IsAlive(popup)) return;
            auto& destroy = w->GetPool<Game::ManagerSystem::DestroyComponent>();
            if (destroy.Has(popup)) return; // closing already
            if (auto& anim = w->GetPool<Ravi::Ecs::PopupAnimationComponent>(); anim.Has(popup))
                anim.Get(popup).Hide();
            // Closing is delayed by kCloseDelay (0.625) to leave time for the hide animation. The
            // component doubles as the closing flag: while it is there, further presses on either
            // button start nothing new.
            destroy.Set(popup, {kCloseDelay});
        };
        if (engine::Button* b = panel.closeButton.Get())
            b->onClick.AddListener([w, close] {
                if (!ecs::World::IsLive(w)) return;
                Haptic(*w, common::HapticPreset::LightImpact);
                close();
            });
        if (engine::Button* b = panel.purchaseButton.Get())
            b->onClick.AddListener([w, popup, type, gift, m, giftAmount] {
                if (!ecs::World::IsLive(w) || !w->IsAlive(popup)) return;
                if (w->GetPool<Game::ManagerSystem::DestroyComponent>().Has(popup)) return; // closing
                Haptic(*w, common::HapticPreset::LightImpact);
                // The press changes no stock itself; a checkout entity carries the type, the
                // amount and the price tag. A gift is marked affordable at once with giftAmount
                // units, while a buy asks for the check first and is for 3 units.
                const ecs::Entity checkout = w->CreateEntity();
                if (gift) {
                    w->GetPool<common::AffordableComponent>().Add(checkout);
                    w->GetPool<common::PowerUpCheckOutComponent>().Set(checkout, {type, giftAmount});
                    w->GetPool<common::PriceTagComponent>().Set(
                        checkout, common::PriceTagComponent{0, {}, common::PriceType::Gift});
                } else {
                    w->GetPool<common::CheckAffordableComponent>().Add(checkout);
                    w->GetPool<common::PowerUpCheckOutComponent>().Set(checkout, {type, 3});
                    w->GetPool<common::PriceTagComponent>().Set(
                        checkout, common::PriceTagComponent{0, {}, m.priceType});
                }
            });
    };
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*w, prefab, Ravi::Ecs::PopupRequestType::Open, onInit, -1);
}

// ---- PowerUpUsedSystem ----

void PowerUpUsedSystem::OnUpdate(float) {
    ecs::World& w = *world();
    used.ForEach([&](ecs::Entity e, PowerUpUsedComponent& u) {
        const Ravi::ItemType type = u.type;
        w.GetPool<PowerUpUsedComponent>().Remove(e);
        if (type == Ravi::ItemType::Hammer) Haptic(w, common::HapticPreset::MediumImpact);
        // Without a DataManager the display update and BoosterUsedEvent are skipped too; with an
        // empty stock both still go out.
        if (!dataManager) {
            engine::Log::Error("PowerUpUsedSystem: no DataManager injected; the stock is unchanged");
            return;
        }
        // The trigger reserves a unit before any use, so an empty stock here is a fault elsewhere.
        if (dataManager->PowerUps().GetPowerUpAmount(type) <= 0) {
            engine::Log::Error("PowerUpUsedSystem: " + TypeText(type) +
                               " used with an empty stock; kept at 0");
        } else {
            dataManager->PowerUps().RemovePowerUp(type, 1);
        }
        w.GetPool<Ravi::PowerUpDisplayUpdateComponent>().Add(w.CreateEntity());
        Ravi::Ecs::SendEvent(w, BoosterUsedEvent{{}, type});
    });
}

} // namespace board
