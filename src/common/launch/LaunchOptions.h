#pragma once
#include <optional>
#include <string>

namespace common {

// How the bot chooses its taps: Plan taps a winning sequence found by solving the level's file
// (Best takes over where the board departs from it), Best greedily plays to win, Worst picks
// screws that fit no box first (it drives the game into a loss on purpose).
enum class AutoplayStrategy { Plan, Best, Worst };

// What the command line asks of the game itself (as opposed to the engine): set once by the app
// before the first scene loads, read by the start scene and the level choice.
struct LaunchOptions {
    // Play this level number (from 1) in the game scene instead of the saved one.
    std::optional<int> level;
    // The address the game was opened through; empty when it was not opened by a link.
    std::string launchUrl;
    // The bot plays the level through scripted taps and reports the outcome.
    bool autoplay = false;
    AutoplayStrategy autoplayStrategy = AutoplayStrategy::Plan;

    static LaunchOptions& Current() {
        static LaunchOptions options;
        return options;
    }
};

} // namespace common
