#pragma once
#include "engine/SdlRenderer2D.h"
#include "engine/Window.h"

struct SDL_Window;

namespace engine {

class SdlWindow final : public Window {
public:
    // Null, with a log line, when SDL video cannot start or the window cannot be made.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int logicalWidth, int logicalHeight,
                                             int windowWidth = 0, int windowHeight = 0);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer2D& renderer() override { return *renderer_; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present() override;
    void SetTextInput(bool on) override;
    void SetOverlay(WindowOverlay* overlay) override;

    // The SDL window, for code that needs its id (e.g. to post events to it).
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer2D> renderer);
    // Window coordinates to logical pixels, through the renderer's letterbox.
    Vec2 ToLogical(int x, int y) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer2D> renderer_;
    bool textInput_ = false;   // what the game asks for
    bool textInputOn_ = false; // what SDL does: the game's wish or the overlay's
    WindowOverlay* overlay_ = nullptr;
    bool overlayShown_ = false; // the overlay was on the last picture
};

} // namespace engine
