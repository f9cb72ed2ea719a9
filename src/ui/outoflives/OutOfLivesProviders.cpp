/*
 * Turns presses on the out-of-lives popup's buttons into events on the provider's world; what
 * follows is up to whoever listens. The popup's two buttons are bound through the scene file's
 * references, the close button in its own provider's Awake, and each of these paths ends in
 * SendTo.
 */
#include "common/remote/RemoteManager.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "ui/outoflives/OutOfLivesComponents.h"
#include "ui/outoflives/OutOfLivesEvents.h"

#include <string>

namespace ui {
namespace {

// E is sent without data, so the event's type alone carries the message; the text in what is used
// only for the warning.
template <class E> void SendTo(ecs::World* world, const char* what) {
    if (!world) {
        engine::Log::Warning(std::string("OutOfLivesPopUp: ") + what + " pressed without a world; ignored");
        return;
    }
    Ravi::Ecs::SendEvent(*world, E{});
}

// The referenced object's Button: into slot, and its clicks call action on the provider.
void BindButton(const engine::Fields& f, const std::string& key, engine::Handle<engine::Button>& slot,
                OutOfLivesPopUpProvider* popup, void (OutOfLivesPopUpProvider::*action)()) {
    // The callback holds its own copy of where, but slot is a reference into the provider's value,
    // so it must run while that provider exists.
    f.Ref(key, [&slot, popup, action, where = f.context() + "." + key](engine::GameObject* o) {
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            // A null object passes without this warning, and slot stays as it was.
            if (o) engine::Fields::Warn(where, "the object '" + o->name() + "' has no Button to press");
            return;
        }
        slot = button;
        // The handle is looked up at each press, so a click after the popup's provider is gone
        // does nothing.
        engine::Handle<OutOfLivesPopUpProvider> held(popup);
        button->onClick.AddListener([held, action] {
            if (OutOfLivesPopUpProvider* p = held.Get()) (p->*action)();
        });
    });
}

} // namespace

void OutOfLivesPopUpProvider::Refill() {
    SendTo<LifeRefillEvent>(world(), "refill");
}

void OutOfLivesPopUpProvider::RewardLife() {
    SendTo<OneMoreLifRewardedEvent>(world(), "one more life");
}

void OutOfLivesCloseButtonProvider::Awake() {
    // Without the home screen there is nowhere to go: only lives lead out of the popup.
    if (!Ravi::RemoteManager::HomeEnabled()) {
        // Returns before any binding, so a hidden close button gets no listener here even if
        // something activates it later.
        gameObject().SetActive(false);
        return;
    }
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("OutOfLivesCloseButtonProvider on '" + gameObject().name() +
                             "' has no Button; the popup cannot be closed");
        return;
    }
    engine::Handle<OutOfLivesCloseButtonProvider> held(this);
    button->onClick.AddListener([held] {
        if (OutOfLivesCloseButtonProvider* p = held.Get()) p->Close();
    });
}

void OutOfLivesCloseButtonProvider::Close() {
    SendTo<CloseOOLPUEvent>(world(), "close");
}

void RegisterOutOfLivesTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<OutOfLivesPopUpProvider>(
        "OutOfLivesPopUpProvider", [](const Fields& f, OutOfLivesPopUpProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "animator", v.animator);
            // The provider goes along with its slot because a click must call a method on it,
            // which filling the field alone would not do.
            BindButton(f, "oneMoreLifeButton", v.oneMoreLifeButton, &p, &OutOfLivesPopUpProvider::RewardLife);
            BindButton(f, "refillButton", v.refillButton, &p, &OutOfLivesPopUpProvider::Refill);
            common::RefComponent(f, "refillCostText", v.refillCostText);
            common::RefTransform(f, "rewardParticlePosition", v.rewardParticlePosition);
            f.Ref("battlePassOffer", v.battlePassOffer);
        });
    Ravi::Ecs::RegisterProvider<OutOfLivesCloseButtonProvider>("OutOfLivesCloseButtonProvider");
}

} // namespace ui
