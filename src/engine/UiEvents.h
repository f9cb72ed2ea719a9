#pragma once
#include "engine/Object.h"
#include "engine/Window.h"

#include <span>
#include <vector>

namespace engine {

class Button;
class GameObject;

// The object layer that UI objects are on.
inline constexpr int kUILayer = 5;

// Pointer events on the UI: a pointer-up over the Button that took the pointer-down clicks it.
// Runs before the frame's updates, so a click is seen by this frame's game code.
class EventSystem {
public:
    void Dispatch(std::span<const PlatformEvent> events);

    // Raycast targets under a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vec2 screen);
    // True when a raycast target on the UI layer is under the point (game input ignores such touches).
    static bool IsPointerOverUI(Vec2 screen);

private:
    // RaycastAll into a list the caller keeps.
    static void RaycastInto(Vec2 screen, std::vector<GameObject*>& hits);
    static Button* ButtonAt(Vec2 screen);
    Handle<Button> pressed_;
};

} // namespace engine
