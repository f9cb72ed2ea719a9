#pragma once

namespace engine {

// The logical screen the game is laid out for (portrait phone); the window scales it.
struct Screen {
    static constexpr int width = 540;
    static constexpr int height = 960;
};

} // namespace engine
