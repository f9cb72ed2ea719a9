#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiParticleBurst.h"
#include "ui/chest/ChestUIComponents.h"

#include <algorithm>
#include <string>
#include <vector>

// What the Dynamic Event puts on entities: its event entity's component, its views, the bar's
// animation state and the requests between its systems.
namespace GameEvents::DynamicEvent {

class DynamicEvent;

// On the event entity.
struct DynamicEventComponent {
    const DynamicEvent* dynamicEvent = nullptr;
};

// ---- game scene ----

// The fail popup's card (DynamicEventFailContentProvider): the screws standing in slots.
struct DynamicEventFailContentComponent {
    engine::Handle<engine::Text> screwCountTMP;
};
struct SetDynamicEventFailScrewCountComponent {};

// ---- home screen ----

// The home icon (DynamicEventIconProvider); it carries the screw bar.
struct DynamicEventIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::RectTransform> particleTargetPoint;
};
struct DynamicEventIconClickEvent : Ravi::Ecs::IEvent {};

// The start popup and its panels (tags).
struct DynamicEventStartPopUpComponent {};
struct DynamicEventReadyPanelComponent {};
struct DynamicEventStartedPanelComponent {};
struct InitDynamicEventStartPopUpComponent {};

// The road menu (DynamicEventMenuProvider) and its scrolling road.
struct DynamicEventMenuComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> infoButton;
};
struct InitDynamicEventMenuComponent {};
struct DynamicEventScrollViewComponent {
    engine::Handle<engine::RectTransform> content;
    std::vector<engine::Handle<engine::RectTransform>> scrollItems; // in step order
    engine::Handle<engine::RectTransform> viewport;

    float GetItemPosition(int index) const {
        if (index < 0 || index >= static_cast<int>(scrollItems.size())) return 0;
        const engine::RectTransform* item = scrollItems[static_cast<std::size_t>(index)].Get();
        return item ? item->localPosition().y : 0;
    }
};
// One step of the road (DynamicEventScrollItemProvider).
struct DynamicEventScrollItemComponent {
    engine::Handle<engine::GameObject> normalRoad, topRoad, bottomRoad;
    engine::Handle<ui::ChestUIProvider> chestUIProvider;
    std::string whiteSprite;
    std::string blueBackground;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> stepCountTMP;
    engine::Handle<engine::Image> stepImage;
    engine::Handle<engine::GameObject> tick;
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> rewardAmount;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> outline;
};

// ---- the screw bar ----

// A screw bar (DynamicEventProgressDisplayProvider). The bar is drawn as an image filled to
// currentFill.
struct DynamicEventProgressDisplayComponent {
    engine::Handle<engine::Animator> screwAnimator;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Image> fillImage;
    engine::Handle<ui::ChestUIProvider> chestProvider;
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Transform> rewardIconProvider; // the reward view, scaled in and out
    engine::Handle<engine::Text> rewardAmount;
    float currentFill = 0;

    void SetFill(float fill) {
        currentFill = fill;
        if (engine::Image* image = fillImage.Get()) image->fillAmount = std::clamp(fill, 0.f, 1.f);
    }
    void SetProgressText(int current, int required) const {
        if (engine::Text* t = progressText.Get())
            t->text = std::to_string(current) + "/" + std::to_string(required);
    }
};
struct InitDynamicEventProgressDisplayComponent {};
// Marks the bar of the home icon: only it is animated and granted from.
struct DynamicEventIconProgressDisplayComponent {};

// One screw burst (DynamicEventScrewRewardParticleProvider).
struct DynamicEventScrewRewardParticleComponent {
    engine::Handle<engine::UiParticleBurst> burstParticle;
};
struct DynamicEventScrewRewardParticleArrivedComponent {};

struct DynamicEventProgressBarTargetFillComponent {
    float targetFill = 0; // may pass 1
};
struct DynamicEventStartScrewCountComponent {
    int startScrewCount = 0; // screws inside the step when its animation began
};
struct DynamicEventNewScrewCountComponent {
    int newScrewCount = 0; // screws a burst carries
};
struct DynamicEventSpawnParticleComponent {
    float delay = 0;
};
struct DynamicEventProgressPauseComponent {
    float time = 0;
};
struct DynamicEventActiveAnimComponent {};
struct DynamicEventGiveRewardComponent {};
struct DynamicEventRewardIconScaleDownEndedComponent {
    bool destroyOnEnd = false;
};
struct PopUpBlockerRemoverComponent {
    float time = 0;
};

// One frame, to the default world (analytics).
struct DynamicEventRewardEarnedEvent : Ravi::Ecs::IEvent {
    int rewardStep = 0;
};

} // namespace GameEvents::DynamicEvent
