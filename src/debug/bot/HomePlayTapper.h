#pragma once
#include "ecs/framework/World.h"
#include "engine/Engine.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace debug {

// Lifts the pointer where a press went down in the frame before, if one did; true when it did.
bool ReleasePointer(engine::Engine& engine, std::optional<engine::Vec2>& pendingUp);

// Between two of the bot's levels, on the home screen: once the opening has run it closes a popup
// on screen through the popup's close button (a first visit's profile popup), and otherwise taps
// the play button on show, as a player would, through the real pointer path.
class HomePlayTapper {
public:
    using WorldFinder = std::function<ecs::World*()>;

    explicit HomePlayTapper(WorldFinder findHomeWorld) : findHomeWorld_(std::move(findHomeWorld)) {}

    // Call after each engine frame while the bot waits for its level.
    void AfterFrame(engine::Engine& engine);
    int playTaps() const { return playTaps_; }

private:
    bool TapCloseOfShownPopup(engine::Engine& engine, ecs::World& world);
    bool TapPlay(engine::Engine& engine, ecs::World& world);
    void Press(engine::Engine& engine, engine::Vec2 at);

    WorldFinder findHomeWorld_;
    ecs::World* world_ = nullptr;
    std::int64_t frames_ = 0;      // since the home world appeared
    std::int64_t lastTap_ = -1000; // frame of the last press
    std::optional<engine::Vec2> pendingUp_;
    int playTaps_ = 0;
};

} // namespace debug
