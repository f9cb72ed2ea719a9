#pragma once
#include "engine/WindowOverlay.h"

#include <SDL_events.h>

#include <map>
#include <string>
#include <vector>

struct SDL_Texture;

// The debug console's panel in the window of the test build, drawn with Dear ImGui over the
// game: shown while the console is open, it asks for the entry code until unlocked, then lists
// the options by category and sort priority and applies every change through DebugOptions.
namespace debugtools {

class DebugPanel final : public engine::WindowOverlay {
public:
    ~DebugPanel() override;

    void Attach(SDL_Window* window, SDL_Renderer* renderer) override;
    void Detach() override;
    bool Visible() const override;
    bool HandleEvent(const SDL_Event& event) override;
    bool WantsText() const override;
    void Draw() override;

private:
    void Build();
    void BuildCodeEntry();
    void BuildOptions();
    void Apply(const std::string& name, const std::string& value);
    // ImGui's draw lists through the SDL renderer.
    void RenderDrawData();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* font_ = nullptr;
    bool attached_ = false;
    std::string code_;
    std::string message_;                                   // the last change's outcome
    std::map<std::string, std::string, std::less<>> texts_; // text options being edited
    // Key releases held for the next frame: ImGui reads the keys' state once a frame, and a
    // press released within the same frame would be lost.
    std::vector<SDL_Event> pressedThisFrame_, heldReleases_;
};

} // namespace debugtools
