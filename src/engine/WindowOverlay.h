#pragma once

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Something drawn over the game in the window after the scene (the test build's debug panel),
// which sees the window's SDL events before the game does.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;

    // Once, when the window takes the overlay; Detach before the window goes.
    virtual void Attach(SDL_Window* window, SDL_Renderer* renderer) = 0;
    virtual void Detach() = 0;
    // Only a visible overlay is drawn; while it shows, the scene is drawn again every frame.
    virtual bool Visible() const = 0;
    // Every SDL event of the window; true when the overlay takes it and the game must not see it.
    virtual bool HandleEvent(const SDL_Event& event) = 0;
    // True while the overlay wants typed text (SDL text input stays on).
    virtual bool WantsText() const = 0;
    // Draws over the finished picture, before it is shown.
    virtual void Draw() = 0;
};

} // namespace engine
