#pragma once
#include "engine/Object.h"
#include "engine/Window.h"
#include "engine/ui/PointerHandler.h"

#include <span>
#include <vector>

namespace engine {

class GameObject;

// The object layer that UI objects are on.
inline constexpr int kUILayer = 5;

// Pointer events on the UI, given to PointerHandler behaviours: the top-most raycast target under
// the pointer (the one drawn last: later canvases, later siblings) and then its parents, each
// event going to the nearest handler of it. A press that moves dragThreshold logical pixels
// becomes a drag and no longer clicks. Runs before the frame's updates, so a click is seen by
// this frame's game code. One event system is current at a time (the engine's).
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    float dragThreshold = 10;

    void Dispatch(std::span<const PlatformEvent> events);

    // The handler keyboard input goes to (a text field being edited); a press outside it, or a
    // new selection, deselects it (OnDeselect).
    PointerHandler* selected() const { return selected_.Get(); }
    void SetSelected(PointerHandler* handler);
    bool pointerDown() const { return down_; }

    // Raycast targets under a screen point, topmost first: graphics with raycastTarget, not under
    // a CanvasGroup that stops raycasts, inside every RectMask above them.
    static std::vector<GameObject*> RaycastAll(Vec2 screen);
    // The same into a list the caller keeps (cleared first), for callers in the frame.
    static void RaycastInto(Vec2 screen, std::vector<GameObject*>& hits);
    // True when a raycast target on the UI layer is under the point (game input ignores such touches).
    static bool IsPointerOverUI(Vec2 screen);
    // The nearest active and enabled handler of kind on o or above it.
    static PointerHandler* HandlerOf(GameObject* o, PointerEventKind kind);

private:
    static GameObject* TopHit(Vec2 screen);
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);

    bool down_ = false;
    bool eligibleForClick_ = false;
    PointerEventData data_;
    Handle<PointerHandler> press_; // took the pointer-down
    Handle<PointerHandler> click_; // would be clicked by a release over it
    Handle<PointerHandler> drag_;  // takes the drag once the pointer moves far enough
    Handle<PointerHandler> selected_;
};

} // namespace engine
