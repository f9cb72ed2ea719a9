#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// One press of the pointer as the event system follows it; positions in logical screen pixels
// (origin top-left, y down).
struct PointerEventData {
    Vec2 position;      // where the pointer is now
    Vec2 delta;         // movement since the previous event of this press
    Vec2 pressPosition; // where the press began
    bool dragging = false;
};

// The pointer events a handler can take, as bits of PointerHandler::handledPointerEvents().
enum PointerEventKind : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kBeginDrag = 1u << 3,
    kDrag = 1u << 4,
    kEndDrag = 1u << 5,
};

// A behaviour that takes pointer events from the UI. The event system gives each event to the
// nearest active and enabled handler of it, from the top-most raycast target up through its
// parents; events a handler does not list go on to the handlers above it.
//   down  - the press began on this object
//   up    - the press that went down here ended (released, or a drag took it over)
//   click - down and up on the same click handler, with no drag in between
//   begin drag / drag / end drag - the pointer moved past the drag threshold while pressed;
//           all three go to the nearest handler of kDrag, and the press no longer clicks
class PointerHandler : public Behaviour {
public:
    virtual unsigned handledPointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // This handler was the event system's selection and a press elsewhere (or its own end of
    // editing) took it away.
    virtual void OnDeselect() {}

    bool Handles(PointerEventKind kind) const { return (handledPointerEvents() & kind) != 0; }
};

} // namespace engine
