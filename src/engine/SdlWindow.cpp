#include "engine/SdlWindow.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Create(const std::string& title, int logicalWidth, int logicalHeight) {
    return SdlWindow::Create(title, logicalWidth, logicalHeight);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int logicalWidth, int logicalHeight) {
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        Log::Error("Window: logical size must be positive");
        return nullptr;
    }
    // Reference counted by SDL, so each window takes and gives back its own share of video.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no display, SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to its headless drivers; a window nobody can see is no
    // window, unless someone asked for that driver (tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        Log::Error("Window: no display (SDL video fell back to '" + driver + "')");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          logicalWidth, logicalHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Window: cannot create window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Warning(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("Window: cannot create renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The game draws at the logical size; SDL scales it to the window, letterboxed, and maps
    // mouse positions back to logical pixels.
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    auto drawing = std::make_unique<SdlRenderer2D>(renderer, nullptr, logicalWidth, logicalHeight);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(drawing)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer2D> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    renderer_.reset(); // the SDL renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PollEvents(std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            out.push_back({Kind::Quit, {}, 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                               0});
            break;
        case SDL_MOUSEMOTION:
            // The mouse stands in for a finger, which only moves on the screen while pressed.
            if (e.motion.state & SDL_BUTTON_LMASK)
                out.push_back(
                    {Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({Kind::FocusLost, {}, 0});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({Kind::FocusGained, {}, 0});
            break;
        case SDL_KEYDOWN:
            // Held keys repeat; a key press is one event.
            if (!e.key.repeat) out.push_back({Kind::Key, {}, static_cast<int>(e.key.keysym.sym)});
            break;
        default:
            break;
        }
    }
}

void SdlWindow::Present() {
    SDL_RenderPresent(SDL_GetRenderer(window_));
}

} // namespace engine
