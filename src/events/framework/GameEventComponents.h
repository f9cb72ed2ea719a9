#pragma once
#include "common/events/GameEventSO.h"
#include "common/events/GameEventType.h"
#include "core/DateTime.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

// The live events' entities and the home screen's icon area. Every active event has one entity
// with its status and its own component; handlers find their event by those two.
namespace Ravi {

struct GameEventStatusComponent {
    GameEventStatus status = GameEventStatus::Closed;
};

// The status when last compared; a difference is a change, marked for one frame.
struct GameEventLastStatusComponent {
    GameEventStatus status = GameEventStatus::Closed;
};

// Only on entities that started not Closed and are not permanent, with GameEventTypeComponent.
struct GameEventFinishTimeComponent {
    DateTime finishTime;
};

struct GameEventTypeComponent {
    GameEventType eventType = GameEventType::Empty;
};

// For one frame after a status change.
struct GameEventStatusChangeComponent {
    GameEventStatus lastStatus = GameEventStatus::Closed;
    GameEventStatus newStatus = GameEventStatus::Closed;
};

// A request to recompute the status from the scheduler.
struct GameEventStatusUpdateComponent {};

// A label that shows an event's remaining time.
struct GameEventTimeTextComponent {
    GameEventType eventType = GameEventType::Empty;
    engine::Handle<engine::Text> text;
};

// The clock drawn on an event icon: its hand stands still until the clock system starts it.
struct GameEventTimeClockComponent {
    engine::Handle<engine::GameObject> anim;
};
struct GameEventTimeClockStartedTagComponent {};

// The home screen's icon area: the two columns, the top strip, their common parent, and where
// flying particles go.
struct GameEventCanvasComponent {
    engine::Handle<engine::Transform> right, left;
    engine::Handle<engine::RectTransform> top, parent;
    engine::Handle<engine::Transform> particleParent;
};

// Request: put this icon into the column its event's asset names.
struct GameEventIconPlacementComponent {
    engine::Handle<engine::Transform> iconTransform;
    const GameEventSO* gameEventSo = nullptr;
};

// Request on an icon's entity: punch the icon and spawn the event's arrival particle.
struct GameEventIconParticleSpawnComponent {
    GameEventType gameEventType = GameEventType::Empty;
};

// Requests on a progress notification's entity: show the plus-count and grow in; shrink out.
struct GameEventProgressNotificationScaleUpComponent {
    int plusCount = 0;
};
struct GameEventProgressNotificationScaleDownComponent {};

// Request on an event menu's entity: open its small info window after delay seconds.
struct OpenInfoWindowComponent {
    float delay = 0;
};

// Request on an event window's entity: close it.
struct GameEventCloseWindowComponent {};

// The unlock-level label of a locked icon.
struct GameEventIconLockComponent {
    GameEventType eventType = GameEventType::Empty;
    engine::Handle<engine::Text> unlockLevelTMP;
};

// An info button: its press asks the event's menu to open its small info window.
struct GameEventInfoButtonComponent {
    engine::Handle<engine::GameObject> gameEventMenuProvider;
};

// A small info window that fades in when made and out when hidden.
struct GameEventSmallInfoWindowComponent {
    float fadeDuration = 0.2f;
    engine::Handle<engine::CanvasGroup> canvasGroup;
};

// A close button of an event window.
struct WindowDeactivatorButtonComponent {};

} // namespace Ravi
