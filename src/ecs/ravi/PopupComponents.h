#pragma once
#include "ecs/framework/Entity.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The popup queue's vocabulary: requests, the queue and the states a popup goes through. Every
// popup opens through the queue (PopupUtility) one at a time; its owner closes it by destroying
// its object.
namespace Ravi::Ecs {

// How a feature asks for a popup.
enum class PopupRequestType {
    Open = 0,          // wait in the queue by priority
    ImmediateOpen = 1, // hide whatever is open and open now
    TempOpen = 2,      // open only if nothing is open or waiting, otherwise forget the request
};

// The kind of a queue entry.
enum class RequestType {
    Open = 0, // a request to open a popup
    Show = 1, // a popup hidden for an immediate request, to be shown again
};

// One queue entry.
struct RequestData {
    ecs::Entity entity; // the request entity (Open) or the hidden popup's entity (Show)
    RequestType requestType = RequestType::Open;
    int priority = 0; // larger is served first
};

// The queue, on one entity made when the scene's queue systems start.
struct PopupRequestListComponent {
    std::vector<RequestData> requestList;
};

// ---- on a request entity ----

// The popup's template; its root carries a PopupProvider.
struct PopupPrefabHolderComponent {
    std::shared_ptr<const engine::Template> popupProvider;
};
struct PopupPriorityComponent {
    int priority = 0;
};
struct PopupOpenRequestComponent {};
struct PopupImmediateOpenRequestComponent {};
struct PopupTempOpenRequestComponent {};
// Called with the new popup's entity right after its template is instantiated.
struct PopupInitComponent {
    std::function<void(ecs::Entity)> onInit;
};
struct PopupRequestAddedListTag {}; // copied into the queue
struct PopupOpenComponent {};       // granted: its template is instantiated in the same frame

// ---- on a popup's own entity ----

// A popup exists; it counts as open while it lacks PopupHiddenComponent. PopupProvider puts it on
// every popup template's entity; the level clock stands still while any exists.
struct PopupComponent {};

// How the popup shows and hides: the animator's triggers, and whether the canvas group takes the
// pointer. Either part may be missing; the rest still happens.
struct PopupAnimationComponent {
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Animator> animator;
    std::string showTrigger;
    std::string hideTrigger;

    void Show() const { Play(showTrigger, true); }
    void Hide() const { Play(hideTrigger, false); }

private:
    void Play(const std::string& trigger, bool reachable) const {
        if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
        if (engine::CanvasGroup* g = canvasGroup.Get()) g->interactable = g->blocksRaycasts = reachable;
    }
};

// How long a hiding popup still counts as open.
struct PopupHideDelayComponent {
    float delay = 0;
};
struct PopupHideComponent {}; // hide this popup
// Hiding under way; seconds since the hide began.
struct PopupHideStartedComponent {
    float time = 0;
};
struct PopupWaitDelayComponent {}; // the hide delay is running
struct PopupHiddenComponent {};    // hidden: no longer counts as open
struct PopupShowComponent {};      // show this hidden popup again

// While any entity has it, the queue grants no request.
struct PopupBlockerComponent {};

} // namespace Ravi::Ecs
