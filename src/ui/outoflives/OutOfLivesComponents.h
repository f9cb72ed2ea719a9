#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

// The out-of-lives popup: all lives back for coins, or one for a rewarded video. It opens through
// the popup queue from PrefabHolder.outOfLivesPopUpProvider and closes by playing its "close"
// state, then going after DestroyTime::OutOfLives; one that is going counts as closed.
namespace ui {

// On the popup; OutOfLivesPopUpProvider, whose refill and one-more-life buttons send
// LifeRefillEvent and OneMoreLifRewardedEvent.
struct OutOfLivesPopUpComponent {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> oneMoreLifeButton;
    engine::Handle<engine::Button> refillButton;
    engine::Handle<engine::Text> refillCostText;
    engine::Handle<engine::Transform> rewardParticlePosition; // where bought lives start flying
    engine::Handle<engine::GameObject> battlePassOffer;       // the gold-pass offer inside the popup
};

// On the close button, which is there only with the home screen (remote "home_enabled");
// OutOfLivesCloseButtonProvider sends CloseOOLPUEvent.
struct OutOfLivesCloseButtonComponent {};

struct RefillCostSetComponent {};          // the popup's cost label was filled
struct OutOfLivesPopUpRequestComponent {}; // on the queue's request for the popup while it waits

class OutOfLivesPopUpProvider final : public Ravi::Ecs::Provider<OutOfLivesPopUpComponent> {
public:
    using Provider::Provider;
    void Refill();
    void RewardLife();
};

class OutOfLivesCloseButtonProvider final : public Ravi::Ecs::Provider<OutOfLivesCloseButtonComponent> {
public:
    using Provider::Provider;
    // Hides the button without the home screen, and binds the Button of its object.
    void Awake() override;
    void Close();
};

// Scene-file names of the popup's providers:
//   {"type": "OutOfLivesPopUpProvider", "animator", "oneMoreLifeButton", "refillButton",
//    "refillCostText", "rewardParticlePosition", "battlePassOffer": {"ref": id}}
//   {"type": "OutOfLivesCloseButtonProvider"} on an object with a Button.
void RegisterOutOfLivesTypes();

} // namespace ui
