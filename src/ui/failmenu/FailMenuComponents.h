#pragma once
#include "common/events/GameEventHolderSO.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <vector>

// The popup of a lost level, the try-again popup and the are-you-sure popup of the back button.
// The fail popup's offer cards sit in the fail-offer carousel, which runs while a fail popup exists.
namespace ui {

struct FailMenuComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::GameObject> faiOfferParent; // the fail-offer card
    engine::Handle<engine::GameObject> hardLevelOfferParent;
    engine::Handle<engine::GameObject> battlePassOfferParent;
    engine::Handle<engine::Text> continuePriceText;
    engine::Handle<engine::RectTransform> content; // holds the reason and give-up cards
    Game::ManagerSystem::FailType failType = Game::ManagerSystem::FailType::OutOfSlots;
    std::vector<engine::Handle<engine::GameObject>> activeContents; // cards in content, oldest first
    engine::Handle<engine::Animator> animator;
    std::vector<Ravi::FailContent> giveUpItemsList;
    int giveUpItemCount = 0;
    int giveUpTryCount = 0;
    // The popup's two buttons: the continue is hidden when a continue would change nothing.
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> giveUpButton;
};

class FailMenuProvider final : public Ravi::Ecs::Provider<FailMenuComponent> {
public:
    using Provider::Provider;
    // KeepPlayingAttendedEvent for the popup's fail type, paid.
    void Continue();
    // One press of give up.
    void GiveUp();
};

struct AreYouSurePopUpComponent {
    std::vector<Ravi::FailContent> giveUpItemsList;
    int giveUpItemCount = 0;
    int giveUpTryCount = 0;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> leaveButton;
    engine::Handle<engine::Button> closeButton;
};

class AreYouSurePopUpProvider final : public Ravi::Ecs::Provider<AreYouSurePopUpComponent> {
public:
    using Provider::Provider;
    // Next give-up card while cards remain; after the last, the level is given up.
    void Leave();
    // Back to the level.
    void Close();
};

// The card row of the are-you-sure popup.
struct GiveUpItemContentComponent {
    std::vector<engine::Handle<engine::GameObject>> activeContents;
};

class GiveUpItemContentProvider final : public Ravi::Ecs::Provider<GiveUpItemContentComponent> {
public:
    using Provider::Provider;
};

struct TryAgainPopupComponent {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> restartButton;
    engine::Handle<engine::Button> closeButton;
};

class TryAgainPopupProvider final : public Ravi::Ecs::Provider<TryAgainPopupComponent> {
public:
    using Provider::Provider;
    void Close();
    void Restart();
};

struct FailMenuSetComponent {};     // price, offer cards and reason card were filled
struct GiveUpItemsSetComponent {};  // the popup's give-up list was filled
struct GiveUpTriedComponent {};     // one press of a give-up button
struct GiveUpTriggeredComponent {}; // every give-up card was shown; the popup is closing

// Slide the next give-up card into the open popup; time counts seconds since the request.
// owner is the popup the card belongs to: only that popup's system advances the slide.
struct AddGiveUpItemComponent {
    std::shared_ptr<const engine::Template> newItem;
    float time = 0;
    ecs::Entity owner{};
};

// Close the fail popup after its last give-up step.
// announced: the popups were closed and GiveUpEvent sent, for this request.
struct CloseFailMenuComponent {
    float time = 0;
    bool announced = false;
};

// Scene-file names: "FailMenuProvider" ("parent", "faiOfferParent", "hardLevelOfferParent",
// "battlePassOfferParent", "continuePriceText", "content", "animator", "continueButton",
// "giveUpButton" as {"ref": id}), "AreYouSurePopUpProvider" ("animator", "leaveButton",
// "closeButton"), "TryAgainPopupProvider" ("animator", "restartButton", "closeButton") and
// "GiveUpItemContentProvider".
void RegisterFailMenuTypes();

} // namespace ui
