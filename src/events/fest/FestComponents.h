#pragma once
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/SkeletonGraphic.h"
#include "events/fest/FestLadder.h"
#include "events/fest/FestPawAnimControl.h"
#include "services/shop/ShopProviders.h"

#include <string>
#include <vector>

// What a fest puts on entities, once per twin: each twin instantiates these over its traits, so
// a Cat Fest request never meets a Burger Fest system.
namespace GameEvents::Fest {

// On the event entity, next to its status.
template <class T> struct FestEventComponent { const FestAssetBase* fest = nullptr; };

// The home-screen icon (its provider) and a tap on it.
template <class T> struct FestIconComponent { engine::Handle<engine::Button> button; };
template <class T> struct FestIconClickComponent {};

// One layout of a rung's rewards: a slot per reward, every widget at one scale.
struct ChildPosHolder {
    std::vector<engine::Handle<engine::Transform>> posList;
    float childSize = 1;
};

// A rung button (its provider): the rung it offers and its parts.
template <class T> struct FestRewardUiComponent {
    engine::Handle<engine::Button> rewardButton;
    engine::Handle<engine::Transform> rewardParent;
    engine::Handle<engine::Text> costText;
    engine::Handle<services::IAPTextProvider> iAPTextProvider; // the paid rung's price label
    engine::Handle<engine::GameObject> lockObject;
    engine::Handle<engine::SkeletonGraphic> lockSkeletalView; // frozen while locked, played to unlock
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<CatFestPawAnimControl> catFestPawAnimControl; // the token that flies when taken
    std::vector<ChildPosHolder> childPosHolderList;              // Burger Fest: by reward count
    ButtonRewardData rungData;
    bool startDelay = false; // unlocking: usable once delayTime has passed
    float delayTime = 0;
    float time = 0;
    bool leaving = false; // taken: it leaves the list with the grid's animation

    // The first layout with exactly rewardCount slots; null when there is none.
    const ChildPosHolder* GetChildPosHolder(std::size_t rewardCount) const {
        for (const ChildPosHolder& holder : childPosHolderList)
            if (holder.posList.size() == rewardCount) return &holder;
        return nullptr;
    }
};

// A chest stop on the bar (its provider).
template <class T> struct FestProgressPieceComponent {
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> progressBarStepText;
    engine::Handle<engine::GameObject> tickAnim;
    engine::Handle<engine::SkeletonGraphic> skeletalAnimation; // plays changeAnim once when reached
    std::string changeAnim = "change";
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Transform> toolTipParent;
    std::vector<Ravi::PendingItem> rewardList;
    bool isChanged = false;
};

// The popup's root (its provider), and the rung buttons and stops it holds once filled.
template <class T> struct FestPopupComponent {
    engine::Handle<typename T::Grid> purchaseButtonParentGrid;
    engine::Handle<engine::RectTransform> progressBarStepParent;
    engine::Handle<engine::SkeletonGraphic> barSkeletalView;
    std::string barAnimRef = "fill"; // the bar's animation: its time axis is the fill
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Transform> pawAnimTarget;             // where the tokens land
    engine::Handle<engine::Image> pawImage;                      // punches at each landing
    std::vector<engine::Handle<engine::GameObject>> rungButtons; // in ladder order
    std::vector<engine::Handle<engine::GameObject>> progressPieceList;
};

// A request to take one rung, on a new entity.
template <class T> struct FestPurchaseRequestComponent {
    ButtonRewardData buttonRewardData;
    engine::Handle<engine::Button> rewardButton;
};
template <class T> struct FestPurchaseRequestWaitingTag {};
template <class T> struct FestPurchaseSuccessTag {};
template <class T> struct FestChestIndexUpdatedTag {};

template <class T> struct FestCreatedTag {};
template <class T> struct FestPopUpAnimStartedComponent {
    bool isStarted = false;
    float time = 0;
    float delayTime = 0;
    float finishdelayTime = 0;
    float animTime = 0;
    float targetRate = 0;
    float currentRate = 0;
    bool isRewardActive = false;
};
template <class T> struct FestPopUpAnimFinishedTag { float delayTime = 0; };
template <class T> struct FestPurchaseButtonAnimEndTag {};
template <class T> struct FestToolTipClickComponent {
    std::vector<Ravi::PendingItem> rewardList;
    engine::Handle<engine::Transform> parentTransform;
};
template <class T> struct FestCloseClickComponent {};

template <class T> struct FestPopUpOpenedEvent : Ravi::Ecs::IEvent {};
template <class T> struct FestPopUpClosedEvent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::Fest
