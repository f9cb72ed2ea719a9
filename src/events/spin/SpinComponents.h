#pragma once
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SkeletonGraphic.h"

#include <string>

// What the spin wheel puts on entities: the event entity's link to its asset, the icon and the
// popup, and the states a spin goes through.
namespace GameEvents::Spin {

class Spin;

// On the event entity.
struct SpinEventComponent {
    const Spin* spin = nullptr;
};

// The home-screen icon (SpinIconProvider) and its tap.
struct SpinIconComponent {
    engine::Handle<engine::Button> iconButton;
};
struct SpinIconClickComponent {};

// The popup (SpinPopupProvider): the wheel's sectors turn with piecesParent.
struct SpinPopupComponent {
    engine::Handle<engine::Transform> piecesParent;
    engine::Handle<engine::Animator> arrowAnimator;
    engine::Handle<engine::Button> rewardedButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> spinText;
};

// The wheel's skeletal graphic and its two loops (SpinPopupWheelAnimationProvider).
struct SpinPopupWheelAnimationComponent {
    std::string spinAnimationName;
    std::string defaultAnimationName;
    engine::Handle<engine::SkeletonGraphic> skeletonGraphic;

    void Spin() const { Play(spinAnimationName); }
    void Stop() const { Play(defaultAnimationName); }

private:
    void Play(const std::string& name) const {
        if (engine::SkeletonGraphic* g = skeletonGraphic.Get(); g && g->skeletonData())
            g->AnimationState().SetAnimation(0, name, true);
    }
};

// The popup's states.
struct SpinCreatedTag {};
struct SpinDailyTextUpdateComponent {};
struct SpinRewardedClickComponent {};
struct SpinCloseClickComponent {};
// A watched video: the spin is drawn and its reward recorded in the save (pending under
// pendingId) before the wheel starts to turn.
struct SpinRotateStartComponent {
    int index = 0;
    std::string pendingId;
};
struct SpinRotateComponent {
    float currentTime = 0;
    float duration = 0;
    float targetRotate = 0;
    float startRotate = 0;
    float lastArrowAnimRotate = 0;
    int index = 0;
    std::string pendingId;
};
struct SpinFinishComponent {
    int index = 0;
    float delay = 0;
    std::string pendingId;
};

// Sent when the popup is built and when its close button is pressed.
struct SpinOpenEvent : Ravi::Ecs::IEvent {};
struct SpinCloseEvent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::Spin
