#include "engine/SdlWindow.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

PlatformEvent PlatformEvent::Typed(std::string_view text) {
    PlatformEvent e;
    e.kind = Kind::TextInput;
    const std::size_t n = std::min(text.size(), kTextCapacity - 1);
    std::memcpy(e.utf8.data(), text.data(), n);
    e.utf8[n] = '\0';
    return e;
}

std::unique_ptr<Window> Window::Create(const std::string& title, int logicalWidth, int logicalHeight,
                                       int windowWidth, int windowHeight) {
    return SdlWindow::Create(title, logicalWidth, logicalHeight, windowWidth, windowHeight);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int logicalWidth, int logicalHeight,
                                             int windowWidth, int windowHeight) {
    if (windowWidth == 0 && windowHeight == 0) {
        windowWidth = logicalWidth;
        windowHeight = logicalHeight;
    }
    if (logicalWidth <= 0 || logicalHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        Log::Error("Window: logical and window sizes must be positive");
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
                                          windowWidth, windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Window: cannot create window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Presenting waits for the display where it can; the frame driver sleeps to the frame time too.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) {
        Log::Error(std::string("Window: cannot create renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The game draws at the logical size; the renderer letterboxes it into the window at the
    // window's own resolution, and pointer positions are mapped back through the same fit.
    auto drawing = std::make_unique<SdlRenderer2D>(renderer, nullptr, logicalWidth, logicalHeight);
    // SDL types text from the start on desktops; a focused text field asks for it.
    SDL_StopTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(drawing)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer2D> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    SetOverlay(nullptr);
    renderer_.reset(); // the SDL renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::ToLogical(int x, int y) const {
    // Window coordinates are not output pixels on every display (high density screens).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (ww > 0 && wh > 0 && SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh) == 0) {
        px *= static_cast<float>(ow) / static_cast<float>(ww);
        py *= static_cast<float>(oh) / static_cast<float>(wh);
    }
    return renderer_->view().ToLogical({px, py});
}

void SdlWindow::SetTextInput(bool on) {
    textInput_ = on;
    const bool wanted = on || (overlay_ && overlay_->Visible() && overlay_->WantsText());
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlWindow::SetOverlay(WindowOverlay* overlay) {
    if (overlay == overlay_) return;
    if (overlay_) overlay_->Detach();
    overlay_ = overlay;
    if (overlay_) overlay_->Attach(window_, SDL_GetRenderer(window_));
    renderer_->PictureLost();
}

void SdlWindow::PollEvents(std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    renderer_->SyncOutputSize();
    // An overlay on the picture, or just taken off it: the scene is drawn again under it.
    if (overlay_ && (overlayShown_ || overlay_->Visible())) renderer_->PictureLost();
    SetTextInput(textInput_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (overlay_ && overlay_->HandleEvent(e)) continue;
        switch (e.type) {
        case SDL_QUIT:
            out.push_back({Kind::Quit, {}, 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               ToLogical(e.button.x, e.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            // The mouse stands in for a finger, which only moves on the screen while pressed.
            if (e.motion.state & SDL_BUTTON_LMASK)
                out.push_back({Kind::PointerMove, ToLogical(e.motion.x, e.motion.y), 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({Kind::FocusLost, {}, 0});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({Kind::FocusGained, {}, 0});
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->SyncOutputSize();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->PictureLost();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->PictureLost();
            break;
        case SDL_KEYDOWN:
            // Held keys repeat; a key press is one event.
            if (!e.key.repeat) {
                PlatformEvent press{Kind::Key, {}, static_cast<int>(e.key.keysym.sym)};
                press.control = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                out.push_back(press);
            }
            break;
        case SDL_KEYUP:
            out.push_back({Kind::KeyUp, {}, static_cast<int>(e.key.keysym.sym)});
            break;
        case SDL_TEXTINPUT:
            if (textInput_) out.push_back(PlatformEvent::Typed(e.text.text));
            break;
        default:
            break;
        }
    }
}

void SdlWindow::Present() {
    overlayShown_ = overlay_ && overlay_->Visible();
    if (overlayShown_) overlay_->Draw();
    SDL_RenderPresent(SDL_GetRenderer(window_));
}

} // namespace engine
