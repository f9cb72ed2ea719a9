#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

// The success screen of a won level: what the level-end coins read of it (where their bursts
// start) and its two buttons, which hand over to the level-end coins.
namespace ui {

struct SuccessMenuComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::GameObject> rewardedButton;
    engine::Handle<engine::GameObject> rewardGroup;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> smallAnimator;
    engine::Handle<engine::Transform> continueButtonTransform;
    engine::Handle<engine::Transform> rewardedButtonTransform;
};

// Its buttons: the plain reward (LevelRewardEvent) and the multiplied one after a rewarded
// video (LevelRewardMultiplyEvent), both sent to the provider's world.
class SuccessMenuProvider final : public Ravi::Ecs::Provider<SuccessMenuComponent> {
public:
    using Provider::Provider;
    void ContinueButton();
    void RewardedButton();
};

// Scene-file name of the provider: its fields are {"ref": id}s, and the Buttons on the objects of
// the two button transforms call ContinueButton and RewardedButton.
void RegisterSuccessMenuTypes();

} // namespace ui
