/*
 * Fills a SuccessMenuComponent from scene-file fields and turns presses of its two buttons into
 * reward events. Registration reads the references first, then adds click listeners that reach the
 * provider through a handle. The method a listener calls sends one event into the provider's
 * world; nothing here pays a reward or changes the menu itself.
 */
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"

namespace ui {
namespace {

template <class E> void SendTo(ecs::World* world, const char* what) {
    // Checked before the dereference below: a press without a world is logged and lost, not kept
    // for later.
    if (!world) {
        engine::Log::Warning(std::string("SuccessMenuProvider: ") + what +
                             " pressed without a world; ignored");
        return;
    }
    Ravi::Ecs::SendEvent(*world, E{});
}

// The Button on the referenced object calls action.
void BindClick(const engine::Fields& f, const std::string& key, SuccessMenuProvider* menu,
               void (SuccessMenuProvider::*action)()) {
    f.Ref(key, [menu, action, where = f.context() + "." + key](engine::GameObject* o) {
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            if (o) engine::Fields::Warn(where, "the object '" + o->name() + "' has no Button to press");
            return;
        }
        // The listener keeps a handle and asks it at every press, so a press that finds no
        // provider does nothing.
        engine::Handle<SuccessMenuProvider> held(menu);
        button->onClick.AddListener([held, action] {
            if (SuccessMenuProvider* m = held.Get()) (m->*action)();
        });
    });
}

} // namespace

void SuccessMenuProvider::ContinueButton() {
    SendTo<LevelRewardEvent>(world(), "the continue button");
}

void SuccessMenuProvider::RewardedButton() {
    SendTo<LevelRewardMultiplyEvent>(world(), "the rewarded button");
}

void RegisterSuccessMenuTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<SuccessMenuProvider>(
        "SuccessMenuProvider", [](const Fields& f, SuccessMenuProvider& p) {
            auto& m = p.value;
            f.Ref("parent", m.parent);
            common::RefComponent(f, "rewardText", m.rewardText);
            f.Ref("rewardedButton", m.rewardedButton);
            f.Ref("rewardGroup", m.rewardGroup);
            common::RefComponent(f, "animator", m.animator);
            common::RefComponent(f, "smallAnimator", m.smallAnimator);
            common::RefTransform(f, "continueButtonTransform", m.continueButtonTransform);
            common::RefTransform(f, "rewardedButtonTransform", m.rewardedButtonTransform);
            // The same keys filled the transform handles above; here their objects are asked for a
            // Button, so an object without one loses its click but keeps its transform handle.
            BindClick(f, "continueButtonTransform", &p, &SuccessMenuProvider::ContinueButton);
            BindClick(f, "rewardedButtonTransform", &p, &SuccessMenuProvider::RewardedButton);
        });
}

} // namespace ui
