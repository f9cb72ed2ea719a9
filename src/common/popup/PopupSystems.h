#pragma once
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"

#include <vector>

// The popup queue's seven systems, which run one after another in the UI group of each scene:
// requests are listed, open popups hidden for an immediate request, hides counted out, one entry
// granted, its template instantiated, a hidden popup shown again. At most one entry is granted a
// frame, and none while a popup is open or any PopupBlockerComponent exists.
namespace Ravi::Ecs {

// Puts the entry to serve next at the back of the list: the highest priority among the entries
// behind the last Show entry, the one nearest the back among equals. Open requests are inserted at
// the front and everything else appended, so equal requests go oldest first and a Show entry goes
// before every Open request that was waiting when it was made.
void SortRequestList(std::vector<RequestData>& requestDataList);

// Makes the queue at start; each frame lists the new requests. An immediate request hides every
// open popup (queued to be shown again) and goes to the back with the largest priority; an Open
// request goes to the front; a TempOpen request is listed only while the queue is empty and no
// popup is open, and dropped otherwise.
class PopupRequestSystem final : public UpdateSystem {
public:
    Query<PopupRequestListComponent> listQuery{this};
    Query<PopupImmediateOpenRequestComponent, PopupPriorityComponent> immediateQuery{this};
    Query<PopupOpenRequestComponent, PopupPriorityComponent> openQuery{this};
    Query<PopupTempOpenRequestComponent, PopupPriorityComponent> tempQuery{this};
    Query<PopupComponent> openPopupQuery{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Plays the hide animation of every popup told to hide.
class PopupHideAnimSystem final : public UpdateSystem {
public:
    Query<PopupAnimationComponent, PopupHideComponent> hideQuery{this};
    void OnUpdate(float deltaTime) override;
};

// Removes last frame's granted requests and walks hiding popups through their hide delay to
// hidden: one without a delay is hidden in the frame its hide began.
class PopupClearSystem final : public UpdateSystem {
public:
    Query<PopupOpenComponent> grantedQuery{this};
    Query<PopupHideComponent> hideQuery{this};
    Query<PopupHideDelayComponent, PopupHideStartedComponent> delayStartQuery{this};
    Query<PopupHideDelayComponent, PopupHideStartedComponent, PopupWaitDelayComponent> delayQuery{this};
    Query<PopupHideStartedComponent> hiddenQuery{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Grants the entry at the back of the sorted queue, when nothing blocks and no popup is open.
class PopupResponseSystem final : public UpdateSystem {
public:
    Query<PopupRequestListComponent> listQuery{this};
    Query<PopupBlockerComponent> blockerQuery{this};
    Query<PopupComponent> openPopupQuery{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Instantiates the template of each granted request and hands the new popup's entity to the
// request's initialiser.
class PopupCreateSystem final : public UpdateSystem {
public:
    Query<PopupPrefabHolderComponent, PopupOpenComponent> grantedQuery{this};
    void OnUpdate(float deltaTime) override;
};

// Plays the show animation of every hidden popup told to show.
class PopupShowAnimSystem final : public UpdateSystem {
public:
    Query<PopupAnimationComponent, PopupShowComponent, PopupHiddenComponent> showQuery{this};
    void OnUpdate(float deltaTime) override;
};

// A hidden popup told to show is open again.
class PopupHiddenClearSystem final : public UpdateSystem {
public:
    Query<PopupShowComponent, PopupHiddenComponent> shownQuery{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace Ravi::Ecs
