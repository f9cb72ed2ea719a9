#pragma once
#include "common/events/GoldPassEvents.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/shop/ShopProviders.h"

#include <string>
#include <vector>

// What the battle pass puts on entities: its event entity's component, the home icon, the menu
// and its cells, the gold pass windows, and the requests and events between its systems.
namespace GameEvents::BattlePass {

class BattlePass;
class RewardItemProvider;

// On the event entity.
struct BattlePassComponent {
    const BattlePass* battlePass = nullptr;
};

// ---- home icon ----

// The icon (BattlePassIconProvider): the bar of wins toward the next step, and the badge of cells
// waiting to be collected.
struct BattlePassIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::Image> fillImage; // the bar, filled horizontally
    engine::Handle<engine::Text> collectableNotificationTMP;
    engine::Handle<engine::GameObject> collectableNotificationParent;
    engine::Handle<engine::Transform> particleSpawnPoint;

    // Poses the bar at clamp01(fill).
    void SetFill(float fill) const;
};

// The particle that flies a won level into the icon (BattlePassHomeScreenParticleProvider): a
// fuel drop, or a coin once every step is unlocked.
struct BattlePassHomeScreenParticleComponent {
    engine::Handle<engine::GameObject> fuel;
    engine::Handle<engine::GameObject> coinParent;
};

struct BattlePassIconClickEvent : Ravi::Ecs::IEvent {};
// Request on a new entity: redraw the icons' badge and bar.
struct BattlePassUpdateIconComponent {};
// The particle's flight ended; the blocker holds the popups until the bar has filled.
struct BattlePassParticleArrivedComponent {
    ecs::Entity popUpBlockerEntity;
};
// A running fill of the icons' bar (home handler): from, to, over duration after delay, then an
// optional empty-again after the unlock of a step.
struct BattlePassIconFillComponent {
    float from = 0, to = 0, duration = 0.3f, elapsed = 0;
    bool emptyAfter = false;
};

// ---- menu ----

enum class RewardType { Golden = 0, Free = 1 };

// The menu (BattlePassMenuProvider).
struct BattlePassMenuComponent {
    engine::Handle<engine::RectTransform> scrollView;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> goldChestInfoPanel;
    engine::Handle<engine::Text> goldChestInfoText;
    engine::Handle<engine::GameObject> getGoldPassPanel;
    engine::Handle<engine::RectTransform> scrollContent;
    engine::Handle<engine::Transform> parent; // where the menu's windows are made
    engine::Handle<engine::Button> activateGoldPassButton;
    engine::Handle<engine::Button> collectAllButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> progressionText; // "wins/needed"
    engine::Handle<engine::Text> nextLevelText;   // L
    engine::Handle<engine::Image> progressionBar;
    engine::Handle<engine::GameObject> progressionParent;
    std::vector<ecs::Entity> freePassItems;   // cell entities, index = step
    std::vector<ecs::Entity> goldenPassItems; // cell entities, index = step
    std::vector<ecs::Entity> rows;            // row entities, index = step
    // Inside the scroll content: the unlocked background above the line between the shown steps
    // and the rest, the locked one below it, the line itself, and the car that marks it.
    engine::Handle<engine::RectTransform> backgroundsContainer;
    engine::Handle<engine::RectTransform> lockedBackground;
    engine::Handle<engine::RectTransform> unlockedBackground;
    engine::Handle<engine::RectTransform> lockedUnlockedBackgroundSeparator;
    engine::Handle<engine::RectTransform> car;
};

// The info window of the first opening (FullScreenInfoWindowProvider).
struct FullScreenInfoWindowComponent {
    engine::Handle<engine::Button> closeButton;
    std::vector<engine::Handle<engine::Transform>> elements; // scaled in one by one when it opens
};

// One reward cell (RewardItemProvider).
struct RewardItemComponent {
    int battlePassLevel = 0;
    RewardType rewardType = RewardType::Free;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::GameObject> tickIcon;
    engine::Handle<engine::GameObject> bpLockIcon;
    engine::Handle<engine::GameObject> goldenPassLockIcon;
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::GameObject> collectLabel;
    engine::Handle<engine::Button> rewardCollectButton;
    engine::Handle<engine::Button> questionMarkButton;
    ecs::Entity menu;
};

// One row of the ladder (BattlePassScrollItemProvider): its two cells' places, the step number
// and the separator under it.
struct BattlePassScrollItemComponent {
    engine::Handle<engine::Transform> goldCellParent;
    engine::Handle<engine::Transform> freeCellParent;
    engine::Handle<engine::Image> separatorInside;
    engine::Handle<engine::Text> levelTMP;
    engine::Handle<engine::GameObject> unlockedMark; // shown for an unlocked step
    engine::Handle<engine::Image> rowBackground;
};

// The header of the ladder (BattlePassScrollHeaderProvider).
struct BattlePassScrollHeaderComponent {
    engine::Handle<engine::Button> goldPassButton;
    ecs::Entity battlePassMenuEntity;
};

// Requests on the menu's or a cell's entity.
struct InitBattlePassPopUpComponent {};
struct BattlePassCollectAllComponent {};
struct BattlePassRewardCollectComponent {
    bool isCollectAll = false;
};
struct QuestionMarkClickComponent {
    engine::Vec3 questionMarkPosition;
};
struct UpdateBattlePassProgressionBarComponent {};
struct BattlePassPurchaseDataUpdatedComponent {};
// The menu's end of a finished run after a delay: close it and the event, or show the end offer.
struct BattlePassDelayedEndComponent {
    float delay = 0;
    bool showOffer = false;
};

// Events sent for the analytics.
struct BattlePassOpenedEvent : Ravi::Ecs::IEvent {};
struct BattlePassEndedEvent : Ravi::Ecs::IEvent {
    int stage = 0;
    int collectedCoins = 0;
};
struct BattlePassRewardCollectedEvent : Ravi::Ecs::IEvent {
    int stage = 0;
};
struct CollectAllClickedEvent : Ravi::Ecs::IEvent {
    int collectableRewardCount = 0;
};

// ---- gold pass ----

// Request on a new entity: open the purchase window (with the keep-playing look from the fail popup).
struct OpenBattlePassPurchaseWindowComponent {
    bool showKeepPlaying = false;
};
// The purchase window (GoldPassPurchaseWindowProvider).
struct GoldPassPurchaseWindowComponent {
    engine::Handle<engine::GameObject> keepPlaying;
    engine::Handle<engine::GameObject> middleMark;
    engine::Handle<engine::Text> tmp1, tmp2, tmp3;
    engine::Handle<services::IAPTextProvider> goldPassPriceEntityProvider;
    engine::Handle<services::IAPTextProvider> goldPassUltimatePriceEntityProvider;
    engine::Handle<engine::Text> skipStepsText;
    engine::Handle<engine::Button> goldPassButton;
    engine::Handle<engine::Button> goldPassUltimateButton;
    engine::Handle<engine::Button> closeButton;
    bool stepsShown = false; // the step numbers are written once, when it opens
};
struct ShowKeepPlayingComponent {};
struct BattlePassClickedRegularPurchaseComponent {};
struct BattlePassClickedUltimatePurchaseComponent {};
struct BattlePassClickedOfferPurchaseComponent {};

// A button elsewhere (fail popup, out-of-lives popup, shop) that opens the purchase window.
struct BattlePassActivateButtonComponent {
    engine::Handle<engine::Button> button;
    bool showKeepPlaying = false;
};

// The end offer (BattlePassOfferWindowProvider).
struct BattlePassOfferWindowComponent {
    ecs::Entity battlePassMenuEntity;
    engine::Handle<engine::Transform> goldPassOfferWindowRewardsContainer;
    engine::Handle<services::IAPTextProvider> offerPriceEntityProvider;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Button> closeButton;
};
// Declining the end offer asks first (AreYouSureWindowProvider).
struct AreYouSureWindowComponent {
    ecs::Entity battlePassMenuEntity;
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
};
struct OpenAreYouSureWindowComponent {};
// On the menu entity from the end offer's buy tap until its purchase is shown.
struct BattlePassPurchaseFromOfferTagComponent {};
struct AreYouSureAnswerComponent {
    bool confirmed = false;
};

struct BattlePassGoldPassOfferPurchasedEvent : Ravi::Ecs::IEvent {};

} // namespace GameEvents::BattlePass
