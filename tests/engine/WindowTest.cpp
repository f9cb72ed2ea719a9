/*
 * Pushes raw SDL events into a real window on SDL's dummy driver and checks the platform events
 * that PollEvents makes of them. Creating or resizing a window queues events of its own, so the
 * tests poll once to clear these before pushing the events they want to see. Pointer positions go
 * in as window pixels and must come out as logical pixels, whatever the window's scale and bars.
 * The window's renderer is checked against the same mapping by reading output pixels back.
 */
#include "engine/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using engine::PlatformEvent;
using Kind = PlatformEvent::Kind;

namespace {

// The position is in window pixels, not logical ones. SDL copies the event into its queue, so a
// local variable is enough.
void PushMouse(Uint32 windowId, Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The second argument is a mask of the buttons held during the motion; 0 means the mouse is just
// hovering.
void PushMotion(Uint32 windowId, Uint32 buttons, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushWindowEvent(Uint32 windowId, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 windowId, SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

} // namespace

// SDL's dummy video driver needs no display and handles resizes at once.
TEST(Window, MapsOsEventsToPlatformEvents) {
    // SDL reads this variable when its video part starts, so it has to be set before the window is
    // created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::SdlWindow::Create("test", 160, 120);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->renderer().Width(), 160);
    std::vector<PlatformEvent> drained;
    window->PollEvents(drained); // whatever creating the window queued

    const Uint32 id = SDL_GetWindowID(window->handle());
    PushMouse(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    PushMouse(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21);
    PushMotion(id, SDL_BUTTON_LMASK, 30, 40);
    PushMotion(id, 0, 31, 41); // hovering without a press is not a pointer move
    PushMouse(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
    PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
    PushKey(id, SDLK_d, false);
    PushKey(id, SDLK_d, true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    // Ten events go in and seven come out: the right button, the motion without a button and the
    // repeated key press are dropped, and the others keep their order.
    const std::vector<std::pair<Kind, engine::Vec2>> want{
        {Kind::PointerDown, {10, 20}},
        {Kind::PointerMove, {30, 40}},
        {Kind::PointerUp, {50, 60}},
        {Kind::FocusLost, {}},
        {Kind::FocusGained, {}},
        {Kind::Key, {}},
        {Kind::Quit, {}},
    };
    // Asserted, not just expected, since the loop below and events[5] index into the list.
    ASSERT_EQ(events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].first) << i;
        EXPECT_EQ(events[i].position, want[i].second) << i;
    }
    EXPECT_EQ(events[5].key, SDLK_d);

    // Window pixels come back in logical pixels once the user makes the window bigger.
    SDL_SetWindowSize(window->handle(), 320, 240);
    // Takes away what the resize queued, so that the press is the one event in the next poll. At
    // twice the size, window point (100, 200) becomes logical (50, 100).
    window->PollEvents(drained);
    PushMouse(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    events.clear();
    window->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, (engine::Vec2{50, 100}));

    // The window's renderer draws in logical pixels, scaled to the window's output.
    auto& r = static_cast<engine::SdlRenderer2D&>(window->renderer());
    r.Clear({0, 0, 0, 1});
    // The 80 logical pixels of width cover output x 0..160. PixelAt reads output pixels, so 150 is
    // inside the rectangle and 170 outside it.
    r.FillRect({0, 0, 80, 120}, {1, 0, 0, 1});
    EXPECT_EQ(r.PixelAt(150, 120), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(r.PixelAt(170, 120), (engine::Color{0, 0, 0, 1}));
    const auto png = std::filesystem::temp_directory_path() / "knot_window_shot.png";
    ASSERT_TRUE(r.SavePng(png.string()));
    auto shot = r.LoadTexture(png.string());
    ASSERT_NE(shot, nullptr);
    // The saved picture has the window's output width of 320, not the logical 160.
    EXPECT_EQ(shot->Width(), 320);
    std::filesystem::remove(png);
    window->Present();
}

TEST(Window, CreateFailsCleanlyWithoutVideo) {
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    EXPECT_EQ(engine::Window::Create("test", 160, 120), nullptr);
    // The driver is valid again, so the second failure comes from the zero width alone.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(engine::Window::Create("test", 0, 120), nullptr);
}

TEST(Window, OpensAtItsSizeAndMapsThePointerThroughTheLetterbox) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // 160 x 120 logical pixels in a 400 x 120 window: unscaled, with 120 px bars left and right.
    auto window = engine::SdlWindow::Create("test", 160, 120, 400, 120);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 120);
    const Uint32 id = SDL_GetWindowID(window->handle());
    std::vector<PlatformEvent> drained;
    window->PollEvents(drained);

    // The left bar takes 120 px and the scale is 1, so x becomes 130 - 120 = 10 while y stays 10.
    PushMouse(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 130, 10);
    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, (engine::Vec2{10, 10}));

    auto& r = static_cast<engine::SdlRenderer2D&>(window->renderer());
    r.Clear({0, 0, 0, 1});
    r.FillRect({0, 0, 160, 120}, {1, 0, 0, 1});
    // The picture covers output x 120..280, so 125 is inside it and 115 is in the left bar.
    EXPECT_EQ(r.PixelAt(125, 5), (engine::Color{1, 0, 0, 1}));
    EXPECT_NE(r.PixelAt(115, 5), (engine::Color{1, 0, 0, 1})) << "the bar is not drawn on";

    // Taller than wide now: scaled by 2 with 60 px bars above and below.
    SDL_SetWindowSize(window->handle(), 320, 360);
    window->PollEvents(drained);
    // The scale is the smaller of 320 / 160 = 2 and 360 / 120 = 3. The point becomes (100 / 2,
    // (160 - 60) / 2) = (50, 50).
    PushMouse(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 160);
    PushMotion(id, SDL_BUTTON_LMASK, 0, 0); // in the bar: outside the logical screen
    events.clear();
    window->PollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, (engine::Vec2{50, 50}));
    // Points in a bar are passed on and not clamped to the screen: (0 - 60) / 2 = -30. Code that
    // receives these events has to expect negative positions.
    EXPECT_EQ(events[1].position, (engine::Vec2{0, -30}));
}

TEST(Window, PassesTypedTextOnlyWhileTextInputIsOn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::SdlWindow::Create("test", 160, 120);
    ASSERT_NE(window, nullptr);
    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window->handle());
        // The event holds a fixed-size buffer; SDL_strlcpy cuts longer text to fit and always ends
        // it with a zero.
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
    };
    type("off");
    window->PollEvents(events);
    EXPECT_TRUE(events.empty());
    window->SetTextInput(true);
    // The second character takes two bytes in UTF-8. The text must arrive as one event with its
    // bytes unchanged, not split into one event per byte.
    type("h\xC3\xA9");
    events.clear();
    window->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::TextInput);
    EXPECT_EQ(events[0].text(), "h\xC3\xA9");
    window->SetTextInput(false);
}
